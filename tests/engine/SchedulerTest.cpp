// Delayed calls by name and timed routines: the frames on which they run at several frame rates.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Clock.h"

namespace {

// Checks on which frames delayed calls, repeating calls and coroutine waits run, and what hiding
// or destroying their object does to them. Timed is the probe: mark appends the current frame
// number to ran, and a test compares ran with the exact frames it expects. Calls and routines are
// started on the behaviour and then wait in the engine's scheduler while f.frames advances time.
// Whatever starts before the first frame counts as begun in frame 0, so frame 1 is the earliest it
// can run.
struct Timed : engine::Behaviour {
    ENGINE_TYPE(Timed)
    std::vector<uint64_t> ran;
    // Lives on the component and not in the coroutine, so the count carries over from one copy of
    // chain to the next.
    int steps = 0;
    int chainLength = 0;
    void mark() { ran.push_back(time().frameCount()); }

    engine::Routine waitOnce(float s) {
        co_await engine::waitSeconds(s);
        mark();
    }
    // One step, then a fresh copy of itself for the next, as the game's fades do.
    engine::Routine chain() {
        co_await engine::waitSeconds(time().deltaTime());
        mark();
        // The step just made is counted first, so a chainLength of 5 gives five marks and no sixth
        // copy.
        if (++steps < chainLength) startRoutine(chain());
    }
};

struct WaitCase {
    int fps;
    float seconds;
    uint64_t frame;  // on which a wait begun in frame 0 resumes
};

class WaitFrames : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitFrames, ADelayedCallAndARoutineWaitTheSummedFrameTimes) {
    auto c = GetParam();
    EngineFixture f(c.fps);
    auto* t = f.scene().create("t")->add<Timed>();
    t->invoke("Call", c.seconds, [t] { t->mark(); });
    t->startRoutine(t->waitOnce(c.seconds));
    // The five spare frames would reveal a call or routine that runs a second time.
    f.frames(static_cast<int>(c.frame) + 5);
    EXPECT_EQ(t->ran, (std::vector<uint64_t>{c.frame, c.frame}));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, WaitFrames,
                         ::testing::Values(WaitCase{60, 0.4f, 24}, WaitCase{30, 0.4f, 12}, WaitCase{144, 0.4f, 58},
                                           WaitCase{60, 0.01f, 1}, WaitCase{144, 0.01f, 2}, WaitCase{30, 0.01f, 1},
                                           WaitCase{60, 1.0f / 60.0f, 1}, WaitCase{60, 0.0f, 1}, WaitCase{60, 1.5f, 90},
                                           WaitCase{144, 1.0f, 144}, WaitCase{30, 3.5f, 105}));

TEST(Scheduler, AChainOfFreshCopiesStepsOncePerFrameAndNeverInTheFrameThatStartedIt) {
    EngineFixture f;
    auto* t = f.scene().create("t")->add<Timed>();
    t->chainLength = 5;
    f.frames(1);
    t->startRoutine(t->chain());  // outside a frame, after frame 1
    f.frames(10);
    EXPECT_EQ(t->ran, (std::vector<uint64_t>{2, 3, 4, 5, 6}));
}

TEST(Scheduler, RepeatingCallsRunAtMostOnceAFrameAndCancelByName) {
    EngineFixture f(60);
    auto* t = f.scene().create("t")->add<Timed>();
    // An interval shorter than a frame does not catch up.
    t->invokeRepeating("Tick", 0.0f, 0.001f, [t] { t->mark(); });
    // A second name, due only after 30 frames, shows that cancelling "Tick" leaves other calls
    // pending.
    t->invoke("Other", 0.5f, [] {});
    f.frames(3);
    EXPECT_EQ(t->ran, (std::vector<uint64_t>{1, 2, 3}));
    EXPECT_TRUE(t->isInvoking("Tick"));
    t->cancelInvoke("Tick");
    EXPECT_FALSE(t->isInvoking("Tick"));
    EXPECT_TRUE(t->isInvoking("Other"));
    f.frames(3);
    EXPECT_EQ(t->ran.size(), 3u);
}

TEST(Scheduler, RepeatingCallHonoursItsFirstDelayAndInterval) {
    EngineFixture f(30);
    auto* t = f.scene().create("t")->add<Timed>();
    t->invokeRepeating("Tick", 0.1f, 0.2f, [t] { t->mark(); });
    f.frames(20);
    // 0.1 s = 3 frames at 30 fps, then every 6 frames.
    EXPECT_EQ(t->ran, (std::vector<uint64_t>{3, 9, 15}));
}

