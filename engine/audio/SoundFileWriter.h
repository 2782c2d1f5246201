// Writes samples to a sound file with libsndfile: the content tools' sound effects and the
// tests' fixtures.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class SoundFileFormat { Wav, Flac, Ogg, Opus, Mp3 };

/// Writes interleaved float samples of `channels` channels at `rate` frames a second (Opus
/// takes 8000, 12000, 16000, 24000 or 48000). False, with `error` set, when it cannot.
bool writeSoundFile(const std::string& file, SoundFileFormat format, int rate, int channels,
                    const std::vector<float>& samples, std::string& error);

/// Fills up to `frames` frames of interleaved samples; how many it filled, 0 at the end.
using SampleSource = std::function<size_t(float* out, size_t frames)>;

/// The same, the samples pulled from `source` a block at a time, so that a long song is never
/// held whole.
bool writeSoundFile(const std::string& file, SoundFileFormat format, int rate, int channels, const SampleSource& source,
                    std::string& error);

}  // namespace engine
