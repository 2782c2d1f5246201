// The sound-effect player's six operations.
#include "game/audio/SFXManager.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/audio/AudioSource.h"

// Plays short effects as one-shots on one audio source and remembers which of them sounded. The
// Clip operations go through playClip, which calls sound() and records the name on success;
// ClipTap calls sound() directly and so leaves no record. Nothing plays before onStart, which
// finds the source and turns the switch on. takePlayed hands the record over and empties it.
ENGINE_REGISTER(SFXManager);

void SFXManager::onStart() {
    aSource = object().get<engine::AudioSource>();
    isVolumeOn = true;
}

bool SFXManager::sound(const engine::ClipRef& clip, double delay) {
    // A switch that is off, no source or an empty clip each mean silence and false; true means the
    // clip was handed to the source.
    if (!isVolumeOn || !aSource || !clip) return false;
    // A negative start is a silence before the clip.
    aSource->playOneShot(clip.clip, delay > 0 ? -delay : 0);
    return true;
}

void SFXManager::playClip(const char* operation, const engine::ClipRef& clip, double delay) {
    // Recording depends on the result, so an effect that was muted or has no clip does not appear
    // in the list.
    if (sound(clip, delay)) played_.push_back(operation);
}

void SFXManager::ClipDie() { playClip("ClipDie", clipDie); }
void SFXManager::ClipWin() { playClip("ClipWin", clipWin); }
void SFXManager::ClipEndGame() { playClip("ClipEndGame", clipEndGame); }
void SFXManager::ClipClick() { playClip("ClipClick", clipClick); }
void SFXManager::ClipPlay() { playClip("ClipPlay", clipPlay); }
void SFXManager::ClipBuySong() { playClip("ClipBuySong", clipBuySong); }

bool SFXManager::ClipTap() { return sound(clipTap); }
void SFXManager::ClipMetronome(double delay) { playClip("ClipMetronome", clipMetronome, delay); }

// The exchange returns the names and leaves an empty list in one step. Until it is called, the
// list keeps growing.
std::vector<std::string> SFXManager::takePlayed() { return std::exchange(played_, {}); }

void SFXManager::reflect(engine::FieldVisitor& f) {
    f.field("aSource", aSource);
    f.field("clipDie", clipDie);
    f.field("clipWin", clipWin);
    f.field("clipEndGame", clipEndGame);
    f.field("clipClick", clipClick);
    f.field("clipPlay", clipPlay);
    f.field("clipBuySong", clipBuySong);
    f.field("clipTap", clipTap);
    f.field("clipMetronome", clipMetronome);
}

void SFXManager::reflectStatics(engine::FieldVisitor& f) { f.field("isVolumeOn", isVolumeOn); }

// The switch stays off until the next onStart turns it on.
void SFXManager::resetStatics() { isVolumeOn = false; }
