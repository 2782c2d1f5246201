// Setting up a headless run and running its script.
#include "tools/sim/SimSession.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <variant>

#include "engine/Engine.h"
#include "game/GameScenes.h"
#include "game/audio/SongManager.h"
#include "tools/sim/ScriptParser.h"
#include "tools/sim/SimContext.h"
#include "tools/sim/SimFeatures.h"
#include "tools/sim/SimRunner.h"
#include "tools/sim/TempDir.h"

int SimSession::run(const std::string& name, const std::string& script, std::ostream& out, std::ostream& err) {
    auto parsed = ScriptParser::parse(script);
    if (auto* bad = std::get_if<ScriptError>(&parsed)) {
        err << name << ":" << bad->line << ": " << bad->message << "\n";
        return 1;
    }
    // Declared before the engine so that it outlives the progress database in it.
    std::optional<TempDir> scratch;
    if (options_.dataDir.empty()) {
        scratch.emplace("tapline-sim");
        if (scratch->path().empty()) {
            err << "tapline sim: cannot create a temporary data directory\n";
            return 2;
        }
        options_.dataDir = scratch->path();
    }
    engine::Engine engine({options_.assets, options_.dataDir, options_.seed});
    registerGameScenes(engine);
    SimContext ctx(engine, options_);
    auto startUp = [&](std::optional<std::string> error) {
        if (error) err << "tapline sim: " << *error << "\n";
        return !error;
    };
    if (!startUp(simConfigureAds(ctx))) return 2;
    SongManager::audioOffsetLaunch = options_.audioOffset;
    if (options_.author && !startUp(simStartAuthor(ctx, options_.author->group, options_.author->number))) return 2;
    engine.loadScene(engine.hasScene(kFirstScene) ? kFirstScene : "PlayGame");
    if (options_.author && !startUp(simAwaitAuthor(ctx))) return 2;
    if (options_.play && !startUp(simStartPlay(ctx, options_.play->group, options_.play->number))) return 2;

    SimRunner runner(ctx, out);
    if (auto fault = runner.run(std::get<std::vector<ScriptCommand>>(parsed))) {
        err << name << ":" << fault->line << ": " << fault->message << "\n";
        return 1;
    }
    return 0;
}

bool SimSession::readScript(const std::string& path, std::string& name, std::string& text) {
    name = path == "-" ? "stdin" : path;
    std::stringstream in;
    if (path == "-") {
        in << std::cin.rdbuf();
    } else {
        std::ifstream file(path);
        if (!file) return false;
        in << file.rdbuf();
    }
    text = in.str();
    return true;
}
