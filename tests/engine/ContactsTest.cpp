// Trigger contacts on the real scene: begin and end as objects move, turned and scaled boxes,
// hiding, showing and destroying (also from inside callbacks), the order of callbacks, and
// colliders of inactive objects left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include "EngineFixture.h"
#include "engine/scene/Behaviour.h"
#include "engine/contacts/BoxCollider.h"
#include "engine/contacts/ContactWorld.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Writes "name+other" for a begin and "name-other" for an end, and runs a reaction if set.
struct ContactLog : engine::Behaviour {
    ENGINE_TYPE(ContactLog)
    std::vector<std::string>* out = nullptr;
    std::function<void(SceneObject&)> onBegin;
    void onContactBegin(SceneObject& other) override {
        out->push_back(object().name() + "+" + other.name());
        if (onBegin) onBegin(other);
    }
    void onContactEnd(SceneObject& other) override { out->push_back(object().name() + "-" + other.name()); }
};

class Contacts : public ::testing::Test {
protected:
    // A box collider with a contact log on a new object.
    SceneObject* box(const std::string& name, Vec3 at, Vec2 size = {100, 100}, float rotation = 0,
                     SceneObject* parent = nullptr) {
        SceneObject* o = f.scene().create(name, parent);
        o->setLocalPosition(at);
        o->setLocalRotation(rotation);
        o->add<engine::BoxCollider>()->setSize(size);
        logOf(o);
        return o;
    }
    ContactLog* logOf(SceneObject* o) {
        auto* l = o->add<ContactLog>();
        l->out = &log;
        return l;
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }
    engine::ContactWorld& contacts() { return f.engine.contacts(); }

    EngineFixture f;
    std::vector<std::string> log;
};

using Events = std::vector<std::string>;

TEST_F(Contacts, BoxesBeginAndEndAContactAsOneMovesThroughTheOther) {
    box("a", {0, 0, 0});
    SceneObject* b = box("b", {300, 0, 0});
    f.frames(1);
    EXPECT_EQ(take(), Events{});

    // Moved by code between frames: the next contact phase sees it, and both objects hear.
    b->setLocalPosition({80, 30, 0});
    EXPECT_EQ(take(), Events{});
    f.frames(1);
    EXPECT_EQ(take(), (Events{"a+b", "b+a"}));
    EXPECT_EQ(contacts().contactCount(), 1u);

    // Still overlapping: nothing new.
    b->setLocalPosition({60, 0, 0});
    f.frames(1);
    EXPECT_EQ(take(), Events{});

    b->setLocalPosition({300, 0, 0});
    f.frames(1);
    EXPECT_EQ(take(), (Events{"a-b", "b-a"}));
    EXPECT_EQ(contacts().contactCount(), 0u);
}

TEST_F(Contacts, EveryBehaviourOfTheObjectHearsTheContact) {
    SceneObject* a = box("a", {0, 0, 0});
    logOf(a);
    box("b", {50, 0, 0});
    f.frames(1);
    EXPECT_EQ(take(), (Events{"a+b", "a+b", "b+a"}));
}

