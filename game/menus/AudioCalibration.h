// The audio calibration screen, opened from the settings: a steady metronome (a click and a
// flash on every beat) and a prompt to tap along. Each tap is measured against the nearest
// click; after 16 taps the median of the last 12 becomes the player's audio offset (the first
// taps are the player finding the beat). Buttons nudge the offset by 5 ms or reset it; mouse,
// touch and Space tap; Escape leaves.
#pragma once

#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class AudioSource;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine

class AudioCalibration : public engine::Manager<AudioCalibration> {
public:
    ENGINE_TYPE(AudioCalibration)

    static constexpr int kTapsNeeded = 16;
    /// Taps at the start of a round left out of the median.
    static constexpr int kTapsIgnored = 4;
    static constexpr int kNudgeMs = 5;

    /// The settings panel it opens from; the behaviour sits on its own panel, CALIBRATION.
    engine::SceneObject* SETTING = nullptr;
    engine::Text* txtCalibratePrompt = nullptr;
    engine::Text* txtCalibrateCount = nullptr;
    engine::Text* txtAudioOffset = nullptr;
    engine::Text* txtOutputLatency = nullptr;
    engine::Sprite* sprBeatFlash = nullptr;
    /// Where a press is a tap (the screen's card); presses elsewhere on the screen are taken
    /// and ignored.
    engine::SceneObject* tapArea = nullptr;
    engine::ClipRef clipBeat;
    /// The metronome's tempo, beats a minute.
    float bpm = 100;
    /// Beats clicked since the screen opened.
    int countBeat = 0;
    /// Taps of the current round.
    int countTapCalibrate = 0;
    /// The round has ended and set the offset; a reset starts another.
    bool isCalibrateDone = false;
    /// The flash's level: 1 on a beat, fading to 0 before the next.
    float fFlash = 0;

    /// The median of tap-minus-click times (seconds) after the ignored first taps, in whole
    /// milliseconds; 0 when no tap is left.
    static int medianOffsetMs(const std::vector<double>& tapMinusClick);

    // Button operations.
    /// Shows the screen in place of the settings, the metronome from its first beat.
    void ButtonCalibrate();
    /// Back to the settings (also Escape).
    void ButtonCalibrateBack();
    void ButtonOffsetDown();
    void ButtonOffsetUp();
    /// The offset back to 0, and a fresh round of taps.
    void ButtonOffsetReset();

    void onStart() override;
    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

private:
    void startRound();
    void beat();
    void takeTap();
    void nudge(int ms);
    void showOffset();
    /// The device's output latency as it reports it now; read again every half second.
    void showLatency();
    double period() const { return 60.0 / bpm; }

    engine::AudioSource* aSource_ = nullptr;
    double elapsed_ = 0;
    double lastClick_ = 0;
    double nextLatencyAt_ = 0;
    std::vector<double> tapMinusClick_;
};
