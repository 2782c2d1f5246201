// The piece templates and the behaviours that animate the track: tags and markers as the line
// builder reads them, a run kept alive over a whole track and across a jump's gap, and the
// frame counts of the node, piece, dot, star and spinner animations.
#include <cmath>

#include "RunFixture.h"

#include "engine/ui/Effects.h"
#include "engine/ui/Sprite.h"
#include "game/play/PLRos.h"
#include "game/play/dotFlyTaped.h"
#include "game/play/dotStarFly.h"
#include "game/play/infoLine.h"
#include "game/play/nodeTap.h"

namespace {

// Degrees with 0 straight up and left turns positive, the sense setRotation takes for the corner
// segments below. From (0, 0) to (-100, 100) this is atan2(100, 100), or 45; the same step to the
// right gives -45.
float headingOf(engine::Vec3 from, engine::Vec3 to) {
    return std::atan2(-(to.x - from.x), to.y - from.y) * 180 / 3.14159265f;
}

}  // namespace

TEST(PieceTemplates, CarryTheTagsAndMarkersTheBuilderAndTheRunRead) {
    struct Case {
        const char* name;
        const char* tag;
        int entry;          // child index of the entry marker, -1 for none
        int exit;           // child index of the exit marker, -1 for none
        float exitHeading;  // the heading after the piece, relative to the piece
    };
    for (Case c : {Case{"Line_Start_Pre", "line", -1, 0, 0}, Case{"Line_Conner_Left_Pre", "conner", 0, 1, 45},
                   Case{"Line_Conner_Right_Pre", "conner", 0, 1, -45}, Case{"Line_Small_Pre", "line", 0, 1, 0},
                   Case{"Line_End_Pre", "lineend", 0, -1, 0}, Case{"Line_Jump_Pre", "line", 0, 1, 0}}) {
        RunFixture f;
        engine::SceneObject* piece = f.place(c.name, {0, 0});
        // Has to be an ASSERT: place() returns null for a template that does not load, and every
        // check below dereferences the piece.
        ASSERT_NE(piece, nullptr) << c.name;
        EXPECT_EQ(piece->tag(), c.tag) << c.name;
        EXPECT_NE(piece->get<engine::BoxCollider>(), nullptr) << c.name;
        // The jump's markers sit in its holder, child 0.
        engine::SceneObject* holder = std::string(c.name) == "Line_Jump_Pre" ? piece->child(0) : piece;
        if (c.entry >= 0) {
            // World position, which equals the offset from the piece's origin because the piece
            // stands at (0, 0) unrotated.
            engine::Vec3 in = holder->child(size_t(c.entry))->position();
            EXPECT_NEAR(in.x, 0, 1e-4) << c.name << ": entry on the up axis";
            EXPECT_LE(in.y, 0) << c.name << ": entry at or behind the origin";
        }
        if (c.exit >= 0) {
            engine::Vec3 out = holder->child(size_t(c.exit))->position();
            // Measured from the piece's own origin, not from its entry marker, so a corner's exit
            // must lie exactly on the diagonal through the origin.
            EXPECT_NEAR(headingOf(piece->position(), out), c.exitHeading, 1e-3) << c.name;
        }
    }
}

TEST(PieceTemplates, LineSegmentIsATiledStripAnchoredAtItsLowerEdge) {
    RunFixture f;
    engine::SceneObject* seg = f.place("Line_Center_Pre", {0, 0});
    EXPECT_EQ(seg->tag(), "line");
    auto* tiles = seg->get<engine::TiledSprite>();
    ASSERT_NE(tiles, nullptr);
    // RunFixture::segment relies on this anchor: it puts the origin on the starting marker and
    // only sets the length. A strip 800 long then covers 0 to 800 ahead of the marker, matching
    // its collider, which is centred at 400.
    EXPECT_EQ(tiles->anchor, (engine::Vec2{0.5f, 0}));
    EXPECT_EQ(tiles->size.x, 160);
    EXPECT_NE(seg->get<infoLine>(), nullptr);
}

