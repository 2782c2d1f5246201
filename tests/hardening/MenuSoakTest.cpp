// Long play through the menus, as a player plays: open a group, tap a song card, win by the
// built-in player or die on purpose, replay, go home and back to the groups, and again on the
// next level (both free levels of all five groups in turn), in one launch of `tapline sim
// --stats`. The engine's counts (scene objects, routines and delayed calls pending, colliders)
// on the group list at the end equal those after the first round of levels, and resident memory
// has not grown beyond a small margin. With adverts loading, every advert shown is closed.
// TAPLINE_MENU_SOAK_RUNS sets the level runs with adverts off (default 120; scripts/soak.sh runs
// 1 000); the run with adverts is a fifth as long.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hardening/SimAssets.h"

using namespace hardening;

namespace {

constexpr int kGroups = 5;
constexpr int kCardsAGroup = 2;  // the free levels at the top of each group's list
constexpr int kRound = kGroups * kCardsAGroup;

int menuSoakRuns() {
    const char* env = std::getenv("TAPLINE_MENU_SOAK_RUNS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 120;
}

const char* kCloseAdvert = "until ADS.showing == \"interstitial\" max 3000\nad close\n";

// One run from its start to the results on screen; `advert`: an interstitial comes first.
std::string run(bool win, bool advert) {
    std::string s = win ? "autoplay on\nuntil GameManager.isWin == true max 60000\nautoplay off\n"
                        : "tap\nuntil GameManager.isLose == true max 6000\n";
    if (advert) s += kCloseAdvert;
    return s + "until objects.ENDGAME.active == true max 3000\n";
}

// A script of `runs` level runs, in visits of `kinds.size()` runs a level: `kinds[i]` is
// 'W' (a win) or 'D' (a death) and `adverts[i]` whether that run ends with an interstitial.
// Dumps on the group list after the first round of levels and at the end.
std::string menuScript(int runs, const std::string& kinds, const std::vector<bool>& adverts, bool bootAdvert) {
    std::string s = "until GameManager.instance == true max 100\nwait 1\n";
    if (bootAdvert) s += std::string("until ADS.showing == \"interstitial\" max 4000\nad close\n");
    s += "until LOADSTARTGAME.instance == false max 4000\n";
    int visits = (runs + static_cast<int>(kinds.size()) - 1) / static_cast<int>(kinds.size());
    for (int v = 0; v < visits; ++v) {
        int group = 1 + v % kGroups, card = (v / kGroups) % kCardsAGroup;
        s += "click GROUPLEVEL/" + std::to_string(group) + "\nuntil GROUPMENU.isOnGroup == false max 900\n";
        s += "click Content/InfoSong#" + std::to_string(card) + "\nuntil GameManager.isStartGame == true max 2000\n";
        for (size_t r = 0; r < kinds.size(); ++r) {
            if (r > 0) s += "click ButtonReplay\n";
            s += run(kinds[r] == 'W', adverts[r]);
        }
        s += "click ButtonHome\nwait 30\nclick ButtonBackGroupLevel\n"
             "until objects.GROUPLEVEL.activeInHierarchy == true max 900\nwait 30\n";
        if (v == kRound - 1 || v == visits - 1) s += "dump\n";
    }
    return s;
}

void expectSteady(const std::string& args, const std::string& script, int runs) {
    TempDir work("tapline-menu-soak");
    std::string out;
    ASSERT_EQ(sim(args, script, work.path(), out), 0) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    std::vector<json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') dumps.push_back(json::parse(line));
    ASSERT_EQ(dumps.size(), 2u) << out;
    const json& early = dumps[0]["engine"];
    const json& late = dumps[1]["engine"];
    std::cout << "menu soak " << args << ": after " << kRound << " levels " << early.dump() << "; after " << runs
              << " runs " << late.dump() << std::endl;
    for (const char* count : {"objects", "routines", "calls", "colliders"})
        EXPECT_EQ(late[count], early[count]) << count << " after " << runs << " runs";
    if (!kAddressSanitizer) {
        EXPECT_LE(late["rssKb"].get<long>(), early["rssKb"].get<long>() + kRssMarginKb)
            << "resident memory after the first round and after " << runs << " runs";
    }
}

}  // namespace

TEST(Soak, WinsDeathsReplaysAndHomesThroughTheMenusLeaveTheEngineAsTheFirstRoundLeftIt) {
    int runs = std::max(menuSoakRuns(), 2 * kRound * 4);
    // A visit: win, death, death, win; the runner's adverts switched off.
    expectSteady("--stats", menuScript(runs, "WDDW", {false, false, false, false}, false), runs);
}

TEST(Soak, WithAdvertsLoadingEveryAdvertIsClosedAndTheEngineStaysSteady) {
    int runs = std::max(menuSoakRuns() / 5, 2 * kRound * 3);
    // A launch's first death shows its results at once, the second after an interstitial; a win
    // always after one (loaded while the run went on).
    expectSteady("--stats --ads fill", menuScript(runs, "DDW", {false, true, true}, true), runs);
}
