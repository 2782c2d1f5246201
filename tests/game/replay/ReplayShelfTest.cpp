// The replay shelf's names: a file whose run number is no plain positive number that fits (a
// sign, a number past the largest kept) belongs to no level's runs; it is named in the log, left
// alone, and never sets the next run's number. And the best a kept run leaves the level with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/base/Log.h"
#include "game/replay/ReplayShelf.h"
#include "tools/sim/TempDir.h"

namespace fs = std::filesystem;

TEST(ReplayShelf, ARunNumberThatIsNoPlainPositiveNumberIsForeign) {
    const char* names[] = {"1-1--5.replay", "1-1-2147483647.replay", "1-1-99999999999.replay", "1-1-+3.replay",
                           "1-1-0.replay"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        TempDir dir("tapline-shelftest");
        fs::path folder = fs::path(dir.path()) / "replays";
        fs::create_directories(folder);
        std::ofstream(folder / name) << "";
        engine::Log log;
        ReplayShelf shelf(folder, log);
        EXPECT_TRUE(shelf.lastRuns(1, 1).empty());
        Replay run;
        run.group = 1;
        run.id = 1;
        ASSERT_EQ(shelf.keep(run).error, std::nullopt);
        EXPECT_EQ(shelf.lastRuns(1, 1), std::vector<int>{1});
        EXPECT_TRUE(fs::exists(folder / "1-1-1.replay"));
        EXPECT_TRUE(fs::exists(folder / name)) << "a foreign file is left alone";
        std::string said;
        for (const std::string& line : log.lines()) said += line + "\n";
        EXPECT_NE(said.find(std::string(name) + ", which is not named as a replay"), std::string::npos) << said;
    }
}

// What keep() says is the level's best afterwards: the best kept when the run does not beat it,
// nothing when the run is the best now (none kept, a worse one, a damaged one).
TEST(ReplayShelf, KeepSaysWhichBestTheLevelHasWhenItIsAnotherRun) {
    auto run = [](int stars, int percent) {
        Replay r;
        r.group = 2;
        r.id = 7;
        r.stars = stars;
        r.percent = percent;
        return r;
    };
    struct Case {
        const char* name;
        std::optional<Replay> before;   // the best kept first, if any
        const char* damaged;            // or the bytes of a best file that does not read
        Replay now;
        bool keepsOld;
    };
    const Case cases[] = {
        {"no best kept", std::nullopt, nullptr, run(1, 40), false},
        {"a better best", run(3, 90), nullptr, run(2, 95), true},
        {"a best as good", run(2, 50), nullptr, run(2, 50), true},
        {"a worse best", run(2, 50), nullptr, run(2, 51), false},
        {"a damaged best", std::nullopt, "tapline-replay 2\n", run(0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("tapline-shelftest");
        fs::path folder = fs::path(dir.path()) / "replays";
        fs::create_directories(folder);
        engine::Log log;
        ReplayShelf shelf(folder, log);
        if (c.before) {
            ASSERT_EQ(shelf.keep(*c.before).error, std::nullopt);
        }
        if (c.damaged) std::ofstream(folder / ReplayShelf::bestName(2, 7)) << c.damaged;
        ReplayShelf::Kept kept = shelf.keep(c.now);
        ASSERT_EQ(kept.error, std::nullopt);
        const Replay& best = c.keepsOld ? *c.before : c.now;
        EXPECT_EQ(kept.best.has_value(), c.keepsOld);
        if (kept.best) {
            EXPECT_EQ(kept.best->write(), best.write());
        }
        ASSERT_TRUE(shelf.best(2, 7));
        EXPECT_EQ(shelf.best(2, 7)->write(), best.write()) << "the file holds the best said";
    }
}
