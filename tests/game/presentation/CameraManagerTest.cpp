// The play camera: the follow step at several frame rates, the turn and its wrap, the win
// follow, the shake and the reset, and the authoring follow that straightens the view.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PresentationFixture.h"
#include "engine/base/Random.h"
#include "engine/ui/PixelCamera.h"

namespace {

// A camera with two bare objects to follow: the head for a run and the builder for authoring.
// Neither has a behaviour, so they stay where a test puts them and any camera movement comes from
// the manager.
struct CameraFixture : PresentationFixture {
    explicit CameraFixture(int fps = 60) : PresentationFixture(fps) {
        camera = scene().create("CameraManager");
        camera->setLocalPosition({0, 0, -800});
        // The pixel camera is attached before any frame runs, because the manager looks it up on
        // this object when it starts.
        camera->add<engine::PixelCamera>();
        manager = camera->add<CameraManager>();
        head = scene().create("PlayerController");
        builder = scene().create("PlayCreateLine");
        // Both targets are wired before the first frame, so each mode finds its own from the
        // start.
        manager->PlayGame = head;
        manager->PlayCreateLine = builder;
    }
    engine::Vec3 pos() const { return camera->position(); }

    engine::SceneObject* camera;
    CameraManager* manager;
    engine::SceneObject* head;
    engine::SceneObject* builder;
};

TEST(CameraManager, FollowsTheRunningLineAndTurnsATenthOfADegreeAFrame) {
    CameraFixture f;
    f.frames(1);  // started: the camera reads its native resolution and its place
    EXPECT_EQ(f.manager->cam, f.camera->get<engine::PixelCamera>());
    EXPECT_FLOAT_EQ(f.manager->widthCam, 720);
    EXPECT_FLOAT_EQ(f.manager->heightCam, 1280);
    // This starting place is what ResetCam later returns to, so a test that moves the camera first
    // runs one frame.
    EXPECT_EQ(f.manager->oldPos, (engine::Vec3{0, 0, -800}));
    EXPECT_FALSE(f.manager->isCreateLine);

    // Menus: nothing moves the camera even if the head does.
    f.head->setPosition({300, 200, 0});
    f.frames(5);
    EXPECT_EQ(f.pos(), (engine::Vec3{0, 0, -800}));
    EXPECT_FLOAT_EQ(CameraManager::angleCam, 0);

    CameraManager::isFollowMe = true;
    f.frames(1);
    // At 60 frames a second the fraction is 25 / 60, about 0.417, so the first step covers 125 of
    // the 300 units across and about 83 of the 200 upward.
    float fraction = 25 * f.frameTime();
    EXPECT_NEAR(f.pos().x, 300 * fraction, 1e-3);
    EXPECT_NEAR(f.pos().y, 200 * fraction, 1e-3);
    EXPECT_FLOAT_EQ(f.pos().z, -800);  // the camera keeps its own depth
    EXPECT_EQ(f.manager->target, (engine::Vec3{300, 200, -800}));
    // The speed is the remaining distance times 25: about 360.6 units away gives roughly 9014
    // units a second. It therefore drops as the camera closes in.
    EXPECT_NEAR(f.manager->interpVelocity, std::sqrt(300.0f * 300 + 200 * 200) * 25, 1e-2);
    EXPECT_FLOAT_EQ(CameraManager::angleCam, 0.1f);
    EXPECT_FLOAT_EQ(f.camera->rotation(), 0.1f);

    f.frames(9);
    EXPECT_NEAR(CameraManager::angleCam, 1.0f, 1e-4);
    // Each frame closes the same fraction of what is left.
    EXPECT_NEAR(f.pos().x, 300 - 300 * std::pow(1 - fraction, 10.0f), 1e-2);
}

// The camera's angle before one following frame and the angle expected after it.
struct WrapCase {
    float before, after;
};

class CameraTurn : public ::testing::TestWithParam<WrapCase> {};

TEST_P(CameraTurn, WrapsToZeroOnlyOnceAbove360) {
    CameraFixture f;
    f.frames(1);
    CameraManager::isFollowMe = true;
    // Set after the starting frame, so exactly one turn step acts on the value.
    CameraManager::angleCam = GetParam().before;
    f.frames(1);
    EXPECT_FLOAT_EQ(CameraManager::angleCam, GetParam().after);
    EXPECT_FLOAT_EQ(f.camera->rotation(), GetParam().after);
}

// The limit is tested before the step is added. 360 is not above it and goes on to 360.1, and
// 359.95 may pass it to 360.05; 360.05 is already above, so that frame gives 0 with no step added.
INSTANTIATE_TEST_SUITE_P(Angles, CameraTurn,
                         ::testing::Values(WrapCase{360.05f, 0}, WrapCase{360, 360.1f}, WrapCase{359.95f, 360.05f},
                                           WrapCase{0, 0.1f}));

// The expected rest is 100 * (1 - 25 / fps): 50 at 50 fps, 75 at 100 fps. The sign is kept, so -25
// at 20 fps means the camera ended 25 pixels beyond the head.
struct FollowCase {
    int fps;
    float offsetAfter;  // of a 100-pixel offset, after one frame
};

class CameraFollowStep : public ::testing::TestWithParam<FollowCase> {};

TEST_P(CameraFollowStep, ClosesTheOffsetBy25TimesTheFrameTime) {
    CameraFixture f(GetParam().fps);
    f.frames(1);
    CameraManager::isFollowMe = true;
    // Head and camera share the same y, so the whole offset is horizontal and y must not change.
    f.head->setPosition({100, -800, 0});
    f.camera->setPosition({0, -800, -800});
    f.frames(1);
    EXPECT_NEAR(f.head->position().x - f.pos().x, GetParam().offsetAfter, 1e-3);
    EXPECT_FLOAT_EQ(f.pos().y, -800);
}

// Above 0.04 s a frame the fraction exceeds 1 and the camera passes its target.
INSTANTIATE_TEST_SUITE_P(FrameRates, CameraFollowStep,
                         ::testing::Values(FollowCase{50, 50}, FollowCase{25, 0}, FollowCase{20, -25},
                                           FollowCase{100, 75}));

TEST(CameraManager, StaysPutWhenItsTargetIsWithinATinyOffset) {
    CameraFixture f;
    f.frames(1);
    CameraManager::isFollowMe = true;
    f.camera->setPosition({10, 20, -800});
    // Floats near 10 lie about 0.000001 apart, so this offset survives rounding and the two places
    // really differ.
    f.head->setPosition({10.000005f, 20, 0});
    f.frames(1);
    EXPECT_EQ(f.pos(), (engine::Vec3{10, 20, -800}));
    EXPECT_EQ(f.manager->targetPos, (engine::Vec3{10, 20, -800}));
}

TEST(CameraManager, KeepsFollowingAfterAWinWithoutTurning) {
    CameraFixture f;
    f.frames(1);
    CameraManager::isFollowMe = true;
    f.frames(3);
    float turned = CameraManager::angleCam;
    // The angle must have left zero, otherwise the later check that it stays the same would prove
    // little.
    ASSERT_GT(turned, 0);

    // With the follow flag off, the win flag alone keeps the camera moving toward the head. The
    // turn depends on the follow flag and stops.
    CameraManager::isFollowMe = false;
    GameManager::isWin = true;
    f.head->setPosition({0, 500, 0});
    engine::Vec3 before = f.pos();
    f.frames(1);
    EXPECT_GT(f.pos().y, before.y);
    f.frames(30);
    EXPECT_NEAR(f.pos().y, 500, 1);
    EXPECT_FLOAT_EQ(CameraManager::angleCam, turned);
    EXPECT_FLOAT_EQ(f.camera->rotation(), turned);
}

TEST(CameraManager, StandsStillAfterADeath) {
    CameraFixture f;
    f.frames(1);
    CameraManager::isFollowMe = true;
    f.head->setPosition({0, 100, 0});
    f.frames(2);
    // Unlike a win, a loss does not take over the following, so clearing the flag stops the camera
    // halfway to the head.
    CameraManager::isFollowMe = false;
    GameManager::isLose = true;
    engine::Vec3 frozen = f.pos();
    float turn = f.camera->rotation();
    // The head is moved far away so that even one more follow step would be plain to see.
    f.head->setPosition({0, 900, 0});
    f.frames(20);
    EXPECT_EQ(f.pos(), frozen);
    EXPECT_FLOAT_EQ(f.camera->rotation(), turn);
}

// Records the camera's position after every frame.
std::vector<engine::Vec3> trace(CameraFixture& f, int frames) {
    std::vector<engine::Vec3> out;
    for (int i = 0; i < frames; ++i) {
        f.frames(1);
        out.push_back(f.pos());
    }
    return out;
}

TEST(CameraManager, ShakeStepsAtMostItsAmountEachFrameForItsLengthAndKeepsDepth) {
    CameraFixture f;
    f.frames(1);
    // The follow flag is off, so every movement from here on comes from the shake.
    f.camera->setPosition({40, 60, -800});
    f.manager->Shake(5, 1);
    EXPECT_FLOAT_EQ(f.manager->shakeAmount, 5);

    // 90 frames are 1.5 seconds, which leaves half a second to show that the camera rests after
    // the shake.
    std::vector<engine::Vec3> path = trace(f, 90);
    engine::Vec3 last{40, 60, -800};
    int moves = 0, largeSteps = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        // Steps are measured from the previous frame and not from the start, because each one adds
        // to the last and the total drift may exceed the amount.
        float dx = std::fabs(path[i].x - last.x), dy = std::fabs(path[i].y - last.y);
        // One step a frame at most, even though its interval (0.01 s) is shorter than a frame.
        EXPECT_LE(dx, 5.0f) << "frame " << i;
        EXPECT_LE(dy, 5.0f) << "frame " << i;
        EXPECT_FLOAT_EQ(path[i].z, -800) << "frame " << i;
        if (dx > 0 || dy > 0) ++moves;
        // Steps above half the amount show that the shake uses its range. With even draws about
        // three frames in four have one, so more than 10 is an easy floor.
        if (dx > 2.5f || dy > 2.5f) ++largeSteps;
        last = path[i];
    }
    // About one second of steps at 60 frames a second, then still.
    EXPECT_GE(moves, 58);
    EXPECT_LE(moves, 61);
    EXPECT_GT(largeSteps, 10);
    EXPECT_FALSE(f.manager->isInvoking("DoShake"));
    // Both entries lie after the end of the shake, so equal places mean no late step and no slide
    // back to the start.
    EXPECT_EQ(path[70], path[89]);
}

