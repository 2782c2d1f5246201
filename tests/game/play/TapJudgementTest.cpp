// Judging taps: the strict thresholds, streak texts, the label's pop and the time line.
#include "RunFixture.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/play/StatusTap.h"
#include "game/play/TimingBar.h"

namespace {

// Readies a run on open ground and makes its start tap; the next tap is judged.
void started(RunFixture& f, const std::string& line) {
    f.ground();
    f.ready(line);
    f.tap();
}

// A tap judged at `distance` from the reference point, straight to the side of the line.
void tapAt(RunFixture& f, float distance) {
    // The reference point is rewritten just before the tap, so the distance measured is the one
    // given. A sideways offset keeps the line's own upward travel out of the number.
    f.player->vtTap = f.head().position() + engine::Vec3{distance, 0, 0};
    f.tap();
}

}  // namespace

TEST(TapJudgement, StartTapIsNeitherJudgedNorCounted) {
    RunFixture f;
    started(f, "011");
    // The sum covers all three counters, so a start tap counted under any judgement fails here.
    EXPECT_EQ(GameManager::countPer + GameManager::countGre + GameManager::countGoo, 0);
    EXPECT_EQ(f.player->txtStatusTap->text, "Song!");
}

TEST(TapJudgement, ThresholdsAreStrict) {
    struct Case {
        float distance;
        int per, gre, goo;
        const char* text;
    };
    // Each limit is tried just below and exactly on its value: 19.99 is still PERFECT while 20 is
    // already GREAT, and 39.99 is GREAT while 40 is GOOD. The 900 case shows that GOOD has no far
    // limit near the others.
    for (Case c : {Case{0, 1, 0, 0, "PERFECT"}, Case{19.99f, 1, 0, 0, "PERFECT"}, Case{20, 0, 1, 0, "GREAT"},
                   Case{39.99f, 0, 1, 0, "GREAT"}, Case{40, 0, 0, 1, "GOOD"}, Case{900, 0, 0, 1, "GOOD"}}) {
        // A new run for each case keeps the streak at one. In a shared run the second PERFECT
        // would read "PERFECT x2" and the counts would add up.
        RunFixture f;
        started(f, "01");
        tapAt(f, c.distance);
        EXPECT_EQ(GameManager::countPer, c.per) << c.distance;
        EXPECT_EQ(GameManager::countGre, c.gre) << c.distance;
        EXPECT_EQ(GameManager::countGoo, c.goo) << c.distance;
        EXPECT_EQ(f.player->txtStatusTap->text, c.text) << c.distance;
    }
}

TEST(TapJudgement, StreaksCountEqualJudgementsInARow) {
    RunFixture f;
    started(f, "0121212");
    // The suffix appears from the second equal judgement on. GREAT breaks the run of three, so the
    // next PERFECT starts again without a suffix.
    const std::pair<float, const char*> taps[] = {{0, "PERFECT"},  {5, "PERFECT x2"}, {10, "PERFECT x3"},
                                                  {25, "GREAT"},   {0, "PERFECT"},    {50, "GOOD"}};
    for (auto [distance, text] : taps) {
        tapAt(f, distance);
        EXPECT_EQ(f.player->txtStatusTap->text, text);
    }
    // Totals survive a broken streak: three PERFECT taps and the later single one make 4.
    EXPECT_EQ(GameManager::countPer, 4);
    EXPECT_EQ(GameManager::countGre, 1);
    EXPECT_EQ(GameManager::countGoo, 1);
    // The streak counters hold just the current run, so the closing GOOD leaves 1 in its own and 0
    // in the PERFECT one.
    EXPECT_EQ(f.player->xGoo, 1);
    EXPECT_EQ(f.player->xPer, 0);
}

TEST(TapJudgement, TapRightAtItsNodeMeasuresZero) {
    RunFixture f;
    f.ground();
    engine::SceneObject* node = f.place("Dot_Tap", {0, 300});
    f.ready("01");
    f.tap();
    // The start tap's own frame counts too: 1 + 29 frames of 10 units bring the head to y 300.
    f.frames(29);  // 10 units a frame: the head is on the node
    EXPECT_EQ(f.player->vtTap, node->position());
    EXPECT_LT(engine::Vec3::distance(f.head().position(), node->position()), 1e-3f);
    f.tap();
    EXPECT_EQ(GameManager::countPer, 1);
    EXPECT_EQ(f.player->txtStatusTap->text, "PERFECT");
}

