// Opening a group and coming back to the group list, through `tapline sim` at every frame rate
// from 30 to 300: every group card ends exactly at its home x (the one opened left to the right,
// the others to the left) and the list's backdrop is exactly opaque when the return ends.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "hardening/SimAssets.h"

namespace {

constexpr int kGroupCards = 9;

std::string cards() {
    std::string s;
    for (int g = 1; g <= kGroupCards; ++g) s += " GROUPLEVEL/" + std::to_string(g);
    return s;
}

class GroupListReturn : public ::testing::TestWithParam<int> {};

TEST_P(GroupListReturn, EveryCardEndsAtHomeAndTheBackdropIsOpaque) {
    // Group 2 leaves to the right, the cards above and below it to the left.
    std::string script = "until GameManager.instance == true max 1000\nwait 1\ndump" + cards() +
                         "\nclick GROUPLEVEL/2\nuntil GROUPMENU.isOnGroup == false max 3000\n"
                         "click ButtonBackGroupLevel\nuntil GROUPMENU.isOffGroup == false max 3000\ndump" +
                         cards() + " GROUPLEVEL/bg\n";
    TempDir work("tapline-group-return");
    std::string out;
    ASSERT_EQ(hardening::sim("--fps " + std::to_string(GetParam()), script, work.path(), out), 0) << out;
    std::istringstream lines(out);
    std::string before, after;
    std::getline(lines, before);
    std::getline(lines, after);
    auto home = nlohmann::json::parse(before)["objects"], end = nlohmann::json::parse(after)["objects"];
    for (int g = 1; g <= kGroupCards; ++g) {
        std::string card = "GROUPLEVEL/" + std::to_string(g);
        EXPECT_EQ(end[card]["position"], home[card]["position"]) << card;
    }
    EXPECT_EQ(end["GROUPLEVEL/bg"]["color"][3].get<float>(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, GroupListReturn, ::testing::Range(30, 301));

}  // namespace
