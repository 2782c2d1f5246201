// Long play through `tapline sim --stats`: many runs of a level (a start tap, a death, the
// results, a replay) on levels of different groups, each level in a launch of its own, then home.
// The engine's counts (scene objects, routines and delayed calls pending, colliders) at the end
// equal those after the first few runs, and resident memory has not grown beyond a small margin.
// TAPLINE_SOAK_RUNS sets the runs a level (default 40; scripts/soak.sh runs 1 000 in all).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sim/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kWarmUpRuns = 5;
// Resident memory may still settle after the first runs (allocator pools, caches).
constexpr long kRssMarginKb = 4096;

struct Level {
    int group;
    int index;  // list position in the group's catalogue
};
const Level kLevels[] = {{1, 0}, {1, 2}, {2, 1}};

int soakRuns() {
    const char* env = std::getenv("TAPLINE_SOAK_RUNS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 40;
}

// Runs `tapline sim ARGS` on a script; its exit status, with its output in out.
int sim(const std::string& args, const std::string& script, const fs::path& dir, std::string& out) {
    fs::path file = dir / "script.sim", log = dir / "out.txt";
    std::ofstream(file) << script;
    std::string command = "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null '" TAPLINE_BINARY "' sim --ads off " + args +
                          " '" + file.string() + "' >'" + log.string() + "' 2>&1";
    int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    out = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string lineString(const json& level) {
    std::string s;
    for (int i = 1; i <= 10; ++i)
        if (auto it = level.find("line" + std::to_string(i)); it != level.end() && it->is_string()) s += *it;
    return s;
}

// The shipped assets, with a map authored through `--author` for every soak level that has
// none shipped: one tap a code, 24 frames apart, then the end piece and the save.
struct SoakAssets {
    SoakAssets() : dir("tapline-soak-assets") {
        fs::copy(TAPLINE_DEFAULT_ASSETS, dir.path(), fs::copy_options::recursive);
        for (const Level& l : kLevels) {
            json catalogue = json::parse(std::ifstream(fs::path(dir.path()) / "Levels" / (std::to_string(l.group) + ".json")));
            const json& level = catalogue["Level"][l.index];
            ids.push_back(level["id"].get<int>());
            if (fs::exists(fs::path(dir.path()) / "Map" / std::to_string(l.group) / (std::to_string(ids.back()) + ".json")))
                continue;
            std::string script = "until PlayCreateLine.strLineSong != \"\" max 3000\nwait 5\n";
            for (size_t i = 0; i < lineString(level).size(); ++i) script += "tap\nwait 24\n";
            script += "key E\nwait 2\nkey S\nwait 2\n";
            std::string out;
            int status = sim("--assets '" + dir.path() + "' --author " + std::to_string(l.group) + ":" +
                                 std::to_string(l.index),
                             script, dir.path(), out);
            if (status != 0) problem += "authoring " + std::to_string(l.group) + ":" + std::to_string(l.index) + ": " + out;
        }
    }
    TempDir dir;
    std::vector<int> ids;
    std::string problem;
};

// One run: the start tap; the line runs off the track and dies; the results show.
const char* kRunToResults =
    "tap\n"
    "until GameManager.isLose == true max 6000\n"
    "until objects.ENDGAME.activeInHierarchy == true max 3000\n";

}  // namespace

TEST(Soak, ManyRunsLeaveTheEngineAsTheFirstFewLeftIt) {
    SoakAssets assets;
    ASSERT_TRUE(assets.problem.empty()) << assets.problem;
    int runs = soakRuns();
    for (size_t i = 0; i < std::size(kLevels); ++i) {
        std::string level = std::to_string(kLevels[i].group) + ":" + std::to_string(assets.ids[i]);
        SCOPED_TRACE("level " + level);
        // Both counts are taken on the results screen, then home.
        std::string script;
        for (int r = 1; r <= runs; ++r) {
            script += kRunToResults;
            if (r == kWarmUpRuns || r == runs) script += "dump\n";
            script += r < runs ? "click ButtonReplay\nwait 5\n" : "click ButtonHome\nwait 60\ndump\n";
        }
        TempDir work("tapline-soak");
        std::string out;
        ASSERT_EQ(sim("--stats --assets '" + assets.dir.path() + "' --play " + level, script, work.path(), out), 0) << out;

        std::vector<json> dumps;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] == '{') dumps.push_back(json::parse(line));
        ASSERT_EQ(dumps.size(), 3u) << out;
        const json& early = dumps[0]["engine"];
        const json& late = dumps[1]["engine"];
        std::cout << "soak " << level << ": after " << kWarmUpRuns << " runs " << early.dump() << "; after " << runs
                  << " runs " << late.dump() << "; home " << dumps[2]["engine"].dump() << std::endl;
        for (const char* count : {"objects", "routines", "calls", "colliders"})
            EXPECT_EQ(late[count], early[count]) << count << " after " << runs << " runs";
        EXPECT_LE(late["rssKb"].get<long>(), early["rssKb"].get<long>() + kRssMarginKb)
            << "resident memory after " << kWarmUpRuns << " runs and after " << runs;
        // Home takes the map away: the menu holds fewer objects than a placed run.
        EXPECT_LT(dumps[2]["engine"]["objects"].get<int>(), late["objects"].get<int>());
        EXPECT_EQ(dumps[2]["engine"]["routines"], 0);
    }
}
