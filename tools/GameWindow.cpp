// Running the windowed game.
#include "tools/GameWindow.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/WindowHost.h"
#include "engine/audio/OpenALDevice.h"
#include "game/StartGame.h"
#include "game/data/GameManager.h"
#include "game/menus/LOADSTARTGAME.h"
#include "game/menus/PauseManager.h"
#include "tools/DataDirLock.h"

namespace {

// As near to the launch as the program gets: set while the program loads.
const auto kLaunched = std::chrono::steady_clock::now();

// Resident memory in MB, from /proc (0 where there is none).
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void printStats(double firstFrameMs, std::vector<double> cpuMs, int maxDrawCalls) {
    std::sort(cpuMs.begin(), cpuMs.end());
    double median = cpuMs.empty() ? 0 : cpuMs[cpuMs.size() / 2];
    double p95 = cpuMs.empty() ? 0 : cpuMs[cpuMs.size() * 95 / 100];
    std::cerr << "tapline: first frame presented " << firstFrameMs << " ms after launch; "
              << cpuMs.size() << " frames, CPU per frame median " << median << " ms, 95th percentile " << p95
              << " ms; at most " << maxDrawCalls << " draw calls a frame; resident memory " << residentMegabytes()
              << " MB\n";
}

// The status lines of --status-lines: each said once when its state begins.
class StatusLines {
public:
    void afterFrame() {
        if (LOADSTARTGAME::instance) {
            booted_ = true;
        } else if (booted_ && !menu_) {
            menu_ = true;
            say("menu");
        }
        if (GameManager::isStartGame && !ready_) say("ready");
        ready_ = GameManager::isStartGame;
        bool paused = PauseManager::instance && PauseManager::instance->isPause;
        if (paused && !paused_) say("paused");
        paused_ = paused;
    }

private:
    static void say(const char* status) { std::cerr << "tapline: status: " << status << std::endl; }
    bool booted_ = false, menu_ = false, ready_ = false, paused_ = false;
};

}  // namespace

int runGameWindow(const GameWindowOptions& options) {
    DataDirLock dataDirLock;
    if (auto error = dataDirLock.take(options.dataDir)) {
        std::cerr << "tapline: " << *error << "\n";
        return 1;
    }
    engine::Engine engine({options.assets, options.dataDir, static_cast<uint32_t>(std::random_device{}())});
    engine.log().setEcho(true);
    std::string error;
    auto host = engine::WindowHost::open(engine, error);
    if (!host) {
        std::cerr << "tapline: " << error << "\n";
        return 1;
    }
    engine.setAudio(engine::OpenALDevice::openOrSilent(engine.log()));
    LaunchOptions launch = options.launch;
    launch.ads.delivery = engine::LocalAdProvider::Delivery::OwnThread;
    if (auto fault = startGame(engine, launch)) {
        std::cerr << "tapline: " << *fault << "\n";
        return 1;
    }

    std::vector<double> cpuMs;
    int maxDrawCalls = 0;
    double firstFrameMs = 0;
    StatusLines status;
    for (uint64_t n = 0; !options.maxFrames || n < *options.maxFrames; ++n) {
        if (!engine::runHostFrame(engine, *host)) break;
        if (n == 0)
            firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLaunched).count();
        if (options.statusLines) status.afterFrame();
        if (options.stats) {
            cpuMs.push_back(host->lastFrameCpuSeconds() * 1000);
            maxDrawCalls = std::max(maxDrawCalls, host->lastDrawCalls());
        }
    }
    if (options.stats) printStats(firstFrameMs, std::move(cpuMs), maxDrawCalls);
    return 0;
}
