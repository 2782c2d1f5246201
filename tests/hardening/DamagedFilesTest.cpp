// A damaged progress database and a damaged map file, met by the real game through `tapline sim`:
// each is named in the log with what is wrong, and the game goes on: the level still starts, the
// run ends in its results, home returns to the menu, and the progress store works afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hardening/SimAssets.h"

using namespace hardening;

namespace {

// Start tap, death (with no track the line dies at once), results, home.
const char* kRunAndHome =
    "tap\n"
    "until GameManager.isLose == true max 6000\n"
    "until objects.ENDGAME.activeInHierarchy == true max 3000\n"
    "click ButtonHome\n"
    "wait 30\n"
    "expect objects.GAMEMENU.activeInHierarchy == true\n"
    "dump\n";

json lastDump(const std::string& out) {
    json last;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') last = json::parse(line);
    return last;
}

bool logHas(const json& dump, const std::string& part) {
    for (const auto& line : dump["log"])
        if (line.get<std::string>().find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(DamagedFiles, ADamagedDatabaseIsMovedAsideNamedAndTheGameStartsAfresh) {
    SimAssets assets({{1, 0}});
    ASSERT_TRUE(assets.problem.empty()) << assets.problem;
    TempDir work("tapline-damaged-db");
    fs::path data = fs::path(work.path()) / "data";
    fs::create_directories(data);
    std::ofstream(data / "progress.db") << "KEY GEM MOXEN=900\n";
    std::string out;
    ASSERT_EQ(sim("--assets '" + assets.dir.path() + "' --data-dir '" + data.string() + "' --play 1:" +
                      std::to_string(assets.ids[0]),
                  kRunAndHome, work.path(), out),
              0)
        << out;
    json dump = lastDump(out);
    EXPECT_TRUE(logHas(dump, (data / "progress.db").string() + " is damaged (file is not a database); moved it aside"))
        << dump["log"];
    EXPECT_EQ(dump["store"]["KEY GROUP MOXEN1"], 1) << "first-run defaults in the new store";
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().starts_with("progress.db.damaged-")) {
            ++copies;
            std::stringstream kept;
            kept << std::ifstream(entry.path()).rdbuf();
            EXPECT_EQ(kept.str(), "KEY GEM MOXEN=900\n") << "the damaged copy is kept as it was";
        }
    EXPECT_EQ(copies, 1);
}

TEST(DamagedFiles, ADamagedMapIsNamedAndTheLevelStillRunsToItsResults) {
    SimAssets assets({{1, 0}});
    ASSERT_TRUE(assets.problem.empty()) << assets.problem;
    fs::path map = fs::path(assets.dir.path()) / "Map/1" / (std::to_string(assets.ids[0]) + ".json");
    std::stringstream whole;
    whole << std::ifstream(map).rdbuf();
    std::ofstream(map, std::ios::trunc) << whole.str().substr(0, whole.str().size() / 2);
    TempDir work("tapline-damaged-map");
    std::string out;
    ASSERT_EQ(sim("--assets '" + assets.dir.path() + "' --play 1:" + std::to_string(assets.ids[0]), kRunAndHome,
                  work.path(), out),
              0)
        << out;
    json dump = lastDump(out);
    EXPECT_TRUE(logHas(dump, "template refused: " + map.string() + ": not valid JSON (malformed or truncated)"))
        << dump["log"];
    EXPECT_EQ(dump["GameManager"]["isStartGame"], false);
}
