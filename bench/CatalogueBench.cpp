// Reading the five shipped level catalogues into the level lists, as the boot loader does at
// every launch (the files' texts are read once; the parse and the checks are timed).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/data/GetData.h"

namespace {

void catalogueLoad(benchmark::State& state) {
    std::vector<std::string> texts;
    for (int group = 1; group <= 5; ++group) {
        std::ifstream in(std::string(TAPLINE_DEFAULT_ASSETS) + "/Levels/" + std::to_string(group) + ".json");
        std::stringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
    }
    size_t levels = 0;
    for (auto _ : state) {
        engine::Log log;
        std::vector<InfoLevel> lists[5];
        for (int i = 0; i < 5; ++i) GetData::getJsonDataLevel(texts[i], lists[i], "Levels", log);
        levels = 0;
        for (auto& l : lists) levels += l.size();
        benchmark::DoNotOptimize(lists);
    }
    state.counters["levels"] = static_cast<double>(levels);
}

}  // namespace

BENCHMARK(catalogueLoad)->Unit(benchmark::kMicrosecond);
