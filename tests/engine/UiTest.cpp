// The UI toolkit on the real scene: clicks through the hit test and the cameras, blocking panels,
// scrolling by dragging, the pixel camera's mapping, and the components' state and fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/contacts/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Effects.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/LayoutContainer.h"
#include "engine/ui/PixelCamera.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TiledSprite.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::Layer;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The middle of a 720 by 1280 screen, in pixels with y down. The world origin lands here through a
// camera that has not been moved.
constexpr Vec2 kCentre{360, 640};

// A scene with the two cameras, upright at the origin, and helpers to press and click.
struct UiWorld {
    UiWorld() {
        interfaceCamera = camera("interfaceCamera", Layer::Interface);
        playCamera = camera("playCamera", Layer::World);
    }
    engine::PixelCamera* camera(const std::string& name, Layer layer) {
        SceneObject* o = f.scene().create(name);
        o->setLayer(layer);
        auto* c = o->add<engine::PixelCamera>();
        c->draws = layer;
        return c;
    }
    // With a parent, the position is local to it and the layer argument is ignored. Without one,
    // the object gets the given layer.
    SceneObject* button(const std::string& name, Vec3 at, Vec2 size = {200, 100}, Layer layer = Layer::Interface,
                        SceneObject* parent = nullptr) {
        SceneObject* o = f.scene().create(name, parent);
        if (!parent) o->setLayer(layer);
        o->setLocalPosition(at);
        auto* b = o->add<engine::Button>();
        b->size = size;
        // The callback captures this, so a UiWorld must stay where it was built for as long as its
        // buttons can be clicked.
        b->onClick = [this, name] { clicks.push_back(name); };
        return o;
    }
    Vec2 at(const SceneObject* o) { return f.engine.ui().screenPosition(*o); }
    void press(Vec2 p) { step(true, true, false, p); }
    void moveTo(Vec2 p) { step(false, true, false, p); }
    void release(Vec2 p) { step(false, false, true, p); }
    // Runs one whole frame with the given pointer state. A press is both down and held, a move
    // only held, and a release only up, so a click takes two frames.
    void step(bool down, bool held, bool up, Vec2 p) {
        engine::InputFrame in;
        in.pointerDown = down;
        in.pointerHeld = held;
        in.pointerUp = up;
        in.pointer = p;
        f.host.step(in);
    }
    void click(Vec2 p) {
        press(p);
        release(p);
    }
    // Empties the record as it returns it, so each check sees only the clicks since the one
    // before.
    std::vector<std::string> take() { return std::exchange(clicks, {}); }
    bool pressWasFree() { return f.engine.input().pointerDownFree(); }

    EngineFixture f;
    engine::PixelCamera* interfaceCamera;
    engine::PixelCamera* playCamera;
    std::vector<std::string> clicks;
};

using Clicks = std::vector<std::string>;

TEST(Ui, AButtonRunsItsOperationWhenAPressThatBeganOnItEndsOnIt) {
    UiWorld w;
    // The default 200 by 100 around the centre covers x 260 to 460 and y 590 to 690, so {20, 20}
    // further down is well outside.
    SceneObject* ok = w.button("ok", {0, 0, 0});
    EXPECT_EQ(w.at(ok), kCentre);

    // The press is the UI's, not a tap; the operation runs on the release.
    w.press(kCentre);
    EXPECT_FALSE(w.pressWasFree());
    EXPECT_EQ(w.take(), Clicks{});
    w.release(kCentre);
    EXPECT_EQ(w.take(), Clicks{"ok"});

    // A press on nothing is free: on the play field, a tap.
    w.press({20, 20});
    EXPECT_TRUE(w.pressWasFree());
    w.release({20, 20});
    EXPECT_EQ(w.take(), Clicks{});
}

