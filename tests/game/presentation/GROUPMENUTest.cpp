// The group list's exit and return: the backdrop's fade in both directions and the logo's
// float and where it stops, at two frame rates.
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr float kLogoHome = 440;

struct GroupListFixture : PresentationFixture {
    explicit GroupListFixture(int fps = 60) : PresentationFixture(fps) {
        panel = scene().create("GROUPLEVEL");
        bgObject = scene().create("bg", panel);
        bg = bgObject->add<engine::Sprite>();
        logo = scene().create("Logo", panel);
        logo->setLocalPosition({0, kLogoHome, 0});
        menu = panel->add<GROUPMENU>();
        menu->bg = bg;
        menu->Logo = logo;
        frames(1);  // started: the logo's home is taken
    }
    float logoRise() const { return logo->position().y - kLogoHome; }
    float logoStep() const { return 500 * frameTime(); }

    /// Runs the exit and returns the frames until the panel hid itself.
    int exitGroupList() {
        GROUPMENU::isOnGroup = true;
        int n = 0;
        while (panel->activeSelf() && n < 1000) {
            frames(1);
            ++n;
        }
        return n;
    }

    engine::SceneObject* panel;
    engine::SceneObject* bgObject;
    engine::Sprite* bg;
    engine::SceneObject* logo;
    GROUPMENU* menu;
};

TEST(GROUPMENU, OpeningAGroupFadesTheBackdropRaisesTheLogoAndHidesTheList) {
    GroupListFixture f;
    EXPECT_FLOAT_EQ(f.menu->yOldLogo, kLogoHome);
    EXPECT_FLOAT_EQ(f.menu->aColor, 1);

    GROUPMENU::isOnGroup = true;
    f.frames(1);
    EXPECT_NEAR(f.bg->color.a, 0.98f, 1e-5);
    EXPECT_NEAR(f.logoRise(), f.logoStep(), 1e-3);
    f.frames(24);
    EXPECT_NEAR(f.bg->color.a, 0.5f, 1e-4);

    int rest = f.exitGroupList();
    EXPECT_GE(rest + 25, 50);  // about 50 frames of fade, then the frame that hides the list
    EXPECT_LE(rest + 25, 52);
    EXPECT_FALSE(GROUPMENU::isOnGroup);
    EXPECT_FALSE(f.panel->activeSelf());
    EXPECT_LE(f.menu->aColor, 0.0f);
}

/// Shows the list again and runs its return; returns the frame on which the backdrop was
/// opaque again (0 if it never was).
int returnGroupList(GroupListFixture& f) {
    f.panel->setActive(true);  // the back button shows the list, then sets the return going
    GROUPMENU::isOffGroup = true;
    int opaqueAt = 0;
    for (int n = 1; GROUPMENU::isOffGroup && n < 1000; ++n) {
        f.frames(1);
        if (!opaqueAt && f.menu->aColor >= 1) opaqueAt = n;
    }
    return opaqueAt;
}

TEST(GROUPMENU, ReturningFadesTheBackdropInAndBringsTheLogoHome) {
    GroupListFixture f;
    f.exitGroupList();
    // Rising stops once it is 300 above home, at most one frame's step beyond.
    EXPECT_GE(f.logoRise(), 300);
    EXPECT_LT(f.logoRise(), 300 + f.logoStep() + 1e-3);

    int opaqueAt = returnGroupList(f);
    EXPECT_FALSE(GROUPMENU::isOffGroup);
    EXPECT_GE(opaqueAt, 20);  // 0.05 a frame from fully transparent
    EXPECT_LE(opaqueAt, 21);
    EXPECT_GE(f.bg->color.a, 1.0f);
    EXPECT_TRUE(f.panel->activeSelf());

    float y = f.logo->position().y;
    f.frames(10);  // at rest: nothing moves any more
    EXPECT_FLOAT_EQ(f.logo->position().y, y);
}

// The fade counts frames and the logo seconds, so how far the logo gets depends on the frame
// rate; its bounds do not.
class GroupListAtFrameRate : public ::testing::TestWithParam<int> {};

TEST_P(GroupListAtFrameRate, LogoNeverPassesItsBoundsByMoreThanAStep) {
    GroupListFixture f(GetParam());
    f.exitGroupList();
    EXPECT_GT(f.logoRise(), 0);
    EXPECT_LT(f.logoRise(), 300 + f.logoStep() + 1e-3);

    returnGroupList(f);
    EXPECT_FALSE(GROUPMENU::isOffGroup);
    // However many frames the logo took, the backdrop ends exactly opaque.
    EXPECT_EQ(f.menu->aColor, 1.0f);
    EXPECT_EQ(f.bg->color.a, 1.0f);
    // Not snapped home: at it, or up to one step below.
    EXPECT_LE(f.logoRise(), 1e-3);
    EXPECT_GT(f.logoRise(), -f.logoStep() - 1e-3);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, GroupListAtFrameRate, ::testing::Values(30, 60, 144, 300));

TEST(GROUPMENU, AtRestNothingMoves) {
    GroupListFixture f;
    f.frames(30);
    EXPECT_FLOAT_EQ(f.logoRise(), 0);
    EXPECT_FLOAT_EQ(f.menu->aColor, 1);
    EXPECT_TRUE(f.panel->activeSelf());
}

}  // namespace