TEST(PieceTemplates, TapNodeSharesTheHeadsDepth) {
    RunFixture f;
    engine::SceneObject* node = f.place("Dot_Tap", {0, 0});
    EXPECT_EQ(node->tag(), "node");
    EXPECT_NE(node->get<nodeTap>(), nullptr);
    EXPECT_NE(node->get<engine::Sprite>(), nullptr);
    // Tap distances are taken between whole Vec3 positions, so a node at another depth could not
    // measure zero with the head right on it.
    EXPECT_EQ(node->position().z, f.head().position().z);
}

// start - segment - jump (tap node at y 600) - segment - end (y 1400), joined at their markers
// the way the line builder joins them.
struct JumpTrack {
    // Places the pieces by their origins first, then fills the space between facing markers with
    // segments. Nothing is laid between the jump's own two markers. The start piece has no entry,
    // so its child 0 is the exit; the end piece's child 0 is its entry.
    explicit JumpTrack(RunFixture& f) {
        engine::SceneObject* start = f.place("Line_Start_Pre", {0, 0});
        engine::SceneObject* jump = f.place("Line_Jump_Pre", {0, 600});
        f.place("Dot_Tap", {0, 600});
        engine::SceneObject* end = f.place("Line_End_Pre", {0, 1400});
        join(f, markerWorld(start, 0), markerWorld(jump->child(0), 0));
        join(f, markerWorld(jump->child(0), 1), markerWorld(end, 0));
    }
    // The segment is laid with no rotation, so `to` must be straight above `from`; only the
    // distance between them is used, not the direction.
    static void join(RunFixture& f, engine::Vec3 from, engine::Vec3 to) {
        f.segment(from, engine::Vec3::distance(from, to));
    }
};

TEST(TrackRun, CrossesAJumpsGapOnlyWhenTheJumpIsTappedAtEveryShippedSpeedAndFrameRate) {
    for (int fps : {30, 60, 144})
        for (float speed : {500.0f, 700.0f, 900.0f})
            for (bool jump : {true, false}) {
                RunFixture f(fps);
                JumpTrack track(f);
                f.ready("03", speed);
                f.frames(1);
                f.tap();
                // The approach loop stops at the first frame that leaves the head no more than
                // half a step short of the node, so the tap comes within half a step on either
                // side. At 60 fps and speed 900 a step is 15 units, so the tap is at most 7.5 off,
                // well inside the 20 of a PERFECT.
                float step = speed * f.frameTime();
                while (f.head().position().y < 600 - step / 2 && !GameManager::isLose) f.frames(1);
                if (jump) f.tap();
                // Four seconds is ample for the 800 units left, which take 1.6 s at speed 500. The
                // limit keeps a run that never ends from hanging the test; such a run has neither
                // flag set and fails one of the checks below.
                for (int i = 0; i < 4 * fps && !GameManager::isWin && !GameManager::isLose; ++i) f.frames(1);
                std::string what = std::to_string(fps) + " fps, speed " + std::to_string(int(speed)) +
                                   (jump ? ", jumped" : ", no jump");
                EXPECT_EQ(GameManager::isWin, jump) << what;
                EXPECT_EQ(GameManager::isLose, !jump) << what;
                if (jump && fps == 60) {
                    EXPECT_EQ(GameManager::countPer, 1) << what;
                }
            }
}

