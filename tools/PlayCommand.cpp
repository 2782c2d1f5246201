// The play sub-command.
#include "tools/PlayCommand.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/SettingsStore.h"
#include "tools/sim/SimSession.h"

namespace {

// Start-up, a few seconds of the menu, and the state it reached.
constexpr const char* kDemo = R"(wait 600
dump
)";

}  // namespace

PlayCommand::PlayCommand(CLI::App& parent) {
    app_ = parent.add_subcommand("play", "Play the game (the default)");
    std::string dataHelp = "Where the progress database lives; default: " + engine::defaultDataDir();
    common_.addTo(*app_, dataHelp);
    common_.addTo(parent, dataHelp);
}

int PlayCommand::run() {
    if (auto error = common_.resolve()) {
        std::cerr << "tapline: " << *error << "\n";
        return 2;
    }
    std::cerr << "tapline: the game window is not built yet; running a short headless demo instead\n";
    SimOptions options;
    options.assets = common_.assets;
    options.dataDir = common_.dataDir.empty() ? engine::defaultDataDir() : common_.dataDir;
    return SimSession(options).run("demo", kDemo, std::cout, std::cerr);
}
