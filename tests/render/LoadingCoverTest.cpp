// Starting a level from its song card: the play field and the loading screen's bar are put in
// place while the menu is still up, and nothing of them may be seen before the cover hides the
// menu. Each frame of the fade-in is drawn twice, as it is and with all of that made clear, and
// the two must look alike wherever those objects lie on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/LoadClickPlay.h"
#include "render/GameFrames.h"

namespace {

struct Drawn {
    engine::Color* color;
    engine::SceneObject* object;
    engine::Vec2 size;
};

// Every sprite and label below `root`, but `except`.
void collect(engine::SceneObject& root, const engine::SceneObject* except, std::vector<Drawn>& out) {
    if (&root != except) {
        if (auto* s = root.get<engine::Sprite>()) out.push_back({&s->color, &root, s->size});
        if (auto* t = root.get<engine::Text>()) out.push_back({&t->color, &root, t->size});
    }
    for (engine::SceneObject* c : root.children()) collect(*c, except, out);
}

// Where they lie on screen: the upright box around each, turned as it is, and a pixel more.
engine::Image footprint(const std::vector<Drawn>& drawn, const engine::UiSystem& ui) {
    engine::Image mask(720, 1280);
    for (const Drawn& d : drawn) {
        if (!d.object->activeInHierarchy()) continue;
        engine::Vec2 at = ui.screenPosition(*d.object);
        float turn = d.object->rotation() * 3.14159265f / 180, s = std::abs(d.object->scale()) * 0.5f;
        float c = std::abs(std::cos(turn)), n = std::abs(std::sin(turn));
        float hx = (c * d.size.x + n * d.size.y) * s + 1, hy = (n * d.size.x + c * d.size.y) * s + 1;
        for (int y = std::max(0, int(at.y - hy)); y < std::min(1280, int(at.y + hy)); ++y)
            for (int x = std::max(0, int(at.x - hx)); x < std::min(720, int(at.x + hx)); ++x) mask.pixel(x, y)[3] = 255;
    }
    return mask;
}

}  // namespace

TEST(LoadingCover, NothingOfTheFieldOrTheBarShowsUntilTheCoverHidesTheMenu) {
    GameFrames game;
    ASSERT_TRUE(game.run("until objects.GROUPLEVEL.activeInHierarchy == true max 2000\n"
                         "until LOADSTARTGAME.instance == false max 4000\n"
                         "click ContentGroupLevel/1\nuntil GROUPMENU.isOnGroup == false max 900\nwait 30\n"
                         "click Content/InfoSong#0\n"));
    engine::Scene& scene = *game.engine().scene();
    engine::SceneObject* cover = scene.find("BGLOAD");
    std::vector<Drawn> hidden;
    collect(*scene.find("ONGAME"), nullptr, hidden);
    collect(*cover, cover, hidden);

    int frames = 0;
    // From the frame of the tap to the one in which the cover is opaque and the menu goes.
    for (; LoadClickPlay::instance->isLoadOn; ++frames) {
        SCOPED_TRACE(frames);
        engine::Image seen = game.draw();
        // NOTE: the labels of the song list fill the renderer's text texture, which then empties
        // and refills on alternate draws; two draws apart, labels lie where they lay.
        game.draw();
        std::vector<engine::Color> kept;
        for (const Drawn& d : hidden) {
            kept.push_back(*d.color);
            d.color->a = kClear;
        }
        engine::Image without = game.draw();
        for (size_t i = 0; i < hidden.size(); ++i) *hidden[i].color = kept[i];
        engine::Image mask = footprint(hidden, game.engine().ui());
        EXPECT_EQ(unlikePixels(seen, without, mask), 0u);
        EXPECT_EQ(unlikePixels(without, seen, mask), 0u);
        ASSERT_TRUE(game.run("wait 1\n"));
    }
    EXPECT_EQ(frames, 21);
}