TEST(TrackRun, CornerPiecesCarryTheTurnOntoTheNextSegment) {
    for (const char* code : {"1", "2"}) {
        RunFixture f;
        bool left = code[0] == '1';
        engine::SceneObject* start = f.place("Line_Start_Pre", {0, 0});
        engine::SceneObject* corner = f.place(left ? "Line_Conner_Left_Pre" : "Line_Conner_Right_Pre", {0, 600});
        JumpTrack::join(f, markerWorld(start, 0), markerWorld(corner, 0));
        // Starts at the corner's exit marker and is turned by the same 45 degrees as the run, so
        // the head stays on the track only if marker, turn and segment agree.
        f.segment(markerWorld(corner, 1), 800, left ? 45 : -45);
        f.ready(std::string("0") + code);
        f.frames(1);
        f.tap();
        while (f.head().position().y < 595) f.frames(1);
        // With 10 units a frame the loop above ends with the head at 600, on the corner's origin.
        // The tap's own frame already moves along the new heading, which makes 81 frames with the
        // 80 that follow.
        f.tap();
        f.frames(80);
        EXPECT_FALSE(GameManager::isLose) << code << " at " << f.head().position().x << ", " << f.head().position().y;
        // 81 frames of 10 units along the new heading since the turn.
        EXPECT_NEAR(f.head().position().x, (left ? -1 : 1) * 810 * std::sqrt(0.5f), 1) << code;
    }
}

TEST(NodeAnimation, PlainNodeTurnsOrangeThenWhiteAndShrinksForTwentySteps) {
    RunFixture f;
    engine::SceneObject* node = f.place("Dot_Tap", {0, 0});
    auto* sprite = node->get<engine::Sprite>();
    f.frames(1);  // the head touches it
    EXPECT_EQ(sprite->sprite, "dot_orange");
    f.frames(29);
    EXPECT_EQ(sprite->sprite, "dot_orange");
    f.frames(1);  // 0.5 s after the contact
    EXPECT_EQ(sprite->sprite, "dot_white");
    int steps = 0;
    // The frame that hides the node is not counted, so 20 means hidden in the 21st. The limit of
    // 100 turns a node that never hides into a failure instead of an endless loop.
    while (node->activeSelf() && steps < 100) {
        f.frames(1);
        if (node->activeSelf()) ++steps;
    }
    EXPECT_EQ(steps, 20) << "20 steps shown, hidden at the next";
    // The scale is put back on hiding, so the node is full size when it is next shown.
    EXPECT_EQ(node->scale(), 1);
}

TEST(NodeAnimation, StarNodeSwellsAndFadesForAHundredFrames) {
    RunFixture f;
    engine::SceneObject* node = f.place("Dot_Tap", {0, 0});
    // Tag and flag must be set before the first frame, because the head already touches the node
    // there and the contact decides which animation runs.
    node->setTag("nodestar");
    node->get<nodeTap>()->isStar = true;
    auto* sprite = node->get<engine::Sprite>();
    f.frames(1);  // contact, and the burst's first step in the same frame
    int shown = 1;
    float peak = 0;
    while (node->activeSelf() && shown < 200) {
        f.frames(1);
        // Sampled in the hiding frame too, where the scale is already back to 1 and cannot raise
        // the peak.
        peak = std::max(peak, node->scale());
        if (node->activeSelf()) ++shown;
    }
    EXPECT_EQ(shown, 100) << "hidden in the 101st frame";
    EXPECT_NEAR(peak, 11.0f, 0.2f);
    EXPECT_EQ(node->scale(), 1);
    EXPECT_EQ(sprite->color, engine::Color::white(1));
}

TEST(PieceAnimation, PieceLeftBehindShrinksForNinetyOneFramesThenHides) {
    RunFixture f;
    engine::SceneObject* piece = f.place("Line_Small_Pre", {0, 0});
    // One frame in contact is needed first: the shrinking is set off by the head leaving the
    // piece.
    f.frames(1);
    f.head().setPosition({0, 500, -2});  // leaves the piece
    int shown = 0;
    float smallest = 1;
    while (piece->activeSelf() && shown < 200) {
        f.frames(1);
        if (piece->activeSelf()) {
            ++shown;
            smallest = std::min(smallest, piece->scale());
        }
    }
    EXPECT_EQ(shown, 91) << "hidden in the 92nd frame";
    // The figure fits a loss of 0.01 a frame: 1 - 91 × 0.01 = 0.09.
    EXPECT_NEAR(smallest, 0.09f, 1e-3);
    EXPECT_EQ(piece->scale(), 1);
}

