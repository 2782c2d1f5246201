// The game on a disk that fills up, on a small file system of the test's own: a won level's
// diamonds that the disk will not take are shown with "Progress cannot be saved: the disk is
// full" in front of everything, and the quit panel does not claim the progress is saved; the game
// keeps trying, and once the disk has room the notice goes, the open quit panel says the progress
// is saved, and the next launch finds what was shown.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/SmallDisk.h"
#include "hardening/SimAssets.h"
#include "tools/sim/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> dumps(const fs::path& file) {
    std::ifstream in(file);
    std::vector<json> found;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("{\"frame\"", 0) == 0) found.push_back(json::parse(line));
    return found;
}

std::string slurp(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

}  // namespace

TEST(DiskFull, AWinOnAFullDiskIsShownWithTheNoticeAndKeptOnceTheDiskHasRoom) {
    TempDir dir("tapline-disk-full");
    const fs::path data = fs::path(dir.path()) / "data";
    SmallDisk disk(data.string(), 320 * 1024);
    if (!disk.problem().empty()) GTEST_SKIP() << "no small file system to fill here (" << disk.problem() << ")";

    std::string out;
    ASSERT_EQ(hardening::sim("--data-dir '" + data.string() + "'",
                             "until LOADSTARTGAME.instance == true max 100\npref \"KEY GEM MOXEN\" 500\n", dir.path(), out),
              0)
        << out;
    disk.fill();

    // A win by the built-in player, its results, home; then frames until the notice goes.
    const fs::path script = fs::path(dir.path()) / "win.sim", output = fs::path(dir.path()) / "win.out";
    std::ofstream(script) << "autoplay on\nuntil GameManager.isWin == true max 6000\nautoplay off\n"
                             "until objects.ENDGAME.active == true max 1000\nwait 400\nclick ButtonHome\nwait 200\n"
                             "key Escape\nuntil objects.GROUPLEVEL.activeInHierarchy == true max 300\nkey Escape\n"
                             "dump txtGemData bgProgressNotice txtProgressNotice QUITGAME txtQuitHint\n"
                             "until objects.bgProgressNotice.active == false max 100000000\n"
                             "dump txtGemData bgProgressNotice QUITGAME txtQuitHint\n";
    pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        if (!std::freopen(output.c_str(), "w", stdout) || !std::freopen(output.c_str(), "a", stderr)) ::_exit(126);
        ::execl(TAPLINE_BINARY, TAPLINE_BINARY, "sim", "--ads", "off", "--play", "1:1", "--data-dir", data.c_str(),
                script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (dumps(output).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<json> seen = dumps(output);
    if (seen.empty()) ::kill(game, SIGKILL);
    ASSERT_EQ(seen.size(), 1u) << slurp(output);
    const json& full = seen[0];
    EXPECT_EQ(full["objects"]["txtGemData"]["text"], "600");
    EXPECT_EQ(full["store"]["KEY GEM MOXEN"], 600);
    EXPECT_EQ(full["objects"]["bgProgressNotice"]["activeInHierarchy"], true);
    EXPECT_EQ(full["objects"]["txtProgressNotice"]["text"], "Progress cannot be saved: the disk is full");
    EXPECT_EQ(full["objects"]["QUITGAME"]["activeInHierarchy"], true);
    EXPECT_EQ(full["objects"]["txtQuitHint"]["text"], "Your latest progress could not be saved.");

    disk.release();
    int status = 0;
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(game, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(game, SIGKILL);
            ::waitpid(game, &status, 0);
            FAIL() << "the notice never went once the disk had room:\n" << slurp(output);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(output);
    seen = dumps(output);
    ASSERT_EQ(seen.size(), 2u) << slurp(output);
    EXPECT_EQ(seen[1]["objects"]["bgProgressNotice"]["activeInHierarchy"], false);
    EXPECT_EQ(seen[1]["objects"]["txtGemData"]["text"], "600");
    EXPECT_EQ(seen[1]["objects"]["QUITGAME"]["activeInHierarchy"], true);
    EXPECT_EQ(seen[1]["objects"]["txtQuitHint"]["text"], "Your progress is saved.");

    ASSERT_EQ(hardening::sim("--data-dir '" + data.string() + "'", "dump\n", dir.path(), out), 0) << out;
    EXPECT_NE(out.find("\"KEY GEM MOXEN\":600"), std::string::npos) << out;
}