TEST(CameraManager, ShakeWandersFromItsLastStepAndStopsAFrameTimeBackTowardIt) {
    CameraFixture f;
    f.frames(1);
    // This is a copy, so drawing from it does not advance the engine's generator. It must be taken
    // before the first shake step, or the two sequences would be out of line.
    engine::Random draws = f.engine.random();  // the same numbers the shake will draw
    f.manager->Shake(5, 1);
    engine::Vec3 prev = f.pos();
    bool stopped = false;
    for (int frame = 0; frame < 70 && !stopped; ++frame) {
        f.frames(1);
        // Each step draws twice, first for x and then for y. Swapping the two would mix up the
        // axes in every later frame.
        float r1 = draws.value(), r2 = draws.value();
        // A draw from 0 to 1 is stretched to -5 to 5: 0.75 gives a step of 2.5. Depth takes no
        // part.
        engine::Vec3 stepped{prev.x + (r1 * 5 * 2 - 5), prev.y + (r2 * 5 * 2 - 5), prev.z};
        // The repeating call is gone once the shake has ended, which marks this frame as the one
        // with the extra lerp. At 60 fps it takes back a sixtieth of the last step, 0.05 of a step
        // of 3.
        stopped = !f.manager->isInvoking("DoShake");
        // The stop frame runs its last step, then one lerp of the frame time back toward the
        // place before that step.
        engine::Vec3 expected = stopped ? engine::Vec3::lerp(stepped, prev, f.frameTime()) : stepped;
        // A failed check ends the test, since the frames after a mismatch would just repeat it.
        ASSERT_NEAR(f.pos().x, expected.x, 1e-3) << "frame " << frame;
        ASSERT_NEAR(f.pos().y, expected.y, 1e-3) << "frame " << frame;
        // The next step is predicted from the real position, so small rounding errors do not build
        // up over the frames.
        prev = f.pos();
    }
    EXPECT_TRUE(stopped);
}