TEST(TapJudgement, PressIsJudgedWhereTheLineWasWhenItCame) {
    // Speed 600 and a heading straight up: a press that came t seconds into the frame's span
    // found the line 600 t units further up than where the frame begins: 6 units at 10 ms.
    struct Case {
        float pressTime;
        engine::Vec3 reference;   // from the head at the frame's start
        const char* text;
    };
    for (Case c : {Case{0, {0, 25, 0}, "GREAT"}, Case{0.01f, {0, 25, 0}, "PERFECT"}, Case{0.0166f, {0, 25, 0}, "PERFECT"},
                   Case{0, {0, -15, 0}, "PERFECT"}, Case{0.01f, {0, -15, 0}, "GREAT"},
                   Case{0, {19.5f, 0, 0}, "PERFECT"}, Case{0.01f, {19.5f, 0, 0}, "GREAT"}}) {
        RunFixture f;
        started(f, "01");
        f.frames(5);
        f.player->vtTap = f.head().position() + c.reference;
        engine::InputFrame in;
        in.pointerDown = in.pointerHeld = true;
        in.pointer = {360, 640};
        in.pressTime = c.pressTime;
        f.host.step(in);
        EXPECT_EQ(f.player->txtStatusTap->text, c.text) << c.pressTime << " " << c.reference.x << "," << c.reference.y;
    }
}

TEST(TapJudgement, TurnOrJumpStartsWhereTheLineWasAtThePress) {
    // A press k quarters into a frame of 1/60 s acts where a run at 240 frames a second acts
    // when its tap comes at the start of its frame at that very moment: the two runs then follow
    // the same path. (One run at a time: a run's state is shared.)
    struct Case {
        const char* line;
        int quarters;
    };
    struct End {
        engine::Vec3 position;
        float rotation;
    };
    // A run tapping `frames` frames after its start tap's, `pressTime` into that frame, then
    // going on for `after` frames.
    auto run = [](int fps, const char* line, int frames, float pressTime, int after) {
        RunFixture f(fps);
        started(f, line);
        f.frames(frames);
        engine::InputFrame in;
        in.pointerDown = in.pointerHeld = true;
        in.pointer = {360, 640};
        in.pressTime = pressTime;
        f.host.step(in);
        f.frames(after);
        return End{f.head().position(), f.head().rotation()};
    };
    for (Case c : {Case{"01", 0}, Case{"01", 1}, Case{"01", 2}, Case{"01", 3}, Case{"02", 3}, Case{"03", 2}}) {
        // The press 3/60 s + k/240 s after the start press; both runs end 7/60 s after it.
        End coarse = run(60, c.line, 2, float(c.quarters) / 240.0f, 3);
        End fine = run(240, c.line, 11 + c.quarters, 0, 15 - c.quarters);
        EXPECT_LT(engine::Vec3::distance(coarse.position, fine.position), 1e-3f) << c.line << " " << c.quarters;
        EXPECT_EQ(coarse.rotation, fine.rotation) << c.line << " " << c.quarters;
    }
}

TEST(TapJudgement, RunSetsOffAtTheStartPress) {
    // A start press 10 ms into a frame of 1/60 s: the line moves for the rest of that frame
    // only, so a later press is judged by the time since the start press, whatever the frames.
    for (float pressTime : {0.0f, 0.01f}) {
        RunFixture f;
        f.ground();
        f.ready("01", 600);
        engine::Vec3 start = f.head().position();
        engine::InputFrame in;
        in.pointerDown = in.pointerHeld = true;
        in.pointer = {360, 640};
        in.pressTime = pressTime;
        f.host.step(in);
        EXPECT_NEAR(engine::Vec3::distance(f.head().position(), start), 600 * (f.frameTime() - pressTime), 1e-3)
            << pressTime;
    }
}

