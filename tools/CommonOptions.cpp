// --assets and --data-dir, and where the game's own assets are; the game window's options.
#include "tools/CommonOptions.h"

#include <filesystem>
#include <system_error>

#include <CLI/CLI.hpp>

#include "engine/store/SettingsStore.h"
#include "tools/GameWindow.h"

namespace fs = std::filesystem;

void CommonOptions::addTo(CLI::App& app, const std::string& dataDirHelp) {
    app.add_option("--assets", assets, "Asset root (level catalogues, Songs/, Map/, templates, sprites); default: the game's own")
        ->type_name("DIR");
    app.add_option("--data-dir", dataDir, dataDirHelp)->type_name("DIR");
}

// Prefers the asset path fixed at build time. If that is not a directory, it looks beside the
// executable's own directory: /opt/game/bin/tapline gives /opt/game/assets.
std::string CommonOptions::defaultAssets() {
    std::error_code ec;
    if (fs::is_directory(TAPLINE_DEFAULT_ASSETS, ec)) return TAPLINE_DEFAULT_ASSETS;
    // On Linux this link names the running executable, whatever the working directory. If it
    // cannot be read, the build-time path is returned after all, and resolve() then reports it as
    // not a directory.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return TAPLINE_DEFAULT_ASSETS;
    return (exe.parent_path().parent_path() / "assets").string();
}

// Call this before reading assets, which may be empty until then. A value given on the command
// line is kept, and a default is checked just like it.
std::optional<std::string> CommonOptions::resolve() {
    if (assets.empty()) assets = defaultAssets();
    // With an error code the check does not throw, so a missing or unreadable path ends in the
    // message below.
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) return "--assets: " + assets + " is not a directory";
    return std::nullopt;
}

// Leaves dataDir itself empty, so a caller can still tell that the option was not given.
std::string CommonOptions::dataDirOrDefault() const { return dataDir.empty() ? engine::defaultDataDir() : dataDir; }

void FramesOption::addTo(CLI::App& app) {
    app.add_option("--frames", frames, "Close the game after this many frames (measured runs, tests)")->group("Testing");
}

void FramesOption::applyTo(GameWindowOptions& options) const {
    // Zero or a negative count leaves the limit already in the options unchanged.
    if (frames > 0) options.maxFrames = frames;
}

void WindowOptions::addTo(CLI::App& app) {
    frames.addTo(app);
    app.add_option("--renderer", renderer,
                   "auto: the GPU's renderer where there is a real GPU, else the game's own software "
                   "renderer (default; also the progress store's KEY RENDERER MOXEN: 0 auto, 1 gpu, 2 "
                   "software); gpu: SDL's accelerated renderer whatever it runs on; software: the game's own")
        ->check(CLI::IsMember({"auto", "gpu", "software"}));
    app.add_flag("--status-lines", statusLines,
                 "Print \"tapline: status: menu\" on standard error when start-up ends, \"songs\" when a "
                 "song list has come in, \"ready\" each time a level waits for its first tap, \"results\" when "
                 "the results show, \"paused\" each time a run is paused, \"practice panel\" when the practice "
                 "panel opens, \"practice K\" each time a practice sets off from tap node K, \"tap K at T from S\" "
                 "at each tap and "
                 "\"dropped D at T\" after a stall (scripts that drive the window)")
        ->group("Testing");
}

void WindowOptions::applyTo(GameWindowOptions& options) const {
    frames.applyTo(options);
    options.statusLines = statusLines;
    // An empty name means the option was not given, and the options keep the renderer they had.
    // Any other name has passed the membership check made while parsing.
    if (!renderer.empty()) options.renderer = engine::parseRendererChoice(renderer);
}
