// A pause through the real binary on shipped levels: everything of the run holds still for 600
// frames, and after the countdown the run goes on as if there had been no pause (the same taps by
// the built-in player give the same judgements, stars and end), with its song where the run's
// clock says, audio offset included.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/tools/TaplineBinary.h"
#include "tools/sim/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 60;

// The dumps of `tapline sim --ads off --play LEVEL ARGS` on a script.
std::vector<json> play(const std::string& level, const std::string& args, const std::string& script) {
    TempDir dir("tapline-run-pause");
    TaplineResult r = runTapline(dir.path(), "sim --ads off --play " + level + " " + args + " --data-dir '" + dir.path() + "/data' -",
                                 script, "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::vector<json> dumps;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') dumps.push_back(json::parse(line));
    return dumps;
}

// What of the run must not move while it is held.
json heldState(const json& d) {
    return {d["PlayerController"]["position"], d["PlayerController"]["rotation"], d["PlayerController"]["scale"],
            d["PlayerController"]["countTap"],  d["PlayerController"]["fScaleJump"], d["CameraManager"]["position"],
            d["CameraManager"]["rotation"],     d["CameraManager"]["angleCam"],     d["BGController"],
            d["SongManager"]["playbackPosition"], d["SongManager"]["volume"],      d["SongManager"]["fVolumeShow"],
            d["objects"]};
}

json endOfRun(const json& d) {
    const json& g = d["GameManager"];
    const json& p = d["PlayerController"];
    return {g["countPer"], g["countGre"], g["countGoo"], g["iStar"], g["isWin"], p["countTap"], p["position"],
            p["countShowNode"], p["countShowLine"], d["SongManager"]["playbackPosition"]};
}

}  // namespace

TEST(RunPause, ARunHeldFor600FramesGoesOnAfterTheCountdownAsIfUnpaused) {
    // Held early (the song still fading in), late in a level, and in the middle of a jump (its
    // scale still growing and its grace time running).
    struct Case {
        const char* level;
        int taps;
    };
    for (Case c : {Case{"1:1", 1}, Case{"1:1", 9}, Case{"4:1", 4}}) {
        int taps = c.taps;
        SCOPED_TRACE(std::string("level ") + c.level + ", held after tap " + std::to_string(taps));
        std::string start = "autoplay on\ntap\ndump\nuntil PlayerController.countTap >= " + std::to_string(taps) +
                            " max 5000\nwait 3\nautoplay off\n";
        std::string end = "autoplay on\nuntil GameManager.isWin == true max 20000\ndump\n";
        std::vector<json> plain = play(c.level, "--audio-offset 40", start + end);
        // The built-in player is off while the run is held (its taps would take the place of the
        // key and the click) and on again for the frame the countdown ends in.
        std::vector<json> held = play(c.level, "--audio-offset 40",
                                      start +
                                          "key P\ndump TimingBar/timingMark#0\nwait 600\n"
                                          "dump TimingBar/timingMark#0\nclick ButtonResume\nwait 179\n"
                                          "expect PauseManager.isPause == true\nautoplay on\nwait 1\n"
                                          "expect PauseManager.isPause == false\ndump\nwait 59\ndump\n" +
                                          end);
        ASSERT_EQ(plain.size(), 2u);
        ASSERT_EQ(held.size(), 6u);
        EXPECT_EQ(heldState(held[1]), heldState(held[2]));
        EXPECT_EQ(held[2]["SongManager"]["playing"], false);
        EXPECT_EQ(held[3]["SongManager"]["playing"], true);

        // The song against the run's clock: the frames the run has had since its start tap (the
        // held ones not counted), plus the 40 ms offset.
        int64_t tapFrame = held[0]["frame"], heldFrom = held[1]["frame"], heldTo = held[3]["frame"];
        for (const json* d : {&held[3], &held[4]}) {
            int64_t runFrames = (*d)["frame"].get<int64_t>() - tapFrame + 1 - (heldTo - heldFrom);
            double song = (*d)["SongManager"]["playbackPosition"];
            EXPECT_NEAR(song, 0.040 + runFrames * kFrame, 0.005) << "frame " << (*d)["frame"];
        }
        // A 3-2-1 countdown of a second each: 180 frames from the resume to the release.
        EXPECT_EQ(heldTo - (heldFrom + 601 + 2), 179);

        EXPECT_EQ(endOfRun(plain[1]), endOfRun(held[5]));
        EXPECT_EQ(held[5]["frame"].get<int64_t>() - plain[1]["frame"].get<int64_t>(), heldTo - heldFrom);
        EXPECT_EQ(held[5]["GameManager"]["countGoo"], 0);
    }
}
