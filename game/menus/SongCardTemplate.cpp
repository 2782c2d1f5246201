// Builds a song card once in a scratch scene and keeps it as an object template.
#include "game/menus/SongCardTemplate.h"

#include <cmath>
#include <memory>

#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TiledSprite.h"
#include "game/menus/InfoSong.h"
#include "game/SceneWidgets.h"
#include "game/menus/connerLevel.h"

engine::TemplateRef makeSongCardTemplate(engine::Engine& engine, const std::string& name, float side) {
    engine::Scene scratch(engine, "templates");
    engine::SceneObject* card = scratch.create(name);
    // NOTE: a template's root keeps the layer it resolves to here, at the top of a scratch scene
    // (World); the cards live in the song list, on the interface camera with their scroll area,
    // and would otherwise lie behind it for the hit test.
    card->setLayer(engine::Layer::Interface);
    float x = 110 * side;

    // Child 0: the dotted path from under this card's stars to the dot beside the next card's
    // title (the cards alternate sides), stopping at the dot's rim; on the last card it becomes
    // the banner. Local up is the path's far end (anchor at its top, the sprite reaching down).
    const engine::Vec2 from{x, -250}, to{-x, -350};
    constexpr float kDotSize = 40;
    engine::Vec2 run{to.x - from.x, to.y - from.y};
    float length = std::hypot(run.x, run.y);
    engine::SceneObject* conner = scratch.create("conner", card);
    conner->setLocalPosition({from.x, from.y, 0});
    // Turns the path's downward reach toward the dot (counter-clockwise positive).
    conner->setLocalRotation(std::atan2(run.x, -run.y) * 180 / static_cast<float>(M_PI));
    auto* path = conner->add<engine::TiledSprite>();
    path->sprite = "level_path";
    path->size = {24, length - kDotSize / 2};
    path->tile = {24, 24};
    path->anchor = {0.5f, 1};
    conner->add<connerLevel>();
    // Child 1: the dot where the path meets the next card.
    addSprite(scratch, card, "nextLevel", "level_dot", {kDotSize, kDotSize}, {to.x, to.y, 0});

    constexpr float kFaceWidth = 420;
    auto* face = addSprite(scratch, card, "bgLevel", "bg_level_id", {kFaceWidth, kFaceWidth}, {x, 60, 0});
    auto* plate = addSprite(scratch, card, "bgStar", "bg_level_star_0", {300, 90}, {x, -190, -0.1f});
    auto* id = addText(scratch, card, "txtId", "", 140, {x, 90, -0.1f});
    // The name and the line under the face fit on one line across the face, shrinking and
    // then cut to fit.
    auto* title = addText(scratch, card, "txtName", "", 40, {x, 300, -0.1f});
    auto* percent = addText(scratch, card, "txtPercentPer", "", 32, {x, -90, -0.1f}, {1, 0.9f, 0.4f, 1});
    for (engine::Text* line : {title, percent}) {
        line->size.x = kFaceWidth - 20;
        line->maxLines = 1;
        line->minFontSize = line->fontSize * 0.65f;
    }
    auto* video = addSprite(scratch, card, "sprVideo", "icon_video", {120, 120}, {x, 90, -0.1f});
    auto* diamond = addSprite(scratch, card, "sprDiamond", "icon_diamond", {100, 100}, {x - 60, 90, -0.1f});
    auto* price = addText(scratch, card, "txtPrice", "100", 56, {x + 60, 90, -0.1f});
    video->object().setActive(false);
    diamond->object().setActive(false);
    price->object().setActive(false);

    // Beside the face, on the card's other side, held by the face (the card's own children
    // keep their places): in front of the card's own button.
    engine::SceneObject* practice = addButton(scratch, &face->object(), "ButtonPractice", "btn_wide", {170, 80},
                                              {-340 * side, 0, -0.2f}, "", {});
    engine::Text* practiceLabel = addText(scratch, practice, "label", "PRACTICE", 26, {0, 0, -0.1f});
    practiceLabel->size = {160, 80};

    card->add<engine::Button>()->size = {440, 640};
    auto* info = card->add<InfoSong>();
    info->bgLevel = face;
    info->bgStar = plate;
    info->txtId = id;
    info->txtName = title;
    info->txtPercentPer = percent;
    info->sprVideo = video;
    info->sprDiamond = diamond;
    info->txtPrice = price;
    info->btnPractice = practice;

    std::string path_ = "Menus/" + name;
    return {path_, std::make_shared<const engine::ObjectTemplate>(engine::ObjectTemplate::fromObject(*card))};
}