TEST(Scheduler, ARoutineEndsWithItsObject) {
    EngineFixture f;
    auto* t = f.scene().create("t")->add<Timed>();
    t->startRoutine(t->waitOnce(0.1f));
    f.frames(2);
    t->object().destroy();
    f.frames(20);
    EXPECT_EQ(f.engine.scheduler().pendingRoutines(), 0u);
    EXPECT_EQ(f.engine.scheduler().pendingCalls(), 0u);
}

TEST(Scheduler, HidingAnObjectDropsItsRoutinesButKeepsItsDelayedCalls) {
    EngineFixture f;
    auto* t = f.scene().create("t")->add<Timed>();
    t->startRoutine(t->waitOnce(0.1f));
    // 999 cannot be a frame number in this test of 21 frames, so it tells the delayed call apart
    // from the routine's mark.
    t->invoke("Later", 0.1f, [t] { t->ran.push_back(999); });
    f.frames(1);
    t->object().setActive(false);
    f.frames(20);
    EXPECT_EQ(t->ran, (std::vector<uint64_t>{999}));
    // A routine does not start on a hidden object.
    t->startRoutine(t->waitOnce(0.0f));
    EXPECT_EQ(f.engine.scheduler().pendingRoutines(), 0u);
}

TEST(Scheduler, CallsScheduledByACallWaitForALaterFrame) {
    EngineFixture f;
    auto* t = f.scene().create("t")->add<Timed>();
    t->invoke("First", 0.0f, [t] {
        t->mark();
        // Scheduled during frame 1 with no delay, this still waits for frame 2; the third frame
        // shows that neither call repeats.
        t->invoke("Second", 0.0f, [t] { t->mark(); });
    });
    f.frames(3);
    EXPECT_EQ(t->ran, (std::vector<uint64_t>{1, 2}));
}

}  // namespace

// A pause holds a subtree's time: a call, a routine and the updates of a behaviour below a paused
// object wait out the paused frames and then run as many frames late, while an object outside it
// goes on; a start asked for meanwhile waits too.
TEST(Scheduler, APausedSubtreeHoldsItsUpdatesCallsAndRoutinesAndGoesOnWhereItWas) {
    struct Counting : Timed {
        int updates = 0;
        bool startedOnce = false;
        void onStart() override { startedOnce = true; }
        void onUpdate() override { ++updates; }
    };
    EngineFixture f;
    engine::SceneObject* root = f.scene().create("root");
    auto* held = f.scene().create("held", root)->add<Counting>();
    auto* free = f.scene().create("free")->add<Counting>();
    held->invoke("Call", 0.1f, [held] { held->mark(); });   // frame 6 unpaused
    held->startRoutine(held->waitOnce(0.1f));                // frame 6 unpaused
    f.frames(3);
    root->setPaused(true);
    EXPECT_TRUE(held->object().pausedInHierarchy());
    EXPECT_FALSE(free->object().pausedInHierarchy());
    auto* late = f.scene().create("late", root)->add<Counting>();
    f.frames(10);
    EXPECT_EQ(held->updates, 3);
    EXPECT_EQ(free->updates, 13);
    EXPECT_FALSE(late->startedOnce);
    EXPECT_TRUE(held->ran.empty());
    root->setPaused(false);
    f.frames(5);
    EXPECT_EQ(held->ran, (std::vector<uint64_t>{16, 16}));   // three frames counted before, three after
    EXPECT_TRUE(late->startedOnce);
    EXPECT_EQ(held->updates, 8);

    // A destroyed paused object leaves nothing paused behind.
    engine::SceneObject* other = f.scene().create("other");
    other->setPaused(true);
    other->destroy();
    f.frames(1);
    EXPECT_FALSE(held->object().pausedInHierarchy());
}

TEST(Scheduler, CancelAllDropsEveryCallAndRoutineOfItsBehaviourOnly) {
    EngineFixture f;
    auto* a = f.scene().create("a")->add<Timed>();
    auto* b = f.scene().create("b")->add<Timed>();
    for (Timed* t : {a, b}) {
        t->invoke("One", 0.05f, [t] { t->mark(); });
        t->invokeRepeating("Many", 0.0f, 0.02f, [t] { t->mark(); });
        t->startRoutine(t->waitOnce(0.05f));
    }
    a->cancelAll();
    f.frames(10);
    EXPECT_TRUE(a->ran.empty());
    EXPECT_FALSE(b->ran.empty());
    EXPECT_TRUE(b->isInvoking("Many"));
}
