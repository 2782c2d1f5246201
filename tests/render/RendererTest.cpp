// The letterbox mapping, the atlas description's refusals, and the batching of a drawn scene.
#include <gtest/gtest.h>

#include <array>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/TiledSprite.h"
#include "engine/render/Viewport.h"
#include "engine/ui/PixelCamera.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tools/sim/TempDir.h"

using engine::Vec2;
using engine::Viewport;

// Tests rendering from the window mapping up to finished pixels. The letterbox and atlas tests
// need no engine and call Viewport and SpriteAtlas directly. The batching tests load a scene of
// 200 dots in their fixture, change it through the scene pointer that the scene builder stores,
// then draw and look at the draw calls or the log. The cover tests reuse that fixture but save
// pictures and compare a single pixel.
struct LetterboxCase {
    int width, height;
    float scale;
    Vec2 offset;
};

class LetterboxTest : public testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, DesignScreenFitsCentredWithBars) {
    const auto& c = GetParam();
    Viewport v = Viewport::fit(c.width, c.height);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_FLOAT_EQ(v.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(v.offset.y, c.offset.y);
    // A window point maps to the design screen and back.
    Vec2 centre = v.toDesign({c.width / 2.0f, c.height / 2.0f});
    EXPECT_NEAR(centre.x, 360, 1e-3);
    EXPECT_NEAR(centre.y, 640, 1e-3);
    // contains() takes window points, so both design points go through toOutput() first. One unit
    // left of the design screen is already outside, even where a bar makes it a visible window
    // point.
    EXPECT_TRUE(v.contains(v.toOutput({1, 1})));
    EXPECT_FALSE(v.contains(v.toOutput({-1, 640})));
}

// The scale is the smaller of width/720 and height/1280, and the spare room is split evenly. For
// 1920x1080 that is 1080/1280 = 0.84375, so the picture is 607.5 wide and each side bar is (1920 -
// 607.5) / 2 = 656.25.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxTest,
                         testing::Values(LetterboxCase{720, 1280, 1, {0, 0}},      // exact
                                         LetterboxCase{1920, 1080, 0.84375f, {656.25f, 0}},  // wide: bars left and right
                                         LetterboxCase{540, 1280, 0.75f, {0, 160}},          // narrow: bars above and below
                                         LetterboxCase{1440, 2560, 2, {0, 0}}));             // high-DPI drawable

TEST(SpriteAtlasTest, RefusesDescriptionsThatDoNotFitTheirImage) {
    const char* bad[] = {
        "not json",
        R"({"format": "tapline-atlas", "version": 2, "image": "a.png", "width": 8, "height": 8, "sprites": {}})",
        R"({"format": "tapline-atlas", "version": 1, "image": "a.png", "width": 8, "height": 8,
            "sprites": {"x": {"rect": [4, 4, 8, 8]}}})",
        R"({"format": "tapline-atlas", "version": 1, "image": "a.png", "width": 8, "height": 8,
            "sprites": {"x": {"rect": [0, 0, 8, 8], "slice": 4}}})",
        R"({"format": "tapline-atlas", "version": 1, "image": "a.png", "width": 8, "height": 8,
            "sprites": {"x": {"rect": [0, 0, 2.5, 8]}}})",
        // x + w past the largest int would wrap round inside the bounds.
        R"({"format": "tapline-atlas", "version": 1, "image": "a.png", "width": 8, "height": 8,
            "sprites": {"x": {"rect": [2147483000, 0, 1000, 8]}}})",
        R"({"format": "tapline-atlas", "version": 1, "image": "a.png", "width": 8, "height": 8,
            "sprites": {"x": {"rect": [0, 0, 18446744073709551615, 8]}}})",
        R"({"format": "tapline-atlas", "version": 1, "image": "a.png", "width": 8, "height": 8,
            "sprites": {"x": {"rect": [0, -1, 8, 8]}}})",
        R"({"format": "tapline-atlas", "version": 1, "image": "a.png", "width": 3000000000, "height": 8,
            "sprites": {}})",
        R"({"format": "tapline-atlas", "version": 1, "image": "a.png", "height": 8, "sprites": {}})",
        R"({"format": "tapline-atlas", "version": 1, "image": "a.png", "width": 8, "sprites": {}})",
        // Members of the wrong kind, each of which used to throw.
        R"({"format": 7, "version": 1, "image": "a.png", "width": 8, "height": 8, "sprites": {}})",
        R"({"format": "tapline-atlas", "version": "1", "image": "a.png", "width": 8, "height": 8, "sprites": {}})",
        R"({"format": "tapline-atlas", "version": 1, "image": "a.png", "width": 8, "height": 8,
            "sprites": {"x": 3}})",
        R"({"format": "tapline-atlas", "version": 1, "image": "a.png", "width": 8, "height": 8,
            "sprites": {"x": {"rect": [0, 0, 8, 8], "bleed": "wide"}}})",
        R"({"format": "tapline-atlas", "version": 1, "image": "a.png", "width": 8, "height": 8,
            "sprites": {"x": {"rect": [0, 0, 8, 8], "bleed": 1e30}}})",
        R"({"format": "tapline-atlas", "version": 1, "image": "a.png", "width": 8, "height": 8,
            "sprites": {"x": {"rect": [0, 0, 8, 8], "slice": "3"}}})",
        R"({"format": "tapline-atlas", "version": 1, "image": "a.png", "width": 8, "height": 8,
            "sprites": {"x": {"rect": [0, 0, 8, 8], "slice": -1}}})",
    };
    for (const char* text : bad) {
        engine::SpriteAtlas atlas;
        EXPECT_TRUE(atlas.parse(text)) << text;
        EXPECT_TRUE(atlas.entries().empty()) << text;
    }
    engine::SpriteAtlas atlas;
    EXPECT_FALSE(atlas.parse(R"({"format": "tapline-atlas", "version": 1, "image": "a.png", "width": 8, "height": 8,
                                 "sprites": {"x": {"rect": [0, 0, 8, 8], "slice": 3, "bleed": 0.25}}})"));
    ASSERT_TRUE(atlas.find("x"));
    EXPECT_EQ(atlas.find("x")->slice, 3);
    EXPECT_FLOAT_EQ(atlas.find("x")->bleed, 0.25f);
    EXPECT_EQ(atlas.find("y"), nullptr);
}

