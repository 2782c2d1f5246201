// libsndfile writing, a block at a time (one huge write overflows libsndfile's stack with Ogg).
#include "engine/audio/SoundFileWriter.h"

#include <sndfile.h>

#include <algorithm>

namespace engine {

namespace {
// Joins a container with the encoding inside it; Ogg and Opus share the container and differ in
// the codec.
int formatCode(SoundFileFormat format) {
    switch (format) {
        case SoundFileFormat::Wav: return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        case SoundFileFormat::Flac: return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        case SoundFileFormat::Ogg: return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        case SoundFileFormat::Opus: return SF_FORMAT_OGG | SF_FORMAT_OPUS;
        case SoundFileFormat::Mp3: return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    return 0;
}
}  // namespace

bool writeSoundFile(const std::string& file, SoundFileFormat format, int rate, int channels,
                    const std::vector<float>& samples, std::string& error) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = formatCode(format);
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) {
        error = sf_strerror(nullptr);
        return false;
    }
    // Counts whole frames, so leftover samples are not written: 7 samples in 2 channels make 3
    // frames.
    const sf_count_t total = static_cast<sf_count_t>(samples.size()) / channels;
    constexpr sf_count_t kBlock = 4096;
    bool ok = true;
    for (sf_count_t at = 0; at < total && ok; at += kBlock) {
        // The last block takes what remains: 10000 frames go out as 4096, 4096 and 1808.
        sf_count_t n = std::min(kBlock, total - at);
        // A short write counts as failure and ends the loop.
        ok = sf_writef_float(out, samples.data() + at * channels, n) == n;
    }
    // The message is read before closing, which frees the handle it comes from.
    if (!ok) error = sf_strerror(out);
    sf_close(out);
    return ok;
}

}  // namespace engine
