// The runner's start-up sequence for a launch driven from code.
#include "tools/GameLaunch.h"

#include "game/StartGame.h"
#include "tools/flow/FlowStart.h"

GameLaunch::GameLaunch(const SimOptions& options)
    : options_(options), engine_({options_.assets, options_.dataDir, options_.seed}), ctx_(engine_, options_) {}

LaunchOptions GameLaunch::launchOptions(const SimOptions& options) {
    LaunchOptions launch;
    if (options.author) launch.author = LaunchOptions::Authoring{options.author->group, options.author->number};
    launch.mapOut = options.mapOut;
    launch.audioOffsetMs = options.audioOffset;
    launch.keepReplays = options.keepReplays;
    // "off" is the ad controller's development switch; the provider then fills as by default.
    launch.adsOff = options.ads && *options.ads == "off";
    if (options.ads && *options.ads == "fail") launch.ads.fill = engine::LocalAdProvider::Fill::Fail;
    if (options.adDelay) launch.ads.delayFrames = *options.adDelay;
    return launch;
}

std::optional<std::string> GameLaunch::start() {
    if (auto error = dataDirLock_.take(options_.dataDir)) return error;
    if (auto error = startGame(engine_, launchOptions(options_))) return error;
    if (options_.author)
        if (auto error = awaitBootAuthoring(engine_, [this] { ctx_.step(); })) return error;
    if (options_.play)
        // The interstitial that ends start-up is closed as soon as it may be, as a player would.
        if (auto error = startLevelFromCard(engine_, options_.play->group, options_.play->number, [this] {
                if (!ctx_.clickAdvertClose()) ctx_.step();
            }))
            return error;
    return std::nullopt;
}
