// What `tapline verify` spends on one level: a fresh launch, start-up to Ready and the whole run
// by the built-in player at 60 frames a second, for a short level of the first group and the
// longest level of the last, and its frames a second. The hundred levels at one frame rate must
// take under 5 s.
#include <benchmark/benchmark.h>

#include "tools/sim/TempDir.h"
#include "tools/verify/LevelRun.h"

namespace {

void verifyLevel(benchmark::State& state) {
    TempDir data("tapline-bench-verify");
    const int group = static_cast<int>(state.range(0)), id = static_cast<int>(state.range(1));
    int frames = 0;
    for (auto _ : state) {
        RunOutcome run = LevelRun::play(TAPLINE_DEFAULT_ASSETS, data.path(), group, id, 60);
        if (!run.won) state.SkipWithError(("the run did not win: " + run.error).c_str());
        frames = run.frames;
    }
    state.counters["frames"] = frames;
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
}

}  // namespace

// Real time: the run happens in a child process, whose CPU time the parent does not see.
BENCHMARK(verifyLevel)->Args({1, 1})->Args({5, 20})->UseRealTime()->Unit(benchmark::kMillisecond);
