// Practice from a checkpoint through the real binary on shipped levels, chosen on the song
// card's practice panel: the line stands where a run has it just after the checkpoint's tap (the
// same line, track, stars and camera, frame for frame), sets off when the song, two seconds
// later, reaches that moment, and a death brings it back there; nothing is stored, no replay kept.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sim/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The dumps of `tapline sim --ads off ARGS` on a script; the files left in its replays folder in
// `replays`, when given.
std::vector<json> sim(const std::string& args, const std::string& script, int* replays = nullptr) {
    TempDir dir("tapline-practice");
    fs::path file = fs::path(dir.path()) / "script.sim", out = fs::path(dir.path()) / "out";
    std::ofstream(file) << script;
    std::string command = "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null '" TAPLINE_BINARY "' sim --ads off " + args +
                          " --data-dir '" + dir.path() + "/data' '" + file.string() + "' >'" + out.string() + "' 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(out);
    std::vector<json> dumps;
    std::string line, all;
    while (std::getline(in, line)) {
        all += line + "\n";
        if (!line.empty() && line[0] == '{') dumps.push_back(json::parse(line));
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << all;
    if (replays) {
        fs::path shelf = fs::path(dir.path()) / "data/replays";
        *replays = fs::is_directory(shelf) ? static_cast<int>(std::distance(fs::directory_iterator(shelf), {})) : 0;
    }
    return dumps;
}

// From start-up to the practice of card `card` of group `group` at checkpoint button `button`
// (tap node button + 1), standing at it; dumps once on the song list and once there.
std::string practise(int group, int card, int button) {
    return "until LOADSTARTGAME.instance == true max 100\n"
           "until LOADSTARTGAME.instance == false max 4000\n"
           "click GROUPLEVEL/" + std::to_string(group) + "\n"
           "until GROUPMENU.isOnGroup == false max 900\n"
           "dump\n"
           "click Content/InfoSong#" + std::to_string(card) + "/ButtonPractice\n"
           "click PRACTICE/ButtonCheckpoint#" + std::to_string(button) + "\n"
           "until PracticeRun.phase == \"settling\" max 3000\n"
           "dump txtPractice ENDGAME\n";
}

// A run as it stands: the line, the camera, the stars and the song. (Not the last death's spin,
// angleDie, which a restart leaves as it leaves a run's.)
json standing(const json& d) {
    json line = d["PlayerController"];
    line.erase("angleDie");
    return {line, d["CameraManager"]["position"], d["CameraManager"]["rotation"],
            d["CameraManager"]["angleCam"], d["GameManager"]["iStar"], d["GameManager"]["countNote"],
            d["SongManager"]["playbackPosition"]};
}

double distance(const json& a, const json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(), a[1].get<double>() - b[1].get<double>());
}

}  // namespace