TEST(DotAnimation, FlyAwayDotLosesItsTrailAfterEightyFramesAndBottomsOutAtAboutAFifth) {
    RunFixture f;
    engine::SceneObject* dot = f.player->TAPTED->child(0);
    auto* fly = dot->get<dotFlyTaped>();
    fly->dotTimeLine = nullptr;  // nowhere to land: watch the whole flight
    dot->setActive(true);
    fly->isFly = true;
    auto* trail = dot->get<engine::TrailRenderer>();
    float widths[100], scales[100];
    for (int i = 0; i < 100; ++i) {
        f.frames(1);
        widths[i] = trail->startWidth;
        scales[i] = dot->scale();
    }
    // Index i holds the state after i + 1 frames, so 78 and 79 are the 79th and 80th frames, and
    // scales[40] is the 41st.
    EXPECT_GT(widths[78], 0);
    EXPECT_EQ(widths[79], 0) << "gone after 80 frames";
    EXPECT_NEAR(scales[40], 0.18f, 1e-3);
    EXPECT_EQ(scales[99], scales[40]) << "no smaller after 41 frames";
}

TEST(StarAnimation, FlyingStarStaysPutWithoutAStarToFlyToAndEndsAfterOneSecond) {
    // Neither count gives the star a destination, unlike the 2 used in the next test.
    for (int stars : {0, 3}) {
        RunFixture f;
        GameManager::iStar = stars;
        engine::SceneObject* star = f.player->dotStar;
        star->setActive(true);
        star->setPosition({100, 100, 0});
        star->get<dotStarFly>()->isFly = true;
        f.frames(30);
        EXPECT_EQ(star->position(), (engine::Vec3{100, 100, 0})) << stars;
        EXPECT_LT(star->scale(), 1) << stars;
        // 61 frames in all, just past one second at 60 fps.
        f.frames(31);
        EXPECT_FALSE(star->activeSelf()) << stars;
        EXPECT_FALSE(star->get<dotStarFly>()->isFly);
    }
}

TEST(StarAnimation, FlyingStarHeadsForTheIconOfTheStarJustEarned) {
    RunFixture f;
    GameManager::iStar = 2;
    engine::SceneObject* star = f.player->dotStar;
    // Icons are indexed from 0, so the second star earned is child 1.
    engine::Vec3 icon = f.player->LINESTAR->child(1)->position();
    star->setActive(true);
    star->setPosition({0, -500, 0});
    star->get<dotStarFly>()->isFly = true;
    float before = engine::Vec3::distance(star->position(), icon);
    f.frames(20);
    EXPECT_LT(engine::Vec3::distance(star->position(), icon), before * 0.5f);
}

TEST(Spinner, AngleRunsDownByTenAndWrapsPastMinus360) {
    RunFixture f;
    engine::SceneObject* o = f.scene().create("Spinner");
    auto* spin = o->add<PLRos>();
    std::vector<float> seen;
    for (int i = 0; i < 39; ++i) {
        f.frames(1);
        seen.push_back(spin->angle);
    }
    // The first frame already turns it, so seen[i] is -10 × (i + 1) until the wrap.
    EXPECT_EQ(seen[0], -10);
    EXPECT_EQ(seen[35], -360);
    // Reaching -360 does not wrap; only an angle beyond it does, and not until the following
    // frame. So -370 is shown once and 0 takes the place of -380, a cycle of 38 frames.
    EXPECT_EQ(seen[36], -370);
    EXPECT_EQ(seen[37], 0);
    EXPECT_EQ(o->rotation(), seen[38]);
}
