// A clip read by libsndfile (WAV, FLAC, Ogg Vorbis, Opus, MP3), streamed from its file.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundFileClip : public AudioClip {
public:
    /// Opens the file and decodes its first samples; null (with `error` set) when it will not
    /// decode.
    static std::shared_ptr<SoundFileClip> load(const std::string& resourcePath, const std::string& file,
                                               std::string& error);
    std::unique_ptr<SampleStream> open() const override;

private:
    std::string file_;
    int rate_ = 44100;
};

}  // namespace engine
