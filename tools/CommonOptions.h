// The options every sub-command takes: --assets DIR and --data-dir DIR.
#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

struct CommonOptions {
    std::string assets;   ///< empty until resolved: the game's own assets
    std::string dataDir;  ///< empty: the sub-command's default

    /// Adds both options to a (sub-)command line.
    void addTo(CLI::App& app, const std::string& dataDirHelp);
    /// Fills in the default asset root and checks it is a directory; the fault, if any.
    std::optional<std::string> resolve();
    /// The compiled-in asset root when it exists, else `assets/` beside the executable's folder.
    static std::string defaultAssets();
};