TEST(CameraManager, ResetCamDuringAShakeGoesHomeButLaterStepsStillMoveIt) {
    CameraFixture f;
    f.frames(1);
    CameraManager::isFollowMe = true;
    f.head->setPosition({200, 300, 0});
    // Following first moves and turns the camera, so the reset has a place, a rotation and a
    // shared angle to undo.
    f.frames(10);
    CameraManager::isFollowMe = false;
    f.manager->Shake(5, 1);
    f.frames(10);

    // The reset acts at once, with no frame in between, and leaves the repeating shake call
    // running.
    f.manager->ResetCam();
    EXPECT_EQ(f.pos(), (engine::Vec3{0, 0, -800}));
    EXPECT_FLOAT_EQ(f.camera->rotation(), 0);
    EXPECT_FLOAT_EQ(CameraManager::angleCam, 0);

    f.frames(1);
    engine::Vec3 shaken = f.pos();
    // The next shake step starts from home, so the camera has moved again but lies within one step
    // of it on each axis.
    EXPECT_NE(shaken, (engine::Vec3{0, 0, -800}));
    EXPECT_LE(std::fabs(shaken.x), 5.0f);
    EXPECT_LE(std::fabs(shaken.y), 5.0f);
    EXPECT_FLOAT_EQ(shaken.z, -800);

    f.frames(60);  // the shake is over
    // 71 frames have passed since the shake began, more than its one second, so this time the
    // camera stays home.
    f.manager->ResetCam();
    f.frames(10);
    EXPECT_EQ(f.pos(), (engine::Vec3{0, 0, -800}));
}

