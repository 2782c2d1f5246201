// Adds to "PlayGame" the two cameras, the play field's backdrop layers, and the menu
// decorations (the group list's backdrop and logo, the rate card).
//
// The play camera "CameraManager" draws the World layer and carries the backdrop, so the
// backdrop stays on screen while the camera follows and turns. The interface camera draws the
// Interface layer, upright and fixed.
//
// The menu decorations are built here before the menus exist, inside the hidden holder
// "PresentationParts". The menus builder adopts them:
//   - "GROUPLEVEL" (carrying GROUPMENU, with its "bg" and "Logo") is the group list panel
//     itself: re-parent it under the normal-play root and add the group cards to it;
//   - "RateSlot", the rate card's item, goes into the song list, after its closing block. It
//     holds "RateCard" (carrying InfoRate) kRateCardLift above the slot's middle, and the card's
//     face ("bgStar" and the button "RateClick") is that far below the card, in the slot: the
//     card's focus band (world y 700 to 800) then lies where the face passes the upper part of
//     the list, as the song cards' bands do.
//   - "LoadingSpinner" (a PLRos spinner) goes on the loading screen's cover.
// The logo carries its own spinner, "LogoSpinner".
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PixelCamera.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/GameScenes.h"
#include "game/SceneWidgets.h"
#include "game/play/PLRos.h"
#include "game/presentation/BGController.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/GROUPMENU.h"
#include "game/presentation/InfoRate.h"
#include "game/presentation/MenuGameManager.h"

namespace {

constexpr float kHomeZ = -800;   // the play camera's home depth (CameraManager::ResetCam)
// Large enough to cover the 720 x 1280 view at any turn (its diagonal is about 1469).
constexpr float kBackdropSide = 1500;
// The backdrop sits this far behind the camera: well behind the track.
constexpr float kBackdropDepth = 1000;
// How far the rate card sits above its face (see the top of this file).
constexpr float kRateCardLift = 640;

engine::SceneObject* addSpinner(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                                float side) {
    engine::SceneObject* o = &addSprite(scene, parent, name, "spinner", {side, side})->object();
    o->add<PLRos>();
    return o;
}

void buildPlayCamera(engine::Scene& scene) {
    engine::SceneObject* camera = scene.create("CameraManager");
    camera->setLayer(engine::Layer::World);
    camera->setLocalPosition({0, 0, kHomeZ});
    camera->add<engine::PixelCamera>()->draws = engine::Layer::World;
    camera->add<CameraManager>();

    engine::SceneObject* backdrop = scene.create("BGController", camera);
    backdrop->setLocalPosition({0, 0, kBackdropDepth});
    // Both layers start on backdrop 3, the one BGController holds as current.
    addSprite(scene, backdrop, "bgFront", "bg3", {kBackdropSide, kBackdropSide})
        ->object().setLocalPosition({0, 0, -0.1f});
    addSprite(scene, backdrop, "bgBack", "bg3", {kBackdropSide, kBackdropSide});
    backdrop->add<BGController>();
}

void buildInterfaceCamera(engine::Scene& scene) {
    engine::SceneObject* camera = scene.create("InterfaceCamera");
    camera->setLayer(engine::Layer::Interface);
    camera->add<engine::PixelCamera>()->draws = engine::Layer::Interface;
}

void buildGroupList(engine::Scene& scene, engine::SceneObject* parent) {
    engine::SceneObject* panel = scene.create("GROUPLEVEL", parent);
    engine::Sprite* bg = addSprite(scene, panel, "bg", "bg_group", {720, 1280});
    bg->object().setLocalPosition({0, 0, 1});
    engine::SceneObject* logo = &addSprite(scene, panel, "Logo", "logo", {520, 200})->object();
    logo->setLocalPosition({0, 440, 0});
    addSpinner(scene, logo, "LogoSpinner", 90)->setLocalPosition({300, 0, -0.1f});
    auto* menu = panel->add<GROUPMENU>();
    menu->bg = bg;
    menu->Logo = logo;
}

void buildRateCard(engine::Scene& scene, engine::SceneObject* parent) {
    engine::SceneObject* slot = scene.create("RateSlot", parent);
    engine::SceneObject* card = scene.create("RateCard", slot);
    card->setLocalPosition({0, kRateCardLift, 0});
    engine::Sprite* star = addSprite(scene, card, "bgStar", "bg_star_rate", {160, 160});
    star->object().setLocalPosition({-200, -kRateCardLift, 0});
    engine::SceneObject* button = scene.create("RateClick", card);
    button->setLocalPosition({80, -kRateCardLift, 0});
    auto* label = button->add<engine::Text>();
    label->text = "RATE US";
    label->size = {360, 80};
    auto* rate = card->add<InfoRate>();
    rate->bgStar = star;
    auto* click = button->add<engine::Button>();
    click->size = {600, 160};
    click->onClick = [rate] { rate->RateClick(); };
}

}  // namespace

void buildPresentation(engine::Scene& scene) {
    buildPlayCamera(scene);
    buildInterfaceCamera(scene);

    scene.create("MenuGameManager")->add<MenuGameManager>();

    engine::SceneObject* parts = scene.create("PresentationParts");
    parts->setLayer(engine::Layer::Interface);
    parts->setActive(false);
    buildGroupList(scene, parts);
    buildRateCard(scene, parts);
    addSpinner(scene, parts, "LoadingSpinner", 120);
}

void connectPresentation(engine::Scene& scene, const LaunchOptions& options) {
    engine::SceneObject* camera = scene.find("CameraManager");
    auto* manager = camera ? camera->get<CameraManager>() : nullptr;
    if (!manager) return;
    manager->PlayGame = scene.find("PlayerController");
    manager->PlayCreateLine = scene.find("PlayCreateLine");
    manager->isCreateLine = options.author.has_value();
}
