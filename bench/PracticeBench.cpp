// What a practice's return to its checkpoint costs: a fresh copy of the map and the catch-up, in
// which the built-in player runs the level up to the checkpoint in the frames Engine::runAhead
// runs at once, for the 5th tap node of a short level of the first group and the last of the
// longest level of the last (two minutes of frames). The frame must stay well under a second.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/store/SettingsStore.h"
#include "game/data/GameManager.h"
#include "game/menus/PauseManager.h"
#include "game/play/PlayerController.h"
#include "game/play/PracticeRun.h"
#include "tools/GameLaunch.h"
#include "tools/sim/TempDir.h"

namespace {

void practiceReturn(benchmark::State& state) {
    TempDir data("tapline-bench-practice");
    const int group = static_cast<int>(state.range(0)), id = static_cast<int>(state.range(1));
    const int node = static_cast<int>(state.range(2));
    SimOptions options;
    options.assets = TAPLINE_DEFAULT_ASSETS;
    options.dataDir = data.path();
    options.ads = "off";
    options.play = LevelRef{group, id};
    GameLaunch launch(options);
    // The longest level is sold for diamonds: unlocked first, as a second launch would find it.
    launch.engine().store().setInt("KEY LOCK MOXEN" + std::to_string(group) + std::to_string(id), 1);
    if (auto error = launch.start()) {
        state.SkipWithError(error->c_str());
        return;
    }
    SimContext& ctx = launch.ctx();
    PracticeRun& practice = *PracticeRun::instance;
    practice.Begin(*GameManager::instance->ifsSongPlaying, node);
    for (int i = 0; i < 2000 && practice.phaseName() != "settling"; ++i) ctx.step();
    int64_t taps = 0;
    for (auto _ : state) {
        PauseManager::instance->RestartLevel();
        ctx.step();
        if (practice.phaseName() != "settling") state.SkipWithError("the checkpoint was not reached");
        taps = PlayerController::instance->countTap;
    }
    state.counters["taps"] = static_cast<double>(taps);
}

}  // namespace

BENCHMARK(practiceReturn)->Args({1, 1, 4})->Args({5, 20, 249})->Unit(benchmark::kMillisecond);
