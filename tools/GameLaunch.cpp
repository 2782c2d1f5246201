// The runner's start-up sequence for a launch driven from code.
#include "tools/GameLaunch.h"

#include "game/GameScenes.h"
#include "game/audio/SongManager.h"
#include "tools/sim/SimFeatures.h"

GameLaunch::GameLaunch(const SimOptions& options)
    : options_(options), engine_({options_.assets, options_.dataDir, options_.seed}), ctx_(engine_, options_) {
    registerGameScenes(engine_);
}

std::optional<std::string> GameLaunch::start() {
    if (auto error = dataDirLock_.take(options_.dataDir)) return error;
    if (auto error = simConfigureAds(ctx_)) return error;
    SongManager::audioOffsetLaunch = options_.audioOffset;
    if (options_.author)
        if (auto error = simStartAuthor(ctx_, options_.author->group, options_.author->number)) return error;
    engine_.loadScene(engine_.hasScene(kFirstScene) ? kFirstScene : "PlayGame");
    if (options_.author)
        if (auto error = simAwaitAuthor(ctx_)) return error;
    if (options_.play)
        if (auto error = simStartPlay(ctx_, options_.play->group, options_.play->number)) return error;
    return std::nullopt;
}
