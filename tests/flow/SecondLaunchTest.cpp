// Two launches on one data directory: the first writes the first-run defaults; the second
// writes nothing but the closed groups, so that progress, a partly written default set and a
// group opened by hand come back as they were, except that the group is closed again; a setting
// the player switched (Tap sound) is kept.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "flow/FlowAssets.h"
#include "tools/sim/TempDir.h"

namespace {

// Start-up with the advert switch off ends in the first frame of PlayGame.
constexpr const char* kStartUp = "until LOADSTARTGAME.instance == true max 100\nwait 2\n";

nlohmann::json lastDump(const std::string& out) {
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty() && line[0] == '{') last = line;
    return nlohmann::json::parse(last);
}

TEST(SecondLaunch, WritesOnlyTheClosedGroups) {
    TempDir data("tapline-flow-data");
    std::string args = "--ads off --data-dir '" + data.path() + "'";
    std::string out;
    ASSERT_EQ(flowtest::runSim(args, std::string(kStartUp) +
                                         "pref \"KEY GROUP MOXEN7\" 1\n"
                                         "pref \"KEY LOCK MOXEN21\" 0\n"
                                         "pref \"KEY STAR GROUP MOXEN1\" 4\n"
                                         "pref \"KEY GEM MOXEN\" 5\n"
                                         "dump\n",
                               out),
              0)
        << out;
    nlohmann::json first = lastDump(out)["store"];
    // Exactly the defaults, plus what the script wrote.
    std::set<std::string> keys;
    for (auto& [key, value] : first.items()) keys.insert(key);
    std::set<std::string> expected = {"KEY GEM MOXEN"};
    for (int g = 1; g <= 9; ++g) expected.insert("KEY GROUP MOXEN" + std::to_string(g));
    for (int g = 1; g <= 5; ++g) {
        expected.insert("KEY STAR GROUP MOXEN" + std::to_string(g));
        for (int id = 1; id <= 2; ++id) expected.insert("KEY LOCK MOXEN" + std::to_string(g) + std::to_string(id));
    }
    EXPECT_EQ(keys, expected);

    ASSERT_EQ(flowtest::runSim(args, std::string(kStartUp) + "dump\n", out), 0) << out;
    nlohmann::json second = lastDump(out)["store"];
    nlohmann::json want = first;
    want["KEY GROUP MOXEN7"] = 0;
    EXPECT_EQ(second, want);
    EXPECT_EQ(second["KEY LOCK MOXEN21"], 0);
    EXPECT_EQ(second["KEY STAR GROUP MOXEN1"], 4);
    EXPECT_EQ(second["KEY GEM MOXEN"], 5);
}

}  // namespace

TEST(SecondLaunch, KeepsTheTapSoundSetting) {
    TempDir data("tapline-flow-data");
    std::string args = "--ads off --data-dir '" + data.path() + "'";
    std::string out;
    std::string switchOn = std::string(kStartUp) +
                           "until LOADSTARTGAME.instance == false max 4000\nclick SettingButtonClick\n"
                           "click ButtonTapSound\ndump\n";
    ASSERT_EQ(flowtest::runSim(args, switchOn, out), 0) << out;
    EXPECT_EQ(lastDump(out)["TapSound"]["isTapSound"], true);
    ASSERT_EQ(flowtest::runSim(args, std::string(kStartUp) + "dump txtStatusTapSound\n", out), 0) << out;
    nlohmann::json second = lastDump(out);
    EXPECT_EQ(second["TapSound"]["isTapSound"], true);
    EXPECT_EQ(second["objects"]["txtStatusTapSound"]["text"], "On");
    EXPECT_EQ(second["store"]["KEY TAP SOUND MOXEN"], 1);
}
