// Writes samples to a sound file with libsndfile: the content tools' sound effects and the
// tests' fixtures.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class SoundFileFormat { Wav, Flac, Ogg, Opus, Mp3 };

/// Writes interleaved float samples of `channels` channels at `rate` frames a second (Opus
/// takes 8000, 12000, 16000, 24000 or 48000). False, with `error` set, when it cannot.
bool writeSoundFile(const std::string& file, SoundFileFormat format, int rate, int channels,
                    const std::vector<float>& samples, std::string& error);

}  // namespace engine
