// Opening a group of N levels, as a tap on its card does: the song list built card by card
// (each a copy of its template), filled and laid out, then the frame in which the new cards
// start. Its time grows in step with N (it grew with N squared while every card appended laid
// the whole list out again).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "MenuGame.h"
#include "game/data/GetData.h"
#include "game/menus/LoadOnGameManager.h"

namespace {

void openGroup(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    std::vector<InfoLevel> levels;
    for (size_t i = 0; i < n; ++i)
        levels.emplace_back(static_cast<int>(i % 20) + 1, "Level " + std::to_string(i), "Singer", 300.0f, 0, "0121");
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<MenuGame>();
        state.ResumeTiming();
        LoadOnGameManager::instance->LoadDataMenu(levels);
        game->ctx.step();
        state.PauseTiming();
        benchmark::DoNotOptimize(LoadOnGameManager::instance->lstInfoSong.size());
        game.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(openGroup)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(10000)->Iterations(2)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
