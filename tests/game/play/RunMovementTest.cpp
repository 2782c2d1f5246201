// The run's movement: waiting for the first tap, speed per second at any frame rate, headings,
// the jump's grace and animation, death without track, and the glide after a win.
#include <algorithm>
#include <cmath>

#include "RunFixture.h"

TEST(RunMovement, WalkthroughStartTapStartsTheLineAndTurnsTakeEffectInTheirFrame) {
    RunFixture f;
    f.ground();
    f.ready("01");
    // Two seconds of waiting, enough to show that neither movement nor death begins by itself.
    f.frames(120);
    EXPECT_EQ(f.head().position(), (engine::Vec3{0, 0, -2})) << "no move before the first tap";
    EXPECT_FALSE(GameManager::isLose);

    f.tap();
    EXPECT_TRUE(PlayerController::isTapFirt);
    EXPECT_TRUE(CameraManager::isFollowMe);
    // 600 units a second at 60 frames a second is 10 units for one frame.
    EXPECT_NEAR(f.head().position().y, 10, 1e-3) << "the start tap's frame already moves";
    EXPECT_EQ(f.player->txtStatusTap->text, "Song!");

    // The second tap uses the second code, "1", which adds 45 degrees; the heading and the
    // rotation are checked without another frame in between.
    f.tap();
    EXPECT_EQ(f.player->angleRosMove, 45);
    EXPECT_FLOAT_EQ(f.head().rotation(), 45);
    EXPECT_EQ(f.player->countTap, 2);
}

TEST(RunMovement, CoversSpeedUnitsEverySecondAtAnyFrameRate) {
    for (int fps : {30, 60, 144}) {
        RunFixture f(fps);
        f.ground();
        f.ready("0", 700);
        f.tap();
        // The tap's frame already moves the line, so fps - 1 more frames complete one second: 1 +
        // 59 at 60 fps, for 700 units.
        f.frames(fps - 1);
        EXPECT_NEAR(f.head().position().y, 700, 0.05) << fps << " fps";
        EXPECT_NEAR(f.head().position().x, 0, 1e-3);
    }
}

TEST(RunMovement, HeadingsTurnTheDirectionOfTravel) {
    struct Case {
        const char* line;
        int heading;
        float dx, dy;   // direction of travel
    };
    // The x and y share of a unit step at 45 degrees, about 0.707.
    const float s = std::sqrt(0.5f);
    // Positive headings turn left, so "01" travels towards negative x. Turns add up: the two in
    // "011" give 90 degrees, straight left with no climb.
    for (Case c : {Case{"01", 45, -s, s}, Case{"02", -45, s, s}, Case{"011", 90, -1, 0}}) {
        RunFixture f;
        f.ground();
        f.ready(c.line);
        // One tap for each code, up to the string's terminating zero.
        for (size_t i = 0; c.line[i]; ++i) f.tap();
        // Measured only after the taps, since their own frames move the line too and partly in
        // earlier headings.
        engine::Vec3 before = f.head().position();
        f.frames(60);
        engine::Vec3 moved = f.head().position() - before;
        EXPECT_EQ(f.player->angleRosMove, c.heading) << c.line;
        EXPECT_NEAR(moved.x, 600 * c.dx, 0.1) << c.line;
        EXPECT_NEAR(moved.y, 600 * c.dy, 0.1) << c.line;
    }
}

TEST(RunMovement, LineStringNotStartingWithZeroDoesNotMove) {
    RunFixture f;
    f.ground();
    f.ready("10");
    f.tap();
    f.frames(10);
    EXPECT_EQ(f.head().position(), (engine::Vec3{0, 0, -2}));
    // The first code "1" is used up and turns the line, but does not set it moving. The next tap
    // reaches the "0", and only then does the line travel.
    EXPECT_EQ(f.player->angleRosMove, 45);
    f.tap();
    f.frames(1);
    EXPECT_GT(f.head().position().y, 0);
}

TEST(RunMovement, UnknownCodeIsLoggedAndCountsAsATapWithoutTurn) {
    RunFixture f;
    f.ground();
    f.ready("0x");
    f.tap();
    // Clears the log first, so the message found below belongs to the unknown code.
    f.engine.log().takeNew();
    f.tap();
    auto lines = f.engine.log().takeNew();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Error Data!"), lines.end());
    EXPECT_EQ(f.player->countTap, 2);
    EXPECT_EQ(f.player->angleRosMove, 0);
    // Only the sum is checked, so the grade is left open. It is 1 after two taps because the start
    // tap is not judged.
    EXPECT_EQ(GameManager::countPer + GameManager::countGre + GameManager::countGoo, 1) << "still judged";
}