TEST(CameraManager, AuthoringFollowsTheBuilderAndTurnsUprightATenthAFrame) {
    CameraFixture f;
    f.manager->isCreateLine = true;  // as the scene builds it for authoring mode
    f.camera->setRotation(90);
    f.builder->setPosition({0, 400, 0});
    CameraManager::isFollowMe = true;  // ignored in authoring mode
    f.frames(1);
    EXPECT_TRUE(f.manager->isCreateLine);
    EXPECT_NEAR(f.camera->rotation(), 81, 1e-3);
    EXPECT_NEAR(f.pos().y, 400 * 25 * f.frameTime(), 1e-2);
    f.frames(1);
    EXPECT_NEAR(f.camera->rotation(), 72.9f, 1e-3);
    EXPECT_FLOAT_EQ(CameraManager::angleCam, 0);
    f.frames(200);
    EXPECT_NEAR(f.camera->rotation(), 0, 1e-3);
    EXPECT_NEAR(f.pos().y, 400, 1e-2);
}

TEST(CameraManager, AuthoringTurnsTheShortWayRound) {
    CameraFixture f;
    f.manager->isCreateLine = true;  // as the scene builds it for authoring mode
    f.camera->setRotation(350);
    f.frames(1);
    EXPECT_NEAR(f.camera->rotation(), -9, 1e-3);
}

}  // namespace
