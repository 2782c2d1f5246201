// The song player: plays one song at a time on the audio source of its own object. It loads a
// level's song, starts it with a fade-in, fades it out, slows it down to a stop when a run dies,
// and obeys the music switch. Nothing reads the song's position: the run keeps to the frame clock.
//
// The fade-in, fade-out and slow-down are chains of timed routines: each step waits as long as
// the last frame took, moves its value by 0.025 and starts a fresh copy of itself. Chains are
// never cancelled; several may run side by side.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Manager.h"
#include "engine/Routine.h"
#include "engine/TypeRegistry.h"

namespace engine {
class AudioClip;
class AudioSource;
class FieldVisitor;
}  // namespace engine

class SongManager : public engine::Manager<SongManager> {
public:
    ENGINE_TYPE(SongManager)

    /// The audio source on this object; taken when the song player starts.
    engine::AudioSource* aSource = nullptr;
    /// Level of the slow-down: 1 when the player starts and at the end of every slow-down.
    float fPitch = 1;
    /// The music switch: on when the song player starts; set by the music button.
    static inline bool isVolumeOn = false;
    /// The clip loaded last, or none.
    std::shared_ptr<const engine::AudioClip> SongPlay;
    /// Level of the fade-out: 1, and again at the end of every fade-out.
    float fVolume = 1;
    /// Level of the fade-in: 0 whenever a song is started.
    float fVolumeShow = 0;

    // Gated by the music switch: with it off they do nothing at all.
    /// Makes the song of level `id` of the current group the clip to play; stops the source.
    void LoadsongMap(int id);
    /// Plays the loaded clip from silence and fades it in.
    void PlaySong();
    /// Fades out, then stops.
    void HideSong();
    /// Slows down, then stops.
    void SongDie();

    // Not gated.
    /// Sets the source's volume to `vlm`.
    void setVolume(int vlm);
    void StopSong();
    void PauseSong();
    /// Plays again after a pause.
    void RePauseSong();

    // What the source is doing, for the scenario runner's dump.
    /// Resource path of `SongPlay`, or nothing.
    std::optional<std::string> clipPath() const;
    bool playing() const;
    float volume() const;
    float pitch() const;

    void onStart() override;
    void reflect(engine::FieldVisitor& f) override;
    static void reflectStatics(engine::FieldVisitor& f);

private:
    engine::Routine timeShowSong();
    engine::Routine timeHideSong();
    engine::Routine timeSongDie();
};
