// The pause, its panel and countdown, the restart and the leave; see PauseManager.h.
#include "game/menus/PauseManager.h"

#include <cmath>

#include "engine/scene/Clock.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SongManager.h"
#include "game/data/GameManager.h"
#include "game/maps/SpawnMap.h"
#include "game/maps/TestPlay.h"
#include "game/menus/LoadClickPlay.h"
#include "game/menus/OptionalParts.h"
#include "game/play/PlayerController.h"
#include "game/presentation/CameraManager.h"

// Holds and resumes a run, and ends it for a restart or a return home. isPause stays true from
// ButtonPause until release(), through both the open panel and the countdown; whether PAUSE is
// open tells the two apart. hold() records what it pauses and release() undoes just that, and both
// ways out of a run pass through stopRun() before the game manager takes over.
ENGINE_REGISTER(PauseManager);

// Authoring's test-play is no run to pause, restart or leave: Escape ends it by itself.
bool PauseManager::isRunning() {
    return !TestPlay::running() && GameManager::isCheckStartTapRun() && PlayerController::isTapFirt;
}

bool PauseManager::resultsOpen() const {
    GameManager* gm = GameManager::instance;
    // Not while the next level's loading screen covers them.
    bool loading = LoadClickPlay::instance && LoadClickPlay::instance->object().activeInHierarchy();
    return gm && GameManager::isStartGame && isOpen(gm->ENDGAME) && !loading;
}

void PauseManager::onUpdate() {
    const engine::Input& in = input();
    bool running = isRunning();
    bool pauseKey = in.keyDown("Escape") || in.keyDown("P");
    // R is tested first and uses up the frame, so a pause key or lost focus in the same frame has
    // no effect.
    if (in.keyDown("R")) {
        if (running) {
            ButtonRestart();
        } else if (resultsOpen()) {
            GameManager::instance->ButtonReplay();
        }
    } else if (!isPause) {
        if (running && (pauseKey || in.frame().focusLost)) ButtonPause();
    } else if (isOpen(PAUSE)) {
        if (pauseKey) ButtonResume();
    } else if (pauseKey || in.frame().focusLost) {
        ButtonPause();  // back to the panel from the countdown
    } else if (time().frameCount() > countdownFrom_) {
        // The frame in which Resume was pressed is not counted, so its delta time does not shorten
        // the countdown.
        countdownElapsed_ += time().deltaTime();
        if (countdownElapsed_ >= kCountdownSeconds) release(true);
        else showCountdown();
    }
    // isRunning() is asked again because the branches above may have ended the run since running
    // was read.
    if (btnPause) btnPause->setActive(isRunning() && !isPause);
}

void PauseManager::ButtonPause() {
    if (!isRunning()) return;
    // When called from the countdown everything is still held, so only the panel comes back.
    if (!isPause) hold();
    timeCountdown = 0;
    if (txtCountdown) txtCountdown->object().setActive(false);
    if (PAUSE) PAUSE->setActive(true);
    if (btnPause) btnPause->setActive(false);
    SFXManager::click();
}

void PauseManager::ButtonResume() {
    if (!isPause || !isOpen(PAUSE)) return;
    PAUSE->setActive(false);
    countdownElapsed_ = 0;
    countdownFrom_ = time().frameCount();
    showCountdown();
    if (txtCountdown) txtCountdown->object().setActive(true);
    SFXManager::click();
}

void PauseManager::ButtonRestart() {
    if (!isRunning()) return;
    RestartLevel();
    SFXManager::click();
}

void PauseManager::RestartLevel() {
    stopRun();
    if (GameManager::instance) GameManager::instance->ResetRun();
}

void PauseManager::ButtonPauseHome() {
    if (!isRunning()) return;
    LeaveLevel();
}

void PauseManager::LeaveLevel() {
    stopRun();
    if (GameManager::instance) GameManager::instance->ButtonHome();
}

void PauseManager::hold() {
    isPause = true;
    // Entries may be null, hence the checks in both loops.
    held_.clear();
    if (GameManager::instance) held_.push_back(GameManager::instance->ONGAME);
    held_.push_back(SpawnMap::MapOnGaming);
    if (CameraManager::instance) held_.push_back(&CameraManager::instance->object());
    if (SongManager::instance) held_.push_back(&SongManager::instance->object());
    for (engine::SceneObject* o : held_)
        if (o) o->setPaused(true);
    if (SongManager::instance) SongManager::instance->PauseSong();
}

void PauseManager::release(bool song) {
    // Works from the recorded list, not from the current managers, so the objects that were paused
    // are the ones let go, even if MapOnGaming has changed since.
    for (engine::SceneObject* o : held_)
        if (o) o->setPaused(false);
    held_.clear();
    if (song && SongManager::instance) SongManager::instance->RePauseSong();
    isPause = false;
    timeCountdown = 0;
    if (txtCountdown) txtCountdown->object().setActive(false);
    if (PAUSE) PAUSE->setActive(false);
}

void PauseManager::stopRun() {
    // Nothing is held if the run was not paused, so this is harmless then. Passing false keeps the
    // song from sounding again just before it is stopped.
    release(false);
    if (PlayerController::instance) PlayerController::instance->StopRun();
    if (SongManager* song = SongManager::instance) {
        song->cancelAll();   // its fade-in would otherwise run on into the next song's
        song->StopSong();
    }
}

void PauseManager::showCountdown() {
    timeCountdown = static_cast<float>(kCountdownSeconds - countdownElapsed_);
    // Rounding up shows 3 with 2.4 seconds left and 1 with 0.3 left, so 0 does not appear before
    // the release.
    if (txtCountdown) txtCountdown->text = std::to_string(static_cast<int>(std::ceil(timeCountdown)));
}

void PauseManager::reflect(engine::FieldVisitor& f) {
    f.field("PAUSE", PAUSE);
    f.field("txtCountdown", txtCountdown);
    f.field("btnPause", btnPause);
    f.field("isPause", isPause);
    f.field("timeCountdown", timeCountdown);
}
