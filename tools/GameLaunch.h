// One headless launch of the game as `tapline sim` makes it: an engine on the options' asset
// root and data directory, the runner's context that runs its frames, the game's start-up
// (startGame) with the options' adverts, authoring level and audio offset, and then the frames
// up to authoring mode or a Ready run. The content tools and `tapline verify` drive the game
// through this, so they run what the runner runs; each launch is a fresh engine, so many may
// run one after another in one process.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Engine.h"
#include "game/LaunchOptions.h"
#include "tools/DataDirLock.h"
#include "tools/sim/SimContext.h"
#include "tools/sim/SimOptions.h"

class GameLaunch {
public:
    /// options.dataDir must name a directory.
    explicit GameLaunch(const SimOptions& options);

    /// Start-up, up to the first frame of authoring (options.author) or a Ready run
    /// (options.play), or just the first scene loaded. Returns why not (another launch holding
    /// the data directory among the reasons).
    std::optional<std::string> start();

    SimContext& ctx() { return ctx_; }
    engine::Engine& engine() { return engine_; }

    /// What the runner's options ask of the game's start-up.
    static LaunchOptions launchOptions(const SimOptions& options);

private:
    SimOptions options_;
    DataDirLock dataDirLock_;  // before the engine: held until its progress store has closed
    engine::Engine engine_;
    SimContext ctx_;
};
