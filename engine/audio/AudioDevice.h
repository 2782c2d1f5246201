// The audio output that AudioSources play through. The engine starts with a silent device;
// hosts install OpenAL Soft (a real device, the null device, or loopback rendering for tests).
#pragma once

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// True when nothing reaches a speaker (tests, `tapline sim`, no sound card).
    virtual bool silent() const = 0;
};

}  // namespace engine