// The shipped atlas, a scene of many sprites and labels, and a scroll area.
class BatchingTest : public testing::Test {
protected:
    // Declared before the engine because the engine is constructed with its path; members are also
    // destroyed in reverse, so the engine goes first.
    TempDir data{"tapline-render"};
    engine::Engine engine{{TAPLINE_DEFAULT_ASSETS, data.path(), 1}};
    // Set by the scene builder in SetUp and not owned here.
    engine::Scene* scene = nullptr;

    void SetUp() override {
        engine.registerScene("Test", [this](engine::Scene& s) {
            scene = &s;
            s.create("Camera")->add<engine::PixelCamera>()->draws = engine::Layer::World;
            for (int i = 0; i < 200; ++i) {
                auto* o = s.create("Dot" + std::to_string(i));
                // Twenty columns 30 apart and ten rows 60 apart: Dot0 lies at (-300, -300) and
                // Dot199 at (270, 240), so all positions are on the 720x1280 screen.
                o->setLocalPosition({float(i % 20) * 30 - 300, float(i / 20) * 60 - 300, 0});
                // Neighbours alternate between two sprites and each also has a label, so a batch
                // that broke on a change of sprite or on text would show up as many draw calls.
                o->add<engine::Sprite>()->sprite = i % 2 ? "dot_white" : "star";
                o->add<engine::Text>()->text = "Label " + std::to_string(i % 7);
            }
        });
        engine.loadScene("Test");
    }

    // The scene drawn as it stands, as RGBA bytes (empty when it could not be drawn).
    std::vector<uint8_t> picture() {
        engine::Screenshot shot(engine);
        std::string file = data.path() + "/picture.png";
        EXPECT_FALSE(shot.save(file));
        auto image = engine::loadImage(file);
        return image ? image->rgba : std::vector<uint8_t>{};
    }
};

TEST_F(BatchingTest, ManySpritesAndLabelsAreOneDrawCall) {
    engine::Screenshot shot(engine);
    ASSERT_FALSE(shot.draw());
    EXPECT_EQ(shot.drawCalls(), 1);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(engine.log().lines().empty()) << engine.log().lines().front();
}

TEST_F(BatchingTest, AScrollAreaCutsItsContentInABatchOfItsOwn) {
    auto* area = scene->create("Area");
    auto* scroll = area->add<engine::ScrollArea>();
    scroll->size = {400, 400};
    auto* content = scene->create("Content", area);
    scroll->content = content;
    scene->create("Card", content)->add<engine::Sprite>()->sprite = "bg_level_id";
    engine::Screenshot shot(engine);
    ASSERT_FALSE(shot.draw());
    // One call for the dots and their labels, and one for the card inside the area.
    EXPECT_EQ(shot.drawCalls(), 2);
}

TEST_F(BatchingTest, AnUnknownSpriteIsSaidOnceAndDrawsNothing) {
    scene->find("Dot0")->get<engine::Sprite>()->sprite = "no_such_sprite";
    engine::Screenshot shot(engine);
    ASSERT_FALSE(shot.draw());
    // The second draw meets the same unknown name again, which is what gives a repeated message
    // the chance to appear.
    ASSERT_FALSE(shot.draw());
    EXPECT_EQ(std::count(engine.log().lines().begin(), engine.log().lines().end(),
                         "no sprite named no_such_sprite in the atlas"),
              1);
}

