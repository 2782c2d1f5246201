// Placement through the hierarchy, re-parenting and child order.
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

// Compares each axis within 1e-3, which leaves room for the float rounding that turning and
// scaling through a parent brings in.
void expectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(SceneObject, WorldValuesComposeThroughParents) {
    EngineFixture f;
    auto* parent = f.scene().create("parent");
    parent->setLocalPosition({100, 0, 5});
    parent->setLocalRotation(90);
    parent->setLocalScale(2);
    auto* child = f.scene().create("child", parent);
    // The parent's scale reaches z as well: 5 + 1 * 2 gives the world z of 7 expected below.
    child->setLocalPosition({10, 0, 1});
    child->setLocalRotation(45);
    child->setLocalScale(0.5f);
    // (10, 0) scaled by 2 and turned 90 degrees counter-clockwise is (0, 20).
    expectNear(child->position(), {100, 20, 7});
    // Rotations add up, 90 + 45, while scales multiply, 2 * 0.5.
    EXPECT_FLOAT_EQ(child->rotation(), 135);
    EXPECT_FLOAT_EQ(child->scale(), 1);
    // The target is a world position, so the parent's placement has to be undone to store it;
    // taken as a local one, it would put the child at the parent's (100, 0, 5).
    child->setPosition({0, 0, 0});
    expectNear(child->position(), {0, 0, 0});
}

TEST(SceneObject, ReparentingCanKeepTheWorldPlacement) {
    EngineFixture f;
    auto* a = f.scene().create("a");
    a->setLocalPosition({50, 50, 0});
    a->setLocalRotation(30);
    auto* b = f.scene().create("b");
    b->setLocalPosition({-20, 10, 2});
    b->setLocalScale(3);
    auto* o = f.scene().create("o", a);
    o->setLocalPosition({5, 5, 0});
    engine::Vec3 before = o->position();
    float rot = o->rotation();
    // Keeping the world placement means new local values under b: its scale of 3 calls for a local
    // scale of 1/3 to stay at 1.
    o->setParent(b, true);
    expectNear(o->position(), before);
    EXPECT_NEAR(o->rotation(), rot, 1e-4f);
    EXPECT_NEAR(o->scale(), 1, 1e-6f);
    EXPECT_EQ(b->child(0), o);
    EXPECT_EQ(a->childCount(), 0u);
    // Without keeping the placement the local values stand, and with no parent they are the world
    // values, so the comparison can be exact.
    o->setParent(nullptr, false);
    EXPECT_EQ(o->position(), o->localPosition());
}

TEST(SceneObject, ChildrenCanBeMovedToFirstAndLastPlace) {
    EngineFixture f;
    auto* p = f.scene().create("p");
    auto* c0 = f.scene().create("0", p);
    auto* c1 = f.scene().create("1", p);
    auto* c2 = f.scene().create("2", p);
    c2->setAsFirstSibling();
    EXPECT_EQ(p->children(), (std::vector<engine::SceneObject*>{c2, c0, c1}));
    c2->setAsLastSibling();
    EXPECT_EQ(p->children(), (std::vector<engine::SceneObject*>{c0, c1, c2}));
    EXPECT_EQ(c1->siblingIndex(), 1u);
    // Index 3 is one past the last child and yields null.
    EXPECT_EQ(p->child(3), nullptr);
    EXPECT_EQ(f.scene().find("1"), c1);
}

// Moving many children to the end at once orders them as setAsLastSibling on each in turn does.
TEST(SceneObject, ManyChildrenMovedToTheEndAtOnceEndAsWhenMovedOneByOne) {
    // Each list is an order of moves. A repeated child ends where its last mention puts it: {3, 1,
    // 3} leaves 0, 2, 4, 1, 3.
    const std::vector<std::vector<int>> moves = {
        {}, {0}, {4, 1}, {0, 1, 2, 3, 4}, {3, 1, 3}, {2, 9}, {4, 3, 2, 1, 0, 4},
    };
    for (const auto& move : moves) {
        EngineFixture f;
        auto* one = f.scene().create("one");
        auto* all = f.scene().create("all");
        auto* stranger = f.scene().create("stranger");  // 9: not a child
        std::vector<engine::SceneObject*> byOne, atOnce;
        for (int i = 0; i < 5; ++i) {
            byOne.push_back(f.scene().create(std::to_string(i), one));
            atOnce.push_back(f.scene().create(std::to_string(i), all));
        }
        std::vector<engine::SceneObject*> last;
        for (int i : move) {
            if (i == 9) {
                // Only the batch gets the stranger, so equal orders at the end show that it was
                // passed over.
                last.push_back(stranger);
                continue;
            }
            byOne[static_cast<size_t>(i)]->setAsLastSibling();
            last.push_back(atOnce[static_cast<size_t>(i)]);
        }
        all->moveChildrenToEnd(last);
        // The two parents hold different objects, so their orders are compared by name.
        std::vector<std::string> a, b;
        for (auto* c : one->children()) a.push_back(c->name());
        for (auto* c : all->children()) b.push_back(c->name());
        EXPECT_EQ(b, a) << move.size();
        EXPECT_EQ(stranger->parent(), nullptr);
    }
}

TEST(SceneObject, ReparentingUnderAHiddenParentHidesInHierarchy) {
    EngineFixture f;
    auto* hidden = f.scene().create("hidden");
    hidden->setActive(false);
    auto* o = f.scene().create("o");
    o->setParent(hidden);
    // The object's own flag stays set under a hidden parent, which is why leaving that parent is
    // enough to show it again.
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FALSE(o->activeInHierarchy());
    o->setParent(nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
}

}  // namespace
