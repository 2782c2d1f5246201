// aubio's tempo tracker over a libsndfile decode.
#include "engine/audio/BeatTracker.h"

#include <aubio/aubio.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

// Decodes a sound file one hop at a time, mixes each hop to mono and passes it to aubio, gathering
// the peak, the loudness envelope and the beats in the same pass. Tempo and confidence are asked
// for after the last hop, since they are the tracker's state at that point. The deleters here let
// unique_ptr free the C handles on every return path.
struct FileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
struct TempoDeleter {
    void operator()(aubio_tempo_t* t) const { del_aubio_tempo(t); }
};
struct VecDeleter {
    void operator()(fvec_t* v) const { del_fvec(v); }
};

}  // namespace

std::optional<BeatAnalysis> BeatTracker::analyse(const std::string& file, std::string& error, const Progress& progress) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, FileCloser> in(sf_open(file.c_str(), SFM_READ, &info));
    if (!in) {
        // With no handle to ask, a null argument makes libsndfile describe the failed open.
        error = file + " will not decode: " + sf_strerror(nullptr);
        return std::nullopt;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        error = file + " holds no audio channels";
        return std::nullopt;
    }
    std::unique_ptr<aubio_tempo_t, TempoDeleter> tempo(
        new_aubio_tempo("default", kWindow, kHop, static_cast<uint_t>(info.samplerate)));
    std::unique_ptr<fvec_t, VecDeleter> hop(new_fvec(kHop)), out(new_fvec(2));
    if (!tempo || !hop || !out) {
        error = "the beat tracker cannot run at " + std::to_string(info.samplerate) + " Hz";
        return std::nullopt;
    }

    BeatAnalysis result;
    const size_t channels = static_cast<size_t>(info.channels);
    std::vector<float> block(kHop * channels);
    sf_count_t done = 0;
    uint_t last = 0;
    // At 44100 Hz this is 44 frames, so envelopeStep is 44 / 44100, about 0.998 ms; the step is
    // kept unrounded so that envelope indices do not drift against beat times. At least one frame,
    // or a very low rate would never fill a step.
    const size_t envelopeFrames = std::max<size_t>(1, static_cast<size_t>(std::lround(0.001 * info.samplerate)));
    result.envelopeStep = static_cast<double>(envelopeFrames) / info.samplerate;
    double energy = 0;
    size_t inStep = 0;
    for (;;) {
        sf_count_t got = sf_readf_float(in.get(), block.data(), kHop);
        if (got <= 0) break;
        for (size_t i = 0; i < kHop; ++i) {
            float sum = 0;
            // The last block may be short, and the buffer then still holds the previous hop's
            // samples past `got`. Those frames count as silence, because the tracker takes full
            // hops, and are left out of the envelope.
            if (static_cast<sf_count_t>(i) < got)
                for (size_t c = 0; c < channels; ++c) sum += block[i * channels + c];
            float mono = sum / static_cast<float>(channels);
            result.peak = std::max(result.peak, static_cast<double>(std::fabs(mono)));
            if (static_cast<sf_count_t>(i) < got) {
                energy += static_cast<double>(mono) * mono;
                if (++inStep == envelopeFrames) {
                    result.envelope.push_back(static_cast<float>(std::sqrt(energy / static_cast<double>(inStep))));
                    energy = 0;
                    inStep = 0;
                }
            }
            fvec_set_sample(hop.get(), mono, static_cast<uint_t>(i));
        }
        aubio_tempo_do(tempo.get(), hop.get(), out.get());
        uint_t now = aubio_tempo_get_last(tempo.get());
        // The tracker gives its last beat as a sample position: 22050 at 44100 Hz becomes 0.5 s.
        if (now != last) {
            last = now;
            result.beats.push_back(static_cast<double>(now) / info.samplerate);
        }
        done += got;
        // Every 256 hops, 65536 frames or about 1.5 s of sound at 44100 Hz. Without a frame count
        // there is no share to report.
        if (progress && info.frames > 0 && (done / kHop) % 256 == 0)
            progress(std::min(1.0, static_cast<double>(done) / static_cast<double>(info.frames)));
    }
    if (done == 0) {
        error = file + " holds no samples";
        return std::nullopt;
    }
    if (progress) progress(1.0);
    // Counted from the frames decoded, not from the length the header gives.
    result.seconds = static_cast<double>(done) / info.samplerate;
    result.bpm = aubio_tempo_get_bpm(tempo.get());
    result.confidence = aubio_tempo_get_confidence(tempo.get());
    return result;
}

}  // namespace engine
