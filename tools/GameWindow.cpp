// Running the windowed game.
#include "tools/GameWindow.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <random>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/host/WindowHost.h"
#include "engine/audio/OpenALDevice.h"
#include "game/StartGame.h"
#include "game/data/GameManager.h"
#include "game/menus/LOADSTARTGAME.h"
#include "game/menus/PauseManager.h"
#include "game/menus/PracticePanel.h"
#include "game/play/PlayerController.h"
#include "game/play/PracticeRun.h"
#include "game/replay/ReplayWatch.h"
#include "tools/flow/FlowStart.h"
#include "game/presentation/GROUPMENU.h"
#include "tools/DataDirLock.h"

namespace {

// As near to the launch as the program gets: set while the program loads.
const auto kLaunched = std::chrono::steady_clock::now();

// Resident memory in MB, from /proc (0 where there is none).
double residentMegabytes() {
    // Where the file does not exist the stream fails to open, the loop never runs and the result
    // is 0. The VmRSS figure is in kB, and stod skips the blanks before it and stops at the unit:
    // 51200 kB gives 50.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Takes the values by copy, so sorting leaves the caller's frame order alone. The index is rounded
// down: 200 values at 95 percent give index 190, a single value gives index 0. percent must stay
// below 100, which would index one past the end.
double percentile(std::vector<double> values, int percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() * percent / 100];
}

// Milliseconds of each frame's figure.
std::vector<double> each(const std::vector<engine::WindowHost::FrameCost>& costs,
                         double engine::WindowHost::FrameCost::*figure) {
    std::vector<double> ms;
    // figure is a pointer to a member, so one loop serves every field of FrameCost. The factor
    // turns seconds into milliseconds: 0.0125 becomes 12.5.
    for (const auto& c : costs) ms.push_back(c.*figure * 1000);
    return ms;
}

void printStats(engine::Engine& engine, const engine::WindowHost& host, double firstFrameMs,
                const std::vector<engine::WindowHost::FrameCost>& costs, int maxDrawCalls) {
    using Cost = engine::WindowHost::FrameCost;
    auto mainCpu = each(costs, &Cost::mainCpu), processCpu = each(costs, &Cost::processCpu),
         work = each(costs, &Cost::work), period = each(costs, &Cost::period), wait = each(costs, &Cost::waitCpu);
    // Each period adds its share of the mean, so periods of 10 and 20 ms give 5 + 10 = 15, and a
    // run without frames leaves 0.
    double meanPeriod = 0;
    for (double p : period) meanPeriod += p / static_cast<double>(std::max<size_t>(1, period.size()));
    // The cast gives null when the engine's audio device is of another type. That case and a
    // device without an estimate both print "unknown".
    auto* openal = dynamic_cast<const engine::OpenALDevice*>(&engine.audio());
    auto latency = openal ? openal->estimatedLatency() : std::nullopt;
    std::cerr << "tapline: renderer " << host.rendererName() << "; audio output latency "
              << (latency ? std::to_string(*latency * 1000) + " ms (OpenAL Soft's estimate)" : std::string("unknown"))
              << "\n"
              << "tapline: first frame presented " << firstFrameMs << " ms after launch; " << costs.size()
              << " frames, CPU per frame median " << percentile(mainCpu, 50) << " ms (95th percentile "
              << percentile(mainCpu, 95) << " ms) on the main thread, " << percentile(processCpu, 50) << " ms ("
              << percentile(processCpu, 95) << " ms) in the whole process; work per frame (update and drawing, "
              << "wall time) median " << percentile(work, 50) << " ms, 95th percentile " << percentile(work, 95)
              << " ms; frame period mean " << meanPeriod << " ms (95th percentile " << percentile(period, 95)
              << " ms); CPU spent waiting for the next frame median " << percentile(wait, 50)
              << " ms a frame (95th percentile " << percentile(wait, 95) << " ms); at most " << maxDrawCalls
              << " draw calls a frame; resident memory " << residentMegabytes() << " MB\n";
}

// The status lines of --status-lines: each said once when its state begins.
class StatusLines {
public:
    // Must run once after each frame: it compares the game's state now with the state stored at
    // the last call, speaks only on a change, and then stores the new state for the next call.
    void afterFrame(engine::Engine& engine, const engine::WindowHost& host) {
        // Until the instance has been seen once, its absence does not count as the end of
        // start-up. menu_ is never cleared, so "menu" is said at most once.
        if (LOADSTARTGAME::instance) {
            booted_ = true;
        } else if (booted_ && !menu_) {
            menu_ = true;
            say("menu");
        }
        // A group's song list has come in once the group list's slide is over.
        if (onGroup_ && !GROUPMENU::isOnGroup) say("songs");
        // Stored after the test above, which needs the last frame's value: "songs" is said on the
        // frame the flag falls from true to false, unlike the other states, which are told as they
        // begin.
        onGroup_ = GROUPMENU::isOnGroup;
        // A level on the field waiting for its first tap: the first time, and again after R.
        bool ready = GameManager::isCheckStartTapRun() && !PlayerController::isTapFirt;
        if (ready && !ready_) say("ready");
        ready_ = ready;
        bool results = GameManager::instance && GameManager::instance->ENDGAME &&
                       GameManager::instance->ENDGAME->activeInHierarchy();
        if (results && !results_) say("results");
        results_ = results;
        // Not a change of state: each frame with dropped time gets a line. The fixed six decimals
        // matter, since a stream's default of six significant digits would cut 1234.567890 to
        // 1234.57.
        if (double dropped = host.droppedTime(); dropped > 0) {
            std::ostringstream line;
            line << std::fixed << std::setprecision(6) << "dropped " << dropped << " at "
                 << host.frameSpanStart() + engine.time().deltaTime();
            say(line.str());
        }
        bool paused = PauseManager::instance && PauseManager::instance->isPause;
        if (paused && !paused_) say("paused");
        paused_ = paused;
        // The practice panel opened (from a card, or after a practice's win), and each set-off
        // of a practice from its checkpoint, the first and after each death.
        const PracticePanel* practice = PracticePanel::instance;
        bool panel = practice && practice->PRACTICE && practice->PRACTICE->activeInHierarchy();
        if (panel && !panel_) say("practice panel");
        panel_ = panel;
        bool setOff = PracticeRun::instance && PracticeRun::instance->running();
        // checkpoint counts from 0 and the line from 1, so checkpoint 2 is told as "practice 3". A
        // further set-off is told only if running() was false at the end of some frame in between.
        if (setOff && !setOff_) say("practice " + std::to_string(PracticeRun::instance->checkpoint + 1));
        setOff_ = setOff;
        int taps = PlayerController::instance ? PlayerController::instance->countTap : 0;
        // Only a rise is told, and two taps taken in one frame give one line with the higher
        // count. When the count falls back to 0 for a new run, taps_ follows it down, so that
        // run's first tap is told again.
        if (taps > taps_) {
            std::ostringstream line;
            line << std::fixed << std::setprecision(6) << "tap " << taps << " at "
                 << host.frameSpanStart() + engine.input().pressTime() << " from " << host.frameSpanStart();
            say(line.str());
        }
        taps_ = taps;
    }

private:
    static void say(const std::string& status) { std::cerr << "tapline: status: " << status << std::endl; }
    bool booted_ = false, menu_ = false, onGroup_ = false, ready_ = false, results_ = false, paused_ = false;
    bool panel_ = false, setOff_ = false;
    int taps_ = 0;
};

// --renderer, else the store's setting, else auto.
engine::RendererChoice rendererChoice(engine::Engine& engine, const GameWindowOptions& options) {
    if (options.renderer) return *options.renderer;
    switch (int setting = engine.store().getInt(kRendererKey)) {
        case 0: return engine::RendererChoice::Auto;
        case 1: return engine::RendererChoice::Gpu;
        case 2: return engine::RendererChoice::Software;
        default:
            // A stored number outside 0 to 2 does not stop the launch: it is logged and the window
            // opens as with 0.
            engine.log().write(std::string(kRendererKey) + " is " + std::to_string(setting) +
                               ", not 0 (auto), 1 (gpu) or 2 (software): auto");
            return engine::RendererChoice::Auto;
    }
}

}  // namespace

