// Leaving authoring mode; see AuthoringExit.h.
#include "game/maps/AuthoringExit.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Input.h"
#include "engine/scene/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SongManager.h"
#include "game/maps/MapSaver.h"

// Turns Escape into one of three outcomes: close the open panel, ask on it when the saver has
// unsaved changes, or quit at once. Asking and cancelling are a pair around hold, which stops and
// releases the field and the song together. Leaving goes through a quit request to the platform.
ENGINE_REGISTER(AuthoringExit);

namespace {

const char* const kUnsavedHint = "The track has changes not saved.";

}  // namespace

bool AuthoringExit::asking() const { return QUITAUTHOR && QUITAUTHOR->activeInHierarchy(); }

void AuthoringExit::onUpdate() {
    // Escape counts only while the authoring field is showing, so elsewhere this class ignores the
    // key.
    if (!input().keyDown("Escape") || !PLAYCREATE || !PLAYCREATE->activeInHierarchy()) return;
    if (asking())
        ButtonCancelQuitAuthor();
    else if (MapSaver::instance && MapSaver::instance->hasUnsavedChanges())
        ask();
    else
        leave();
}

void AuthoringExit::ask() {
    if (!QUITAUTHOR) return;
    if (txtQuitAuthorHint) txtQuitAuthorHint->text = kUnsavedHint;
    QUITAUTHOR->setActive(true);
    hold(true);
    SFXManager::click();
}

void AuthoringExit::hold(bool held) {
    // The builder and the saver stop with the field; the song pauses at its place.
    if (PLAYCREATE) PLAYCREATE->setPaused(held);
    SongManager* song = SongManager::instance;
    if (!song) return;
    song->object().setPaused(held);
    if (held) {
        // Remembers whether the song was running, so that staying does not start one that was
        // already stopped when the panel opened.
        songHeld_ = song->playing();
        if (songHeld_) song->PauseSong();
    } else if (songHeld_) {
        song->RePauseSong();
        // Cleared so that a second release cannot resume the song again.
        songHeld_ = false;
    }
}

void AuthoringExit::leave() { engine().platform().requestQuit(); }

void AuthoringExit::ButtonSaveQuitAuthor() {
    MapSaver* saver = MapSaver::instance;
    if (!saver) return;
    if (saver->SaveMap(saver->mapFile())) {
        if (txtQuitAuthorHint) txtQuitAuthorHint->text = saver->lastSave;
        SFXManager::click();
        return;
    }
    leave();
}

void AuthoringExit::ButtonQuitAuthor() { leave(); }

void AuthoringExit::ButtonCancelQuitAuthor() {
    // With no panel open there is nothing to release; going on would unpause a field this panel
    // never held.
    if (!asking()) return;
    QUITAUTHOR->setActive(false);
    hold(false);
    SFXManager::click();
}

void AuthoringExit::reflect(engine::FieldVisitor& f) {
    f.field("PLAYCREATE", PLAYCREATE);
    f.field("QUITAUTHOR", QUITAUTHOR);
    f.field("txtQuitAuthorHint", txtQuitAuthorHint);
}
