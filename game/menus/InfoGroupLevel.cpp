// A group card's display, its tap, and its slide out and back (scaled by the frame time).
#include "game/menus/InfoGroupLevel.h"

#include <cmath>
#include <cstdlib>

#include "engine/scene/Clock.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/GetData.h"
#include "game/menus/LoadOnGameManager.h"
#include "game/presentation/GROUPMENU.h"

// Draws one group card, opens its song list on a tap, and slides it aside and home again. The
// cards are coordinated through GameManager::idGroup and the two GROUPMENU flags: a tap sets the
// group and isOnGroup, and each card compares its own number to pick its direction. onStart must
// run before any slide, because it takes the group number and the home x.
ENGINE_REGISTER(InfoGroupLevel);

namespace {
constexpr float kSlideSpeed = 2000;   // units a second
constexpr float kSlideDistance = 720;
}  // namespace

void InfoGroupLevel::onCreate() {
    if (auto* button = object().get<engine::Button>()) button->onClick = [this] { ButtonOnGroupClick(); };
}

void InfoGroupLevel::onStart() {
    // A name that does not begin with a number gives 0.
    idGroup = std::atoi(object().name().c_str());
    xOldGroup = object().position().x;
}

bool InfoGroupLevel::isOpen() const {
    return DataManager::instance && DataManager::instance->getData(DataManager::KEYGROUP + object().name()) == 1;
}

void InfoGroupLevel::ShowGroup() {
    if (!isOpen()) {
        if (bgStatusLevel) bgStatusLevel->sprite = "bg_lock";
        return;
    }
    if (bgStatusLevel) bgStatusLevel->sprite = "bg_unlock";
    int n = DataManager::instance->getData(DataManager::KEYSTARGROUP + object().name());
    log().note(std::to_string(n));
    if (txtCompele) txtCompele->text = "Complete: " + std::to_string(n) + "/20 Levels";
}

void InfoGroupLevel::ButtonOnGroupClick() {
    if (!isOpen()) return;
    // Set before the list is loaded: the song cards build their progress keys from idGroup, and
    // the group cards choose their direction by it.
    GameManager::idGroup = idGroup;
    GROUPMENU::isOnGroup = true;
    if (LoadOnGameManager::instance) LoadOnGameManager::instance->LoadDataMenu(GetData::listForGroup(idGroup));
}

void InfoGroupLevel::onUpdate() {
    float step = kSlideSpeed * time().deltaTime();
    float x = object().position().x;
    bool opened = idGroup == GameManager::idGroup;
    if (GROUPMENU::isOnGroup) {
        if (std::fabs(x - xOldGroup) < kSlideDistance) moveX(opened ? step : -step);
    } else if (GROUPMENU::isOffGroup) {
        // A step that would reach or pass home ends exactly at home: the list's return may end
        // in the next frame, before a card one step past home is put back.
        if ((opened ? x > xOldGroup : x < xOldGroup) && std::fabs(x - xOldGroup) > step)
            moveX(opened ? -step : step);
        else
            setX(xOldGroup);
    }
}

void InfoGroupLevel::moveX(float distance) {
    // Along the card's own x axis.
    engine::Vec2 d = engine::rotate({distance, 0}, object().rotation());
    engine::Vec3 p = object().position();
    object().setPosition({p.x + d.x, p.y + d.y, p.z});
}

void InfoGroupLevel::setX(float x) {
    engine::Vec3 p = object().position();
    object().setPosition({x, p.y, p.z});
}

void InfoGroupLevel::reflect(engine::FieldVisitor& f) {
    f.field("idGroup", idGroup);
    f.field("txtCompele", txtCompele);
    f.field("bgStatusLevel", bgStatusLevel);
    f.field("xOldGroup", xOldGroup);
}
