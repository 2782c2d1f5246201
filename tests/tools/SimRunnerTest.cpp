// The runner's input and conditions on a test scene: what a tap, a key, a click and a drag put
// into which frames, that clicks go through the hit test and scroll into view, and where until
// and expect stop.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollArea.h"
#include "tests/tools/SimFixture.h"

namespace {

using engine::Scene;
using engine::SceneObject;

// A button at a place, with a hit area, that notes its name in `clicks` when it is clicked.
SceneObject* button(Scene& s, const std::string& name, engine::Vec3 at, engine::Vec2 size,
                    std::vector<std::string>& clicks, SceneObject* parent = nullptr) {
    SceneObject* o = s.create(name, parent);
    o->setLocalPosition(at);
    auto* b = o->add<engine::Button>();
    b->size = size;
    // The list is captured by reference and must outlive the scene, while the name is copied
    // because the parameter is gone by the time of a click.
    b->onClick = [&clicks, name] { clicks.push_back(name); };
    return o;
}

// Moves its object 10 pixels to the right every frame.
class Mover : public engine::Behaviour {
public:
    // Starting at 0, the object is at x = 10n after n frames, so the tests can work out the frame
    // in which a condition turns true.
    ENGINE_TYPE(Mover)
    void onUpdate() override { object().setLocalPosition(object().localPosition() + engine::Vec3{10, 0, 0}); }
};

// A list of ten 100-pixel rows in a 400-pixel viewport at the screen's centre: rows 4 and beyond
// start out of view.
struct ScrollList {
    explicit ScrollList(std::vector<std::string>& clicks) : clicks(&clicks) {}
    void build(Scene& s) {
        SceneObject* areaObject = s.create("List");
        area = areaObject->add<engine::ScrollArea>();
        area->size = {720, 400};
        // The length has to agree with the rows: ten items at 100 pixels each. The rows are 90
        // high, which leaves a gap of 10 between them.
        area->contentLength = 1000;
        SceneObject* content = s.create("Content", areaObject);
        area->content = content;
        auto* layout = content->add<engine::LayoutContainer>();
        layout->itemLength = 100;
        for (int i = 0; i < 10; ++i) button(s, "Row" + std::to_string(i), {}, {600, 90}, *clicks, content);
        layout->layout();
        area->setScroll(0);
    }
    std::vector<std::string>* clicks;
    // Null until build has run, so tests read it only after the fixture is constructed.
    engine::ScrollArea* area = nullptr;
};

}  // namespace

TEST(SimRunner, TapPressesInOneFrameAndReleasesInTheNext) {
    SimFixture sim([](Scene&) {});
    ASSERT_FALSE(sim.run("wait 2\ntap\nwait 2\n"));
    // The waits run two frames each and the tap runs one, the press in frame 3. The release falls
    // in the first frame of the wait that follows, frame 4. The probe's list counts from 0, so
    // frame 3 is frames[2].
    ASSERT_EQ(sim.probe->frames.size(), 5u);
    EXPECT_EQ(sim.probe->downFrames(), std::vector<uint64_t>{3});
    EXPECT_TRUE(sim.probe->frames[2].free) << "a tap hits nothing that takes input";
    EXPECT_TRUE(sim.probe->frames[3].up);
    for (int i : {0, 1, 4}) EXPECT_FALSE(sim.probe->frames[i].up || sim.probe->frames[i].held) << "frame " << i + 1;
}

TEST(SimRunner, TapFindsAPointNoButtonCovers) {
    std::vector<std::string> clicks;
    // The button covers the middle of the screen, so a tap there would press it. The wait after
    // the tap runs the release, by which time a wrong hit would have shown up in clicks.
    SimFixture sim([&](Scene& s) { button(s, "Middle", {}, {700, 1000}, clicks); });
    ASSERT_FALSE(sim.run("tap\nwait 1\n"));
    EXPECT_TRUE(sim.probe->frames[0].free);
    EXPECT_TRUE(clicks.empty());
}