TEST(Ui, APressThatMovesOffOrTurnsIntoADragDoesNotClick) {
    UiWorld w;
    w.button("ok", {0, 0, 0});
    const Vec2 off{360, 100};

    // Two half-clicks, one starting on the button and ending off it, the other the reverse. A
    // single check after both is enough, as neither may leave a click.
    w.press(kCentre);
    w.release(off);
    w.press(off);
    w.release(kCentre);
    EXPECT_EQ(w.take(), Clicks{});

    // Out beyond the drag threshold and back: a drag, not a click.
    w.press(kCentre);
    w.moveTo({kCentre.x + 30, kCentre.y});
    // The release is back on the button, so its position alone would allow a click; what rules it
    // out is that the pointer went 30 pixels away in between.
    w.release(kCentre);
    EXPECT_EQ(w.take(), Clicks{});

    // A wobble within the threshold still clicks.
    w.press(kCentre);
    w.moveTo({kCentre.x + 5, kCentre.y + 5});
    w.release({kCentre.x + 5, kCentre.y + 5});
    EXPECT_EQ(w.take(), Clicks{"ok"});

    // A press whose frame says it is a drag never clicks, even where it went down.
    for (Vec2 end : {kCentre, Vec2{kCentre.x, kCentre.y + 2}}) {
        // Built by hand because step() has no drag flag. The pointer goes down and is marked as a
        // drag in the same frame, and both release points are within the wobble accepted above, so
        // only the flag can stop the click.
        engine::InputFrame in;
        in.pointerDown = in.pointerHeld = in.pointerDrag = true;
        in.pointer = kCentre;
        w.f.host.step(in);
        EXPECT_FALSE(w.pressWasFree());
        w.release(end);
        EXPECT_EQ(w.take(), Clicks{});
    }
}

