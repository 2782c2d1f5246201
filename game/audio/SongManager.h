// The song player: plays one song at a time on the audio source of its own object. It loads a
// level's song, starts it with a fade-in, fades it out, slows it down to a stop when a run dies,
// and obeys the music switch. Nothing reads the song's position: the run keeps to the frame clock.
// A run's song (and the line builder's) is shifted by the player's audio offset, so that the beat
// they hear through a late output lands where the line is; the run's clock and judgement do not
// move.
//
// The fade-in, fade-out and slow-down are chains of timed routines: each step waits as long as
// the last frame took, moves its value by 0.025 and starts a fresh copy of itself. Chains are
// never cancelled; several may run side by side.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Manager.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TypeRegistry.h"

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
    /// Milliseconds the player hears late (negative: early): a run's song starts this far into
    /// its clip at the first tap, or this long after it when negative. Read from the progress
    /// store when the song player starts (0 when never calibrated).
    int audioOffsetMs = 0;

    /// The store key of the audio offset, written only when the player calibrates or nudges it.
    static const std::string KEYAUDIOOFFSET;
    /// Offsets are kept within this many milliseconds either way.
    static constexpr int kMaxAudioOffsetMs = 1000;
    /// An offset for this launch only (`tapline sim --audio-offset`): used in place of the
    /// store's, which stays untouched. Set when the scene is built.
    std::optional<int> audioOffsetLaunch;

    // Gated by the music switch: with it off they do nothing at all.
    /// Makes the song of level `id` of the current group the clip to play; stops the source.
    void LoadsongMap(int id);
    /// Plays the loaded clip from silence and fades it in (a song card's preview).
    void PlaySong();
    /// As PlaySong, shifted by the audio offset: a run's first tap and the line builder's.
    /// `pressTime`: how far into the frame's span the tap was pressed (Input::pressTime; a run
    /// sets off at its press). The song starts that much later, so that it keeps to the run as
    /// it does for a tap at the span's start.
    void PlaySongRun(float pressTime = 0);
    /// As PlaySongRun, from t seconds after the first tap (authoring's undo and redo).
    void PlaySongRunAt(double t);
    /// Fades out, then stops.
    void HideSong();
    /// Slows down, then stops.
    void SongDie();

    // Not gated.
    /// The player calibrated or nudged the offset: kept within kMaxAudioOffsetMs, written to the
    /// store, and used from the next run's start.
    void SetAudioOffset(int ms);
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
    /// Seconds into the song's clip (see AudioSource::playbackPosition).
    double playbackPosition() const;

    void onStart() override;
    void reflect(engine::FieldVisitor& f) override;
    static void reflectStatics(engine::FieldVisitor& f);
    static void resetStatics();

private:
    void startSong(double start);
    engine::Routine timeShowSong();
    engine::Routine timeHideSong();
    engine::Routine timeSongDie();
};
