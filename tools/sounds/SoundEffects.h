// The game's sound effects, synthesised: short tones with soft attacks and decays, so that
// they are clean at any volume and never click.
#pragma once

#include <string>
#include <vector>

namespace sounds {

struct SoundEffect {
    std::string name;            ///< file name under Sounds/, without extension
    std::vector<float> samples;  ///< mono, at kRate
};

inline constexpr int kRate = 44100;

/// die, win, endgame, click, tap, metronome, play, buysong.
std::vector<SoundEffect> makeSoundEffects();

/// Writes each as `<assets>/Sounds/<name>.wav`; false with `error` set when one cannot be written.
bool writeSoundEffects(const std::string& assets, std::string& error);

}  // namespace sounds
