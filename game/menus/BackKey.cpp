// Escape as a phone's back button; see BackKey.h.
//
// NOTE: the calibration screen handles Escape in its own update. This behaviour is created before
// it (updates run in creation order), so it sees the screen still open and leaves it alone
// instead of also closing the settings the screen has just gone back to.
#include "game/menus/BackKey.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Input.h"
#include "engine/scene/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SFXManager.h"
#include "game/data/GameManager.h"
#include "game/maps/TestPlay.h"
#include "game/menus/LOADSTARTGAME.h"
#include "game/menus/OptionalParts.h"
#include "game/menus/PracticePanel.h"
#include "game/play/PlayerController.h"

ENGINE_REGISTER(BackKey);

void BackKey::onUpdate() {
    if (input().keyDown("Escape") && !busy()) back();
}

bool BackKey::atReady() {
    return GameManager::isCheckStartTapRun() && !PlayerController::isTapFirt;
}

bool BackKey::busy() const {
    GameManager* gm = GameManager::instance;
    // Authoring's test-play ends on Escape by itself.
    if (!gm || LOADSTARTGAME::instance || TestPlay::running() || scene().find("AdvertPanel")) return true;
    if (isOpen(BGLOAD) || GameManager::isLoadMap) return true;
    // A level on the field with no results yet: past Ready the run owns the input (a run under
    // way pauses on Escape itself, see PauseManager).
    return GameManager::isStartGame && !isOpen(gm->ENDGAME) && !atReady();
}

void BackKey::back() {
    GameManager& gm = *GameManager::instance;
    if (atReady()) gm.ButtonHome();
    else if (isOpen(QUITGAME)) ButtonCancelQuit();
    else if (isOpen(gm.CONNECT)) gm.ButtonOffConnect();
    else if (isOpen(gm.ADDGEM)) gm.ButtonOff();
    else if (PracticePanel::instance && isOpen(PracticePanel::instance->PRACTICE)) PracticePanel::instance->ButtonClosePractice();
    else if (isOpen(CALIBRATION)) return;
    else if (isOpen(gm.HELP)) gm.OFFHelpButton();
    else if (isOpen(gm.SETTING)) gm.HideSettingButton();
    else if (isOpen(gm.ENDGAME)) gm.ButtonHome();
    else if (isOpen(gm.ButtonBack)) gm.ButtonBackGroupLevel();
    else if (isOpen(gm.GROUPLEVEL) && isOpen(gm.ButtonSetting) && QUITGAME) {
        QUITGAME->setActive(true);
        if (SFXManager::instance) SFXManager::instance->ClipClick();
    }
}

void BackKey::ButtonQuitGame() {
    engine().platform().requestQuit();
}

void BackKey::ButtonCancelQuit() {
    if (QUITGAME) QUITGAME->setActive(false);
    if (SFXManager::instance) SFXManager::instance->ClipClick();
}

void BackKey::reflect(engine::FieldVisitor& f) {
    f.field("QUITGAME", QUITGAME);
    f.field("CALIBRATION", CALIBRATION);
    f.field("BGLOAD", BGLOAD);
}
