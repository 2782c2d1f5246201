// One clip playing on an audio device: what an AudioSource holds for each sound it plays. The
// source decides what the voice should do; the voice hands the device values it accepts.
#pragma once

namespace engine {

class AudioVoice {
public:
    virtual ~AudioVoice() = default;
    /// Gain in [0, 1].
    virtual void setGain(float gain) = 0;
    /// Pitch above 0 (the source pauses output itself at or below 0).
    virtual void setPitch(float pitch) = 0;
    virtual void setPaused(bool paused) = 0;
    /// True once the whole clip has been heard.
    virtual bool ended() const = 0;
};

}  // namespace engine
