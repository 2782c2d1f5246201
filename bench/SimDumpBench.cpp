// The scenario runner's costs on the real game after start-up: a full dump (what `dump` prints)
// and one condition's value (what `until` reads after every frame), beside a frame itself.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/StartGame.h"
#include "tools/sim/Condition.h"
#include "tools/sim/SimContext.h"
#include "tools/sim/TempDir.h"

namespace {

// The game, started up and resting in the level menu.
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

void simFrame(benchmark::State& state) {
    MenuGame game;
    for (auto _ : state) game.ctx.step();
}

void simFullDump(benchmark::State& state) {
    MenuGame game;
    std::string error;
    std::vector<Selector> objects{*Selector::parse("GROUPLEVEL/1", &error), *Selector::parse("txtStatusTap", &error)};
    for (auto _ : state) benchmark::DoNotOptimize(game.ctx.dump().full(objects).dump());
}

void simConditionValue(benchmark::State& state, const char* path) {
    MenuGame game;
    std::string error;
    auto condition = Condition::parse(path, "==", "true", &error);
    const Selector* selector = condition->selector() ? &*condition->selector() : nullptr;
    for (auto _ : state) benchmark::DoNotOptimize(game.ctx.dump().lookup(condition->path(), selector));
}

}  // namespace

BENCHMARK(simFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(simFullDump)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(simConditionValue, classField, "GameManager.isStartGame")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(simConditionValue, objectField, "objects.GROUPLEVEL/5.activeInHierarchy")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(simConditionValue, store, "store.sumDiamond")->Unit(benchmark::kMicrosecond);
