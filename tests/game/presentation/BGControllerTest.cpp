// The play field's backdrop cycle: its timing, the swap of its two layers, the numbers it draws,
// and its pause outside a moving run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PresentationFixture.h"
#include "engine/ui/Sprite.h"
#include "game/presentation/BGController.h"

namespace {

struct BackdropFixture : PresentationFixture {
    explicit BackdropFixture(uint32_t seed = 1) : PresentationFixture(60, seed) {
        root = scene().create("BGController");
        front = addLayer("bgFront", -0.1f);
        back = addLayer("bgBack", 0);
        bgc = root->add<BGController>();
    }
    engine::Sprite* addLayer(const char* name, float z) {
        engine::SceneObject* o = scene().create(name, root);
        o->setLocalPosition({0, 0, z});
        auto* s = o->add<engine::Sprite>();
        s->sprite = "bg3";
        return s;
    }
    engine::Sprite* layer(size_t i) const { return root->child(i)->get<engine::Sprite>(); }
    /// Runs frames until a swap has just happened; returns the frames taken.
    int untilSwap() {
        int n = 0;
        do {
            frames(1);
            ++n;
        } while (bgc->isNextBg || bgc->countTimeNext != 0);
        return n;
    }

    engine::SceneObject* root;
    engine::Sprite* front;
    engine::Sprite* back;
    BGController* bgc;
};

TEST(BGController, WaitsCrossFadesAndSwapsItsLayers) {
    BackdropFixture f;
    f.runMoving();
    f.frames(100);  // the first frame starts the behaviour and counts too
    EXPECT_EQ(f.bgc->countTimeNext, 100);
    EXPECT_FALSE(f.bgc->isNextBg);

    f.frames(1);  // the change starts and the first fade step is made
    EXPECT_TRUE(f.bgc->isNextBg);
    EXPECT_NE(f.bgc->ranColor, 3);
    EXPECT_EQ(f.bgc->oldRan, f.bgc->ranColor);
    std::string next = "bg" + std::to_string(f.bgc->ranColor);
    EXPECT_EQ(f.back->sprite, next);
    EXPECT_EQ(f.front->sprite, "bg3");
    EXPECT_NEAR(f.front->color.a, 0.99f, 1e-5);

    f.frames(49);
    EXPECT_NEAR(f.front->color.a, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(f.back->color.a, 1);

    int rest = f.untilSwap();
    EXPECT_GE(rest, 51);  // the other half of the fade and the swap frame
    EXPECT_LE(rest, 52);
    EXPECT_EQ(f.root->child(0), &f.back->object());
    EXPECT_EQ(f.layer(0)->sprite, next);
    EXPECT_FLOAT_EQ(f.root->child(0)->localPosition().z, -0.1f);
    EXPECT_FLOAT_EQ(f.root->child(1)->localPosition().z, 0);
    EXPECT_EQ(f.layer(0)->color, engine::Color::white(1));
    EXPECT_EQ(f.layer(1)->color, engine::Color::white(1));
    EXPECT_FLOAT_EQ(f.bgc->countTimeColor, 0);
}

class BackdropSeeds : public ::testing::TestWithParam<uint32_t> {};

TEST_P(BackdropSeeds, NeverShowsTheSameBackdropTwiceInARow) {
    BackdropFixture f(GetParam());
    f.runMoving();
    std::string shown = "bg3";
    for (int change = 0; change < 40; ++change) {
        f.untilSwap();
        int n = f.bgc->oldRan;
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 8);
        std::string now = f.layer(0)->sprite;
        EXPECT_EQ(now, "bg" + std::to_string(n));
        EXPECT_NE(now, shown) << "change " << change;
        // The layer behind keeps the backdrop that was just replaced, ready for the next draw.
        EXPECT_EQ(f.layer(1)->sprite, shown);
        shown = now;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, BackdropSeeds, ::testing::Values(1u, 2u, 7u, 12345u));

struct RunState {
    const char* name;
    bool isStartGame, isTapFirt, isWin, isLose;
};

class BackdropPause : public ::testing::TestWithParam<RunState> {};

TEST_P(BackdropPause, HoldsWhereItIsOutsideAMovingRun) {
    BackdropFixture f;
    f.runMoving();
    f.frames(130);  // waiting done and a cross-fade under way
    ASSERT_TRUE(f.bgc->isNextBg);
    float alpha = f.front->color.a;
    int drawn = f.bgc->ranColor;

    const RunState& s = GetParam();
    GameManager::isStartGame = s.isStartGame;
    PlayerController::isTapFirt = s.isTapFirt;
    GameManager::isWin = s.isWin;
    GameManager::isLose = s.isLose;
    f.frames(300);
    EXPECT_FLOAT_EQ(f.front->color.a, alpha);
    EXPECT_FLOAT_EQ(f.bgc->countTimeColor, alpha);
    EXPECT_EQ(f.bgc->ranColor, drawn);
    EXPECT_TRUE(f.bgc->isNextBg);

    // Nothing reset it: the next run carries on from the same step.
    f.runMoving();
    GameManager::isWin = GameManager::isLose = false;
    f.frames(1);
    EXPECT_NEAR(f.front->color.a, alpha - 0.01f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(States, BackdropPause,
                         ::testing::Values(RunState{"Menus", false, false, false, false},
                                           RunState{"BeforeTheFirstTap", true, false, false, false},
                                           RunState{"Won", true, true, true, false},
                                           RunState{"Dead", true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BGController, DoesNotStartCountingBeforeTheFirstTap) {
    BackdropFixture f;
    GameManager::isStartGame = true;
    f.frames(500);
    EXPECT_EQ(f.bgc->countTimeNext, 0);
    EXPECT_EQ(f.front->sprite, "bg3");
    EXPECT_EQ(f.back->sprite, "bg3");
}

}  // namespace
