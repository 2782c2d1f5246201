// The scenario runner's costs on the real game after start-up: a full dump (what `dump` prints)
// and one condition's value (what `until` reads after every frame), beside a frame itself.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "MenuGame.h"
#include "tools/sim/Condition.h"

namespace {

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
