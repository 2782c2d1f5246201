// The play sub-command.
#include "tools/PlayCommand.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/store/SettingsStore.h"
#include "tools/GameWindow.h"

PlayCommand::PlayCommand(CLI::App& parent) {
    app_ = parent.add_subcommand("play", "Play the game (the default)");
    std::string dataHelp = "Where the progress database lives; default: " + engine::defaultDataDir();
    for (CLI::App* app : {app_, &parent}) {
        common_.addTo(*app, dataHelp);
        app->add_option("--frames", frames_, "Close the game after this many frames (measured runs, tests)")
            ->group("Testing");
        app->add_flag("--stats", stats_,
                      "At the end, print the renderer, the launch time, frame periods, CPU times a frame (main thread and "
                      "whole process), draw calls and resident memory")
            ->group("Testing");
        app->add_option("--renderer", renderer_,
                        "auto: the GPU's renderer where there is a real GPU, else the game's own software "
                        "renderer (default; also the progress store's KEY RENDERER MOXEN: 0 auto, 1 gpu, 2 "
                        "software); gpu: SDL's accelerated renderer whatever it runs on; software: the game's own")
            ->check(CLI::IsMember({"auto", "gpu", "software"}));
        app->add_option("--ads", ads_, "fill: adverts as in the shop build (default); off: the development switch that skips them")
            ->check(CLI::IsMember({"fill", "off"}))
            ->group("Testing");
        app->add_flag("--status-lines", statusLines_,
                      "Print \"tapline: status: menu\" on standard error when start-up ends, \"songs\" when a "
                      "song list has come in, \"ready\" each time a level waits for its first tap, \"results\" when "
                      "the results show, \"paused\" each time a run is paused, \"tap K at T from S\" at each tap and "
                      "\"dropped D at T\" after a stall (scripts that drive the window)")
            ->group("Testing");
    }
    app_->footer("Tap (mouse, touch or Space) to turn or jump; Escape or P pauses a run, R restarts it; Escape goes "
                 "back; F11 toggles fullscreen.");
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
    options.launch.adsOff = ads_ == "off";
    options.launch.keepReplays = true;
    options.statusLines = statusLines_;
    if (!renderer_.empty()) options.renderer = engine::parseRendererChoice(renderer_);
    return runGameWindow(options);
}
