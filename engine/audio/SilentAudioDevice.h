// An audio output that plays nothing: sources keep their whole state, nothing is heard.
#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice : public AudioDevice {
public:
    bool silent() const override { return true; }
};

}  // namespace engine
