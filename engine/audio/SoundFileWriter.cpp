// libsndfile writing, a block at a time (one huge write overflows libsndfile's stack with Ogg).
#include "engine/audio/SoundFileWriter.h"

#include <sndfile.h>

#include <algorithm>

namespace engine {

namespace {
int formatCode(SoundFileFormat format) {
    switch (format) {
        case SoundFileFormat::Wav: return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        case SoundFileFormat::Flac: return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        case SoundFileFormat::Ogg: return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        case SoundFileFormat::Opus: return SF_FORMAT_OGG | SF_FORMAT_OPUS;
        case SoundFileFormat::Mp3: return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    // Reached only by a value outside the enum; 0 names no format.
    return 0;
}
}  // namespace

bool writeSoundFile(const std::string& file, SoundFileFormat format, int rate, int channels,
                    const std::vector<float>& samples, std::string& error) {
    // Counted in whole frames: 5 samples in stereo make 2 frames, and the last sample is left out.
    const size_t total = samples.size() / static_cast<size_t>(channels);
    size_t at = 0;
    return writeSoundFile(file, format, rate, channels, [&](float* out, size_t frames) {
        // With 10000 frames the writer's blocks of 4096 get 4096, 4096 and 1808, then 0, which
        // ends its loop.
        const size_t n = std::min(frames, total - at);
        std::copy_n(samples.data() + at * static_cast<size_t>(channels), n * static_cast<size_t>(channels), out);
        at += n;
        return n;
    }, error);
}

bool writeSoundFile(const std::string& file, SoundFileFormat format, int rate, int channels, const SampleSource& source,
                    std::string& error) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = formatCode(format);
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) {
        error = sf_strerror(nullptr);
        return false;
    }
    constexpr size_t kBlock = 4096;
    std::vector<float> block(kBlock * static_cast<size_t>(channels));
    bool ok = true;
    // ok is tested first, so the source is not called again after a failed write. A source may
    // fill less than a block without ending the file; only 0 does that.
    for (size_t n; ok && (n = source(block.data(), kBlock)) > 0;)
        ok = sf_writef_float(out, block.data(), static_cast<sf_count_t>(n)) == static_cast<sf_count_t>(n);
    // Read before closing, because the message belongs to the open handle.
    if (!ok) error = sf_strerror(out);
    sf_close(out);
    return ok;
}

}  // namespace engine
