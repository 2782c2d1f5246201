// The author sub-command: authoring mode on one level, in the game window, or headless when given
// a script of taps and keys.
#include "tools/AuthorCommand.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/store/SettingsStore.h"
#include "tools/GameWindow.h"
#include "tools/LevelRef.h"
#include "tools/sim/SimSession.h"

// The options are bound to this object's members, which CLI11 fills in while parsing. The command
// must therefore stay alive, at the same address, until parsing is over.
AuthorCommand::AuthorCommand(CLI::App& parent) {
    app_ = parent.add_subcommand("author", "Build a level's track in authoring mode");
    common_.addTo(*app_, "Where the progress database lives; default: " + engine::defaultDataDir() +
                             " (with a script: a fresh temporary directory, removed at exit)");
    app_->add_option("level", level_, "The level: its group and its position in the group's list, from 0")
        ->type_name("GROUP:INDEX")
        ->required();
    app_->add_option("--out", out_, "Where to save the track; default: the level's own map path")->type_name("FILE");
    // Left out, this stays empty, and that is what makes run() open the window.
    app_->add_option("script", script_,
                     "Author headless instead of in the window: the taps and keys as a script of tapline sim's "
                     "commands (key S or save writes the track), or - for standard input")
        ->type_name("SCRIPT");
    // Only the window branch of run() applies this; with a script the value is not used.
    frames_.addTo(*app_);
    app_->footer("Keys: a tap (mouse, touch or Space) drops the next piece of the line string; E the end piece, "
                 "R a small piece, T a trail of diamonds, N cycles snapping to the beat (off, 1, 1/2, 1/4), M turns "
                 "the metronome on or off, Z (Ctrl+Z) undoes the last tap, Shift+Z (Ctrl+Y, Ctrl+Shift+Z) redoes, "
                 "S saves, P test-plays the track with the built-in player and B with your own taps (Escape stops "
                 "it), Escape leaves (asking first when the track has changes not saved; Escape again stays), F11 "
                 "toggles fullscreen.");
}

// A bad asset root, level or script gives status 2 before any window or session starts. After that
// the status is whatever the window or the session returns.
int AuthorCommand::run() {
    if (auto error = common_.resolve()) {
        std::cerr << "tapline author: " << *error << "\n";
        return 2;
    }
    auto level = LevelRef::parse(level_);
    if (!level) {
        std::cerr << "tapline author: '" << level_ << "' is not GROUP:INDEX with GROUP 1 to 5\n";
        return 2;
    }
    if (script_.empty()) {
        GameWindowOptions options;
        options.assets = common_.assets;
        // The window gets a real directory even when --data-dir was not given, so progress is kept
        // in the default place.
        options.dataDir = common_.dataDirOrDefault();
        options.launch.author = LaunchOptions::Authoring{level->group, level->number, true};
        options.launch.mapOut = out_;
        frames_.applyTo(options);
        return runGameWindow(options);
    }
    std::string name, text;
    // Fills in both the script's name and its text, which are handed to the session together
    // below.
    if (auto error = SimSession::readScript(script_, name, text)) {
        std::cerr << "tapline author: " << *error << "\n";
        return 2;
    }
    SimOptions options;
    options.assets = common_.assets;
    // Passed as given, possibly empty, and not through dataDirOrDefault(): a scripted run without
    // --data-dir must not touch the player's own progress, and uses a temporary directory instead.
    options.dataDir = common_.dataDir;
    options.author = level;
    options.mapOut = out_;
    options.saveKeyFails = true;
    return SimSession(options).run(name, text, std::cout, std::cerr);
}
