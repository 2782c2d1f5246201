// Leaving authoring mode with Escape, through the real binary: at once when nothing is unsaved,
// through the QUITAUTHOR panel otherwise, whose STAY goes on exactly where authoring was held and
// whose save and leave keeps or drops the track.
#include <filesystem>

#include "AuthoringSimFixture.h"

namespace {

// Five taps, the start included, so undoing the whole track takes five presses of Z. The second
// tap, at 30, becomes "wait 29" and "tap", as the tap takes a frame itself.
const std::vector<int> kLeaveTaps = {0, 30, 55, 90, 120};

}  // namespace

TEST_F(AuthoringSim, EscapeLeavesAtOnceUnlessTheTrackHasChangesNotSaved) {
    struct Case {
        const char* name;
        std::string before;
        // Whether Escape opens the panel; when it does not, the same key press must request the
        // quit.
        bool asks;
    };
    const std::string built = tapsAt(kLeaveTaps) + "wait 10\nkey E\n";
    // Unsaved means different from the last save, not merely edited: a tap that is undone after a
    // save leaves nothing to ask about, while undoing the saved end piece does.
    const Case cases[] = {
        {"nothing built", "", false},
        {"built, not saved", built, true},
        {"built and saved", built + "save\n", false},
        {"saved elsewhere", built + "save " + dir.path() + "/elsewhere.json\n", false},
        {"saved, then a tap", built + "save\ntap\n", true},
        {"saved, then a tap undone", built + "save\ntap\nkey Z\n", false},
        {"saved, then the end piece undone", built + "save\nkey Z\n", true},
        {"built and all undone, never saved", tapsAt(kLeaveTaps) + "key Z\nkey Z\nkey Z\nkey Z\nkey Z\n", false},
        {"a diamond trail only", "key T\nwait 12\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaplineResult r = sim("--author 1:0", opening() + c.before + "key Escape\ndump QUITAUTHOR\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.dump["quitRequested"], !c.asks);
        EXPECT_EQ(r.dump["objects"]["QUITAUTHOR"]["activeInHierarchy"], c.asks);
    }
}

// Checked in two ways: the builder's state is the same before Escape and 30 frames into the panel,
// and a track finished after staying is saved with the same text as one never interrupted.
TEST_F(AuthoringSim, StayOnTheLeavePanelGoesOnWhereAuthoringWasHeld) {
    // The Escape's frame, the panel's and the click's first frame hold the builder; it moves again
    // in the frame the click lets go. Escape on the panel stays too.
    const std::string held = opening() + tapsAt(kLeaveTaps) + "wait 9\ndump PlayCreateLine\nkey Escape\nwait 30\n" +
                             "dump PlayCreateLine\n";
    for (const std::string stay : {"click ButtonCancelQuitAuthor\n", "wait 1\nkey Escape\n"}) {
        SCOPED_TRACE(stay);
        TaplineResult r = sim("--author 1:0", held);
        ASSERT_EQ(r.status, 0) << r.err;
        // The script dumps twice, one line of JSON each: first before Escape, then with the panel
        // open.
        std::istringstream lines(r.out);
        std::string before, after;
        std::getline(lines, before);
        std::getline(lines, after);
        auto b = nlohmann::json::parse(before), a = nlohmann::json::parse(after);
        EXPECT_EQ(b["PlayCreateLine"], a["PlayCreateLine"]);
        EXPECT_EQ(b["objects"]["PlayCreateLine"]["position"], a["objects"]["PlayCreateLine"]["position"]);
        EXPECT_EQ(a["quitRequested"], false);

        // The builder moves for 9 frames before Escape, 1 as the panel lets go and 10 after it,
        // which matches the "wait 20" of the plain run.
        std::string edited =
            authorAndSave(opening() + tapsAt(kLeaveTaps) + "wait 9\nkey Escape\nwait 30\n" + stay + "wait 10\nkey E\n",
                          "edited.json");
        std::string plain = authorAndSave(opening() + tapsAt(kLeaveTaps) + "wait 20\nkey E\n", "plain.json");
        // Two empty texts would compare equal, so the plain track must have content first.
        ASSERT_FALSE(plain.empty());
        EXPECT_TRUE(edited == plain);
        // A run that ends right after staying, to see the panel closed and no quit left pending.
        TaplineResult again = sim("--author 1:0", opening() + tapsAt(kLeaveTaps) + "key Escape\n" + stay + "dump QUITAUTHOR\n");
        EXPECT_EQ(again.dump["objects"]["QUITAUTHOR"]["activeInHierarchy"], false);
        EXPECT_EQ(again.dump["quitRequested"], false);
    }
}

TEST_F(AuthoringSim, TheLeavePanelSavesAndLeavesOrLeavesWithoutSaving) {
    namespace fs = std::filesystem;
    const std::string mapFile = assets + "/Map/1/1.json";
    struct Case {
        const char* name;
        // The keys after the taps: without E the track has no end piece and the save is refused.
        std::string end, button;
        bool leaves, written;
        std::string hint;
    };
    const Case cases[] = {
        {"save and leave", "key E\n", "ButtonSaveQuitAuthor", true, true, ""},
        {"a refused save stays and says why", "", "ButtonSaveQuitAuthor", false, false,
         "Map not saved: the track has no end piece (press E to place one)"},
        {"leave without saving", "key E\n", "ButtonQuitAuthor", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one asset folder, so the map saved by the first would otherwise make the
        // later checks for no file fail.
        fs::remove(mapFile);
        TaplineResult r = sim("--author 1:0", opening() + tapsAt(kLeaveTaps) + c.end + "key Escape\nclick " + c.button +
                                           "\ndump QUITAUTHOR/txtQuitAuthorHint\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.dump["quitRequested"], c.leaves);
        EXPECT_EQ(fs::exists(mapFile), c.written);
        if (!c.hint.empty()) {
            // The hint is read only for the refused save, the one case that stays on the panel.
            EXPECT_EQ(r.dump["objects"]["QUITAUTHOR/txtQuitAuthorHint"]["text"], c.hint);
        }
    }
}
