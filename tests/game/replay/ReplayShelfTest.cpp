// The replay shelf's names: a file whose run number is no plain positive number that fits (a
// sign, a number past the largest kept) belongs to no level's runs; it is named in the log, left
// alone, and never sets the next run's number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
        ASSERT_EQ(shelf.keep(run), std::nullopt);
        EXPECT_EQ(shelf.lastRuns(1, 1), std::vector<int>{1});
        EXPECT_TRUE(fs::exists(folder / "1-1-1.replay"));
        EXPECT_TRUE(fs::exists(folder / name)) << "a foreign file is left alone";
        std::string said;
        for (const std::string& line : log.lines()) said += line + "\n";
        EXPECT_NE(said.find(std::string(name) + ", which is not named as a replay"), std::string::npos) << said;
    }
}