// A label of ten million characters (a hostile title) draws as its first 2 000 do, instead of
// taking SDL_ttf down or seconds a frame.
TEST_F(BatchingTest, AnEndlessLabelDrawsItsFirstTwoThousandCharacters) {
    for (int i = 1; i < 200; ++i) scene->find("Dot" + std::to_string(i))->setActive(false);
    auto* dot = scene->find("Dot0");
    dot->setLocalPosition({0, 0, 0});
    dot->get<engine::Sprite>()->sprite = "";
    auto* label = dot->get<engine::Text>();
    label->fontSize = 10;
    label->size = {600, 60};
    auto withLabel = [&](size_t characters) {
        std::string text;
        for (size_t i = 0; i < characters; ++i) text += i % 2 ? ' ' : static_cast<char>('A' + i % 26);
        label->text = text;
        return picture();
    };
    std::vector<uint8_t> first = withLabel(2000);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, withLabel(1990)) << "2 000 characters do not all show";
    EXPECT_EQ(withLabel(10'000'000), first);
}

// A tiled piece far longer than the screen (a hostile map's 3e38 units, or 1e9) draws the
// same picture as one reaching just past the screen, in a frame's time: only its tiles on
// screen are drawn. One tiled so finely that it would take more tiles than the screen has
// room for draws nothing and says so once.
TEST_F(BatchingTest, ATiledPieceDrawsOnlyItsTilesOnScreen) {
    for (int i = 0; i < 200; ++i) scene->find("Dot" + std::to_string(i))->setActive(false);
    auto* piece = scene->create("Piece");
    piece->setLocalPosition({-100, -300, 0});
    piece->setLocalRotation(-30);
    auto* tiled = piece->add<engine::TiledSprite>();
    tiled->sprite = "dot_white";
    tiled->tile = {40, 30};
    auto withLength = [&](float length) {
        tiled->size = {130, length};
        return picture();
    };
    std::vector<uint8_t> justPast = withLength(2000);
    ASSERT_FALSE(justPast.empty());
    EXPECT_NE(justPast, withLength(0)) << "the piece draws nothing at all";
    EXPECT_EQ(withLength(1e9f), justPast);
    EXPECT_EQ(withLength(3e38f), justPast);
    piece->setLocalRotation(0);
    tiled->tile = {0.01f, 0.01f};
    tiled->size = {100, 100};
    engine::Screenshot shot(engine);
    ASSERT_FALSE(shot.draw());
    ASSERT_FALSE(shot.draw());
    EXPECT_EQ(std::count(engine.log().lines().begin(), engine.log().lines().end(),
                         "tiled sprite dot_white: its tiles are too small to draw"),
              1);
}

// An opaque sprite in front hides what lies beneath it only where it covers the whole screen at
// full alpha; otherwise what is beneath must still be drawn.
struct OpaqueCase {
    const char* name;
    float rotation, alpha;
    Vec2 size;
    Vec2 dot;   ///< where the dot beneath lies, in world units from the centre
};

class OpaqueCoverTest : public BatchingTest, public testing::WithParamInterface<OpaqueCase> {
protected:
    // The picture's pixel at the dot, with or without the dot beneath.
    std::array<uint8_t, 3> pixelAtDot(bool withDot) {
        const OpaqueCase& c = GetParam();
        auto* dot = scene->find("Dot0");
        dot->setLocalPosition({c.dot.x, c.dot.y, 0});
        dot->get<engine::Sprite>()->sprite = withDot ? "dot_white" : "no_such_sprite";
        dot->get<engine::Sprite>()->size = {40, 40};
        dot->get<engine::Text>()->text = "";
        auto* front = scene->find("Front");
        if (!front) {
            front = scene->create("Front");
            front->add<engine::Sprite>()->sprite = "bg3";
        }
        front->setLocalRotation(c.rotation);
        front->get<engine::Sprite>()->size = c.size;
        front->get<engine::Sprite>()->color = engine::Color::white(c.alpha);
        engine::Screenshot shot(engine);
        std::string file = data.path() + "/shot.png";
        EXPECT_FALSE(shot.save(file));
        auto image = engine::loadImage(file);
        if (!image) return {};
        const uint8_t* p = image->pixel(static_cast<int>(360 + c.dot.x), static_cast<int>(640 - c.dot.y));
        return {p[0], p[1], p[2]};
    }
};

TEST_P(OpaqueCoverTest, WhatItDoesNotHideIsStillDrawn) {
    // Each call sets everything the picture depends on, so it does not matter which argument is
    // evaluated first.
    EXPECT_NE(pixelAtDot(false), pixelAtDot(true)) << "the dot beneath was not drawn";
}

INSTANTIATE_TEST_SUITE_P(Fronts, OpaqueCoverTest,
                         testing::Values(OpaqueCase{"TurnedLeavesTheCornersOpen", 45, 1, {600, 600}, {330, 610}},
                                         OpaqueCase{"TranslucentShowsThrough", 0, 0.5f, {800, 1400}, {330, 610}},
                                         OpaqueCase{"AStripAlongTheEdgeStaysOpen", 0, 1, {690, 1400}, {350, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });
