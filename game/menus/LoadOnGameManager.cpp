// The level menu: start-up switch between play and authoring, the diamond counter, the group
// list refresh and the song list's cards.
//
// NOTE: a group may hold more or fewer levels than the one opened first. The list shows exactly
// the levels of the group opened: cards are built when a group needs more, the ones beyond its
// end are hidden (and kept after the closing block), the last shown card carries the end-of-list
// banner, and the content length covers the shown cards and the closing block.
#include "game/menus/LoadOnGameManager.h"

#include "engine/base/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutContainer.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/GetData.h"
#include "game/maps/PlayCreateLine.h"
#include "game/menus/InfoGroupLevel.h"
#include "game/menus/InfoSong.h"
#include "game/menus/OptionalParts.h"
#include "game/menus/connerLevel.h"

ENGINE_REGISTER(LoadOnGameManager);

void LoadOnGameManager::onStart() {
    SetActiveObj(false, false);
    setActive(ONGAME, false);
    if (scrollArea) baseLength = scrollArea->contentLength;
}

void LoadOnGameManager::SetActiveObj(bool isPlay, bool isCreate) {
    setActive(PLAYGAME, isPlay);
    setActive(PLAYCREATE, isCreate);
    setActive(GROUPLEVEL, isPlay);
}

void LoadOnGameManager::LoadGame(bool isCreateLine, int idGroupCreate, int idSongCreate) {
    if (isCreateLine) {
        setActive(star, false);
        LoadDataCreateLine(idGroupCreate, idSongCreate);
        return;
    }
    SetActiveObj(true, false);
    updateGemData();
    ReLoadGroupLevel();
}

void LoadOnGameManager::LoadDataCreateLine(int idGroupCre, int idSongCre) {
    SetActiveObj(false, true);
    const std::vector<InfoLevel>& levels = GetData::listForGroup(idGroupCre);
    if (idSongCre < 0 || idSongCre >= static_cast<int>(levels.size())) {
        log().write("authoring mode: group " + std::to_string(idGroupCre) + " has no level at position " +
                    std::to_string(idSongCre) + " (it has " + std::to_string(levels.size()) + ")");
        return;
    }
    const InfoLevel& level = levels[static_cast<size_t>(idSongCre)];
    if (PlayCreateLine::instance)
        PlayCreateLine::instance->LoadInfoSong(level.id, level.name, level.speed, level.strLine);
    GameManager::idGroup = idGroupCre;
}

void LoadOnGameManager::updateGemData() {
    if (!txtGemData || !DataManager::instance) return;
    int gems = DataManager::instance->getData(DataManager::KEYGEM);
    txtGemData->text = gems >= 1000 ? "999+" : std::to_string(gems);
}

void LoadOnGameManager::ReLoadGroupLevel() {
    if (!ContentGroupLevel) return;
    const auto& cards = ContentGroupLevel->children();
    // The last child is no group card.
    for (size_t i = 0; i + 1 < cards.size(); ++i)
        if (auto* card = cards[i]->get<InfoGroupLevel>()) card->ShowGroup();
}

void LoadOnGameManager::LoadDataMenu(const std::vector<InfoLevel>& lstLevel) {
    setActive(MEMUGAME, true);
    if (bgMenu) bgMenu->sprite = "bg" + std::to_string(GameManager::idGroup);
    if (GameManager::instance) GameManager::instance->setUIBackSetting(true);
    if (Content) Content->setLocalPosition({0, 0, -1});
    if (scrollArea) scrollArea->setScroll(0);

    size_t count = lstLevel.size();
    size_t oldShow = static_cast<size_t>(countShow);
    for (size_t i = 0; i < count; ++i) {
        InfoSong* card = i < lstInfoSong.size() ? lstInfoSong[i] : buildCard(i);
        if (!card) {
            count = i;
            break;
        }
        const InfoLevel& level = lstLevel[i];
        card->object().setActive(true);
        card->getInfoSong(level.id, level.name, level.singer, level.speed, level.type, level.strLine);
        card->ShowInfo();
    }
    for (size_t i = count; i < lstInfoSong.size(); ++i) lstInfoSong[i]->object().setActive(false);

    // The banner moves from the card that was last to the one that is last now.
    if (oldShow != count && oldShow > 0 && oldShow <= lstInfoSong.size())
        markEnd(lstInfoSong[oldShow - 1], false, oldShow - 1);
    if (count > 0) markEnd(lstInfoSong[count - 1], true, count - 1);
    countShow = static_cast<int>(count);

    if (!isLoadMenu && textEnd) {
        textEnd->setParent(Content, true);
        engine::Vec3 p = textEnd->localPosition();
        textEnd->setLocalPosition({0, p.y, -1});
        if (engine::SceneObject* first = textEnd->child(0))
            if (first->get<engine::Sprite>()) first->setLocalScale(1);
    }
    relayout(count);
    isLoadMenu = true;
}

InfoSong* LoadOnGameManager::buildCard(size_t i) {
    const engine::TemplateRef& tmpl = i % 2 == 0 ? LevelL : LevelR;
    if (!tmpl || !Content) return nullptr;
    engine::SceneObject* copy = scene().instantiate(*tmpl.tmpl, nullptr);
    if (!copy) return nullptr;
    copy->setParent(Content, true);
    engine::Vec3 p = copy->localPosition();
    copy->setLocalPosition({0, p.y, -1});
    auto* card = copy->get<InfoSong>();
    if (!card) {
        copy->destroy();
        return nullptr;
    }
    lstInfoSong.push_back(card);
    return card;
}

void LoadOnGameManager::markEnd(InfoSong* card, bool isEnd, size_t i) {
    engine::SceneObject& o = card->object();
    o.setName(isEnd ? "endLevel" : (i % 2 == 0 ? "LevelL" : "LevelR"));
    // A card not started yet does this itself when it starts (and its banner likewise).
    if (!card->started()) return;
    if (engine::SceneObject* next = o.find("nextLevel")) next->setActive(!isEnd);
    if (auto* banner = o.getInChildren<connerLevel>()) banner->ShowEnd(isEnd);
}

void LoadOnGameManager::relayout(size_t count) {
    if (!Content) return;
    auto* layout = Content->get<engine::LayoutContainer>();
    if (!layout) return;
    // Shown cards, then what closes the list (textEnd and whatever the scene put after it),
    // then the hidden cards, out of the way of the layout.
    std::vector<engine::SceneObject*> closing, order;
    if (textEnd) closing.push_back(textEnd);
    for (engine::SceneObject* c : Content->children())
        if (c != textEnd && !c->get<InfoSong>()) closing.push_back(c);
    for (size_t i = 0; i < count; ++i) order.push_back(&lstInfoSong[i]->object());
    order.insert(order.end(), closing.begin(), closing.end());
    for (size_t i = count; i < lstInfoSong.size(); ++i) order.push_back(&lstInfoSong[i]->object());
    layout->append(order);
    if (scrollArea) scrollArea->contentLength = baseLength + kItemLength * static_cast<float>(count + 1);
}

void LoadOnGameManager::setLoadOnGame() {
    setActive(ONGAME, true);
    if (BGLOAD) BGLOAD->object().setActive(true);
}

void LoadOnGameManager::reflect(engine::FieldVisitor& f) {
    f.field("GROUPLEVEL", GROUPLEVEL);
    f.field("MEMUGAME", MEMUGAME);
    f.field("ONGAME", ONGAME);
    f.field("PLAYGAME", PLAYGAME);
    f.field("PLAYCREATE", PLAYCREATE);
    f.field("LevelL", LevelL);
    f.field("LevelR", LevelR);
    f.field("textEnd", textEnd);
    f.field("Content", Content);
    f.field("ContentGroupLevel", ContentGroupLevel);
    f.field("scrollArea", scrollArea);
    f.field("txtGemData", txtGemData);
    f.field("BGLOAD", BGLOAD);
    f.field("bgMenu", bgMenu);
    f.field("star", star);
    f.field("isLoadMenu", isLoadMenu);
    // The card list is reported by its length.
    int cards = static_cast<int>(lstInfoSong.size());
    f.field("lstInfoSong", cards);
}
