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

#include "hardening/SimAssets.h"

using namespace hardening;

namespace {

constexpr int kWarmUpRuns = 5;

const std::vector<Level> kLevels = {{1, 0}, {1, 2}, {2, 1}};

int soakRuns() {
    const char* env = std::getenv("TAPLINE_SOAK_RUNS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 40;
}

// One run: the start tap; the line runs off the track and dies; the results show.
const char* kRunToResults =
    "tap\n"
    "until GameManager.isLose == true max 6000\n"
    "until objects.ENDGAME.activeInHierarchy == true max 3000\n";

}  // namespace

TEST(Soak, ManyRunsLeaveTheEngineAsTheFirstFewLeftIt) {
    SimAssets assets(kLevels);
    ASSERT_TRUE(assets.problem.empty()) << assets.problem;
    int runs = soakRuns();
    for (size_t i = 0; i < kLevels.size(); ++i) {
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
        if (!kAddressSanitizer) {
            EXPECT_LE(late["rssKb"].get<long>(), early["rssKb"].get<long>() + kRssMarginKb)
                << "resident memory after " << kWarmUpRuns << " runs and after " << runs;
        }
        // Home takes the map away: the menu holds fewer objects than a placed run.
        EXPECT_LT(dumps[2]["engine"]["objects"].get<int>(), late["objects"].get<int>());
        EXPECT_EQ(dumps[2]["engine"]["routines"], 0);
    }
}
