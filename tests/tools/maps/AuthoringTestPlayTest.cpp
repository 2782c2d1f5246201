// Test-play in authoring mode, through the real binary: P (the built-in player) or B (the
// author's taps) plays the track built so far on the play field and comes back to the builder
// exactly as it was (its dump, the track it then saves byte for byte, its undo history); a
// track with no end piece ends where the builder is; a test-play stores nothing.
#include "AuthoringSimFixture.h"

namespace {

const std::vector<int> kBuildTaps = {0, 30, 55, 90, 120, 150};

// What a test-play must leave as it found it: the builder, its containers, the progress store
// and the deaths counted.
nlohmann::json authoringState(const nlohmann::json& dump) {
    return {{"builder", dump["PlayCreateLine"]},
            {"objects", dump["objects"]},
            {"store", dump["store"]},
            {"countDie", dump["PlayerController"]["countDie"]},
            {"isStartGame", dump["GameManager"]["isStartGame"]}};
}

const char* const kShow = "dump PlayCreateLine CREATELINE CREATEDOTTAP DIAMON\n";

std::vector<nlohmann::json> dumps(const std::string& out) {
    std::vector<nlohmann::json> all;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) all.push_back(nlohmann::json::parse(line, nullptr, false));
    return all;
}

}  // namespace

TEST_F(AuthoringSim, ATestPlayComesBackToTheBuilderAsItWasAndTheSameTrackIsSaved) {
    struct Case {
        const char* name;
        std::string before, play;
    };
    const Case cases[] = {
        {"P to the win, no end piece yet", "", "key P\nuntil TestPlay.isTestPlay == false max 3000\n"},
        {"P to the win at the end piece", "key E\n", "key P\nuntil TestPlay.isTestPlay == false max 3000\n"},
        {"B with no turn: a death", "", "key B\ntap\nuntil TestPlay.isTestPlay == false max 3000\n"},
        {"P stopped by Escape", "", "key P\nwait 40\nkey Escape\n"},
        {"B stopped by Escape before the first tap", "", "key B\nwait 5\nkey Escape\n"},
    };
    // Snapping on and a diamond trail under way, so that both must come back too; after the
    // test-play, an undo and more taps use the history kept from before it.
    const std::string build = opening("key N\n") + tapsAt(kBuildTaps) + "key T\nwait 9\n";
    const std::string after = "wait 10\ntap\nwait 20\nkey Z\nwait 5\ntap\nwait 30\nkey E\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaplineResult r = sim("--author 1:0", build + c.before + kShow + c.play + kShow);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<nlohmann::json> shown = dumps(r.out);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(authoringState(shown[0]), authoringState(shown[1]));

        std::string tried = authorAndSave(build + c.before + c.play + after, "tried.json");
        std::string plain = authorAndSave(build + c.before + after, "plain.json");
        ASSERT_FALSE(plain.empty());
        EXPECT_TRUE(tried == plain);
    }
}

TEST_F(AuthoringSim, ATestPlayRunsTheBuiltTrackToItsEndAndStaysOnItsEndForTwoSeconds) {
    struct Case {
        const char* name;
        std::string before, start;
        bool wins;
    };
    const Case cases[] = {
        {"the built-in player wins where the builder is", "wait 20\n", "key P\n", true},
        {"the built-in player wins at the end piece", "key E\nwait 20\n", "key P\n", true},
        {"the author's taps at the building's moments win", "wait 20\n", "key B\n" + tapsAt(kBuildTaps), true},
        {"the author's start alone runs off the track", "wait 20\n", "key B\ntap\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaplineResult r = sim("--author 1:0", opening() + tapsAt(kBuildTaps) + c.before + "dump PlayCreateLine\n" + c.start +
                                           "dump\nuntil GameManager." + (c.wins ? "isWin" : "isLose") +
                                           " == true max 3000\n"
                                           "dump txtTestPlay HUDCREATE\n"
                                           "until TestPlay.isTestPlay == false max 3000\ndump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<nlohmann::json> shown = dumps(r.out);
        ASSERT_EQ(shown.size(), 4u);
        const nlohmann::json &building = shown[0], &end = shown[2], &back = shown[3];
        EXPECT_EQ(end["GameManager"]["isWin"], c.wins);
        EXPECT_EQ(end["GameManager"]["isLose"], !c.wins);
        EXPECT_EQ(end["TestPlay"]["isTestPlay"], true);
        EXPECT_EQ(end["objects"]["HUDCREATE"]["activeInHierarchy"], false);
        EXPECT_EQ(end["objects"]["txtTestPlay"]["text"].get<std::string>().rfind("TEST-PLAY (", 0), 0u);
        if (c.wins) {
            EXPECT_EQ(end["GameManager"]["iStar"], 3);
            // The line glides to the end piece it touched: the builder's place, or E's.
            auto at = end["PlayerController"]["posWin"];
            auto builder = building["objects"]["PlayCreateLine"]["position"];
            if (c.before == "wait 20\n") {
                EXPECT_NEAR(at[0].get<double>(), builder[0].get<double>(), 1e-3);
                EXPECT_NEAR(at[1].get<double>(), builder[1].get<double>(), 1e-3);
            }
        }
        // Two seconds of the end at 60 frames a second, then authoring: nothing stored.
        EXPECT_EQ(back["frame"].get<int>() - end["frame"].get<int>(), 120);
        EXPECT_EQ(back["GameManager"]["isStartGame"], false);
        EXPECT_EQ(back["store"], building["store"]);
        EXPECT_EQ(back["PlayerController"]["countDie"], 0);
        EXPECT_EQ(back["quitRequested"], false);
    }
}

TEST_F(AuthoringSim, ATestPlayBeforeTheFirstTapIsRefusedAndSaysWhy) {
    TaplineResult r = sim("--author 1:0", opening() + "key P\ndump txtTestPlay\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["TestPlay"]["isTestPlay"], false);
    EXPECT_EQ(r.dump["objects"]["txtTestPlay"]["text"], "Nothing to test-play yet: tap to start the track");
}

TEST(AuthoringTestPlaySong, TheSongGoesOnFromTheBuildersPlaceAtFullPitchAfterATestPlay) {
    // A shipped level, for its song: before the test-play the song is where the builder is; in
    // the first frame the builder moves again it is one frame further, whatever the test-play
    // did to it (a death slows it down to a stop, and Escape may cut that short).
    TempDir dir("tapline-testplay-song");
    const std::string build = "wait 1\ntap\nwait 40\ntap\nwait 40\ndump\n";
    const std::string plays[] = {"key P\nwait 30\nkey Escape\n", "key B\ntap\nuntil TestPlay.isTestPlay == false max 2000\n",
                               "key B\ntap\nuntil GameManager.isLose == true max 2000\nwait 10\nkey Escape\n"};
    for (const std::string& play : plays) {
        SCOPED_TRACE(play);
        TaplineResult r = runTapline(dir.path(), "sim --assets " TAPLINE_DEFAULT_ASSETS " --author 1:0 -",
                                     build + play + "wait 1\ndump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<nlohmann::json> shown = dumps(r.out);
        ASSERT_EQ(shown.size(), 2u);
        const nlohmann::json &before = shown[0]["SongManager"], &after = shown[1]["SongManager"];
        ASSERT_EQ(before["playing"], true);
        EXPECT_EQ(after["playing"], true);
        EXPECT_NEAR(after["playbackPosition"].get<double>(), before["playbackPosition"].get<double>() + 1.0 / 60, 1e-6);
        EXPECT_EQ(after["pitch"], 1.0);
    }
}
