// Two launches of the game on one data directory at once. The first holds the directory for its
// life: every other launch on it (the headless runner, the window, headless authoring) is told
// and refused before it reads or writes progress, and a kill of the first frees the directory
// with every write it made kept.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "hardening/SimAssets.h"
#include "tools/sim/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kInUse = "is in use by another copy of Tapline";

// Runs a shell command line; its exit status, with standard output and error in out.
int shell(const std::string& command, std::string& out) {
    out.clear();
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A launch that starts, writes a balance of 600 diamonds, says so with a dump on its output
// file and then runs for hours; killed when this goes.
struct LongLaunch {
    LongLaunch(const fs::path& data, const fs::path& script, const fs::path& output) {
        std::ofstream(script) << "until LOADSTARTGAME.instance == true max 100\nwait 2\npref \"KEY GEM MOXEN\" 600\n"
                                 "dump\nwait 2000000000\n";
        pid = ::fork();
        if (pid == 0) {
            if (!std::freopen(output.c_str(), "w", stdout)) ::_exit(126);
            ::execl(TAPLINE_BINARY, TAPLINE_BINARY, "sim", "--ads", "off", "--data-dir", data.c_str(), script.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~LongLaunch() { kill(); }
    void kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    pid_t pid = -1;
};

// The balance the directory's store holds.
int32_t storedDiamonds(const fs::path& data) {
    engine::Log log;
    engine::SettingsStore store(data.string(), log);
    return store.getInt("KEY GEM MOXEN");
}

struct Refused {
    const char* what;
    std::string args;   // after the binary; DATA stands for the data directory
    int status;
};

}  // namespace

TEST(TwoLaunches, ASecondLaunchOnADataDirectoryInUseIsRefusedAndAKillOfTheFirstFreesIt) {
    TempDir dir("tapline-two-launches");
    const fs::path data = fs::path(dir.path()) / "data";
    std::ofstream(fs::path(dir.path()) / "second.sim") << "pref \"KEY GEM MOXEN\" 7\ndump\n";

    const fs::path output = fs::path(dir.path()) / "long.out";
    LongLaunch first(data, fs::path(dir.path()) / "long.sim", output);
    ASSERT_GT(first.pid, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto dumped = [&] {
        std::ifstream in(output);
        std::string line;
        return std::getline(in, line) && line.rfind("{\"frame\"", 0) == 0;
    };
    while (!dumped()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the first launch never wrote its balance";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    const std::string second = "'" + (fs::path(dir.path()) / "second.sim").string() + "'";
    const Refused launches[] = {
        {"the headless runner", "sim --ads off --data-dir DATA " + second, 2},
        {"the window", "play --data-dir DATA --frames 5", 1},
        {"headless authoring", "author 1:0 --data-dir DATA " + second, 2},
    };
    for (const Refused& launch : launches) {
        SCOPED_TRACE(launch.what);
        std::string args = launch.args;
        args.replace(args.find("DATA"), 4, "'" + data.string() + "'");
        std::string out;
        EXPECT_EQ(shell("SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null '" TAPLINE_BINARY "' " + args, out), launch.status) << out;
        EXPECT_NE(out.find("the data directory " + data.string() + " " + kInUse), std::string::npos) << out;
        EXPECT_EQ(out.find("{\"frame\""), std::string::npos) << "a refused launch ran its script: " << out;
    }

    first.kill();
    EXPECT_EQ(storedDiamonds(data), 600) << "a refused launch wrote progress";
    std::string out;
    ASSERT_EQ(hardening::sim("--data-dir '" + data.string() + "'", "until LOADSTARTGAME.instance == true max 100\ndump\n",
                             dir.path(), out),
              0)
        << out;
    EXPECT_NE(out.find("\"KEY GEM MOXEN\":600"), std::string::npos) << out;
}