TEST(SimRunner, KeyGoesDownInExactlyOneFrame) {
    SimFixture sim([](Scene&) {});
    // Each key command runs one frame: e goes down in frame 2 and Space in frame 3, with an idle
    // frame on either side. The lower case e is reported as "E".
    ASSERT_FALSE(sim.run("wait 1\nkey e\nkey Space\nwait 1\n"));
    ASSERT_EQ(sim.probe->frames.size(), 4u);
    EXPECT_EQ(sim.probe->frames[1].keys, std::set<engine::Key>{"E"});
    EXPECT_EQ(sim.probe->frames[2].keys, std::set<engine::Key>{"Space"});
    EXPECT_TRUE(sim.probe->frames[0].keys.empty());
    EXPECT_TRUE(sim.probe->frames[3].keys.empty());
    EXPECT_TRUE(sim.probe->downFrames().empty());
}

TEST(SimRunner, ClickGoesToTheFrontMostObjectUnderTheCentre) {
    std::vector<std::string> clicks;
    SimFixture sim([&](Scene& s) {
        // Behind reaches from 0 to 200 in x and Overlay from 50 to 250, at the same height. The
        // centre of Behind, at 100, is therefore under Overlay, and clicking Behind has to click
        // Overlay instead.
        button(s, "Behind", {100, 100, 0}, {200, 200}, clicks);
        button(s, "Overlay", {150, 100, 0}, {200, 200}, clicks);  // later in the hierarchy: in front
        button(s, "Apart", {-200, -300, 0}, {100, 100}, clicks);
    });
    ASSERT_FALSE(sim.run("click Behind\nclick Apart\nclick Overlay\n"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Overlay", "Apart", "Overlay"}));
    EXPECT_EQ(sim.engine.time().frameCount(), 6u) << "a click takes two frames";
    // Three clicks of two frames press in frames 1, 3 and 5 and release in 2, 4 and 6.
    EXPECT_EQ(sim.probe->downFrames(), (std::vector<uint64_t>{1, 3, 5}));
    EXPECT_TRUE(sim.probe->frames[1].up);
    EXPECT_FALSE(sim.probe->frames[0].free) << "the button took the press: no tap";
}

TEST(SimRunner, ClickOnNothingOrOnAnInactiveObjectFailsNamingTheLine) {
    std::vector<std::string> clicks;
    SimFixture sim([&](Scene& s) {
        // Hidden is switched off itself, while Inside is active but sits below a panel that is
        // not. Both have to be refused.
        button(s, "Hidden", {}, {100, 100}, clicks)->setActive(false);
        SceneObject* panel = s.create("Panel");
        panel->setActive(false);
        button(s, "Inside", {}, {100, 100}, clicks, panel);
    });
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    for (const Case& c : {Case{"wait 1\nclick Nowhere\n", 2, "click Nowhere: no such object"},
                          Case{"click Hidden\n", 1, "click Hidden: the object is not active"},
                          Case{"# a comment\n\nclick Panel/Inside\n", 3, "click Panel/Inside: the object is not active"},
                          Case{"drag Nowhere 0 10\n", 1, "drag Nowhere: no such object"}}) {
        auto fault = sim.run(c.script);
        ASSERT_TRUE(fault) << c.script;
        EXPECT_EQ(fault->line, c.line) << c.script;
        EXPECT_EQ(fault->message, c.message);
    }
    EXPECT_TRUE(clicks.empty());
}

TEST(SimRunner, ClickScrollsAnObjectOutOfViewIntoViewFirst) {
    std::vector<std::string> clicks;
    ScrollList list(clicks);
    SimFixture sim([&](Scene& s) { list.build(s); });
    ASSERT_FALSE(sim.run("click Row8\n"));
    EXPECT_EQ(clicks, std::vector<std::string>{"Row8"});
    EXPECT_GT(list.area->scroll, 0);
    // Taking off the two frames of the click has to leave a multiple of the drag length: with
    // drags of 12 frames, 14 or 26 frames would pass and 15 would not.
    EXPECT_EQ((sim.engine.time().frameCount() - 2) % SimRunner::kDragFrames, 0u) << "whole drags, then the click";

    // In view already: no scrolling.
    float scroll = list.area->scroll;
    // The same scene goes on from where the last script left it. Row7 lies directly above Row8, at
    // 700 to 800 of the content, and is still inside the 400-pixel viewport.
    ASSERT_FALSE(sim.run("click Row7\n"));
    EXPECT_EQ(list.area->scroll, scroll);
    EXPECT_EQ(clicks.back(), "Row7");
}

TEST(SimRunner, DragPressesMovesAndReleasesOverTwelveFrames) {
    std::vector<std::string> clicks;
    ScrollList list(clicks);
    SimFixture sim([&](Scene& s) { list.build(s); });
    ASSERT_FALSE(sim.run("drag List 0 -300\n"));
    const auto& f = sim.probe->frames;
    ASSERT_EQ(f.size(), 12u);
    EXPECT_EQ(sim.probe->downFrames(), std::vector<uint64_t>{1});
    // The press is in frame 1, the ten moves are in frames 2 to 11 and the release is in frame 12.
    // Each move is -30, so f[5], after five moves, is at -150.
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(f[i].held) << "frame " << i + 1;
    EXPECT_TRUE(f[11].up);
    EXPECT_FLOAT_EQ(f[11].pointer.y - f[0].pointer.y, -300);
    EXPECT_FLOAT_EQ(f[5].pointer.y - f[0].pointer.y, -150) << "the move is spread over ten frames";
    EXPECT_FLOAT_EQ(list.area->scroll, 300) << "the content followed the pointer up";
    EXPECT_TRUE(clicks.empty()) << "a drag is no click";
}

TEST(SimRunner, UntilStopsOnTheFrameTheConditionFirstHolds) {
    SimFixture sim([](Scene& s) { s.create("Sled")->add<Mover>(); });
    ASSERT_FALSE(sim.run("until objects.Sled.position.0 >= 50\n"));
    EXPECT_EQ(sim.engine.time().frameCount(), 5u);
    ASSERT_FALSE(sim.run("until frame == 5\n")) << "holds already: runs no frame";
    EXPECT_EQ(sim.engine.time().frameCount(), 5u);
    // The count is at 5, so three more frames reach 8. The condition has to be checked once more
    // after the last allowed frame, or this would fail.
    ASSERT_FALSE(sim.run("until frame == 8 max 3\n")) << "holds on the last frame allowed";
    EXPECT_EQ(sim.engine.time().frameCount(), 8u);
}

TEST(SimRunner, UntilFailsWhenItRunsOutOfFrames) {
    SimFixture sim([](Scene& s) { s.create("Sled")->add<Mover>(); });
    // The wait moves the sled to 10 and the ten frames of the until move it on to 110, the value
    // the message reports. The frame count ends at 11.
    auto fault = sim.run("wait 1\nuntil objects.Sled.position.0 < 0 max 10\n");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->line, 2);
    EXPECT_EQ(fault->message, "until objects.Sled.position.0 < 0: still false after 10 frames (the value is 110.0)");
    EXPECT_EQ(sim.engine.time().frameCount(), 11u);
}

TEST(SimRunner, ExpectChecksNowAndNamesTheValueItFound) {
    SimFixture sim([](Scene& s) { s.create("Sled")->add<Mover>(); });
    ASSERT_FALSE(sim.run("wait 2\nexpect objects.Sled.position == [20, 0, 0]\nexpect frame != 3\n"));
    EXPECT_EQ(sim.engine.time().frameCount(), 2u) << "expect runs no frame";

    auto fault = sim.run("expect objects.Sled.name == \"Sledge\"\n");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, "expect objects.Sled.name == \"Sledge\": failed, the value is \"Sled\"");

    // A missing value fails even under !=, although nothing does differ from "x". Otherwise a
    // mistyped path would make such a check pass.
    fault = sim.run("expect objects.Gone.name != \"x\"\n");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, "expect objects.Gone.name != \"x\": failed, the value is nowhere (no such value)");
}
