// The frame's phases and a behaviour's lifecycle.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Input.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

namespace {

// Steps a headless engine frame by frame and compares what happened with a list written out by
// hand. Small behaviours append strings to this one shared vector, usually with the frame count,
// so a comparison fails on a wrong order as well as on a wrong frame. The fixture empties the
// vector before each test, since it outlives them, and some tests empty it again halfway to look
// at later frames alone. The log test needs neither the vector nor an engine.
std::vector<std::string> gEvents;

// Records its lifecycle under its object's name.
struct Recorder : engine::Behaviour {
    ENGINE_TYPE(Recorder)
    void onCreate() override { record("create"); }
    void onStart() override { record("start"); }
    void onUpdate() override { record("update"); }
    void onDestroy() override { record("destroy"); }
    void record(const char* what) {
        gEvents.push_back(object().name() + ":" + what + "@" + std::to_string(time().frameCount()));
    }
};

struct Spawner : engine::Behaviour {
    ENGINE_TYPE(Spawner)
    engine::SceneObject* toShow = nullptr;
    void onUpdate() override {
        // True in one frame only, since the count keeps rising. The new object and the shown one
        // thus both join while the updates are running.
        if (time().frameCount() == 2) {
            auto* o = scene().create("late");
            o->add<Recorder>();
            if (toShow) toShow->setActive(true);
        }
    }
};

// Runs `act` in its update: what a game behaviour may do to others while the updates run.
struct Actor : engine::Behaviour {
    ENGINE_TYPE(Actor)
    std::function<void(uint64_t frame)> act;
    // Calls act without checking for an empty one, so a test must assign it before the first
    // frame; an empty std::function throws std::bad_function_call.
    void onUpdate() override { act(time().frameCount()); }
};

struct Solo : engine::Manager<Solo> {
    ENGINE_TYPE(Solo)
};

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override { gEvents.clear(); }
    EngineFixture f;
};

TEST_F(FrameLoop, StartComesBeforeTheFirstUpdateInTheFirstFrameTheObjectIsActive) {
    f.scene().create("a")->add<Recorder>();
    // Created outside a frame (frame 0): starts and updates in frame 1.
    f.frames(2);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a:create@0", "a:start@1", "a:update@1", "a:update@2"}));
}

TEST_F(FrameLoop, ObjectsCreatedOrShownDuringAFrameStartInTheNextOne) {
    auto* hidden = f.scene().create("hidden");
    hidden->add<Recorder>();
    hidden->setActive(false);
    f.scene().create("spawner")->add<Spawner>()->toShow = hidden;
    f.frames(3);
    // hidden gets its create event at once, in frame 0, but no start while inactive. Both objects
    // join in frame 2 and wait for frame 3, where both starts come before either update.
    std::vector<std::string> expect{"hidden:create@0", "late:create@2", "hidden:start@3", "late:start@3",
                                    "hidden:update@3", "late:update@3"};
    EXPECT_EQ(gEvents, expect);
}

TEST_F(FrameLoop, UpdatesRunInCreationOrderAndSkipInactiveHierarchies) {
    auto* parent = f.scene().create("parent");
    // b is made before child, so it is updated first even though child's parent is older than
    // both.
    auto* b = f.scene().create("b");
    b->add<Recorder>();
    auto* child = f.scene().create("child", parent);
    child->add<Recorder>();
    f.frames(1);
    gEvents.clear();
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    f.frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"b:update@2"}));
    gEvents.clear();
    parent->setActive(true);
    f.frames(1);
    // Already started: no second start.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"b:update@3", "child:update@3"}));
}

