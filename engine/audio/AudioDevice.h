// The audio output that AudioSources play through. The engine starts with a silent device;
// hosts install OpenAL Soft (a real device, the null device, or loopback rendering for tests)
// before any source plays: voices must not outlive the device that made them.
#pragma once

#include <memory>
#include <optional>

namespace engine {

class AudioClip;
class AudioVoice;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// True when nothing reaches a speaker (tests, `tapline sim`, no sound card).
    virtual bool silent() const = 0;
    /// Starts a voice playing the clip from its beginning with these settings; null when the
    /// device plays nothing (silent, or lost).
    virtual std::unique_ptr<AudioVoice> play(std::shared_ptr<const AudioClip> clip, float gain, float pitch,
                                             bool paused) = 0;
    /// Once a frame on the main thread (the engine's audio bookkeeping): reports a lost device.
    virtual void update() {}
    /// Holds every voice where it is (the window lost focus) and lets them go on again; a
    /// device that plays nothing ignores it.
    virtual void setPaused(bool /*paused*/) {}
    /// Seconds from a sample being mixed to its reaching the speakers, where the device reports
    /// it (a hint for the player's audio offset); nothing otherwise.
    virtual std::optional<double> outputLatency() const { return std::nullopt; }
};

}  // namespace engine