TEST(RunMovement, TapsAfterTheLastCodeAreIgnored) {
    RunFixture f;
    f.ground();
    f.ready("01");
    f.tap();
    f.tap();
    // A third tap on a string of two codes: the tap count stays at 2 and the heading keeps the
    // last turn.
    f.tap();
    EXPECT_EQ(f.player->countTap, 2);
    EXPECT_EQ(f.player->angleRosMove, 45);
}

TEST(RunDeath, DiesInTheFirstFrameWithoutContact) {
    RunFixture f;
    // No track is placed at all, so the run has zero contacts from the outset.
    f.ready("0");
    f.frames(30);
    EXPECT_FALSE(GameManager::isLose) << "cannot die before the first tap";
    f.tap();
    EXPECT_TRUE(GameManager::isLose);
    EXPECT_FALSE(CameraManager::isFollowMe);
    EXPECT_EQ(PlayerController::countDie, 1);
    EXPECT_FALSE(GameManager::isCheckStartTapRun());
}

// The line starts on the start piece and leaves it after 9 frames at 10 units a frame.
TEST(RunJump, JumpKeepsLineAliveForItsGraceTime) {
    RunFixture f;
    f.place("Line_Start_Pre", {0, 0});
    f.ready("03");
    f.frames(1);  // the start piece's contact begins
    f.tap();
    f.tap();      // jump: 0.4 s of grace, due 24 frames later at 60 frames a second
    f.frames(23);
    EXPECT_EQ(f.player->countCollider, 1) << "off the start piece, on the jump's grace";
    // The count reaches zero in this frame, but death is decided by the next update, one frame
    // later.
    f.frames(1);
    EXPECT_EQ(f.player->countCollider, 0);
    EXPECT_FALSE(GameManager::isLose) << "the grace ends after this frame's update";
    f.frames(1);
    EXPECT_TRUE(GameManager::isLose);
}

TEST(RunJump, SecondJumpExtendsTheGrace) {
    RunFixture f;
    f.place("Line_Start_Pre", {0, 0});
    f.ready("033");
    f.frames(1);
    f.tap();
    f.tap();
    f.frames(11);
    // The first jump's grace would end 12 frames from here and the second's ends after 24. Being
    // alive at frame 24 shows that the later jump decides.
    f.tap();     // 12 frames after the first jump
    f.frames(24);
    EXPECT_FALSE(GameManager::isLose);
    EXPECT_EQ(f.player->countCollider, 0);
    f.frames(1);
    EXPECT_TRUE(GameManager::isLose);
}

TEST(RunJump, GrowsForEightStepsAndShrinksBackToOneAtSixtyFramesASecond) {
    RunFixture f;
    f.ground();
    f.ready("03");
    f.tap();
    f.tap();
    int growing = 0, shrinking = 0;
    float last = 1, peak = 1;
    // Growing and shrinking take 20 steps together, so 40 frames also show that the scale settles
    // afterwards.
    for (int i = 0; i < 40; ++i) {
        f.frames(1);
        float s = f.head().scale();
        if (s > last) ++growing;
        if (s < last) ++shrinking;
        peak = std::max(peak, s);
        last = s;
    }
    EXPECT_EQ(growing, 8);
    // From 1 to 2.2 in 8 steps is 0.15 a step; the way back in 12 steps is 0.1 a step.
    EXPECT_NEAR(peak, 2.2f, 1e-4);
    EXPECT_EQ(shrinking, 12);
    EXPECT_EQ(f.head().scale(), 1);
    // The running value may stop a little below 1, while the head's own scale above is exactly 1.
    EXPECT_GT(f.player->fScaleJump, 0.9f);
    EXPECT_LE(f.player->fScaleJump, 1.0f);
}

TEST(RunWin, GlidesFivePercentOfTheWayToTheEndPieceEachFrame) {
    RunFixture f;
    f.ground();
    // Placed 30 units to the side, so the glide has to correct x as well as y.
    f.place("Line_End_Pre", {30, 400});
    f.ready("0");
    f.tap();
    for (int i = 0; i < 60 && !GameManager::isWin; ++i) f.frames(1);
    ASSERT_TRUE(GameManager::isWin);
    // The target takes x and y from the end piece and has the head's depth of -2.
    EXPECT_EQ(f.player->posWin, (engine::Vec3{30, 400, -2}));
    for (int i = 0; i < 5; ++i) {
        float before = engine::Vec3::distance(f.head().position(), f.player->posWin);
        f.frames(1);
        float after = engine::Vec3::distance(f.head().position(), f.player->posWin);
        // Each frame leaves 95 percent of the distance: 100 units become 95, then 90.25. The steps
        // shrink with the distance.
        EXPECT_NEAR(after, before * 0.95f, 1e-3);
    }
}
