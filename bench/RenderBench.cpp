// A frame of a run as the window draws it with SDL's software renderer at 720 x 1280: the game's
// update and the drawing of the play field, for each frame of a level played by the built-in
// player. Counters: the median and 95th percentile of a frame, and the most draw calls in one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/render/Screenshot.h"
#include "game/data/GameManager.h"
#include "tools/GameLaunch.h"
#include "tools/sim/TempDir.h"

namespace {

// Level 1:1 lasts about 2 100 frames at 60 a second; the frames measured all lie inside the run.
constexpr int kFrames = 1800;

void runFrameDrawn(benchmark::State& state) {
    TempDir data("tapline-bench-render");
    SimOptions options;
    options.assets = TAPLINE_DEFAULT_ASSETS;
    options.dataDir = data.path();
    options.ads = "off";
    options.play = LevelRef{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    GameLaunch launch(options);
    if (auto fault = launch.start()) {
        state.SkipWithError(fault->c_str());
        return;
    }
    launch.ctx().setAutoplay(true);
    engine::Screenshot screen(launch.engine());
    // The first frames of the run (the first tap, the song starting), and the sprite texture made.
    for (int i = 0; i < 30; ++i) launch.ctx().step();
    if (auto fault = screen.draw()) {
        state.SkipWithError(fault->c_str());
        return;
    }
    std::vector<double> times;
    int drawCalls = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        launch.ctx().step();
        screen.draw();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        times.push_back(took.count() * 1e3);
        drawCalls = std::max(drawCalls, screen.drawCalls());
        if (GameManager::isLose || GameManager::isWin) {
            state.SkipWithError("the run ended inside the measured frames");
            break;
        }
    }
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[times.size() * 95 / 100];
    state.counters["draw_calls"] = drawCalls;
}

}  // namespace

BENCHMARK(runFrameDrawn)->Args({1, 1})->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
