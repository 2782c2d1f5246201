// The game killed (SIGKILL) at random moments while it writes progress through DataManager, over
// and over on one database: after every kill the database opens clean and holds every write
// that had returned. This test lives in an executable of its own so that nothing else runs a
// thread when it forks.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SettingsStore.h"
#include "game/data/DataManager.h"
#include "tools/sim/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 120;
constexpr int kMaxDelayUs = 30000;

// Write number i of the endless stream: a level's best stars, best percentage or unlock (levels
// 3 to 20: the first-run defaults own levels 1 and 2), or the diamond balance. Each write stores
// its own number, so that any lost or misplaced write shows.
std::string keyOf(int32_t i) {
    int group = 1 + i % 5;
    int level = 3 + (i / 5) % 18;
    std::string suffix = std::to_string(group) + std::to_string(level);
    switch ((i / 90) % 4) {
        case 0: return DataManager::KEYSTAR + suffix;
        case 1: return DataManager::KEYPER + suffix;
        case 2: return DataManager::KEYLOCK + suffix;
        default: return DataManager::KEYGEM;
    }
}

// The child: launches the game's progress store on dir, as the game does, then writes from
// `first` on and reports each write's number on fd once the write has returned. Never returns.
[[noreturn]] void writeForever(const std::string& dir, int32_t first, int fd) {
    engine::Engine game(engine::EngineConfig{"", dir, 1});
    game.registerScene("Progress", [](engine::Scene& s) { s.create("DataManager")->add<DataManager>(); });
    game.loadScene("Progress");
    for (int32_t i = first;; ++i) {
        DataManager::instance->setData(keyOf(i), i);
        if (::write(fd, &i, sizeof i) != sizeof i) _exit(1);
    }
}

bool damagedCopyIn(const std::string& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(ProgressKill, ProgressSurvivesKillsAtRandomMomentsOfAStreamOfWrites) {
    TempDir dir("tapline-kill");
    ASSERT_FALSE(dir.path().empty());
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, kMaxDelayUs);

    std::map<std::string, int32_t> expected;  // every key's value after the writes known to be done
    int32_t next = 1;                         // the stream's next write
    int killedWhileWriting = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeForever(dir.path(), next, fds[1]);
        }
        close(fds[1]);
        int32_t reported = next - 1;
        auto take = [&](int32_t done) {
            EXPECT_EQ(done, reported + 1);
            reported = done;
            expected[keyOf(done)] = done;
        };
        // Odd rounds count the delay from the launch, so that some kills land while the store
        // opens and writes its defaults; even ones from the first write, so that a slow launch
        // on a busy machine still leaves most kills inside the stream.
        int32_t done = 0;
        if (round % 2 == 0 && read(fds[0], &done, sizeof done) == sizeof done) take(done);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        while (read(fds[0], &done, sizeof done) == sizeof done) take(done);
        close(fds[0]);
        killedWhileWriting += reported >= next;

        engine::Log log;
        engine::SettingsStore store(dir.path(), log);
        ASSERT_TRUE(log.lines().empty()) << log.lines().front();
        ASSERT_FALSE(damagedCopyIn(dir.path()));
        // The write after the last one reported may have landed before the kill, unreported.
        int32_t unreported = reported + 1;
        if (store.getInt(keyOf(unreported)) == unreported) expected[keyOf(unreported)] = reported = unreported;
        for (const auto& [key, value] : expected) ASSERT_EQ(store.getInt(key), value) << key;
        next = reported + 1;
    }
    // Most kills must have landed in the stream of writes, not before its first write.
    EXPECT_GT(killedWhileWriting, kKills / 2);
    EXPECT_GT(next, kKills);
}
