// The menu's header, diamond bar, group list and song list.
#include <algorithm>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutContainer.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/data/GameManager.h"
#include "game/menus/InfoGroupLevel.h"
#include "game/menus/LoadOnGameManager.h"
#include "game/menus/MenuBuilders.h"
#include "game/SceneWidgets.h"
#include "game/menus/SongCardTemplate.h"
#include "game/presentation/InfoRate.h"

namespace {

constexpr int kGroupCards = 9;
constexpr int kPlayableGroups = 5;
// Card pitch, so that nine cards and the closing line fit between the logo and the bottom edge.
constexpr float kGroupPitch = 96;
// The song list's viewport: the screen below the header.
constexpr float kHeaderHeight = 160;
constexpr float kListTop = 640 - kHeaderHeight;
// How far past its focus band the rate card rises at the end of the song list.
constexpr float kRatePastBand = 100;

void buildGroupCard(engine::Scene& scene, engine::SceneObject* parent, int group, float y) {
    std::string name = std::to_string(group);
    engine::SceneObject* card = &addSprite(scene, parent, name, "bg_group_card", {600, 90}, {0, y, 0})->object();
    auto* status = addSprite(scene, card, "bgStatusLevel", "bg_lock", {70, 70}, {-250, 0, -0.1f});
    std::string title = group <= kPlayableGroups ? "GROUP " + name : "COMING SOON";
    // The labels' boxes start right of the status icon and end inside the card.
    constexpr float kLabelLeft = -195, kLabelWidth = 470;
    constexpr float kLabelX = kLabelLeft + kLabelWidth / 2;
    // A closed card has no completion line: its title sits in the middle.
    float titleY = group <= kPlayableGroups ? 16 : 0;
    auto* heading = addText(scene, card, "txtGroupName", title, 40, {kLabelX, titleY, -0.1f});
    auto* complete = addText(scene, card, "txtCompele", "", 28, {kLabelX, -22, -0.1f}, {1, 1, 1, 0.8f});
    for (engine::Text* line : {heading, complete}) {
        line->align = -1;
        line->size.x = kLabelWidth;
        line->maxLines = 1;
        line->minFontSize = line->fontSize * 0.65f;
    }
    card->add<engine::Button>()->size = {600, 90};
    auto* info = card->add<InfoGroupLevel>();
    info->txtCompele = complete;
    info->bgStatusLevel = status;
}

}  // namespace

void buildHeader(engine::Scene& scene, engine::SceneObject* parent, GameManager& gm, LoadOnGameManager& menu) {
    engine::SceneObject* header = scene.create("Header", parent);
    header->setLocalPosition({0, 640 - kHeaderHeight / 2, kPanelDepth});
    gm.ButtonBack = addButton(scene, header, "ButtonBackGroupLevel", "btn_back", {110, 110}, {-290, 0, 0}, "",
                              [&gm] { gm.ButtonBackGroupLevel(); });
    gm.ButtonSetting = addButton(scene, header, "SettingButtonClick", "btn_setting", {110, 110}, {290, 0, 0}, "",
                                 [&gm] { gm.SettingButtonClick(); });
    gm.ButtonBack->setActive(false);

    engine::SceneObject* bar = &addSprite(scene, parent, "MENUGEM", "bg_gem_bar", {300, 80},
                                          {0, 640 - kHeaderHeight / 2, kPanelDepth})->object();
    addSprite(scene, bar, "iconGem", "icon_diamond", {56, 56}, {-110, 0, -0.1f});
    menu.txtGemData = addText(scene, bar, "txtGemData", "0", 40, {0, 0, -0.1f});
    addButton(scene, bar, "ButtonAddGem", "btn_add", {64, 64}, {110, 0, -0.1f}, "", [&gm] { gm.ButtonAddGem(); });
    gm.MENUGEM = bar;
}

void buildGroupList(engine::Scene& scene, engine::SceneObject* parent, GameManager& gm, LoadOnGameManager& menu) {
    // The presentation built the panel with its backdrop, logo and animation.
    engine::SceneObject* panel = scene.find("GROUPLEVEL");
    if (!panel) panel = scene.create("GROUPLEVEL");
    panel->setParent(parent, false);
    panel->setLocalPosition({0, 0, kGroupListDepth});
    engine::SceneObject* cards = scene.create("ContentGroupLevel", panel);
    cards->setLocalPosition({0, 262, 0});
    // Cards go down from the container's 262 in steps of 96, so the ninth is at 262 - 768 = -506
    // and the closing text at 262 - 864 = -602, just above the bottom edge at -640.
    for (int group = 1; group <= kGroupCards; ++group)
        buildGroupCard(scene, cards, group, -kGroupPitch * static_cast<float>(group - 1));
    // The last child is no group card.
    addText(scene, cards, "textMoreGroups", "More groups are on the way", 30, {0, -kGroupPitch * kGroupCards, 0},
            {1, 1, 1, 0.7f});
    gm.GROUPLEVEL = panel;
    menu.GROUPLEVEL = panel;
    menu.ContentGroupLevel = cards;
}

void buildSongList(engine::Scene& scene, engine::SceneObject* parent, LoadOnGameManager& menu) {
    engine::SceneObject* panel = scene.create("MEMUGAME", parent);
    menu.MEMUGAME = panel;
    menu.bgMenu = addSprite(scene, panel, "bgMenu", "bg1", {720, 1280}, {0, 0, 1});

    float height = kListTop + 640;
    engine::SceneObject* areaObject = scene.create("scrollArea", panel);
    areaObject->setLocalPosition({0, kListTop - height / 2, 0});
    auto* area = areaObject->add<engine::ScrollArea>();
    area->size = {720, height};
    engine::SceneObject* content = scene.create("Content", areaObject);
    content->setLocalPosition({0, height / 2, -1});
    content->add<engine::LayoutContainer>()->itemLength = LoadOnGameManager::kItemLength;
    area->content = content;

    // The rate card closes the list, after textEnd: its slot, and room below it, are the list's
    // length in the scene. The room lets the card, which sits above its face in the slot, rise
    // kRatePastBand past its focus band's upper edge once the list is scrolled to its end (the
    // slot's bottom then lies the room above the viewport's lower edge).
    if (engine::SceneObject* slot = scene.find("RateSlot")) {
        slot->setParent(content, false);
        float lift = slot->child(0) ? slot->child(0)->localPosition().y : 0;
        float bottom = kListTop - height;
        float room = InfoRate::kUpCenter + kRatePastBand - lift - LoadOnGameManager::kItemLength / 2 - bottom;
        area->contentLength = LoadOnGameManager::kItemLength + std::max(0.0f, room);
    }
    engine::SceneObject* end = scene.create("textEnd", panel);
    auto* endSprite = addSprite(scene, end, "bgTextEnd", "text_end", {600, 200}, {0, 200, 0});
    endSprite->object().setLocalScale(0);
    addText(scene, end, "txtEnd", "New levels are coming soon", 36, {0, 0, 0});

    menu.scrollArea = area;
    menu.Content = content;
    menu.textEnd = end;
    menu.LevelL = makeSongCardTemplate(scene.engine(), "LevelL", -1);
    menu.LevelR = makeSongCardTemplate(scene.engine(), "LevelR", 1);
    panel->setActive(false);
}
