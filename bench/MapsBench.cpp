// Maps at scale: placing a stored map of 2 000 to 20 000 pieces (read, checked and copied into
// the scene, both resets run), and a frame of a run on maps of 200, 2 000 and 20 000 pieces (a
// frame must not grow with the map: only the pieces near the line are on), with its ratio to a
// frame of the same scene standing at Ready.
// The maps are authored by the real line builder and saved by the real save.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "engine/scene/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/GameScenes.h"
#include "game/data/GameManager.h"
#include "game/maps/DotTapTapManager.h"
#include "game/maps/MapManager.h"
#include "game/maps/MapSaver.h"
#include "game/maps/PlayCreateLine.h"
#include "game/maps/SpawnMap.h"
#include "game/play/PlayerController.h"
#include "game/play/Autoplay.h"

namespace fs = std::filesystem;

namespace {

// Frames between taps: 200 units at speed 600.
constexpr int kTapGap = 20;

engine::InputFrame tapInput() {
    engine::InputFrame in;
    in.pointerDown = in.pointerHeld = true;
    in.pointer = {360, 640};
    return in;
}

// A line string whose track has about that many line pieces (every turn adds its corner and
// the segment arriving at it): eight turns left, eight right, over and over, a figure of eight
// that stays near the start however long it gets, as a song's track stays within reach of
// single precision.
std::string lineString(int pieces) {
    std::string codes = "0";
    for (int i = 0; static_cast<int>(codes.size()) < pieces / 2; ++i) codes += (i / 8) % 2 ? '2' : '1';
    return codes;
}

void buildScene(engine::Scene& scene) {
    buildPlayField(scene);
    buildAuthoringField(scene);
    scene.create("GameManager")->add<GameManager>();
}

// The asset root of the benchmarks: the shipped pieces, and maps authored on demand.
struct BenchAssets {
    BenchAssets() {
        root = (fs::temp_directory_path() / ("tapline-mapsbench-" + std::to_string(::getpid()))).string();
        fs::create_directories(root);
    }
    ~BenchAssets() { fs::remove_all(root); }

    /// Map/1/<pieces> with about that many line pieces.
    int map(int pieces) {
        if (made.count(pieces)) return pieces;
        engine::Engine e({root, "", 1});
        e.resources().setRoots({root, TAPLINE_DEFAULT_ASSETS});
        e.registerScene("Author", buildScene);
        e.loadScene("Author");
        engine::HeadlessHost host(e);
        host.step();
        std::string codes = lineString(pieces);
        PlayCreateLine::instance->LoadInfoSong(pieces, "Bench", 600, codes);
        GameManager::idGroup = 1;
        e.scene()->find("PLAYCREATE")->setActive(true);
        host.step();
        // NOTE: every built piece is on while authoring, and each has a per-frame update; so
        // that building 20 000 of them takes seconds, not hours, the ones far behind are hidden
        // as the builder goes, and shown again in the saved file.
        auto hideBehind = [](engine::SceneObject* container, size_t keep, size_t& hidden) {
            for (; hidden + keep < container->childCount(); ++hidden) container->child(hidden)->setActive(false);
        };
        size_t hiddenLines = 0, hiddenNodes = 0;
        for (size_t i = 0; i < codes.size(); ++i) {
            host.step(tapInput());
            hideBehind(PlayCreateLine::instance->CREATELINE, 80, hiddenLines);
            hideBehind(PlayCreateLine::instance->CREATEDOTTAP, 40, hiddenNodes);
            host.run(kTapGap - 1);
        }
        engine::InputFrame end;
        end.keysDown = {"E"};
        host.step(end);
        std::string file = MapSaver::instance->mapFile();
        MapSaver::instance->SaveMap(file);
        std::ifstream in(file);
        std::string text(std::istreambuf_iterator<char>(in), {}), shown;
        const std::string hidden = "\"active\":false,";
        for (size_t from = 0, at; from < text.size(); from = at + hidden.size()) {
            at = std::min(text.find(hidden, from), text.size());
            shown.append(text, from, at - from);
        }
        std::ofstream(file) << shown;
        made[pieces] = true;
        return pieces;
    }

    std::string root;
    std::map<int, bool> made;
};

BenchAssets& assets() {
    static BenchAssets a;
    return a;
}

struct PlayScene {
    PlayScene() : e({assets().root, "", 1}), host(e) {
        e.resources().setRoots({assets().root, TAPLINE_DEFAULT_ASSETS});
        e.registerScene("Play", buildScene);
        e.loadScene("Play");
        host.step();
        GameManager::idGroup = 1;
    }
    engine::Engine e;
    engine::HeadlessHost host;
};

void placeMap(benchmark::State& state) {
    int id = assets().map(static_cast<int>(state.range(0)));
    PlayScene s;
    for (auto _ : state) {
        // Cold: the file is read, parsed and checked each time, as for the first placement.
        s.e.resources().clearCache();
        SpawnMap::instance->StartSpawnMap(id);
        state.PauseTiming();
        state.counters["pieces"] = static_cast<double>(PlayerController::listLine.size());
        SpawnMap::MapOnGaming->destroy();
        s.host.step();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// Back to Ready on the placed map, as the replay button leaves it.
void ready(PlayScene& s, int id, const std::string& codes) {
    GameManager::isStartGame = true;
    GameManager::isLose = GameManager::isWin = false;
    // The resets first: hiding the far pieces ends their contacts before the count is zeroed.
    SpawnMap::m2->resetLine();
    SpawnMap::dt2->resetDotTap();
    PlayerController::instance->ResetPlay();
    GameManager::countPer = GameManager::countGre = GameManager::countGoo = 0;
    PlayerController::instance->LoadInfoSong(id, "Bench", 600, codes);
    s.host.step();
}

using Clock = std::chrono::steady_clock;

// The mean cost of a frame of the scene as it stands at Ready: the same objects as a run's,
// with the line waiting for its start tap.
double emptyFrameSeconds(PlayScene& s) {
    constexpr int kFrames = 2000;
    Clock::time_point start = Clock::now();
    s.host.run(kFrames);
    return std::chrono::duration<double>(Clock::now() - start).count() / kFrames;
}

void runFrame(benchmark::State& state) {
    int id = assets().map(static_cast<int>(state.range(0)));
    PlayScene s;
    SpawnMap::instance->StartSpawnMap(id);
    std::string codes = lineString(id);
    ready(s, id, codes);
    const double empty = emptyFrameSeconds(s);
    const float dt = s.host.frameTime();
    Autoplay player;
    int64_t lost = 0;
    Clock::duration running{};
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        s.host.step(player.tapNow(dt) ? tapInput() : engine::InputFrame{});
        running += Clock::now() - start;
        if (!GameManager::isCheckStartTapRun()) {
            state.PauseTiming();
            lost += GameManager::isLose;
            // The death spin or the win glide, its delayed calls and the pieces shrinking
            // behind the line all end before the results screen would offer a replay.
            s.host.run(600);
            ready(s, id, codes);
            state.ResumeTiming();
        }
    }
    state.counters["deaths"] = static_cast<double>(lost);
    double frame = std::chrono::duration<double>(running).count() / static_cast<double>(state.iterations());
    state.counters["vs_empty_frame"] = frame / empty;
}

}  // namespace

BENCHMARK(placeMap)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(runFrame)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
