// The beat grid of authoring mode: which grid point a tap moves to, and when it stays put; the
// order N cycles the divisions in; the grid points ahead; reading a beats file.
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "MapsFixture.h"
#include "engine/store/SettingsStore.h"
#include "game/maps/BeatSnap.h"

namespace {

BeatSnap grid() {
    BeatSnap s;
    s.setBeats({0.0, 0.5, 1.0, 2.0});  // a slower last beat: its steps are twice as long
    return s;
}

}  // namespace

TEST(BeatSnap, ATapMovesToTheNearestGridPointWithinAQuarterOfAStep) {
    struct Case {
        double t, after;
        int division;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {0.56, 0, 1, 0.5},      // late by less than a quarter beat
        {0.40, 0, 1, 0.5},      // early
        {0.26, 0, 1, {}},       // nearer 0.5 than 0, but more than a quarter beat off
        {0.10, -1, 1, 0.0},     // the first beat, when nothing lies before it
        {0.10, 0, 1, {}},       // ... but not back onto the tap before
        {0.40, 0.5, 1, {}},     // nor onto it from before: the grid point must come after it
        {0.30, 0, 2, 0.25},     // half beats
        {0.27, 0, 4, 0.25},     // quarter beats: 0.125 steps, within 0.03125
        {0.30, 0, 4, {}},       // ... 0.05 past is out of reach
        {1.45, 0, 2, 1.5},      // the slower gap's half beat
        {1.55, 0, 4, 1.5},      // its quarter beat, 0.05 off of a 0.25 step
        {1.62, 0, 4, {}},       // 0.12 off: out of reach
        {2.10, 0, 1, 2.0},      // past the last beat: the last gap's steps
        {0.56, 0, 0, {}},       // off
        {0.56, 0, 3, {}},       // not a division: off
    };
    BeatSnap s = grid();
    for (const Case& c : cases) {
        auto got = s.snap(c.t, c.after, c.division);
        SCOPED_TRACE(::testing::Message() << "t " << c.t << " after " << c.after << " division " << c.division);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.expected);
        }
    }
    EXPECT_FALSE(BeatSnap().snap(0.5, -1, 1)) << "no beats, no grid";
}

TEST(BeatSnap, NCyclesOffWholeHalfQuarterAndTheGridAheadFollowsTheDivision) {
    int d = 0;
    std::vector<std::string> labels;
    for (int i = 0; i < 5; ++i) {
        labels.push_back(BeatSnap::label(d));
        d = BeatSnap::nextDivision(d);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"off", "1 beat", "1/2 beat", "1/4 beat", "off"}));
    EXPECT_EQ(BeatSnap::nextDivision(7), 1) << "a stored value that is no division counts as off";

    BeatSnap s = grid();
    EXPECT_EQ(s.ahead(0.5, 3, 1), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(s.ahead(0.6, 3, 2), (std::vector<double>{0.75, 1.0, 1.5}));
    EXPECT_TRUE(s.ahead(0.6, 3, 0).empty());
    EXPECT_TRUE(s.ahead(2.0, 3, 1).empty()) << "nothing after the last beat";
}

TEST(BeatSnap, ABeatsFileWithoutAnIncreasingListIsRefusedWithItsName) {
    AssetDir dir;
    const std::pair<const char*, bool> files[] = {
        {R"({"beats": [0, 0.5, 1]})", true},
        {R"({"beats": [0, 1, 1]})", false},
        {R"({"beats": [0]})", false},
        {R"({"bpm": 120})", false},
        {"not json", false},
    };
    for (const auto& [text, good] : files) {
        dir.write("b.json", text);
        std::string error;
        auto beats = BeatSnap::readBeats(dir.file("b.json"), error);
        EXPECT_EQ(beats.has_value(), good) << text;
        if (!good) {
            EXPECT_NE(error.find("b.json"), std::string::npos) << text;
        }
    }
    std::string error;
    EXPECT_FALSE(BeatSnap::readBeats(dir.file("missing.json"), error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(BeatSnap, TheWindowKeepsTheLastChoiceAndAScriptStartsOff) {
    AssetDir assets;
    for (bool kept : {true, false}) {
        MapsFixture f(assets);
        f.builder->isSnapKept = kept;
        f.author("0121");
        f.key("N");
        f.key("N");
        EXPECT_EQ(f.builder->snapDivision, 2);
    }
    {
        MapsFixture window(assets);
        window.builder->isSnapKept = true;
        window.author("0121");
        EXPECT_EQ(window.builder->snapDivision, 2) << "the window's last choice, not the script's";
    }
    MapsFixture script(assets);
    script.author("0121");
    EXPECT_EQ(script.builder->snapDivision, 0);
}
