// The play sub-command.
#include "tools/PlayCommand.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/store/SettingsStore.h"
#include "tools/GameWindow.h"

// Registers `play` and turns its parsed options into a GameWindowOptions for runGameWindow, whose
// exit status it passes on. The sub-command and the top level are bound to the same members, so
// `tapline --stats` and `tapline play --stats` reach run() alike.
PlayCommand::PlayCommand(CLI::App& parent) {
    app_ = parent.add_subcommand("play", "Play the game (the default)");
    std::string dataHelp = "Where the progress database lives; default: " + engine::defaultDataDir();
    for (CLI::App* app : {app_, &parent}) {
        common_.addTo(*app, dataHelp);
        window_.addTo(*app);
        app->add_flag("--stats", stats_,
                      "At the end, print the renderer, the launch time, frame periods, CPU times a frame (main thread and "
                      "whole process), draw calls and resident memory")
            ->group("Testing");
        app->add_option("--ads", ads_, "fill: adverts as in the shop build (default); off: the development switch that skips them")
            ->check(CLI::IsMember({"fill", "off"}))
            ->group("Testing");
    }
    app_->footer("Tap (mouse, touch or Space) to turn or jump; Escape or P pauses a run, R restarts it; Escape goes "
                 "back; F11 toggles fullscreen.");
}

int PlayCommand::run() {
    // Must come before common_.assets is read, which stays empty until resolved when no --assets
    // was given. A bad asset root ends with 2, apart from the window's own 1.
    if (auto error = common_.resolve()) {
        std::cerr << "tapline: " << *error << "\n";
        return 2;
    }
    GameWindowOptions options;
    options.assets = common_.assets;
    options.dataDir = common_.dataDirOrDefault();
    window_.applyTo(options);
    options.stats = stats_;
    // The check on --ads admits two words only, so anything but "off" here is "fill".
    options.launch.adsOff = ads_ == "off";
    options.launch.keepReplays = true;
    return runGameWindow(options);
}
