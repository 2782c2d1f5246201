// What the player reads during a run and after it, measured on frames drawn by the software
// renderer: the heads-up objects against each of the eight backdrops of the colour cycle, and
// the results panel over the finished run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/maps/SpawnMap.h"
#include "game/presentation/BGController.h"
#include "render/GameFrames.h"

namespace {

// What a player needs to make out a shape against what lies behind it.
constexpr double kLegible = 3.0;

double luminance(const uint8_t* p) {
    auto channel = [](uint8_t c) {
        double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p[0]) + 0.7152 * channel(p[1]) + 0.0722 * channel(p[2]);
}

double contrast(const uint8_t* a, const uint8_t* b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<engine::Color*> coloursOf(engine::SceneObject& root) {
    std::vector<engine::Color*> out;
    if (auto* s = root.get<engine::Sprite>()) out.push_back(&s->color);
    if (auto* t = root.get<engine::Text>()) {
        out.push_back(&t->color);
        out.push_back(&t->outline);
    }
    for (engine::SceneObject* c : root.children())
        for (engine::Color* k : coloursOf(*c)) out.push_back(k);
    return out;
}

struct Element {
    const char* name;
    engine::Vec2 box;   // on screen, around its centre
};

// The pixels an element changes in its box, and by how much against what lies behind it: the
// contrast that at least a fifth of them reach (their outline, or all of them).
struct Measure {
    size_t pixels = 0;
    double contrast = 0;
};

Measure measure(GameFrames& game, engine::SceneObject& element, engine::Vec2 box) {
    std::vector<engine::Color*> colours = coloursOf(element);
    // Two draws apart, the renderer's text texture is as it was (see LoadingCoverTest.cpp).
    engine::Image seen = game.draw();
    game.draw();
    std::vector<engine::Color> kept;
    for (engine::Color* c : colours) {
        kept.push_back(*c);
        if (c->a > 0) c->a = kClear;
    }
    engine::Image behind = game.draw();
    for (size_t i = 0; i < colours.size(); ++i) *colours[i] = kept[i];

    engine::Vec2 at = game.engine().ui().screenPosition(element);
    std::vector<double> found;
    for (int y = std::max(0, int(at.y - box.y / 2)); y < std::min(seen.height, int(at.y + box.y / 2)); ++y)
        for (int x = std::max(0, int(at.x - box.x / 2)); x < std::min(seen.width, int(at.x + box.x / 2)); ++x) {
            const uint8_t *a = seen.pixel(x, y), *b = behind.pixel(x, y);
            if (std::abs(a[0] - b[0]) <= 8 && std::abs(a[1] - b[1]) <= 8 && std::abs(a[2] - b[2]) <= 8) continue;
            found.push_back(contrast(a, b));
        }
    Measure m;
    m.pixels = found.size();
    if (found.empty()) return m;
    std::sort(found.begin(), found.end());
    m.contrast = found[(found.size() - 1) * 4 / 5];
    return m;
}

}  // namespace

TEST(RunLegibility, TheHeadsUpObjectsStandOutOnEveryBackdrop) {
    GameFrames game(LevelRef{1, 1});
    // The start tap: the title on the status label, the time line's dot shown.
    ASSERT_TRUE(game.run("tap\nwait 5\n"));
    engine::Scene& scene = *game.engine().scene();
    // The third icon is shown by a win; measured all the same. The track and the line are
    // taken away, so that it is the backdrop that lies behind the heads-up objects (no frame
    // runs after this: only drawings).
    scene.find("star3")->setActive(true);
    SpawnMap::MapOnGaming->setActive(false);
    scene.find("PlayerController")->setActive(false);
    const Element elements[] = {{"star1", {70, 70}}, {"star2", {70, 70}}, {"star3", {70, 70}},
                                {"TimeLine", {420, 30}}, {"txtStatusTap", {720, 100}}};
    engine::SceneObject& layers = BGController::instance->object();
    for (int bg = 1; bg <= 8; ++bg) {
        for (engine::SceneObject* layer : layers.children()) {
            auto* sprite = layer->get<engine::Sprite>();
            sprite->sprite = "bg" + std::to_string(bg);
            sprite->color = engine::Color::white(1);
        }
        for (const Element& e : elements) {
            SCOPED_TRACE(std::string(e.name) + " on bg" + std::to_string(bg));
            Measure m = measure(game, *scene.find(e.name), e.box);
            EXPECT_GT(m.pixels, 100u);
            EXPECT_GE(m.contrast, kLegible);
        }
    }
}

TEST(RunLegibility, NothingOfTheRunShowsThroughTheResults) {
    GameFrames game(LevelRef{1, 1});
    ASSERT_TRUE(game.run("autoplay on\ntap\nuntil GameManager.isWin == true max 20000\nautoplay off\n"
                         "until objects.ENDGAME.active == true max 1000\nwait 200\n"));
    engine::SceneObject& hud = *game.engine().scene()->find("PlayHud");
    // Two draws apart, the renderer's text texture is as it was (see LoadingCoverTest.cpp).
    engine::Image seen = game.draw();
    game.draw();
    hud.setLocalPosition(hud.localPosition() + engine::Vec3{37, -53, 0});
    engine::Image moved = game.draw();
    EXPECT_EQ(differentPixels(seen, moved), 0u);
}