TEST_F(FrameLoop, ChangesMadeDuringTheUpdatesMeetTheListAsItStoodWhenTheyBegan) {
    auto* actor = f.scene().create("actor")->add<Actor>();
    engine::SceneObject* o[4];
    for (int i = 0; i < 4; ++i) (o[i] = f.scene().create(std::string(1, static_cast<char>('a' + i))))->add<Recorder>();
    actor->act = [&](uint64_t frame) {
        // Frame 1 passes untouched so that the recorders have started; otherwise their start
        // events would mix into the list.
        if (frame != 2) return;
        o[0]->setActive(false);  // not yet reached: skipped
        o[1]->setActive(false);  // hidden and shown again: runs in its place
        o[1]->setActive(true);
        o[2]->destroy();         // skipped, gone at the end of the frame
        auto* late = f.scene().create("late");
        late->add<Recorder>();   // waits for the next frame
    };
    f.frames(1);
    gEvents.clear();
    f.frames(1);
    // actor was created first, so its changes land before a to d are reached. Creation is recorded
    // on the spot, hence late leads; a and c are passed over, and c's destroy follows the last
    // update.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"late:create@2", "b:update@2", "d:update@2", "c:destroy@2"}));
    gEvents.clear();
    o[0]->setActive(true);  // an older behaviour back between frames: in creation order again
    f.frames(1);
    // a returns to the front without a second start, while late, new in frame 2, starts before any
    // update and then runs last.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"late:start@3", "a:update@3", "b:update@3", "d:update@3",
                                                 "late:update@3"}));
}

TEST_F(FrameLoop, DestructionWaitsForTheEndOfTheFrame) {
    auto* o = f.scene().create("o");
    o->add<Recorder>();
    f.frames(1);
    o->destroy();
    EXPECT_TRUE(o->destroyed());
    EXPECT_EQ(f.scene().find("o"), o);  // still there until the frame ends
    f.frames(1);
    EXPECT_EQ(f.scene().find("o"), nullptr);
    EXPECT_EQ(gEvents.back(), "o:destroy@2");
}

TEST_F(FrameLoop, ManagerInstanceIsTheFirstCreatedAndClearedWhenDestroyed) {
    auto* first = f.scene().create("one")->add<Solo>();
    auto* second = f.scene().create("two")->add<Solo>();
    EXPECT_EQ(Solo::instance, first);
    // Destroying the later one must leave the pointer alone, as it still refers to first.
    second->object().destroy();
    f.frames(1);
    EXPECT_EQ(Solo::instance, first);
    first->object().destroy();
    f.frames(1);
    EXPECT_EQ(Solo::instance, nullptr);
}

// A device that would be heard (and plays nothing).
struct HeardDevice : engine::AudioDevice {
    // Answers false so that a "silent" in the event list can come only from the frames run ahead,
    // not from this device.
    bool silent() const override { return false; }
    std::unique_ptr<engine::AudioVoice> play(std::shared_ptr<const engine::AudioClip>, float, float, bool) override {
        return nullptr;
    }
};

TEST_F(FrameLoop, FramesRunAheadAtTheEndOfTheFrameThatAsksWithTheirOwnInputUnseenAndUnheard) {
    f.engine.setAudio(std::make_unique<HeardDevice>());
    int renders = 0;
    f.engine.onRender = [&renders] { ++renders; };
    int asked = 0;
    auto* actor = f.scene().create("actor")->add<Actor>();
    actor->act = [&](uint64_t frame) {
        // Reads the render count during the update, before this frame is drawn, so frame 1 reports
        // 0 and frame 2 reports 1.
        gEvents.push_back(std::to_string(frame) + (actor->input().keyDown("Space") ? " Space" : "") +
                          (actor->engine().audio().silent() ? " silent" : "") + " dt " +
                          std::to_string(actor->time().deltaTime()) + " renders " + std::to_string(renders));
        // Only frame 2 asks; the frames run ahead update this actor too and would otherwise ask
        // again.
        if (frame != 2) return;
        actor->engine().runAhead(0.5f, [&asked](engine::InputFrame& in) {
            // Asked before each extra frame: calls 1 to 3 return true and give frames 3 to 5, with
            // Space in frame 4 alone; call 4 returns false and ends the run.
            if (++asked == 2) in.keysDown.insert("Space");
            return asked <= 3;
        });
    };
    f.frames(3);
    EXPECT_EQ(gEvents, (std::vector<std::string>{
                           "1 dt 0.016667 renders 0", "2 dt 0.016667 renders 1",
                           // Frame 2's end: three frames of their own, before frame 2 is drawn.
                           "3 silent dt 0.500000 renders 1", "4 Space silent dt 0.500000 renders 1",
                           "5 silent dt 0.500000 renders 1",
                           // The host's next frame: heard, with its own input and time.
                           "6 dt 0.016667 renders 2"}));
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(renders, 3);
}

TEST_F(FrameLoop, FramesAskedToRunAheadAreDroppedWithTheSceneThatAsked) {
    f.engine.registerScene("Next", [](engine::Scene&) {});
    bool asked = false;
    auto* actor = f.scene().create("actor")->add<Actor>();
    actor->act = [&](uint64_t) {
        // The comma operator sets asked and then returns false, so even a single call would show
        // in the flag.
        actor->engine().runAhead(0.5f, [&asked](engine::InputFrame&) { return asked = true, false; });
        actor->engine().loadScene("Next");
    };
    f.frames(2);
    EXPECT_EQ(f.engine.scene()->name(), "Next");
    EXPECT_FALSE(asked);
    EXPECT_EQ(f.engine.time().frameCount(), 2u);
}

TEST_F(FrameLoop, SceneChangeReplacesTheSceneAtTheEndOfTheFrame) {
    f.engine.registerScene("Next", [](engine::Scene& s) { s.create("next")->add<Recorder>(); });
    f.scene().create("old")->add<Recorder>();
    f.frames(1);
    gEvents.clear();
    f.engine.loadScene("Next");
    // The request alone changes nothing yet. The swap follows frame 2's updates: old is destroyed
    // and next created in that same frame, and next starts in frame 3.
    EXPECT_EQ(f.engine.scene()->name(), "Test");
    f.frames(2);
    EXPECT_EQ(f.engine.scene()->name(), "Next");
    EXPECT_EQ(gEvents, (std::vector<std::string>{"old:update@2", "old:destroy@2", "next:create@2", "next:start@3",
                                                 "next:update@3"}));
}

}  // namespace

namespace {

TEST(Log, KeepsTheNewestLinesOfALongSessionAndWhatWasNotTakenYet) {
    engine::Log log;
    for (size_t i = 0; i < engine::Log::kKeep; ++i) log.write("old");
    EXPECT_EQ(log.takeNew().size(), engine::Log::kKeep);
    // Writes kKeep + 1 lines, one more than is kept. With a kKeep of 3 they would be 0, 1, 2, 3,
    // and 0 would be dropped although nobody had taken it, so the fresh lines begin at 1.
    for (size_t i = 0; i <= engine::Log::kKeep; ++i) log.write(std::to_string(i));
    EXPECT_EQ(log.lines().size(), engine::Log::kKeep);
    EXPECT_EQ(log.lines().back(), std::to_string(engine::Log::kKeep));
    auto fresh = log.takeNew();
    ASSERT_EQ(fresh.size(), engine::Log::kKeep);
    EXPECT_EQ(fresh.front(), "1");
}

}  // namespace

// Has no update of its own.
struct Still : engine::Behaviour {
    ENGINE_TYPE(Still)
};

// Idles until woken, then updates again in its place among the others.
struct Sleeper : engine::Behaviour {
    ENGINE_TYPE(Sleeper)
    void onStart() override { setIdle(true); }
    void onUpdate() override { gEvents.push_back(object().name() + ":update@" + std::to_string(time().frameCount())); }
};

TEST_F(FrameLoop, AnIdleBehaviourIsNotUpdatedUntilWokenAndThenKeepsItsPlace) {
    auto* sleeper = f.scene().create("s")->add<Sleeper>();
    f.scene().create("a")->add<Recorder>();
    auto* plain = f.scene().create("p")->add<Still>();
    f.frames(2);
    // No event from s even in frame 1: onStart sets it idle before that frame's updates begin.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a:create@0", "a:start@1", "a:update@1", "a:update@2"}));
    // A behaviour with no update of its own idles after its first frame.
    EXPECT_TRUE(plain->idle());
    gEvents.clear();
    // Waking must not run onStart again, which would set s idle once more and leave no update to
    // record.
    sleeper->setIdle(false);
    f.frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"s:update@3", "a:update@3"}));
    // Hidden and shown again while idle: still idle.
    gEvents.clear();
    sleeper->setIdle(true);
    sleeper->object().setActive(false);
    sleeper->object().setActive(true);
    f.frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a:update@4"}));
}
