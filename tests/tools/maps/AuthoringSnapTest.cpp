// Snapping in authoring mode: taps made a few frames off a known beat grid save a track whose
// tap nodes lie on the grid (measured as `tapline verify` measures them), a tap too far off
// stays where it fell, and the snapped track is one a run can follow.
#include <filesystem>

#include "AuthoringSimFixture.h"
#include "tools/verify/BeatCheck.h"

namespace {

struct SnapCase {
    const char* name;
    int nPresses;                 ///< key N presses before the first tap: 1 beat, 1/2, 1/4
    std::vector<double> steps;    ///< grid points of the taps after the first, in beats
    std::vector<int> offsets;     ///< frames from the grid point's nearest frame to the tap
    /// Whether each tap should land on its grid point (false: where it fell).
    std::vector<bool> snapped;
};

const std::vector<SnapCase> kCases = {
    {"whole beats, 3 frames early and late", 1, {2, 3, 5, 6, 8, 9, 11, 12, 14},
     {-3, 3, -3, 3, -3, 3, -3, 3, -3}, {true, true, true, true, true, true, true, true, true}},
    {"half beats, 3 frames early and late", 2, {1.5, 2.5, 3, 4.5, 5, 6.5, 7, 8.5, 9},
     {3, -3, 3, -3, 3, -3, 3, -3, 3}, {true, true, true, true, true, true, true, true, true}},
    {"a tap 12 frames late is out of reach of a beat", 1, {2, 3, 5, 6, 8, 9, 11, 12, 14},
     {-3, 3, 12, 3, -3, 3, -3, 3, -3}, {true, true, false, true, true, true, true, true, true}},
    {"snapping off keeps every tap where it fell", 0, {2, 3, 5, 6, 8, 9, 11, 12, 14},
     {-3, 3, -3, 3, -3, 3, -3, 3, -3}, {false, false, false, false, false, false, false, false, false}},
};

}  // namespace

TEST_F(AuthoringSim, SnappedTapsSaveNodesOnTheGridAndARunFollowsThem) {
    for (const SnapCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<int> frames{0};
        for (size_t i = 0; i < c.steps.size(); ++i) frames.push_back(frameOf(c.steps[i] * kBeat) + c.offsets[i]);
        std::string keys;
        for (int i = 0; i < c.nPresses; ++i) keys += "key N\n";
        std::string script = opening(keys) + tapsAt(frames) + "wait 30\nkey E\n";
        std::string text = authorAndSave(script, "snap.json");
        std::string error;
        auto times = BeatCheck::nodeTimes(nlohmann::json::parse(text, nullptr, false), kSpeed, error);
        ASSERT_TRUE(times) << error;
        ASSERT_EQ(times->size(), c.steps.size());
        for (size_t i = 0; i < c.steps.size(); ++i) {
            double expected = c.snapped[i] ? c.steps[i] * kBeat : frames[i + 1] / 60.0;
            EXPECT_NEAR((*times)[i], expected, 0.001) << "node " << i;
        }

        // The saved track carries a run: the built-in player wins it with every star.
        std::filesystem::create_directories(assets + "/Map/1");
        std::filesystem::copy_file(dir.path() + "/snap.json", assets + "/Map/1/1.json",
                                   std::filesystem::copy_options::overwrite_existing);
        TaplineResult r = sim("--play 1:1", "autoplay on\nuntil GameManager.isWin == true max 3000\ndump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.dump["GameManager"]["iStar"], 3);
    }
}

TEST_F(AuthoringSim, WithSnappingOffABeatsFileChangesNothingInTheSavedTrack) {
    std::string script = opening() + tapsAt({0, 33, 50, 90, 110, 150, 170, 200, 222, 260}) + "wait 30\nkey E\n";
    std::string withBeats = authorAndSave(script, "with.json");
    std::filesystem::remove(assets + "/Songs/1/1.beats.json");
    std::string without = authorAndSave(script, "without.json");
    ASSERT_FALSE(without.empty());
    EXPECT_TRUE(withBeats == without);
}
