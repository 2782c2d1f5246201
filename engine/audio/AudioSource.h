// An audio source on a scene object: one clip at a time (play, stop, pause, resume), plus
// overlapping one-shots; a volume and a pitch. Its state (clip, playing, volume, pitch) is kept
// whatever the device, so a silent device in tests shows exactly what would be heard.
// Volume and pitch keep the values set; the device receives the nearest values it accepts
// (volume in [0, 1]; a pitch at or below 0 pauses output instead of playing at a wrong speed).
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
public:
    ENGINE_TYPE(AudioSource)
    AudioSource();
    ~AudioSource() override;

    /// Plays a clip once on top of whatever sounds (a one-shot). A null clip plays nothing. A
    /// one-shot started while the source is paused waits for play(). With a start, it is heard
    /// from `start` seconds into the clip, or, for a negative start, after that long a silence
    /// (its position counts up from `start` through 0).
    void playOneShot(std::shared_ptr<const AudioClip> clip, double start = 0);
    /// Stops everything this source plays.
    void stop();
    void pause();
    /// Plays again after a pause (nothing otherwise).
    void play();
    void setVolume(float v);
    float volume() const { return volume_; }
    void setPitch(float p);
    float pitch() const { return pitch_; }
    /// Something sounds: not paused, and a clip not yet over (positions follow the frame clock,
    /// times the pitch; a clip of unknown length plays until stopped on a silent device).
    bool isPlaying() const;
    /// The clip started last (the song), or null.
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    /// Seconds played of the current clip; below 0 during the silence before a negative start.
    double playbackPosition() const;

    void onUpdate() override;   ///< feeds streaming clips a little ahead of playback
    void onDestroy() override;
    void reflect(FieldVisitor& f) override;

private:
    /// Output waits while paused or while the pitch is at or below 0.
    bool outputPaused() const;
    void applyPaused();

    struct Voices;
    std::unique_ptr<Voices> voices_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool paused_ = false;
};

}  // namespace engine
