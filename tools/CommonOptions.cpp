// --assets and --data-dir, and where the game's own assets are.
#include "tools/CommonOptions.h"

#include <filesystem>
#include <system_error>

#include <CLI/CLI.hpp>

namespace fs = std::filesystem;

// Binds both options to the struct's strings, which CLI11 fills while parsing, so resolve()
// belongs after parsing and before assets is used. A folder given by the user is checked but never
// replaced by the default.
void CommonOptions::addTo(CLI::App& app, const std::string& dataDirHelp) {
    app.add_option("--assets", assets, "Asset root (level catalogues, Songs/, Map/, templates, sprites); default: the game's own")
        ->type_name("DIR");
    app.add_option("--data-dir", dataDir, dataDirHelp)->type_name("DIR");
}

std::string CommonOptions::defaultAssets() {
    std::error_code ec;
    if (fs::is_directory(TAPLINE_DEFAULT_ASSETS, ec)) return TAPLINE_DEFAULT_ASSETS;
    // Linux's link to the running executable: /opt/game/bin/tapline gives /opt/game/assets.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return TAPLINE_DEFAULT_ASSETS;
    return (exe.parent_path().parent_path() / "assets").string();
}

std::optional<std::string> CommonOptions::resolve() {
    if (assets.empty()) assets = defaultAssets();
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) return "--assets: " + assets + " is not a directory";
    return std::nullopt;
}
