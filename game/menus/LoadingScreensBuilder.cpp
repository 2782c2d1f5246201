// The level loading screen and the boot loader's screen.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/data/GameManager.h"
#include "game/menus/LOADSTARTGAME.h"
#include "game/menus/LoadClickPlay.h"
#include "game/menus/LoadOnGameManager.h"
#include "game/menus/MenuBuilders.h"
#include "game/SceneWidgets.h"

void buildLoadingScreen(engine::Scene& scene, engine::SceneObject* parent, GameManager& gm, LoadOnGameManager& menu) {
    engine::SceneObject* holder = scene.create("LOADONGAME", parent);
    holder->setLocalPosition({0, 0, kLoadingDepth});
    // The cover: transparent until a level is chosen, then faded in and out by LoadClickPlay.
    engine::SceneObject* cover = addPanel(scene, holder, "BGLOAD", "bg_load", {720, 1280}, {});
    auto* coverSprite = cover->get<engine::Sprite>();
    coverSprite->color = engine::Color::white(0);
    auto* bar = addSprite(scene, cover, "sprLoad", "loading_bar", {500, 24}, {0, -300, -0.1f});
    bar->clip = {0, 1};
    // The bar's track and the spinner are shown and hidden with the bar: not over the menu
    // while the cover is still fading in, nor over the field once it fades out.
    addSprite(scene, &bar->object(), "sprLoadBack", "loading_bar_back", {500, 24}, {0, 0, 0.05f});
    auto* label = addText(scene, cover, "percentLoad", "", 40, {0, -360, -0.1f});
    if (engine::SceneObject* spinner = scene.find("LoadingSpinner")) {
        spinner->setParent(&bar->object(), false);
        spinner->setLocalPosition({0, 300, 0});
    }
    auto* load = cover->add<LoadClickPlay>();
    load->GAMEMENU = gm.GAMEMENU;
    load->LOADONGAME = holder;
    load->ENDGAME = gm.ENDGAME;
    load->percentLoad = label;
    load->sprLoad = bar;
    load->spr = coverSprite;
    cover->setActive(false);
    gm.LOADONGAME = holder;
    menu.BGLOAD = coverSprite;
}

void buildBootScreen(engine::Scene& scene, const std::optional<LaunchOptions::Authoring>& author) {
    engine::SceneObject* boot = scene.create("LOADSTARTGAME");
    boot->setLayer(engine::Layer::Interface);
    boot->setLocalPosition({0, 0, kBootDepth});
    boot->add<engine::InputBlocker>();
    auto* background = addSprite(scene, boot, "background", "bg_boot", {720, 1280}, {});
    addSprite(scene, boot, "bootLogo", "logo", {520, 200}, {0, 200, -0.1f});
    addSprite(scene, boot, "lineLoadingBack", "loading_bar_back", {500, 24}, {0, -300, -0.1f});
    auto* bar = addSprite(scene, boot, "lineLoading", "loading_bar", {500, 24}, {0, -300, -0.2f});
    bar->clip = {0, 1};
    auto* loader = boot->add<LOADSTARTGAME>();
    loader->background = background;
    loader->lineLoading = bar;
    loader->PLAYCREATEMAP = scene.find("PLAYCREATEMAP");
    loader->CREATEMAP = scene.find("CREATEMAP");
    if (author) {
        loader->isCreateLine = true;
        loader->idGroupLevel = author->group;
        loader->idSongCreate = author->index;
    }
}
