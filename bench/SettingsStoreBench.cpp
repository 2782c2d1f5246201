// The cost of the progress store's durable write (one synced commit each) and of a read, which
// the game does on every results screen and song card.
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct ScratchStore {
    ScratchStore() {
        char templ[] = "/tmp/tapline-store-bench-XXXXXX";
        dir = mkdtemp(templ);
        store = std::make_unique<engine::SettingsStore>(dir, log);
        // A store as full as a player's after every level of every group.
        for (int group = 1; group <= 5; ++group)
            for (int id = 1; id <= 20; ++id)
                for (const char* base : {"lock", "star", "per"})
                    store->setInt(base + std::to_string(group) + std::to_string(id), id);
    }
    ~ScratchStore() {
        store.reset();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    engine::Log log;
    std::unique_ptr<engine::SettingsStore> store;
};

void storeWrite(benchmark::State& state) {
    ScratchStore scratch;
    int32_t value = 0;
    for (auto _ : state) scratch.store->setInt("star37", ++value);
}
BENCHMARK(storeWrite)->Unit(benchmark::kMicrosecond);

void storeRead(benchmark::State& state) {
    ScratchStore scratch;
    for (auto _ : state) benchmark::DoNotOptimize(scratch.store->getInt("star37"));
}
BENCHMARK(storeRead)->Unit(benchmark::kMicrosecond);

}  // namespace
