// Sound fixtures made on the spot: a temporary asset root, tones written in each libsndfile
// format, MIDI songs, and the level of rendered samples.
#pragma once

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/SoundFileWriter.h"
#include "tools/content/MidiSong.h"
#include "tools/content/MidiWriter.h"

namespace audiofiles {

/// A fresh directory, removed with everything in it at the end of the test.
struct AssetDir {
    AssetDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("tapline-audio-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~AssetDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    /// `<dir>/<relative>` with its parent directories made.
    std::string file(const std::string& relative) const {
        auto p = path / relative;
        std::filesystem::create_directories(p.parent_path());
        return p.string();
    }
    std::filesystem::path path;
};

/// A sine of `hz` at `level`, interleaved over `channels`.
inline std::vector<float> tone(double seconds, int rate, int channels, double hz = 440, float level = 0.5f) {
    size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<float> s(frames * channels);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * channels + c] = level * static_cast<float>(std::sin(2 * 3.14159265358979 * hz * i / rate));
    return s;
}

struct Format {
    const char* extension;
    engine::SoundFileFormat format;
    int rate;
};
/// Every format libsndfile reads for the game, at a rate each accepts.
inline const std::vector<Format>& formats() {
    static const std::vector<Format> all = {
        {".wav", engine::SoundFileFormat::Wav, 44100},   {".flac", engine::SoundFileFormat::Flac, 44100},
        {".ogg", engine::SoundFileFormat::Ogg, 44100},   {".opus", engine::SoundFileFormat::Opus, 48000},
        {".mp3", engine::SoundFileFormat::Mp3, 44100},
    };
    return all;
}

/// Writes a stereo tone as `<file>`; false with `error` set.
inline bool writeTone(const std::string& file, const Format& f, double seconds, std::string& error) {
    return engine::writeSoundFile(file, f.format, f.rate, 2, tone(seconds, f.rate, 2), error);
}

/// A piano playing a note on every beat at `bpm` for `seconds` (then a tempo change to
/// `laterBpm` halfway, when given).
inline void writeMidi(const std::string& file, double seconds, double bpm = 120, double laterBpm = 0) {
    content::MidiSong song;
    song.tempo.push_back({0, bpm});
    double firstPart = laterBpm > 0 ? seconds / 2 : seconds;
    int64_t beats = std::llround(firstPart * bpm / 60);
    if (laterBpm > 0) {
        song.tempo.push_back({beats * song.ticksPerQuarter, laterBpm});
        beats += std::llround(seconds / 2 * laterBpm / 60);
    }
    content::MidiPart piano;
    piano.name = "piano";
    for (int64_t b = 0; b < beats; ++b)
        piano.notes.push_back({b * song.ticksPerQuarter, song.ticksPerQuarter / 2, 60 + static_cast<int>(b % 12), 100});
    song.parts.push_back(piano);
    song.endTick = beats * song.ticksPerQuarter;
    auto bytes = content::MidiWriter::write(song);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

/// Root mean square of interleaved samples.
inline double rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

}  // namespace audiofiles
