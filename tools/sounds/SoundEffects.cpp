// Synthesis of the effects: each is a few notes, every note a sine with two soft overtones
// under an exponential decay, with a short fade at both ends.
#include "tools/sounds/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/SoundFileWriter.h"

namespace sounds {

namespace {

// Builds short sounds from tables of notes and writes them as mono WAV files. Each table entry
// goes through render, which adds its notes into one sample buffer at kRate; makeSoundEffects
// gathers the named buffers and writeSoundEffects saves them in that order, stopping at the first
// failure.
constexpr double kPi = 3.14159265358979323846;

struct Note {
    double start;      ///< seconds
    double length;     ///< seconds
    double hz;         ///< at the start
    double endHz;      ///< at the end (a glide when different)
    double decay;      ///< amplitude falls by e every `decay` seconds
    double level;
};

// Notes are summed, so overlapping ones sound together, and whatever runs past `seconds` is cut
// off.
std::vector<float> render(const std::vector<Note>& notes, double seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate), 0.0f);
    for (const Note& n : notes) {
        double phase = 0;
        size_t first = static_cast<size_t>(n.start * kRate);
        size_t count = static_cast<size_t>(n.length * kRate);
        for (size_t i = 0; i < count && first + i < out.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            // A straight glide in hertz: from 520 to 110 over 0.5 s, the pitch at 0.25 s is 315.
            double hz = n.hz + (n.endHz - n.hz) * (t / n.length);
            // The phase is accumulated sample by sample so that the wave stays continuous while
            // the pitch changes.
            phase += 2 * kPi * hz / kRate;
            double attack = std::min(1.0, t / 0.004);   // 4 ms: no click at the onset
            // Fades over the last 10 ms: 5 ms before the end the factor is 0.5.
            double release = std::min(1.0, (n.length - t) / 0.01);
            double env = attack * release * std::exp(-t / n.decay) * n.level;
            double v = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
            // 1.4 is the sum of the three partials' weights (1 + 0.3 + 0.1), so a single note
            // cannot exceed its level.
            out[first + i] += static_cast<float>(env * v / 1.4);
        }
    }
    // Overlapping notes can add up to more than full scale; the clamp keeps the samples in range.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

// Equal temperament around note 69 at 440 Hz; twelve steps double the pitch, so 81 gives 880.
double note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace

std::vector<SoundEffect> makeSoundEffects() {
    return {
        {"die", render({{0, 0.5, 520, 110, 0.2, 0.8}}, 0.5)},
        {"win", render({{0.00, 0.35, note(72), note(72), 0.15, 0.6},
                        {0.12, 0.35, note(76), note(76), 0.15, 0.6},
                        {0.24, 0.35, note(79), note(79), 0.15, 0.6},
                        {0.36, 0.6, note(84), note(84), 0.25, 0.7}},
                       0.96)},
        {"endgame", render({{0, 0.9, note(67), note(67), 0.4, 0.4},
                            {0, 0.9, note(71), note(71), 0.4, 0.35},
                            {0, 0.9, note(74), note(74), 0.4, 0.35}},
                           0.9)},
        {"click", render({{0, 0.04, 1400, 1100, 0.012, 0.7}}, 0.04)},
        // Shorter and lower than the button click, so that it sits under the song.
        {"tap", render({{0, 0.03, 900, 700, 0.008, 0.6}}, 0.03)},
        // Higher and drier than the tap, so that it cuts through the song on every beat.
        {"metronome", render({{0, 0.025, 2000, 1800, 0.006, 0.7}}, 0.025)},
        {"play", render({{0, 0.15, note(72), note(72), 0.08, 0.7}, {0.1, 0.25, note(79), note(79), 0.1, 0.7}}, 0.35)},
        {"buysong", render({{0, 0.12, note(83), note(83), 0.06, 0.6}, {0.08, 0.4, note(88), note(88), 0.15, 0.6}}, 0.48)},
    };
}

bool writeSoundEffects(const std::string& assets, std::string& error) {
    std::filesystem::path dir = std::filesystem::path(assets) / "Sounds";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const SoundEffect& e : makeSoundEffects()) {
        std::string file = (dir / (e.name + ".wav")).string();
        if (!engine::writeSoundFile(file, engine::SoundFileFormat::Wav, kRate, 1, e.samples, error)) {
            error = file + ": " + error;
            return false;
        }
    }
    return true;
}

}  // namespace sounds
