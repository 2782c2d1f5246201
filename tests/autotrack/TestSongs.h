// Sound files made by the tests: a click track at a known tempo, and a composed song with drums,
// bass and chords rendered by FluidSynth, each with the true times of its beats.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sndfile.h>

#include "engine/audio/MidiClip.h"
#include "engine/audio/SoundFileWriter.h"
#include "tools/content/ContentRandom.h"
#include "tools/content/MidiWriter.h"
#include "tools/content/SongComposer.h"

struct TestSong {
    std::string file;
    std::vector<double> beats;   ///< true beat times, seconds
    double bpm = 0;
};

/// Writes a mono WAV at 44.1 kHz; fails the test when it cannot.
inline void writeWav(const std::string& file, const std::vector<float>& samples, int channels = 1) {
    std::string error;
    ASSERT_TRUE(engine::writeSoundFile(file, engine::SoundFileFormat::Wav, 44100, channels, samples, error)) << error;
}

/// Short decaying 1 kHz clicks on every beat from `offset` seconds on, accented on each bar.
inline TestSong clickTrack(const std::string& file, double bpm, double seconds, double offset) {
    const int rate = 44100;
    std::vector<float> samples(static_cast<size_t>(seconds * rate), 0.0f);
    TestSong song{file, {}, bpm};
    for (int k = 0;; ++k) {
        double at = offset + k * 60.0 / bpm;
        if (at >= seconds - 0.05) break;
        song.beats.push_back(at);
        const size_t start = static_cast<size_t>(std::lround(at * rate));
        const float gain = k % 4 == 0 ? 0.9f : 0.6f;
        for (size_t i = 0; i < 2000 && start + i < samples.size(); ++i)
            samples[start + i] = gain * std::exp(-static_cast<float>(i) / 300.0f) *
                                 std::sin(2.0f * 3.14159265f * 1000.0f * static_cast<float>(i) / rate);
    }
    writeWav(file, samples);
    return song;
}

enum class Drum { Click, Kick, Hat, Swell };

/// One struck sound of a synthetic rhythm.
struct Hit {
    double at;
    Drum drum;
    float gain;
};

/// Adds a drum sound at `at` seconds to mono samples at 44.1 kHz: a click is a decaying 1 kHz
/// tone, a kick a falling low tone with a long decay, a hat a short burst of bright noise, a swell
/// a 220 Hz tone that rises and falls away smoothly, with no attack.
inline void addHit(std::vector<float>& samples, const Hit& hit) {
    const float rate = 44100;
    const size_t start = static_cast<size_t>(std::lround(hit.at * rate));
    uint32_t noise = 12345u + static_cast<uint32_t>(start);
    float last = 0;
    for (size_t i = 0; i < 8000 && start + i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        float v = 0;
        switch (hit.drum) {
        case Drum::Click: v = i < 2000 ? std::exp(-static_cast<float>(i) / 300.0f) * std::sin(2 * 3.14159265f * 1000 * t) : 0; break;
        case Drum::Kick: v = std::exp(-static_cast<float>(i) / 1500.0f) * std::sin(2 * 3.14159265f * (55 + 60 * std::exp(-t * 30)) * t); break;
        case Drum::Swell: v = std::sin(3.14159265f * static_cast<float>(i) / 8000) * std::sin(2 * 3.14159265f * 220 * t); break;
        case Drum::Hat: {
            noise = noise * 1664525u + 1013904223u;
            const float white = static_cast<float>(noise >> 8) / static_cast<float>(1 << 24) * 2 - 1;
            v = i < 1500 ? (white - last) * std::exp(-static_cast<float>(i) / 200.0f) : 0;
            last = white;
            break;
        }
        }
        samples[start + i] += hit.gain * v;
    }
}

/// Mono samples at 44.1 kHz of the hits, `seconds` long.
inline std::vector<float> rhythmSamples(double seconds, const std::vector<Hit>& hits) {
    std::vector<float> samples(static_cast<size_t>(seconds * 44100), 0.0f);
    for (const Hit& h : hits) addHit(samples, h);
    return samples;
}

/// A mono WAV of the hits, `seconds` long, with the true beats given.
inline TestSong rhythm(const std::string& file, double seconds, const std::vector<Hit>& hits, std::vector<double> beats) {
    writeWav(file, rhythmSamples(seconds, hits));
    TestSong song{file, std::move(beats), 0};
    if (song.beats.size() > 1) song.bpm = 60.0 * static_cast<double>(song.beats.size() - 1) / (song.beats.back() - song.beats.front());
    return song;
}

/// A song of `group`'s style composed from `seed`, written as MIDI and rendered to a stereo WAV.
inline TestSong composedSong(const std::string& dir, int group, double seconds, uint32_t seed) {
    content::ContentRandom rng(seed);
    content::ComposedSong composed = content::SongComposer::compose(group, seconds, rng);
    const std::string midi = dir + "/song.mid";
    std::vector<uint8_t> bytes = content::MidiWriter::write(composed.midi);
    std::ofstream(midi, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
    std::string error;
    auto clip = engine::MidiClip::load("Songs/test", midi, true, error);
    EXPECT_TRUE(clip) << error;
    TestSong song{dir + "/song.wav", composed.beats, composed.midi.tempo.front().bpm};
    if (!clip) return song;
    auto stream = clip->open();
    std::vector<float> samples, block(4096 * 2);
    for (size_t n; (n = stream->read(block.data(), 4096)) > 0 || !stream->ready();)
        samples.insert(samples.end(), block.begin(), block.begin() + static_cast<long>(2 * n));
    writeWav(song.file, samples, 2);
    return song;
}

/// A copy of a WAV with every sample times `gain`.
inline void scaledCopy(const std::string& from, const std::string& to, float gain) {
    SF_INFO info{};
    SNDFILE* in = sf_open(from.c_str(), SFM_READ, &info);
    ASSERT_TRUE(in) << from;
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(in, samples.data(), info.frames);
    sf_close(in);
    for (float& v : samples) v *= gain;
    writeWav(to, samples, info.channels);
}
