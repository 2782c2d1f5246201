// The loading screen's phases: fade in, bar (map at 0.2, song at 0.3), a second's wait, fade
// out, and the hand-over to the run. Every step is a fixed amount per frame.
#include "game/menus/LoadClickPlay.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/SongManager.h"
#include "game/data/GameManager.h"
#include "game/maps/SpawnMap.h"
#include "game/play/PlayerController.h"
#include "game/play/PracticeRun.h"

// Runs as a small state machine: StartLoad sets isLoadOn, and the flags isLoadOn, isLoading and
// isLoadOFF then hand control from fadeIn to fillBar to fadeOut. During the wait after the bar
// none of the three is set, until the delayed invokeLoadOff raises the last one. aColor holds the
// cover's opacity and aLoad the bar's fill, and LOADDONE closes the sequence by setting the flags
// shared with the run.
ENGINE_REGISTER(LoadClickPlay);

// Resets the phase flags and both counters, so a cover already used for an earlier level starts
// over.
void LoadClickPlay::StartLoad(int id) {
    idSongLoad = id;
    spr = object().get<engine::Sprite>();
    if (sprLoad) sprLoad->clip = {0, 1};
    if (percentLoad) percentLoad->text = "";
    showBar(false);
    isLoadOn = true;
    aColor = 0;
    aLoad = 0;
    isLoading = false;
    isLoadOFF = false;
    isLoadMap = false;
    isLoadSong = false;
}

void LoadClickPlay::onUpdate() {
    if (isLoadOn)
        fadeIn();
    else if (isLoading)
        fillBar();
    else if (isLoadOFF)
        fadeOut();
}

void LoadClickPlay::fadeIn() {
    if (aColor < 1) {
        aColor += 0.05f;
        tint();
        return;
    }
    aColor = 1;
    tint();
    // The menu and the results panel go only now that the cover is opaque, so the player does not
    // see them vanish.
    if (GAMEMENU) GAMEMENU->setActive(false);
    GameManager::isLoadMap = false;
    showBar(true);
    isLoadOn = false;
    isLoading = true;
    if (ENDGAME) ENDGAME->setActive(false);
}

void LoadClickPlay::fillBar() {
    if (aLoad < 1) {
        aLoad += 0.005f;
        // At 0.005 a frame the map starts near frame 40 and the song near frame 60, which keeps
        // the two loads out of the same frame. The fill stays in these windows for many frames, so
        // the flags limit each load to one call.
        if (aLoad >= 0.2f && aLoad < 0.3f && !isLoadMap) {
            if (SpawnMap::instance) SpawnMap::instance->StartSpawnMap(idSongLoad);
            isLoadMap = true;
        }
        if (aLoad >= 0.3f && aLoad < 0.6f && !isLoadSong) {
            if (SongManager::instance) SongManager::instance->LoadsongMap(idSongLoad);
            isLoadSong = true;
        }
    } else {
        aLoad = 1;
        // Clearing isLoading right after this keeps later updates out of this branch, so the call
        // is queued once.
        invoke("invokeLoadOff", 1.0f, [this] { invokeLoadOff(); });
        isLoading = false;
    }
    // The cast cuts the fraction off: a fill of 0.255 reads 25%.
    if (percentLoad) percentLoad->text = "LOADING " + std::to_string(static_cast<int>(aLoad * 100)) + "%";
    if (sprLoad) sprLoad->clip = {aLoad, 1};
}

void LoadClickPlay::fadeOut() {
    if (aColor > 0) {
        aColor -= 0.05f;
        tint();
        // The bar leaves halfway through the fade, about ten frames before the field is fully
        // uncovered.
        if (aColor < 0.5f) showBar(false);
        return;
    }
    aColor = 0;
    tint();
    LOADDONE();
    isLoadOFF = false;
}

void LoadClickPlay::invokeLoadOff() { isLoadOFF = true; }

void LoadClickPlay::LOADDONE() {
    GameManager::isLose = false;
    GameManager::isWin = false;
    GameManager::isStartGame = true;
    PlayerController::isTapFirt = false;
    if (LOADONGAME) LOADONGAME->setActive(false);
    object().setActive(false);
    // Runs last, once the flags above describe a started run and the cover is hidden.
    if (PracticeRun::instance) PracticeRun::instance->AtReady();
}

void LoadClickPlay::tint() {
    if (spr) spr->color = engine::Color::white(aColor);
}

// Switches whole objects, not just their sprites, so whatever is parented under the bar, such as
// its track, appears and disappears with it.
void LoadClickPlay::showBar(bool show) {
    if (percentLoad) percentLoad->object().setActive(show);
    if (sprLoad) sprLoad->object().setActive(show);
}

void LoadClickPlay::reflect(engine::FieldVisitor& f) {
    f.field("GAMEMENU", GAMEMENU);
    f.field("LOADONGAME", LOADONGAME);
    f.field("ENDGAME", ENDGAME);
    f.field("percentLoad", percentLoad);
    f.field("sprLoad", sprLoad);
    f.field("spr", spr);
    f.field("aColor", aColor);
    f.field("aLoad", aLoad);
    f.field("isLoadOn", isLoadOn);
    f.field("isLoading", isLoading);
    f.field("isLoadOFF", isLoadOFF);
    f.field("isLoadMap", isLoadMap);
    f.field("isLoadSong", isLoadSong);
    f.field("idSongLoad", idSongLoad);
}