TEST_F(Contacts, TurnedAndScaledBoxesTouchWhereTheirShapesOverlap) {
    // A long thin bar, 200 x 20, and a 20 x 20 box placed where only some turns of the bar reach.
    struct Case {
        const char* what;
        float barRotation;
        float parentRotation;
        float parentScale;
        Vec3 probe;
        bool touches;
    };
    const Case cases[] = {
        {"upright bar, box above it", 0, 0, 1, {60, 60, 0}, false},
        {"bar turned 45 degrees reaches the box", 45, 0, 1, {60, 60, 0}, true},
        {"bar turned -45 degrees points away", -45, 0, 1, {60, 60, 0}, false},
        {"box inside the turned bar's bounding box only", 45, 0, 1, {60, -60, 0}, false},
        {"turned by its parent", 0, 45, 1, {60, 60, 0}, true},
        {"upright bar, box beyond its end", 0, 0, 1, {130, 0, 0}, false},
        {"bar scaled twice by its parent reaches it", 0, 0, 2, {130, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture world;
        SceneObject* parent = world.scene().create("parent");
        parent->setLocalRotation(c.parentRotation);
        parent->setLocalScale(c.parentScale);
        SceneObject* bar = world.scene().create("bar", parent);
        bar->setLocalRotation(c.barRotation);
        bar->add<engine::BoxCollider>()->setSize({200, 20});
        SceneObject* probe = world.scene().create("probe");
        probe->setLocalPosition(c.probe);
        probe->add<engine::BoxCollider>()->setSize({20, 20});
        world.frames(1);
        EXPECT_EQ(world.engine.contacts().contactCount(), c.touches ? 1u : 0u);
    }
}

TEST_F(Contacts, TheOffsetTurnsAndScalesWithTheObject) {
    // The collider sits 100 units along its object's local up; the object is turned a quarter to
    // the left (local up is world -x) and scaled twice: the box is centred at (-200, 0).
    SceneObject* o = f.scene().create("o");
    o->setLocalRotation(90);
    o->setLocalScale(2);
    auto* c = o->add<engine::BoxCollider>();
    c->setSize({10, 10});
    c->setOffset({0, 100});
    logOf(o);
    box("near", {-200, 0, 0}, {4, 4});
    box("unturned", {0, 200, 0}, {4, 4});
    f.frames(1);
    EXPECT_EQ(take(), (Events{"o+near", "near+o"}));
}

TEST_F(Contacts, TouchingEdgesAreAContactAndAOnePixelGapIsNot) {
    const std::pair<float, bool> cases[] = {{99, true}, {100, true}, {100.01f, true}, {101, false}};
    for (auto [x, touches] : cases) {
        SCOPED_TRACE(x);
        EngineFixture world;
        for (float at : {0.0f, x}) {
            SceneObject* o = world.scene().create("o");
            o->setLocalPosition({at, 0, 0});
            o->add<engine::BoxCollider>()->setSize({100, 100});
        }
        world.frames(1);
        EXPECT_EQ(world.engine.contacts().contactCount(), touches ? 1u : 0u);
    }
}

TEST_F(Contacts, NearTheSkinsTurnedAndFarOutTheVerdictIsBox2DsExactTest) {
    // Box2D's own test on the same world boxes is the reference.
    auto exact = [](Vec2 a, Vec2 b, float degrees) {
        b2PolygonShape pa, pb;
        pa.SetAsBox(50, 50, b2Vec2(a.x, a.y), 0);
        pb.SetAsBox(50, 50, b2Vec2(b.x, b.y), degrees * 3.14159265f / 180.0f);
        b2Transform identity;
        identity.SetIdentity();
        return b2TestOverlap(&pa, 0, &pb, 0, identity, identity);
    };
    int touching = 0, apart = 0;
    for (float origin : {0.0f, 40000.0f})
        for (float degrees : {0.0f, 45.0f, 30.0f})
            for (float gap : {-1.0f, -0.3f, -0.01f, 0.0f, 0.01f, 0.019f, 0.021f, 0.05f, 0.3f, 1.0f}) {
                // Turned by 45 degrees the second box meets the first with a corner.
                float reach = degrees == 45 ? 50 * std::sqrt(2.0f) : degrees == 30 ? 50 * (std::cos(0.5236f) + std::sin(0.5236f)) : 50;
                Vec2 a{origin, origin}, b{origin + 50 + reach + gap, origin};
                SCOPED_TRACE(std::to_string(origin) + " " + std::to_string(degrees) + " " + std::to_string(gap));
                EngineFixture world;
                for (auto [at, turn] : {std::pair{a, 0.0f}, {b, degrees}}) {
                    SceneObject* o = world.scene().create("o");
                    o->setLocalPosition({at.x, at.y, 0});
                    o->setLocalRotation(turn);
                    o->add<engine::BoxCollider>()->setSize({100, 100});
                }
                world.frames(1);
                bool expected = exact(a, b, degrees);
                (expected ? touching : apart)++;
                EXPECT_EQ(world.engine.contacts().contactCount(), expected ? 1u : 0u);
            }
    EXPECT_GT(touching, 0);
    EXPECT_GT(apart, 0);
}

TEST_F(Contacts, ResizingOrDisablingAColliderTakesEffectInTheNextPhase) {
    SceneObject* a = box("a", {0, 0, 0});
    box("b", {150, 0, 0});
    f.frames(1);
    auto* collider = a->get<engine::BoxCollider>();
    collider->setSize({220, 100});
    EXPECT_EQ(take(), Events{});
    f.frames(1);
    EXPECT_EQ(take(), (Events{"a+b", "b+a"}));

    collider->setEnabled(false);
    EXPECT_EQ(take(), Events{});
    f.frames(1);
    EXPECT_EQ(take(), (Events{"a-b", "b-a"}));
    EXPECT_FALSE(collider->inWorld());

    collider->setEnabled(true);
    f.frames(1);
    EXPECT_EQ(take(), (Events{"a+b", "b+a"}));
}

TEST_F(Contacts, CollidersOfOneObjectNeverTouchEachOther) {
    SceneObject* a = box("a", {0, 0, 0});
    a->add<engine::BoxCollider>()->setSize({50, 50});
    f.frames(1);
    EXPECT_EQ(contacts().contactCount(), 0u);
    EXPECT_EQ(contacts().colliderCount(), 2u);
}

TEST_F(Contacts, HidingEndsTheContactInsideTheCallForTheObjectThatStaysActive) {
    box("a", {0, 0, 0});
    SceneObject* holder = f.scene().create("holder");
    box("b", {50, 0, 0}, {100, 100}, 0, holder);
    box("c", {-50, 0, 0}, {100, 100}, 0, holder);
    f.frames(1);
    take();

    // Hiding the parent hides both: a hears both ends before setActive returns; the pair of b
    // and c, hidden together, ends silently.
    holder->setActive(false);
    EXPECT_EQ(take(), (Events{"a-b", "a-c"}));
    EXPECT_EQ(contacts().contactCount(), 0u);
    f.frames(2);
    EXPECT_EQ(take(), Events{});
}

TEST_F(Contacts, ShowingAnOverlappingObjectBeginsItsContactsInTheNextPhase) {
    box("a", {0, 0, 0});
    SceneObject* b = box("b", {50, 0, 0});
    b->setActive(false);
    f.frames(1);
    EXPECT_EQ(take(), Events{});

    b->setActive(true);
    EXPECT_EQ(take(), Events{});
    f.frames(1);
    EXPECT_EQ(take(), (Events{"a+b", "b+a"}));
}

TEST_F(Contacts, DestroyingAnObjectEndsItsContactsAtOnce) {
    box("a", {0, 0, 0});
    SceneObject* b = box("b", {50, 0, 0});
    f.frames(1);
    take();
    b->destroy();
    EXPECT_EQ(take(), Events{"a-b"});
    EXPECT_EQ(contacts().contactCount(), 0u);
    f.frames(2);
    EXPECT_EQ(take(), Events{});
    EXPECT_EQ(contacts().colliderCount(), 1u);
}

TEST_F(Contacts, ShowAndHideAskedForInsideACallbackTakeEffectWhenTheCallbacksAreDone) {
    // b, c and d touch the large a and not each other.
    box("a", {0, 0, 0}, {300, 300});
    SceneObject* b = box("b", {100, 0, 0}, {20, 20});
    SceneObject* c = box("c", {-100, 0, 0}, {20, 20});
    SceneObject* d = box("d", {0, 100, 0}, {20, 20});
    d->setActive(false);
    bool hiddenAtOnce = true;
    b->get<ContactLog>()->onBegin = [&](SceneObject&) {
        c->setActive(false);
        d->setActive(true);
        hiddenAtOnce = !c->activeSelf();
    };
    f.frames(1);
    // c still hears its own begin of this phase; its hide comes after, and a hears its end then.
    // d was shown inside the callbacks: it begins in the next phase.
    EXPECT_FALSE(hiddenAtOnce);
    EXPECT_EQ(take(), (Events{"a+b", "b+a", "a+c", "c+a", "a-c"}));
    EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(d->activeSelf());
    f.frames(1);
    EXPECT_EQ(take(), (Events{"a+d", "d+a"}));
}

TEST_F(Contacts, AnObjectDestroyedInsideACallbackHearsNoMoreAndItsPartnerHearsTheEnd) {
    SceneObject* a = box("a", {0, 0, 0});
    box("b", {50, 0, 0});
    a->get<ContactLog>()->onBegin = [](SceneObject& other) { other.destroy(); };
    f.frames(1);
    EXPECT_EQ(take(), (Events{"a+b", "a-b"}));
    EXPECT_EQ(contacts().contactCount(), 0u);
    f.frames(1);
    EXPECT_EQ(take(), Events{});
}

TEST_F(Contacts, CallbacksComeEndsFirstThenInTheOrderOfTheColliderPairs) {
    // Created in order a, b, c, d; moved in the opposite order; all overlap at once.
    SceneObject* a = box("a", {1000, 0, 0});
    SceneObject* b = box("b", {2000, 0, 0});
    SceneObject* c = box("c", {3000, 0, 0});
    SceneObject* d = box("d", {4000, 0, 0});
    SceneObject* e = box("e", {4050, 0, 0});
    f.frames(1);
    take();
    for (SceneObject* o : {d, c, b, a}) o->setLocalPosition({0, 0, 0});
    e->setLocalPosition({5000, 0, 0});  // leaves d in the same phase
    f.frames(1);
    EXPECT_EQ(take(), (Events{"d-e", "e-d", "a+b", "b+a", "a+c", "c+a", "a+d", "d+a", "b+c", "c+b", "b+d", "d+b",
                           "c+d", "d+c"}));
}

TEST_F(Contacts, CollidersOfInactiveObjectsCostNothing) {
    SceneObject* hidden = f.scene().create("hidden");
    hidden->setActive(false);
    for (int i = 0; i < 1000; ++i) box("piece", {static_cast<float>(i) * 1000, 0, 0}, {100, 100}, 0, hidden);
    box("a", {0, 0, 0});
    f.frames(1);
    EXPECT_EQ(contacts().colliderCount(), 1u);

    // Moving the hidden tree leaves nothing for the next phase.
    hidden->setLocalPosition({5, 5, 0});
    EXPECT_EQ(contacts().pendingCount(), 0u);
    f.frames(1);
    EXPECT_EQ(take(), Events{});

    hidden->setActive(true);
    EXPECT_EQ(contacts().pendingCount(), 1000u);
    f.frames(1);
    EXPECT_EQ(contacts().colliderCount(), 1001u);
    EXPECT_EQ(take(), (Events{"piece+a", "a+piece"}));  // the older collider hears first
}

TEST_F(Contacts, ACopiedObjectKeepsItsColliderAndTouchesTheOriginal) {
    SceneObject* a = box("a", {0, 0, 0}, {40, 60});
    a->get<engine::BoxCollider>()->setOffset({5, 7});
    SceneObject* copy = f.scene().instantiate(*a);
    auto* c = copy->get<engine::BoxCollider>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->size, (Vec2{40, 60}));
    EXPECT_EQ(c->offset, (Vec2{5, 7}));
    f.frames(1);
    EXPECT_EQ(contacts().contactCount(), 1u);
}

}  // namespace
