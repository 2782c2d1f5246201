// The song player's operations and its three timed chains.
#include "game/audio/SongManager.h"

#include <algorithm>

#include "engine/scene/Clock.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/data/AssetPaths.h"
#include "game/data/GameManager.h"

// Plays the level's song on one audio source, with a timing offset and gradual changes of volume
// and pitch. LoadsongMap chooses the clip, and the PlaySong operations then start it through
// startSong, each with its own start position. Fading in, fading out and the slowdown at death are
// chains of routines: each step waits, changes a counter field by 0.025 and starts the next step
// until its bound is reached. While isVolumeOn is false, loading, starting and the chains' entry
// points do nothing.
ENGINE_REGISTER(SongManager);

const std::string SongManager::KEYAUDIOOFFSET = "KEY AUDIO OFFSET MOXEN";

namespace {
int withinBounds(int ms) { return std::clamp(ms, -SongManager::kMaxAudioOffsetMs, SongManager::kMaxAudioOffsetMs); }
}  // namespace

void SongManager::onStart() {
    aSource = object().get<engine::AudioSource>();
    fPitch = 1;
    isVolumeOn = true;
    // An offset given at launch wins over the stored one and is not saved. Both are limited to the
    // allowed range.
    audioOffsetMs = withinBounds(audioOffsetLaunch ? *audioOffsetLaunch : engine().store().getInt(KEYAUDIOOFFSET));
}

void SongManager::LoadsongMap(int id) {
    // With the switch off, SongPlay keeps whatever clip it held before.
    if (!isVolumeOn) return;
    if (aSource) {
        aSource->setPitch(1);
        aSource->stop();
        aSource->setVolume(1);
    }
    SongPlay = resources().loadClip(AssetPaths::song(GameManager::idGroup, id));
}

void SongManager::PlaySong() { startSong(0); }

// The time of the press is subtracted from the offset. With 50 ms and a press at 0.2 s the start
// is 0.05 - 0.2 = -0.15, a silence of 0.15 s before the song.
void SongManager::PlaySongRun(float pressTime) { startSong(audioOffsetMs / 1000.0 - pressTime); }

// Here the time is added: 50 ms and t = 12 start the song at 12.05 s.
void SongManager::PlaySongRunAt(double t) { startSong(audioOffsetMs / 1000.0 + t); }

void SongManager::startSong(double start) {
    if (!isVolumeOn) return;
    if (aSource) {
        // Undoes the pitch that timeSongDie may have left near zero.
        aSource->setPitch(1);
        aSource->stop();
    }
    fVolumeShow = 0;
    if (aSource) {
        // The song starts silent and timeShowSong raises the volume, so the counter and the source
        // both begin at 0.
        aSource->setVolume(0);
        aSource->playOneShot(SongPlay, start);
    }
    startRoutine(timeShowSong());
}

void SongManager::SetAudioOffset(int ms) {
    // Limited before saving, so the stored value is the one in use.
    audioOffsetMs = withinBounds(ms);
    engine().store().setInt(KEYAUDIOOFFSET, audioOffsetMs);
}

void SongManager::HideSong() {
    if (isVolumeOn) startRoutine(timeHideSong());
}

void SongManager::SongDie() {
    if (isVolumeOn) startRoutine(timeSongDie());
}

void SongManager::setVolume(int vlm) {
    if (aSource) aSource->setVolume(static_cast<float>(vlm));
}

void SongManager::StopSong() {
    if (aSource) aSource->stop();
}

void SongManager::PauseSong() {
    if (aSource) aSource->pause();
}

void SongManager::RePauseSong() {
    if (aSource) aSource->play();
}

// NOTE: each step hands the source its value before the bound test, so the last step before a
// bound gives a volume of about 1.025 or -0.025, or a pitch of about -0.025; the source passes
// the nearest value the device accepts.
engine::Routine SongManager::timeShowSong() {
    // Each step waits for the length of a frame and changes the volume by a fixed amount, so the
    // fade takes about 40 steps and lasts longer at a low frame rate.
    co_await engine::waitSeconds(time().deltaTime());
    if (fVolumeShow < 1) {
        fVolumeShow += 0.025f;
        // Queues the next step as a new routine; this one then ends.
        startRoutine(timeShowSong());
        if (aSource) aSource->setVolume(fVolumeShow);
    } else {
        fVolumeShow = 1;
        if (aSource) aSource->setVolume(1);
    }
}

engine::Routine SongManager::timeHideSong() {
    co_await engine::waitSeconds(time().deltaTime());
    if (fVolume > 0) {
        fVolume -= 0.025f;
        startRoutine(timeHideSong());
        if (aSource) aSource->setVolume(fVolume);
    } else {
        // Restored for the next hide, which counts down from this field and not from the source's
        // current volume.
        fVolume = 1;
        if (aSource) aSource->stop();
    }
}

engine::Routine SongManager::timeSongDie() {
    co_await engine::waitSeconds(time().deltaTime());
    if (fPitch > 0) {
        fPitch -= 0.025f;
        startRoutine(timeSongDie());
        if (aSource) aSource->setPitch(fPitch);
    } else {
        // Only the counter goes back to 1 here. The source's own pitch is reset by the next
        // LoadsongMap or startSong.
        fPitch = 1;
        if (aSource) aSource->stop();
    }
}

std::optional<std::string> SongManager::clipPath() const {
    if (!SongPlay) return std::nullopt;
    return SongPlay->path();
}

// These readers also work without an audio source, reporting not playing and zeros.
bool SongManager::playing() const { return aSource && aSource->isPlaying(); }
float SongManager::volume() const { return aSource ? aSource->volume() : 0.0f; }
float SongManager::pitch() const { return aSource ? aSource->pitch() : 0.0f; }
double SongManager::playbackPosition() const { return aSource ? aSource->playbackPosition() : 0.0; }

void SongManager::reflect(engine::FieldVisitor& f) {
    f.field("aSource", aSource);
    f.field("fPitch", fPitch);
    f.field("fVolume", fVolume);
    f.field("fVolumeShow", fVolumeShow);
    f.field("audioOffsetMs", audioOffsetMs);
}

void SongManager::reflectStatics(engine::FieldVisitor& f) { f.field("isVolumeOn", isVolumeOn); }

void SongManager::resetStatics() { isVolumeOn = false; }