TEST(Ui, TheFrontMostButtonTakesTheClick) {
    struct Case {
        const char* what;
        Layer aLayer;
        float aZ;
        Layer bLayer;
        float bZ;
        bool bUnderA;   // b is a child of a (then bZ is local)
        const char* expected;
    };
    const Case cases[] = {
        {"same layer and z: the later in the hierarchy", Layer::Interface, 0, Layer::Interface, 0, false, "b"},
        {"lower z is nearer", Layer::Interface, -1, Layer::Interface, 0, false, "a"},
        {"the interface layer is above the world", Layer::Interface, 0, Layer::World, -100, false, "a"},
        {"a child is in front of its parent", Layer::Interface, 0, Layer::Interface, 0, true, "b"},
        {"a child farther away is behind its parent", Layer::Interface, 0, Layer::Interface, 10, true, "a"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh world, so no object or click carries over from the one before.
        SCOPED_TRACE(c.what);
        UiWorld w;
        SceneObject* a = w.button("a", {0, 0, c.aZ}, {200, 100}, c.aLayer);
        // a is created before b, which makes b the later of the two when layer and z are equal.
        // When b is a child, button() ignores bLayer.
        w.button("b", {0, 0, c.bZ}, {200, 100}, c.bLayer, c.bUnderA ? a : nullptr);
        w.click(kCentre);
        EXPECT_EQ(w.take(), Clicks{c.expected});
    }
}

TEST(Ui, ABlockingPanelSwallowsPressesOutsideItsButtons) {
    UiWorld w;
    // Covers the whole screen on the world layer, so it would get any press the panel let through.
    w.button("behind", {0, 0, 0}, {720, 1280}, Layer::World);
    SceneObject* panel = w.f.scene().create("panel");
    panel->setLayer(Layer::Interface);
    panel->add<engine::InputBlocker>();
    // Local y -300 puts this button at screen y 940, covering 890 to 990. The click at the centre
    // therefore meets the panel and not the button.
    SceneObject* ok = w.button("ok", {0, -300, 0}, {200, 100}, Layer::Interface, panel);

    w.click(kCentre);
    EXPECT_FALSE(w.pressWasFree());
    w.click(w.at(ok));
    // Covers both clicks: "ok" alone shows that the first one reached nothing behind the panel.
    EXPECT_EQ(w.take(), Clicks{"ok"});

    // Switching the panel off takes its blocker out of the way, so the same click now reaches the
    // button behind.
    panel->setActive(false);
    w.click(kCentre);
    EXPECT_EQ(w.take(), Clicks{"behind"});
}

TEST(Ui, AButtonThatIsNotInteractableStillBlocksThePress) {
    UiWorld w;
    w.button("behind", {0, 0, 0});
    // Same place, layer and z as the first button, but created later, so this one is in front and
    // has to take the press.
    SceneObject* front = w.button("front", {0, 0, 0});
    front->get<engine::Button>()->interactable = false;
    w.click(kCentre);
    EXPECT_EQ(w.take(), Clicks{});
    EXPECT_FALSE(w.pressWasFree());
}

TEST(Ui, HitAreasTurnAndScaleWithTheirObjects) {
    struct Case {
        float rotation;
        float scale;
        Vec2 fromCentre;   // screen pixels, y down
        bool hit;
    };
    const Case cases[] = {
        {0, 1, {80, 0}, true},   {0, 1, {0, -80}, false},  {90, 1, {80, 0}, false},
        {90, 1, {0, -80}, true}, {0, 1, {150, 0}, false},  {0, 2, {150, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " degrees, scale " << c.scale << ", at " << c.fromCentre.x
                                        << ", " << c.fromCentre.y);
        UiWorld w;
        // Unturned, the bar reaches 100 pixels to each side and 10 up and down, so {80, 0} hits
        // and {0, -80} misses. A quarter turn swaps the two. At scale 2 it reaches 200 to each
        // side, which brings {150, 0} inside. The bar is symmetrical, so the direction of the turn
        // makes no difference here.
        SceneObject* bar = w.button("bar", {0, 0, 0}, {200, 20});
        bar->setLocalRotation(c.rotation);
        bar->setLocalScale(c.scale);
        SceneObject* hit = w.f.engine.ui().hitTest({kCentre.x + c.fromCentre.x, kCentre.y + c.fromCentre.y});
        EXPECT_EQ(hit, c.hit ? bar : nullptr);
    }
}

TEST(Ui, ScreenAndWorldMapThroughATurnedCamera) {
    UiWorld w;
    SceneObject* cam = &w.playCamera->object();
    cam->setLocalPosition({100, 200, -800});
    cam->setLocalRotation(90);
    // The view is turned a quarter to the left: screen right is world up, screen up is world left.
    const std::pair<Vec2, Vec3> cases[] = {
        {kCentre, {100, 200, 0}},
        {{410, 640}, {100, 250, 0}},
        {{360, 590}, {50, 200, 0}},
        {{0, 0}, {-540, -160, 0}},
    };
    // Each pair is checked in both directions. For the corner {0, 0}, 360 pixels left of the
    // centre means 360 down in the world, 200 - 360 = -160, and 640 pixels up means 640 to the
    // left, 100 - 640 = -540.
    for (auto [screen, world] : cases) {
        Vec3 mapped = w.playCamera->screenToWorld(screen);
        // A tolerance, because turning the view in floating point leaves small rounding errors.
        EXPECT_NEAR(mapped.x, world.x, 1e-3f);
        EXPECT_NEAR(mapped.y, world.y, 1e-3f);
        Vec2 back = w.playCamera->worldToScreen(world);
        EXPECT_NEAR(back.x, screen.x, 1e-3f);
        EXPECT_NEAR(back.y, screen.y, 1e-3f);
    }

    // The hit test of a world object goes through that camera; the interface stays upright.
    SceneObject* target = w.button("target", {100, 250, 0}, {20, 20}, Layer::World);
    // The interface camera was not moved, so world y 250 shows at screen y 640 - 250 = 390.
    SceneObject* hud = w.button("hud", {0, 250, 0}, {20, 20}, Layer::Interface);
    EXPECT_EQ(w.f.engine.ui().hitTest({410, 640}), target);
    // This point is world {50, 200} through the turned camera, 50 away from the target on both
    // axes while the target reaches only 10, and it is nowhere near the hud either.
    EXPECT_EQ(w.f.engine.ui().hitTest({360, 590}), nullptr);
    EXPECT_EQ(w.f.engine.ui().hitTest({360, 390}), hud);
}

// A song list: a 600-high viewport over five 300-long items with a button each.
struct ScrollList {
    // The scene in w owns everything built here and the members only point at it, so the world
    // must outlive the list.
    explicit ScrollList(UiWorld& w) {
        SceneObject* list = w.f.scene().create("list");
        list->setLayer(Layer::Interface);
        area = list->add<engine::ScrollArea>();
        area->size = {720, 600};
        area->content = w.f.scene().create("Content", list);
        layout = area->content->add<engine::LayoutContainer>();
        layout->itemLength = 300;
        for (int i = 0; i < 5; ++i) {
            SceneObject* item = w.button("item" + std::to_string(i), {0, 0, 0}, {600, 280}, Layer::Interface);
            layout->append(item);
            items.push_back(item);
        }
        // Five items of 300 make 1500. The viewport shows 600 of that, from screen y 340 to 940,
        // so scrolling ends at 900. The scroll is set last, once the size, the content and its
        // length are in place.
        area->contentLength = 1500;
        area->setScroll(0);
    }
    engine::ScrollArea* area;
    engine::LayoutContainer* layout;
    std::vector<SceneObject*> items;
};

TEST(Ui, PressDragReleaseOnAButtonInAScrollAreaScrollsAndDoesNotClick) {
    UiWorld w;
    ScrollList list(w);
    Vec2 start = w.at(list.items[0]);
    // The first item's middle is half an item below the viewport's top: 340 + 150 = 490.
    EXPECT_EQ(start, (Vec2{360, 490}));

    w.press(start);
    for (float dy : {50.0f, 100.0f, 150.0f}) w.moveTo({start.x, start.y - dy});
    w.release({start.x, start.y - 150});
    EXPECT_EQ(w.take(), Clicks{});
    // The scroll equals the whole 150 of the drag, so the stretch before it counted as a drag is
    // not lost.
    EXPECT_FLOAT_EQ(list.area->scroll, 150);
    // The content followed the pointer.
    EXPECT_EQ(w.at(list.items[0]), (Vec2{360, 340}));

    // The second item has moved from 790 to 640. Clicking it also shows that the finished drag
    // leaves nothing behind to spoil the next press.
    w.click(w.at(list.items[1]));
    EXPECT_EQ(w.take(), Clicks{"item1"});

    // Dragging the area's empty margin scrolls too, and never past the ends.
    w.press({700, 640});
    // The items are 600 wide and end at x 660, so x 700 is margin. Pulling down by 600 from scroll
    // 150 would give -450, which is held at 0. The pointer ends below the viewport, and the drag
    // still counts.
    w.moveTo({700, 1240});
    w.release({700, 1240});
    EXPECT_FLOAT_EQ(list.area->scroll, 0);
    w.press({700, 900});
    // Pulling up by 1000 from 0 is held at 900, the 1500 of content less the 600 in view.
    w.moveTo({700, -100});
    w.release({700, -100});
    EXPECT_FLOAT_EQ(list.area->scroll, list.area->maxScroll());
    EXPECT_FLOAT_EQ(list.area->maxScroll(), 900);
}

TEST(Ui, ItemsOutsideTheViewportTakeNoPressUntilScrolledIntoView) {
    UiWorld w;
    ScrollList list(w);
    SceneObject* third = list.items[2];
    Vec2 below = w.at(third);
    EXPECT_EQ(below, (Vec2{360, 1090}));
    // The item covers y 950 to 1230, entirely below the viewport's bottom edge at 940.
    EXPECT_EQ(w.f.engine.ui().hitTest(below), nullptr);

    list.area->scrollToShow(list.layout->itemY(2));
    // The item is brought to the middle of the viewport: 1090 - 450 = 640.
    EXPECT_EQ(w.at(third), kCentre);
    EXPECT_EQ(w.f.engine.ui().hitTest(kCentre), third);
    // Already in view: left as it is.
    list.area->scrollToShow(list.layout->itemY(1));
    // At scroll 450 the second item's middle is at 790 - 450 = 340, exactly on the viewport's top
    // edge, and that still counts as in view.
    EXPECT_FLOAT_EQ(list.area->scroll, 450);
}

TEST(Ui, ADestroyedButtonUnderAPressIsForgotten) {
    UiWorld w;
    SceneObject* ok = w.button("ok", {0, 0, 0});
    w.press(kCentre);
    // The button goes away between press and release. If the UI kept a plain pointer to it, the
    // release would touch freed memory. The test must not use ok after the next frame either.
    ok->destroy();
    w.moveTo(kCentre);   // the end of this frame frees it
    w.release(kCentre);
    EXPECT_EQ(w.take(), Clicks{});
}

TEST(Ui, ATiledSpriteKeepsItsOwnColliderSwitched) {
    UiWorld w;
    SceneObject* piece = w.f.scene().create("piece");
    auto* collider = piece->add<engine::BoxCollider>();
    auto* tiled = piece->add<engine::TiledSprite>();
    EXPECT_FALSE(collider->enabled);

    tiled->setColliderOn(true);
    // inWorld() is read only after a frame has run, while the copy's enabled flag below is checked
    // straight after instantiate().
    w.f.frames(1);
    EXPECT_TRUE(collider->inWorld());

    // A copy (as from a template) switches its own collider as its field says.
    SceneObject* copy = w.f.scene().instantiate(*piece);
    EXPECT_TRUE(copy->get<engine::BoxCollider>()->enabled);
    tiled->setColliderOn(false);
    w.f.frames(1);
    EXPECT_FALSE(collider->inWorld());
}

TEST(Ui, UiComponentsKeepTheirFieldsInACopy) {
    UiWorld w;
    SceneObject* o = w.f.scene().create("o");
    auto* sprite = o->add<engine::Sprite>();
    sprite->sprite = "dot_white";
    sprite->color = engine::Color::white(0.25f);
    sprite->size = {30, 40};
    sprite->clip = {0.5f, 1};
    o->add<engine::Text>()->text = "PERFECT";
    o->add<engine::TiledSprite>()->anchor = {0.5f, 0};
    o->add<engine::Button>()->size = {10, 20};
    auto* trail = o->add<engine::TrailRenderer>();
    trail->startWidth = 12;
    o->add<engine::PixelCamera>()->draws = Layer::Interface;

    SceneObject* copy = w.f.scene().instantiate(*o);
    // A field left out of the copy would come back with its default, so each value read here has
    // to match the one set on the original.
    auto* s = copy->get<engine::Sprite>();
    EXPECT_EQ(s->sprite, "dot_white");
    EXPECT_EQ(s->color, engine::Color::white(0.25f));
    EXPECT_EQ(s->size, (Vec2{30, 40}));
    EXPECT_EQ(s->clip, (Vec2{0.5f, 1}));
    EXPECT_EQ(copy->get<engine::Text>()->text, "PERFECT");
    EXPECT_EQ(copy->get<engine::Button>()->size, (Vec2{10, 20}));
    EXPECT_EQ(copy->get<engine::TrailRenderer>()->startWidth, 12);
    EXPECT_EQ(copy->get<engine::PixelCamera>()->draws, Layer::Interface);
}

TEST(Ui, AParticleBurstStopsByItselfAfterItsDuration) {
    UiWorld w;
    auto* burst = w.f.scene().create("burst")->add<engine::ParticleEffect>();
    burst->duration = 0.5f;
    w.f.frames(1);
    burst->play();
    // At 60 frames a second the burst lasts 30 frames: after 25 it must still be playing, and
    // after 35 it must have ended.
    w.f.frames(25);
    EXPECT_TRUE(burst->isPlaying());
    w.f.frames(10);
    EXPECT_FALSE(burst->isPlaying());

    burst->play();
    w.f.frames(1);
    burst->stop();
    // No frame runs in between: stop() takes effect at once.
    EXPECT_FALSE(burst->isPlaying());
}

TEST(Ui, ATrailKeepsThePositionsOfItsLifetime) {
    UiWorld w;
    SceneObject* head = w.f.scene().create("head");
    auto* trail = head->add<engine::TrailRenderer>();
    trail->lifetime = 0.1f;   // six frames at 60 a second
    for (int i = 1; i <= 20; ++i) {
        head->setLocalPosition({10.0f * i, 0, 0});
        w.f.frames(1);
    }
    // Six or seven points, as rounding may leave the one right at the age limit on either side.
    // Fatal if there are fewer, because front() and back() need a point.
    ASSERT_GE(trail->points().size(), 6u);
    EXPECT_LE(trail->points().size(), 7u);
    EXPECT_EQ(trail->points().back().position, (Vec3{200, 0, 0}));
    // Frame i put the head at 10 * i, and the last was frame 20. Six points start at frame 15, x
    // 150, and seven at frame 14, x 140.
    EXPECT_EQ(trail->points().front().position, (Vec3{10.0f * (21 - trail->points().size()), 0, 0}));

    // Standing still: only where it stands is left.
    w.f.frames(10);
    // Ten frames outlast the six-frame lifetime, so every point from the movement has expired.
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_EQ(trail->points().front().position, (Vec3{200, 0, 0}));
}

TEST(Ui, TheDrawOrderGoesFromTheFarWorldToTheInterface) {
    UiWorld w;
    SceneObject* hud = w.f.scene().create("hud");
    hud->setLayer(Layer::Interface);
    // The near object is created before the far one, so the expected order cannot come from
    // creation order. The lower z is nearer and is drawn later.
    w.f.scene().create("near")->setLocalPosition({0, 0, -10});
    w.f.scene().create("far")->setLocalPosition({0, 0, 10});
    w.f.scene().create("hidden")->setActive(false);
    w.f.scene().create("hudChild", hud);

    std::vector<std::string> names;
    // The two cameras are scene objects as well, so they are filtered out by name. The inactive
    // object is not filtered: it must be missing from the order itself.
    for (SceneObject* o : w.f.engine.ui().drawOrder())
        if (o->name() != "playCamera" && o->name() != "interfaceCamera") names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"far", "near", "hud", "hudChild"}));
}

}  // namespace
