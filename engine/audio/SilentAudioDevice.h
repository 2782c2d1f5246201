// An audio output that plays nothing: sources keep their whole state, nothing is heard.
#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

class SilentAudioDevice : public AudioDevice {
public:
    bool silent() const override { return true; }
    std::unique_ptr<AudioVoice> play(std::shared_ptr<const AudioClip>, float, float, bool) override { return nullptr; }
};

}  // namespace engine
