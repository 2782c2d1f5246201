// Every panel of the real "PlayGame" scene lays its labels out so that no two of them overlap:
// each label's box is the lines it draws (measured in the font, shrunk, wrapped and cut to fit)
// where its alignment puts them. The results are filled with the longest values they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/GameScenes.h"
#include "game/data/GameManager.h"

namespace {

// The edges of a drawn label in scene units, with y growing upwards. The label pointer refers into
// the live scene, so a Box must not outlive it.
struct Box {
    const engine::Text* label;
    float left, right, bottom, top;
};

Box boxOf(const engine::Text& label) {
    const engine::TextLayout& drawn = label.layout();
    const engine::SceneObject& o = label.object();
    float s = o.scale(), w = drawn.width * s, h = drawn.height() * s, x = o.position().x, y = o.position().y;
    float box = label.size.x * s;
    // The object's position is the centre of the label's full box, and the drawn text is placed
    // inside that by alignment. With x = 100, a box 200 wide and text 80 wide, left alignment
    // gives 0 to 80, right gives 120 to 200 and centre gives 60 to 140.
    float left = label.align < 0 ? x - box / 2 : label.align > 0 ? x + box / 2 - w : x - w / 2;
    return {&label, left, left + w, y - h / 2, y + h / 2};
}

bool overlap(const Box& a, const Box& b) {
    constexpr float kTouch = 0.5f;  // boxes that only touch are apart
    // Boxes overlap only if they do so on both axes by more than kTouch. With a.right = 100, a box
    // starting at 99.6 counts as apart and one starting at 99 does not.
    return a.left < b.right - kTouch && b.left < a.right - kTouch && a.bottom < b.top - kTouch &&
           b.bottom < a.top - kTouch;
}

// The labels under o that show something, as they are drawn with o shown.
void collect(const engine::SceneObject& o, std::vector<Box>& out) {
    // A hidden object hides its whole subtree, so the walk stops here. An object with an empty
    // label is still descended into.
    if (!o.activeSelf()) return;
    if (auto* label = o.get<engine::Text>(); label && !label->text.empty()) out.push_back(boxOf(*label));
    for (const engine::SceneObject* c : o.children()) collect(*c, out);
}

// The engine is declared before the host because members are initialised in declaration order and
// the host is built from the engine.
struct PlayGame {
    PlayGame() : engine(engine::EngineConfig{TAPLINE_DEFAULT_ASSETS, "", 1}), host(engine) {
        registerGameScenes(engine, {});
        engine.loadScene("PlayGame");
    }
    engine::SceneObject* find(const std::string& name) { return engine.scene()->find(name); }
    engine::Engine engine;
    engine::HeadlessHost host;
};

TEST(TextBoxes, NoTwoLabelsOfAPanelOverlap) {
    PlayGame game;
    GameManager& gm = *GameManager::instance;
    gm.txtNameSong->text = "A Level Whose Name Goes On And On Far Beyond What Fits On Two Lines Of The Results";
    gm.txtPercentPer->text = "100% PERFECT";
    for (engine::Text* count : {gm.txtXper, gm.txtXgre, gm.txtXgoo}) count->text = "x999";
    gm.txtEndGem->text = "+100";

    int checked = 0;
    for (const char* panel : {"SETTING", "HELP", "CALIBRATION", "ENDGAME", "ADDGEM", "CONNECT", "QUITGAME", "PAUSE",
                              "1", "6", "Header", "MENUGEM", "BGLOAD"}) {
        engine::SceneObject* root = game.find(panel);
        ASSERT_NE(root, nullptr) << panel;
        std::vector<Box> boxes;
        bool shown = root->activeSelf();
        // collect() gives nothing for an inactive root, so the panel is switched on for the
        // measurement and then put back. Children keep their own flags, so labels hidden within a
        // panel stay out.
        root->setActive(true);
        collect(*root, boxes);
        root->setActive(shown);
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(overlap(boxes[i], boxes[j]))
                    << panel << ": \"" << boxes[i].label->text << "\" and \"" << boxes[j].label->text << "\"";
        checked += static_cast<int>(boxes.size());
    }
    // Guards against an empty pass: panels that yield no labels have no pairs to fail.
    EXPECT_GT(checked, 30);
}

TEST(TextBoxes, TheResultsTitleTakesTwoLinesAtMostAboveTheStars) {
    PlayGame game;
    GameManager& gm = *GameManager::instance;
    for (const char* name : {"Short", "A Level Whose Name Goes On And On Far Beyond What Fits On Two Lines Of It",
                             "a_file_name_without_any_spaces_that_would_run_far_off_the_screen_edge.ogg"}) {
        gm.txtNameSong->text = name;
        const engine::TextLayout& drawn = gm.txtNameSong->layout();
        EXPECT_LE(drawn.lines.size(), 2u) << name;
        // Both widths are in the label's own units, before the object's scale, so they compare
        // directly.
        EXPECT_LE(drawn.width, gm.txtNameSong->size.x) << name;
        const engine::SceneObject& stars = gm.sprStarEndGame->object();
        EXPECT_GE(boxOf(*gm.txtNameSong).bottom, stars.position().y + gm.sprStarEndGame->size.y / 2) << name;
    }
}

}  // namespace