TEST(Practice, StartsWhereARunStandsAfterItsCheckpointAndSetsOffWithTheSong) {
    struct Case {
        int group, card, button;
        const char* level;
        int taps;   // the line string's taps up to the checkpoint's, the start among them
        const char* options;
        bool likeARun = true;   // uneven frames: the catch-up's are all as long as the frame it began in
    };
    const Case cases[] = {
        {1, 0, 4, "1:1", 6, "--fps 30"},
        {1, 0, 4, "1:1", 6, "--fps 60"},
        {1, 0, 4, "1:1", 6, "--fps 144 --audio-offset 120"},
        // A jump's tap: its grace time and its growing scale wait through the lead-in.
        {4, 0, 2, "4:1", 4, "--fps 60"},
        {1, 0, 16, "1:1", 18, "--fps 60"},   // the last tap node
        // The lead-in ends inside a frame.
        {1, 0, 4, "1:1", 6, "--frame-times 70,13", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " tap node " + std::to_string(c.button + 1) + " " + c.options);
        std::vector<json> run = sim(std::string(c.options) + " --play " + c.level,
                                    "autoplay on\ntap\nuntil PlayerController.countTap >= " + std::to_string(c.taps) +
                                        " max 20000\ndump\n");
        std::vector<json> practice =
            sim(c.options, practise(c.group, c.card, c.button) +
                               "until PracticeRun.phase == \"running\" max 400\ndump\n"
                               "autoplay on\nuntil GameManager.isWin == true max 30000\n"
                               "until PracticeRun.isPractice == false max 1000\ndump PRACTICE txtPracticeNote ENDGAME\n");
        ASSERT_EQ(run.size(), 1u);
        ASSERT_EQ(practice.size(), 4u);
        const json &list = practice[0], &at = practice[1], &off = practice[2], &end = practice[3];

        if (c.likeARun) EXPECT_EQ(standing(at), standing(run[0]));
        EXPECT_EQ(at["PracticeRun"]["checkpoint"], c.button);
        EXPECT_EQ(at["objects"]["txtPractice"]["activeInHierarchy"], true);
        EXPECT_EQ(at["objects"]["txtPractice"]["text"], "PRACTICE");
        EXPECT_EQ(at["CameraManager"]["isFollowMe"], false);
        EXPECT_EQ(at["GameManager"]["countPer"], 0);

        // The lead-in: the song, started two seconds before the checkpoint's moment, has reached
        // it as the line sets off; the line has gone on for the part of the frame since then.
        float speed = at["PlayerController"]["speedSong"];
        double moved = distance(off["PlayerController"]["position"], at["PlayerController"]["position"]) / speed;
        double heard = off["SongManager"]["playbackPosition"].get<double>() - at["SongManager"]["playbackPosition"].get<double>();
        EXPECT_NEAR(heard, moved, 1e-4);
        if (!c.likeARun) EXPECT_GT(moved, 0.001);
        EXPECT_LT(moved, 0.070 + 1e-6);
        EXPECT_EQ(off["SongManager"]["playing"], true);
        EXPECT_EQ(off["CameraManager"]["isFollowMe"], true);

        // Won from there by the built-in player; then the song list and the panel, with nothing kept.
        EXPECT_EQ(end["PracticeRun"]["isPractice"], false);
        EXPECT_EQ(end["objects"]["PRACTICE"]["activeInHierarchy"], true);
        EXPECT_EQ(end["objects"]["ENDGAME"]["active"], false);
        std::string note = end["objects"]["txtPracticeNote"]["text"];
        EXPECT_EQ(note.rfind("Tap node " + std::to_string(c.button + 1) + " to the end: ", 0), 0u) << note;
        if (c.likeARun) EXPECT_NE(note.find(" 0 GREAT, 0 GOOD"), std::string::npos) << note;
        EXPECT_EQ(end["store"], list["store"]);
        EXPECT_EQ(end["PlayerController"]["countDie"], 0);
    }
}

TEST(Practice, ADeathOrARestartGoesBackToTheCheckpointAndALeaveKeepsNothing) {
    int replays = -1;
    std::vector<json> d = sim("--keep-replays", practise(1, 0, 4) +
                                      "until PracticeRun.phase == \"running\" max 400\n"
                                      "until GameManager.isLose == true max 2000\ndump\n"
                                      "until PracticeRun.phase == \"settling\" max 200\ndump ENDGAME txtPractice\n"
                                      "until PracticeRun.phase == \"running\" max 400\nwait 10\nkey R\n"
                                      "until PracticeRun.phase == \"settling\" max 2\ndump\n"
                                      "until PracticeRun.phase == \"running\" max 400\nkey P\nclick ButtonPauseHome\n"
                                      "dump txtPractice GAMEMENU ENDGAME\n",
                              &replays);
    ASSERT_EQ(d.size(), 6u);
    const json &list = d[0], &at = d[1], &died = d[2], &back = d[3], &restarted = d[4], &left = d[5];
    EXPECT_EQ(died["GameManager"]["isLose"], true);
    EXPECT_EQ(died["PlayerController"]["countDie"], 0);
    // Back after the short pause, without the results, where it stood first.
    int64_t pause = back["frame"].get<int64_t>() - died["frame"].get<int64_t>();
    EXPECT_GE(pause, 90);
    EXPECT_LT(pause, 90 + 1000);   // the catch-up's own frames are counted too
    EXPECT_EQ(standing(back), standing(at));
    EXPECT_EQ(back["objects"]["ENDGAME"]["active"], false);
    EXPECT_EQ(back["objects"]["txtPractice"]["activeInHierarchy"], true);
    EXPECT_EQ(back["PlayerController"]["countDie"], 0);
    EXPECT_EQ(standing(restarted), standing(at));
    // Home from the pause panel: the practice is over and nothing of it was kept.
    EXPECT_EQ(left["PracticeRun"]["isPractice"], false);
    EXPECT_EQ(left["GameManager"]["isStartGame"], false);
    EXPECT_EQ(left["objects"]["GAMEMENU"]["activeInHierarchy"], true);
    EXPECT_EQ(left["objects"]["txtPractice"]["active"], false);
    EXPECT_EQ(left["PlayerController"]["countDie"], 0);
    EXPECT_EQ(left["store"], list["store"]);
    EXPECT_EQ(replays, 0);
}
