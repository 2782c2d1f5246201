// The cost of finding a song's beats: the onset analysis of a three-minute file (aubio's phase
// vocoder and tempo tracker, the loudness envelope), and the beats found from it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/OnsetAnalyser.h"
#include "engine/audio/SoundFileWriter.h"
#include "engine/audio/BeatGrid.h"
#include "tools/sim/TempDir.h"

namespace {

// Three minutes of clicks at 124 BPM, mono at 44.1 kHz.
std::string clickFile(const TempDir& dir) {
    const int rate = 44100;
    std::vector<float> samples(static_cast<size_t>(180 * rate), 0.0f);
    for (double t = 0.25; t < 179.9; t += 60.0 / 124)
        for (size_t i = 0, at = static_cast<size_t>(t * rate); i < 1500; ++i)
            samples[at + i] = 0.7f * std::exp(-static_cast<float>(i) / 300.0f) * std::sin(0.1425f * static_cast<float>(i));
    std::string file = dir.path() + "/clicks.wav", error;
    engine::writeSoundFile(file, engine::SoundFileFormat::Wav, rate, 1, samples, error);
    return file;
}

void BM_AnalyseThreeMinuteSong(benchmark::State& state) {
    TempDir dir("autotrack-bench");
    const std::string file = clickFile(dir);
    for (auto _ : state) {
        std::string error;
        auto analysis = engine::OnsetAnalyser::analyse(file, error);
        benchmark::DoNotOptimize(analysis);
    }
}
BENCHMARK(BM_AnalyseThreeMinuteSong)->Unit(benchmark::kMillisecond);

void BM_FindBeatsOfThreeMinuteSong(benchmark::State& state) {
    TempDir dir("autotrack-bench");
    std::string error;
    auto analysis = engine::OnsetAnalyser::analyse(clickFile(dir), error);
    auto [start, end] = engine::BeatGrid::musicSpan(*analysis);
    for (auto _ : state) benchmark::DoNotOptimize(engine::BeatGrid::find(*analysis, start, end));
}
BENCHMARK(BM_FindBeatsOfThreeMinuteSong)->Unit(benchmark::kMillisecond);

}  // namespace
