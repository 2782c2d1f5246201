// One headless launch of the game as `tapline sim` makes it: an engine on the options' asset
// root and data directory, the game's scenes, the runner's context that runs its frames, and the
// start-up the options ask for (adverts, the first scene, then authoring mode or a Ready run).
// The content tools and `tapline verify` drive the game through this, so they run what the
// runner runs.
#pragma once

#include <optional>
#include <string>

#include "engine/Engine.h"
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

private:
    SimOptions options_;
    DataDirLock dataDirLock_;  // before the engine: held until its progress store has closed
    engine::Engine engine_;
    SimContext ctx_;
};
