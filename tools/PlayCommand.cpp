// The play sub-command.
#include "tools/PlayCommand.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/SettingsStore.h"
#include "tools/GameWindow.h"

PlayCommand::PlayCommand(CLI::App& parent) {
    app_ = parent.add_subcommand("play", "Play the game (the default)");
    std::string dataHelp = "Where the progress database lives; default: " + engine::defaultDataDir();
    for (CLI::App* app : {app_, &parent}) {
        common_.addTo(*app, dataHelp);
        app->add_option("--frames", frames_, "Close the game after this many frames (measured runs, tests)")
            ->group("Testing");
        app->add_flag("--stats", stats_,
                      "At the end, print the launch time, frame CPU times, draw calls and resident memory")
            ->group("Testing");
    }
    app_->footer("Tap (mouse, touch or Space) to turn or jump; Escape goes back; F11 toggles fullscreen.");
}

int PlayCommand::run() {
    if (auto error = common_.resolve()) {
        std::cerr << "tapline: " << *error << "\n";
        return 2;
    }
    GameWindowOptions options;
    options.assets = common_.assets;
    options.dataDir = common_.dataDir.empty() ? engine::defaultDataDir() : common_.dataDir;
    if (frames_ > 0) options.maxFrames = frames_;
    options.stats = stats_;
    return runGameWindow(options);
}
