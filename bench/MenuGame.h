// The game, started up headless on the shipped assets and resting in the level menu, for the
// benchmarks that measure what happens there.
#pragma once

#include "engine/scene/Engine.h"
#include "game/StartGame.h"
#include "tools/sim/SimContext.h"
#include "tools/sim/TempDir.h"

struct MenuGame {
    MenuGame() : engine({TAPLINE_DEFAULT_ASSETS, data.path(), 1}), ctx(engine, options) {
        startGame(engine, {});
        for (int i = 0; i < 1200; ++i) ctx.step();
    }
    TempDir data{"tapline-bench"};
    SimOptions options;
    engine::Engine engine;
    SimContext ctx;
};
