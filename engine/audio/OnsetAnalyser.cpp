// Two passes over the decode, a block at a time: the first measures the mix's loudness, the
// second takes a hop at a time through aubio's phase vocoder. The onset strengths and the
// loudness envelope are all that is kept, a few kilobytes a second of music.
#include "engine/audio/OnsetAnalyser.h"

#include <aubio/aubio.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

// Magnitudes are compressed, log(1 + k m / loudness), before their rise is taken: m in units of
// the mix's loudness (its root mean square), so that a quiet master is heard like a loud one,
// and k small enough that a loud sound counts for more than a quiet one (on songs whose beats
// are known, k from 2 to 4 fits best).
constexpr double kCompression = 3.0;
// The share of the progress the loudness pass stands for (it only decodes).
constexpr double kLoudnessShare = 0.1;
constexpr double kBassHz = 200.0;

struct VocoderDeleter {
    void operator()(aubio_pvoc_t* p) const { del_aubio_pvoc(p); }
};
struct TempoDeleter {
    void operator()(aubio_tempo_t* t) const { del_aubio_tempo(t); }
};
struct VecDeleter {
    void operator()(fvec_t* v) const { del_fvec(v); }
};
struct CvecDeleter {
    void operator()(cvec_t* v) const { del_cvec(v); }
};

// Mono samples of a block of interleaved frames.
float mono(const std::vector<float>& block, size_t frame, size_t channels) {
    float sum = 0;
    for (size_t c = 0; c < channels; ++c) sum += block[frame * channels + c];
    return sum / static_cast<float>(channels);
}

}  // namespace

std::optional<OnsetAnalysis> OnsetAnalyser::analyse(const std::string& file, std::string& error, const Progress& progress) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> in(sf_open(file.c_str(), SFM_READ, &info), &sf_close);
    if (!in) {
        error = file + " will not decode: " + sf_strerror(nullptr);
        return std::nullopt;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        error = file + " holds no audio channels";
        return std::nullopt;
    }
    std::unique_ptr<aubio_pvoc_t, VocoderDeleter> vocoder(new_aubio_pvoc(kWindow, kHop));
    std::unique_ptr<aubio_tempo_t, TempoDeleter> tempo(
        new_aubio_tempo("default", kWindow, kHop, static_cast<uint_t>(info.samplerate)));
    std::unique_ptr<fvec_t, VecDeleter> hop(new_fvec(kHop)), beat(new_fvec(2));
    std::unique_ptr<cvec_t, CvecDeleter> spectrum(new_cvec(kWindow));
    if (!vocoder || !tempo || !hop || !beat || !spectrum) {
        error = "the onset analysis cannot run at " + std::to_string(info.samplerate) + " Hz";
        return std::nullopt;
    }
    const size_t bands = kWindow / 2 + 1;
    const size_t bassBands = std::clamp<size_t>(static_cast<size_t>(kBassHz * kWindow / info.samplerate) + 1, 2, bands);
    std::vector<float> before(bands, 0.0f);

    auto report = [&](sf_count_t done, double from, double share) {
        if (!progress || info.frames <= 0 || (done / kHop) % 256 != 0) return true;
        return progress(from + share * std::min(1.0, static_cast<double>(done) / static_cast<double>(info.frames)));
    };
    auto stopped = [&] {
        error = "the analysis of " + file + " was stopped";
        return std::nullopt;
    };

    OnsetAnalysis result;
    const size_t channels = static_cast<size_t>(info.channels);
    std::vector<float> block(kHop * channels);
    double squares = 0;
    sf_count_t done = 0;
    for (sf_count_t got; (got = sf_readf_float(in.get(), block.data(), kHop)) > 0;) {
        for (size_t i = 0; i < static_cast<size_t>(got); ++i) {
            const float m = mono(block, i, channels);
            result.peak = std::max(result.peak, static_cast<double>(std::fabs(m)));
            squares += static_cast<double>(m) * m;
        }
        done += got;
        if (!report(done, 0, kLoudnessShare)) return stopped();
    }
    if (done == 0) {
        error = file + " holds no samples";
        return std::nullopt;
    }
    if (sf_seek(in.get(), 0, SEEK_SET) != 0) {
        error = file + " cannot be read a second time: " + sf_strerror(in.get());
        return std::nullopt;
    }
    const double loudness = std::sqrt(squares / static_cast<double>(done));
    const float compression = static_cast<float>(kCompression / std::max(loudness, 1e-9));

    result.onsetStep = static_cast<double>(kHop) / info.samplerate;
    done = 0;
    uint_t trackerLast = 0;
    const size_t envelopeFrames = std::max<size_t>(1, static_cast<size_t>(std::lround(0.001 * info.samplerate)));
    result.envelopeStep = static_cast<double>(envelopeFrames) / info.samplerate;
    double energy = 0;
    size_t inStep = 0;
    for (;;) {
        sf_count_t got = sf_readf_float(in.get(), block.data(), kHop);
        if (got <= 0) break;
        for (size_t i = 0; i < kHop; ++i) {
            float m = 0;
            if (static_cast<sf_count_t>(i) < got) {
                m = mono(block, i, channels);
                energy += static_cast<double>(m) * m;
                if (++inStep == envelopeFrames) {
                    result.envelope.push_back(static_cast<float>(std::sqrt(energy / static_cast<double>(inStep))));
                    energy = 0;
                    inStep = 0;
                }
            }
            fvec_set_sample(hop.get(), m, static_cast<uint_t>(i));
        }
        // NOTE: a beat is taken each time the tracker's last beat moves on; its per-hop flag misses some.
        aubio_tempo_do(tempo.get(), hop.get(), beat.get());
        const uint_t lastBeat = aubio_tempo_get_last(tempo.get());
        if (lastBeat != trackerLast) {
            trackerLast = lastBeat;
            result.trackerBeats.push_back(static_cast<double>(lastBeat) / info.samplerate);
        }
        aubio_pvoc_do(vocoder.get(), hop.get(), spectrum.get());
        cvec_logmag(spectrum.get(), compression);
        const smpl_t* magnitude = cvec_norm_get_data(spectrum.get());
        float all = 0, bass = 0;
        for (size_t b = 0; b < bands; ++b) {
            const float rise = std::max(0.0f, magnitude[b] - before[b]);
            before[b] = magnitude[b];
            all += rise;
            if (b < bassBands) bass += rise;
        }
        result.onsets.push_back(all);
        result.bassOnsets.push_back(bass);
        done += got;
        if (!report(done, kLoudnessShare, 1 - kLoudnessShare)) return stopped();
    }
    if (progress) progress(1.0);
    result.seconds = static_cast<double>(done) / info.samplerate;
    return result;
}

}  // namespace engine
