// A song kept as a Standard MIDI File and rendered by FluidSynth with the General MIDI
// SoundFont as it plays, a block at a time.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class MidiClip : public AudioClip {
public:
    /// Reads the file's length and, with `prepareSynth`, gets a synthesiser ready in the
    /// background; null (with `error` set) when the file is not a MIDI file or the SoundFont
    /// is missing.
    static std::shared_ptr<MidiClip> load(const std::string& resourcePath, const std::string& file,
                                          bool prepareSynth, std::string& error);
    std::unique_ptr<SampleStream> open() const override;

private:
    std::string file_;
};

}  // namespace engine
