// Audio figures: from PlaySong to the first samples queued for a 4-minute song in each format,
// the memory a playing song holds, and one frame's audio work while a song plays and fades.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "engine/scene/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/audio/OpenALDevice.h"
#include "game/GameScenes.h"
#include "game/audio/SongManager.h"
#include "game/data/GameManager.h"
#include "tests/engine/AudioFiles.h"

namespace {

constexpr double kSongSeconds = 240;
const char* const kFormats[] = {".wav", ".flac", ".ogg", ".opus", ".mp3", ".mid"};

// One asset root holding Songs/1/<i> for each format, written once.
const audiofiles::AssetDir& songs() {
    static audiofiles::AssetDir dir;
    static bool written = [] {
        std::string error;
        for (size_t i = 0; i < audiofiles::formats().size(); ++i)
            audiofiles::writeTone(dir.file("Songs/1/" + std::to_string(i) + audiofiles::formats()[i].extension),
                                  audiofiles::formats()[i], kSongSeconds, error);
        audiofiles::writeMidi(dir.file("Songs/1/5.mid"), kSongSeconds, 128);
        return true;
    }();
    (void)written;
    return dir;
}

double residentMB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

// The song player in a scene of its own, on the device given.
struct Player {
    explicit Player(std::unique_ptr<engine::AudioDevice> device)
        : engine(engine::EngineConfig{songs().path.string(), "", 1}), host(engine, 60) {
        engine.setAudio(std::move(device));
        engine.registerScene("Bench", [](engine::Scene& scene) { buildAudio(scene); });
        engine.loadScene("Bench");
        host.run(1);
        GameManager::idGroup = 1;
    }
    engine::Engine engine;
    engine::HeadlessHost host;
};

void PlaySongToFirstSamples(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::Log log;
    auto device = engine::OpenALDevice::open(log);
    if (!device) {
        state.SkipWithError("no OpenAL device");
        return;
    }
    engine::OpenALDevice* out = device.get();
    Player p(std::move(device));
    SongManager::instance->LoadsongMap(static_cast<int>(state.range(0)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a loading screen's worth
    for (auto _ : state) {
        uint64_t before = out->framesQueued();
        auto start = std::chrono::steady_clock::now();
        SongManager::instance->PlaySong();
        while (out->framesQueued() == before) std::this_thread::yield();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    state.SetLabel(kFormats[state.range(0)]);
}
BENCHMARK(PlaySongToFirstSamples)->DenseRange(0, 5)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Resident memory added by loading and playing a song, after 30 s and after 120 s of it.
void SongMemory(benchmark::State& state) {
    for (auto _ : state) {
        engine::Log log;
        auto device = engine::OpenALDevice::openLoopback(log);
        engine::OpenALDevice* out = device.get();
        Player p(std::move(device));
        std::vector<float> samples(735 * 2);
        auto playFor = [&](double seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
                p.host.run(1);
                out->render(samples.data(), 735);
            }
        };
        double base = residentMB();
        SongManager::instance->LoadsongMap(static_cast<int>(state.range(0)));
        SongManager::instance->PlaySong();
        playFor(30);
        double at30 = residentMB();
        playFor(90);
        double at120 = residentMB();
        state.counters["held_MB"] = at30 - base;
        state.counters["growth_30s_to_120s_MB"] = at120 - at30;
    }
    state.SetLabel(kFormats[state.range(0)]);
}
BENCHMARK(SongMemory)->DenseRange(0, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame of the song and effect players while a song streams and fades (a fade-in and a
// fade-out chain always under way).
void FrameAudioWork(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::Log log;
    auto device = engine::OpenALDevice::open(log);
    if (!device) {
        state.SkipWithError("no OpenAL device");
        return;
    }
    Player p(std::move(device));
    SongManager::instance->LoadsongMap(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 42 == 0) {
            SongManager::instance->PlaySong();
            SongManager::instance->HideSong();
        }
        p.host.run(1);
    }
    state.SetLabel(kFormats[state.range(0)]);
}
BENCHMARK(FrameAudioWork)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
