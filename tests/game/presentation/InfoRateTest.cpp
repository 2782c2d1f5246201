// The rate card: its star plate's scale across the focus band, and the store link it opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "PresentationFixture.h"
#include "engine/base/Log.h"
#include "engine/ui/Sprite.h"
#include "game/presentation/InfoRate.h"

namespace {

// The star plate is a child of the card and is handed to the behaviour before the first frame
// runs, so its first update already has a sprite to scale.
struct RateCardFixture : PresentationFixture {
    RateCardFixture() {
        card = scene().create("RateCard");
        star = scene().create("bgStar", card)->add<engine::Sprite>();
        rate = card->add<InfoRate>();
        rate->bgStar = star;
    }
    engine::SceneObject* card;
    engine::Sprite* star;
    InfoRate* rate;
};

struct FocusCase {
    float y, scale;
};

class RateCardFocus : public ::testing::TestWithParam<FocusCase> {};

TEST_P(RateCardFocus, StarPlateScalesWithTheCardsWorldHeight) {
    RateCardFixture f;
    f.card->setPosition({0, GetParam().y, 0});
    f.frames(1);
    EXPECT_NEAR(f.rate->fFocus, GetParam().scale, 1e-5);
    EXPECT_NEAR(f.star->object().localScale(), GetParam().scale, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Heights, RateCardFocus,
                         ::testing::Values(FocusCase{750, 1.5f}, FocusCase{900, 1.2f}, FocusCase{1000, 1.0f},
                                           FocusCase{700, 1.5f}, FocusCase{800, 1.5f}, FocusCase{600, 1.2f},
                                           FocusCase{650, 1.35f}, FocusCase{-200, 1.0f}));

// Only the parent moves and the card's local y stays 100, so a scale read from the local position,
// or taken once at the start, would stay at 1.
TEST(InfoRate, FollowsTheCardAsItScrolls) {
    RateCardFixture f;
    engine::SceneObject* content = f.scene().create("Content");
    f.card->setParent(content, false);
    f.card->setLocalPosition({0, 100, 0});
    f.frames(1);
    EXPECT_FLOAT_EQ(f.rate->fFocus, 1);
    content->setPosition({0, 650, 0});  // scrolled: the card is at world y 750
    f.frames(1);
    EXPECT_FLOAT_EQ(f.rate->fFocus, 1.5f);
}

TEST(InfoRate, RateClickOpensTheStoreLink) {
    RateCardFixture f;
    f.frames(1);
    f.rate->RateClick();
    const auto& lines = f.engine.log().lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "open url: " + GameManager::urlRate), lines.end());
    // The check above compares the log with the same variable, so it says nothing about the link's
    // form; this one asks for a scheme.
    EXPECT_NE(GameManager::urlRate.find("://"), std::string::npos);
}

}  // namespace
