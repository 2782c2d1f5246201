// The tap sound setting and its click.
#include "game/audio/TapSound.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/SFXManager.h"

// The switch lives in isTapSound, read from the store at start; the settings button flips, saves
// and redraws it, and each press of the run consults it before asking the sound-effect player for
// a click.
ENGINE_REGISTER(TapSound);

const std::string TapSound::KEYTAPSOUND = "KEY TAP SOUND MOXEN";

void TapSound::onStart() {
    isTapSound = engine().store().getInt(KEYTAPSOUND) == 1;
    show();
}

void TapSound::ButtonTapSound() {
    isTapSound = !isTapSound;
    engine().store().setInt(KEYTAPSOUND, isTapSound ? 1 : 0);
    show();
    if (SFXManager::instance) SFXManager::instance->ClipClick();
}

void TapSound::PlayTap() {
    // The setting is tested first, so ClipTap is not even called while it is off; countClick grows
    // only when ClipTap returns true.
    if (isTapSound && SFXManager::instance && SFXManager::instance->ClipTap()) countClick += 1;
}

void TapSound::show() {
    if (sprTapSound) sprTapSound->sprite = isTapSound ? "btnsetting1" : "btnsetting2";
    if (txtStatusTapSound) txtStatusTapSound->text = isTapSound ? "On" : "Off";
}

void TapSound::reflect(engine::FieldVisitor& f) {
    f.field("sprTapSound", sprTapSound);
    f.field("txtStatusTapSound", txtStatusTapSound);
    f.field("isTapSound", isTapSound);
    f.field("countClick", countClick);
}
