// The options every sub-command takes (--assets DIR and --data-dir DIR), and those of the
// sub-commands that open the game window (--frames N, --status-lines and --renderer).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace CLI {
class App;
}
struct GameWindowOptions;

struct CommonOptions {
    std::string assets;   ///< empty until resolved: the game's own assets
    std::string dataDir;  ///< empty: the sub-command's default

    /// Adds both options to a (sub-)command line.
    void addTo(CLI::App& app, const std::string& dataDirHelp);
    /// Fills in the default asset root and checks it is a directory; the fault, if any.
    std::optional<std::string> resolve();
    /// The data directory given, else the user's own (engine::defaultDataDir()).
    std::string dataDirOrDefault() const;
    /// The compiled-in asset root when it exists, else `assets/` beside the executable's folder.
    static std::string defaultAssets();
};

/// --frames N, taken by every sub-command that opens the game window.
struct FramesOption {
    uint64_t frames = 0;  ///< 0: until the player closes the game

    /// Adds the option to a (sub-)command line.
    void addTo(CLI::App& app);
    /// Sets the frame limit, when one was given, on the window's options.
    void applyTo(GameWindowOptions& options) const;
};

struct WindowOptions {
    FramesOption frames;
    bool statusLines = false;
    std::string renderer;   ///< empty: the progress store's setting

    /// Adds the three options to a (sub-)command line.
    void addTo(CLI::App& app);
    /// Sets what was given on the window's options.
    void applyTo(GameWindowOptions& options) const;
};