int runGameWindow(const GameWindowOptions& options) {
    // Declared before the engine, so it is destroyed after it, and taken before the engine is
    // built on the same directory.
    DataDirLock dataDirLock;
    if (auto error = dataDirLock.take(options.dataDir)) {
        std::cerr << "tapline: " << *error << "\n";
        return 1;
    }
    engine::Engine engine({options.assets, options.dataDir, static_cast<uint32_t>(std::random_device{}())});
    engine.log().setEcho(true);
    std::string error;
    // The engine must exist by now, because rendererChoice may read its store. A null host means
    // no window, with the reason in error.
    auto host = engine::WindowHost::open(engine, error, rendererChoice(engine, options));
    if (!host) {
        std::cerr << "tapline: " << error << "\n";
        return 1;
    }
    engine.setAudio(engine::OpenALDevice::openOrSilent(engine.log()));
    // A copy, since options is const and the advert delivery has to change before startGame reads
    // it.
    LaunchOptions launch = options.launch;
    launch.ads.delivery = engine::LocalAdProvider::Delivery::OwnThread;
    if (auto fault = startGame(engine, launch)) {
        std::cerr << "tapline: " << *fault << "\n";
        return 1;
    }

    std::vector<engine::WindowHost::FrameCost> costs;
    int maxDrawCalls = 0;
    double firstFrameMs = 0;
    StatusLines status;
    uint64_t n = 0;
    bool closed = false;
    // Runs one frame and returns false once the game is over. closed is kept because
    // startLevelFromCard's callback drops that result and may call again; later calls then return
    // at once without touching the host. With maxFrames 3, n is 0, 1 and 2 for the frames that run
    // and the fourth call closes; a limit of 0 runs none.
    auto frame = [&] {
        if (closed || (options.maxFrames && n >= *options.maxFrames) || !engine::runHostFrame(engine, *host)) {
            closed = true;
            return false;
        }
        // n is raised only at the end of the lambda, so 0 here means the first frame has just come
        // back from the host.
        if (n == 0)
            firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLaunched).count();
        if (options.statusLines) status.afterFrame(engine, *host);
        if (options.stats) {
            costs.push_back(host->lastFrameCost());
            maxDrawCalls = std::max(maxDrawCalls, host->lastDrawCalls());
        }
        ++n;
        return true;
    };
    // The frames that lead to the level go through the same lambda, so they count towards
    // maxFrames, the figures and the status lines.
    if (options.watch) {
        auto error = startLevelFromCard(engine, options.watch->group, options.watch->id, [&] { frame(); });
        if (!error && !closed && ReplayWatch::instance) error = ReplayWatch::instance->Watch(*options.watch);
        // Closing the window on the way to the level is no failure: the error is then ignored and
        // the exit status stays 0.
        if (error && !closed) {
            std::cerr << "tapline: " << *error << "\n";
            return 1;
        }
    }
    // If the game closed while the level was being started, the first call returns false and the
    // figures are still printed.
    while (frame()) {
    }
    if (options.stats) printStats(engine, *host, firstFrameMs, costs, maxDrawCalls);
    return 0;
}
