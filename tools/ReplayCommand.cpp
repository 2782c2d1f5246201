// The replay sub-command.
#include "tools/ReplayCommand.h"

#include <iostream>
#include <variant>

#include <CLI/CLI.hpp>

#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Resources.h"
#include "engine/store/SettingsStore.h"
#include "game/replay/ReplayFile.h"
#include "tools/GameWindow.h"

// Registers `replay`, whose run() reads and checks the recording against the game's content and
// then hands it to runGameWindow as the run to watch. A file that cannot be used therefore ends
// the command with 2 before any window, engine or data directory lock exists.
ReplayCommand::ReplayCommand(CLI::App& parent) {
    app_ = parent.add_subcommand("replay", "Watch a recorded run (a .replay file) in the game window");
    common_.addTo(*app_, "Where the progress database lives; default: " + engine::defaultDataDir());
    app_->add_option("file", file_, "The replay: one of DATA-DIR/replays/ or one `tapline sim --record` wrote")
        ->type_name("FILE")
        ->required();
    window_.addTo(*app_);
    app_->footer("The level starts from its song card and plays as recorded; the player's presses count for nothing. "
                 "Escape or STOP leaves for the song list. The playback stores nothing, and this launch shows no adverts.");
}

int ReplayCommand::run() {
    if (auto error = common_.resolve()) {
        std::cerr << "tapline replay: " << *error << "\n";
        return 2;
    }
    GameWindowOptions options;
    options.assets = common_.assets;
    options.dataDir = common_.dataDirOrDefault();
    // Checked before any window opens, on the content the game will find.
    engine::Log log;
    // Serves this check alone; runGameWindow builds an engine of its own. The roots come from the
    // same two directories that engine gets, and the 1 merely fills the seed's place.
    engine::Resources resources(log);
    resources.setRoots(engine::Engine::assetRoots({options.assets, options.dataDir, 1}));
    auto opened = ReplayFile::open(file_, resources);
    // The variant holds either the reason for refusal or the Replay, so once this branch has
    // returned, the std::get below cannot throw.
    if (auto* why = std::get_if<std::string>(&opened)) {
        std::cerr << "tapline replay: " << *why << "\n";
        return 2;
    }
    options.watch = std::move(std::get<Replay>(opened));
    // A playback shows no advert; the launch is for watching.
    options.launch.adsOff = true;
    options.launch.keepReplays = true;
    window_.applyTo(options);
    return runGameWindow(options);
}