TEST(TapJudgement, LabelPopsToFullSizeAndShrinksToEightTenths) {
    RunFixture f;
    started(f, "01");
    tapAt(f, 0);
    auto& label = f.player->txtStatusTap->object();
    EXPECT_FLOAT_EQ(f.player->sttTap->fShake, 1.0f) << "the pop restarts from full size";
    f.frames(1);
    EXPECT_FLOAT_EQ(label.scale(), 0.99f);
    // With the frame above this makes 20 steps of 0.01, from 1 down to 0.8.
    f.frames(19);
    EXPECT_NEAR(label.scale(), 0.8f, 1e-4);
    // Further frames must not shrink the label below its resting size.
    f.frames(30);
    EXPECT_FLOAT_EQ(label.scale(), 0.8f);
}

TEST(TapJudgement, ShakeTapShowsTheStreakAfterTheFirst) {
    RunFixture f;
    auto* shaker = f.player->sttTap;
    ASSERT_NE(shaker, nullptr);
    shaker->ShakeTap("GOOD", 1);
    EXPECT_EQ(f.player->txtStatusTap->text, "GOOD");
    shaker->ShakeTap("GOOD", 12);
    EXPECT_EQ(f.player->txtStatusTap->text, "GOOD x12");
}

TEST(TimeLine, EachTapAdvancesTheDotAndFillByOneNodesShare) {
    RunFixture f;
    // Eight notes share the dot's 400 units of travel, so each tap is worth 50 units and an eighth
    // of the bar.
    GameManager::countNote = 8;
    engine::SceneObject* dot = f.player->DotLine;
    EXPECT_FALSE(dot->activeSelf()) << "hidden until the first start tap";
    started(f, "011111111");
    EXPECT_TRUE(dot->activeSelf());
    EXPECT_FLOAT_EQ(dot->localPosition().x, -200) << "the start tap does not move it";
    EXPECT_FLOAT_EQ(f.player->time_line_on->clip.x, 0);
    for (int k = 1; k <= 8; ++k) {
        f.tap();
        // After the third tap, for example, the dot is at -200 + 150 = -50 and the fill at 0.375.
        EXPECT_NEAR(dot->localPosition().x, -200 + 50 * k, 1e-3) << k;
        EXPECT_FLOAT_EQ(f.player->time_line_on->clip.x, k / 8.0f) << k;
        EXPECT_FLOAT_EQ(f.player->time_line_on->clip.y, 1);
    }
}

TEST(TimeLine, NoteCountOfZeroLeavesBarAndDotWhereTheyAre) {
    RunFixture f;
    // A share of the bar cannot be worked out for zero notes, so both parts must hold still.
    GameManager::countNote = 0;
    started(f, "011");
    f.tap();
    f.tap();
    EXPECT_FLOAT_EQ(f.player->DotLine->localPosition().x, -200);
    EXPECT_FLOAT_EQ(f.player->time_line_on->clip.x, 0);
    // The sum is compared because which judgement these two taps earn does not matter here.
    EXPECT_EQ(GameManager::countGoo + GameManager::countGre + GameManager::countPer, 2) << "taps still judged";
}

TEST(TapJudgement, TimingMarkIsTheDistanceFromItsOwnNodeAlongTheLineAtTheRunsSpeed) {
    // Speed 600, 10 units a frame, the tap node 300 up: on its frame the mark is 0; two frames
    // early -33.3 ms (the node not reached yet, and measured all the same); late +33.3 ms; a press
    // 10 ms into the node's frame +10 ms. Sideways distance does not count.
    struct Case {
        int frames;        // after the start tap
        float pressTime;
        float nodeX;
        float ms;
    };
    for (Case c : {Case{30, 0, 0, 0}, Case{28, 0, 0, -33.333f}, Case{32, 0, 0, 33.333f}, Case{30, 0.01f, 0, 10},
                   Case{30, 0, 15, 0}}) {
        RunFixture f;
        f.ground();
        engine::SceneObject* node = f.place("Dot_Tap", {c.nodeX, 300});
        PlayerController::listDotTapTap = {node};
        f.ready("01");
        f.tap();
        f.frames(c.frames - 1);
        engine::InputFrame in;
        in.pointerDown = in.pointerHeld = true;
        in.pointer = {360, 640};
        in.pressTime = c.pressTime;
        f.host.step(in);
        ASSERT_TRUE(TimingBar::instance);
        EXPECT_EQ(TimingBar::instance->countMark, 1);
        EXPECT_NEAR(TimingBar::instance->offsetMs, c.ms, 0.01) << c.frames << " " << c.pressTime << " " << c.nodeX;
    }
}
