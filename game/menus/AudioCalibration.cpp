// The calibration screen's metronome, its measured taps and the offset buttons.
#include "game/menus/AudioCalibration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Clock.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SongManager.h"

// Runs a metronome on summed frame times and turns taps against it into the player's audio offset.
// Each update fades the flash, clicks if a beat is due, takes a tap and only then advances
// elapsed_, so a click and a tap in one frame share one time. takeTap collects the differences,
// and the last tap of a round passes their median to SongManager. The metronome runs on when a
// reset starts a new round; ButtonCalibrate sets it back to zero.
ENGINE_REGISTER(AudioCalibration);

namespace {

// Seconds a beat's flash takes to fade.
constexpr float kFlashSeconds = 0.15f;
// How often the output latency shown is read again, in seconds.
constexpr double kLatencySeconds = 0.5;
// Frame times are floats summed in a double: a beat due "now" may be a hair ahead of the sum.
constexpr double kBeatSlack = 1e-6;

// to_string brings its own minus sign, so a plus is added just for values above 0.
std::string signedMs(long ms) { return (ms > 0 ? "+" : "") + std::to_string(ms) + " ms"; }

}  // namespace

// Of 16 taps the first 4 are dropped and the other 12 sorted; the median is then the mean of
// kept[5] and kept[6], so 0.020 s and 0.030 s give 25 ms.
int AudioCalibration::medianOffsetMs(const std::vector<double>& tapMinusClick) {
    if (tapMinusClick.size() <= static_cast<size_t>(kTapsIgnored)) return 0;
    std::vector<double> kept(tapMinusClick.begin() + kTapsIgnored, tapMinusClick.end());
    std::sort(kept.begin(), kept.end());
    size_t n = kept.size();
    double median = n % 2 ? kept[n / 2] : (kept[n / 2 - 1] + kept[n / 2]) / 2;
    return static_cast<int>(std::lround(median * 1000));
}

void AudioCalibration::onStart() { aSource_ = object().get<engine::AudioSource>(); }

void AudioCalibration::ButtonCalibrate() {
    if (SETTING) SETTING->setActive(false);
    object().setActive(true);
    elapsed_ = 0;
    lastClick_ = 0;
    countBeat = 0;
    fFlash = 0;
    startRound();
    showOffset();
    showLatency();
}

void AudioCalibration::showLatency() {
    nextLatencyAt_ = elapsed_ + kLatencySeconds;
    if (!txtOutputLatency) return;
    auto latency = engine().audio().outputLatency();
    txtOutputLatency->text =
        "Output latency: " + (latency ? std::to_string(std::lround(*latency * 1000)) + " ms" : "unknown");
}

void AudioCalibration::ButtonCalibrateBack() {
    if (aSource_) aSource_->stop();
    object().setActive(false);
    if (SETTING) SETTING->setActive(true);
}

void AudioCalibration::ButtonOffsetDown() { nudge(-kNudgeMs); }
void AudioCalibration::ButtonOffsetUp() { nudge(kNudgeMs); }

void AudioCalibration::ButtonOffsetReset() {
    if (SongManager::instance) SongManager::instance->SetAudioOffset(0);
    showOffset();
    startRound();
}

void AudioCalibration::onUpdate() {
    if (input().keyDown("Escape")) {
        ButtonCalibrateBack();
        return;
    }
    fFlash = std::max(0.0f, fFlash - time().deltaTime() / kFlashSeconds);
    if (elapsed_ + kBeatSlack >= countBeat * period()) beat();
    if (sprBeatFlash) sprBeatFlash->color.a = fFlash;
    // A press on the tap area itself, not on one of its buttons, is a tap.
    bool pressed = input().pointerDown() && tapArea && engine().ui().hitTest(input().pointerPosition()) == tapArea;
    if (pressed || input().keyDown("Space")) takeTap();
    // The device's latency changes as it settles, or when the output moves to other speakers.
    if (elapsed_ >= nextLatencyAt_) showLatency();
    elapsed_ += time().deltaTime();
}

void AudioCalibration::beat() {
    // The time the click is played, which can be later than the beat's place on the grid.
    lastClick_ = elapsed_;
    if (aSource_) aSource_->playOneShot(clipBeat.clip);
    fFlash = 1;
    // The next beat on the tempo's grid: a long frame skips beats rather than bunching them.
    countBeat = static_cast<int>(std::floor((elapsed_ + kBeatSlack) / period())) + 1;
}

void AudioCalibration::startRound() {
    tapMinusClick_.clear();
    countTapCalibrate = 0;
    isCalibrateDone = false;
    if (txtCalibratePrompt) txtCalibratePrompt->text = "Tap along with the click";
    if (txtCalibrateCount) txtCalibrateCount->text = "0 / " + std::to_string(kTapsNeeded);
}

void AudioCalibration::takeTap() {
    if (isCalibrateDone) return;
    // Measured against the nearer of the last click and the next one due: a player who hears
    // early taps before the click.
    // The press's own moment: it came pressTime into the span that begins at elapsed_.
    double at = elapsed_ + input().pressTime();
    double next = countBeat * period();
    tapMinusClick_.push_back(next - at < at - lastClick_ ? at - next : at - lastClick_);
    countTapCalibrate += 1;
    if (txtCalibrateCount) txtCalibrateCount->text = std::to_string(countTapCalibrate) + " / " + std::to_string(kTapsNeeded);
    if (countTapCalibrate < kTapsNeeded) return;
    isCalibrateDone = true;
    if (SongManager::instance) SongManager::instance->SetAudioOffset(medianOffsetMs(tapMinusClick_));
    showOffset();
    if (txtCalibratePrompt) txtCalibratePrompt->text = "Done: nudge it, or reset to tap again";
}

void AudioCalibration::nudge(int ms) {
    // Starts from the offset in force, so a nudge adds to a measured result; without a SongManager
    // nothing changes.
    if (SongManager::instance) SongManager::instance->SetAudioOffset(SongManager::instance->audioOffsetMs + ms);
    showOffset();
}

void AudioCalibration::showOffset() {
    if (!txtAudioOffset) return;
    int ms = SongManager::instance ? SongManager::instance->audioOffsetMs : 0;
    txtAudioOffset->text = "Audio offset: " + signedMs(ms);
}

void AudioCalibration::reflect(engine::FieldVisitor& f) {
    f.field("SETTING", SETTING);
    f.field("txtCalibratePrompt", txtCalibratePrompt);
    f.field("txtCalibrateCount", txtCalibrateCount);
    f.field("txtAudioOffset", txtAudioOffset);
    f.field("txtOutputLatency", txtOutputLatency);
    f.field("sprBeatFlash", sprBeatFlash);
    f.field("tapArea", tapArea);
    f.field("clipBeat", clipBeat);
    f.field("bpm", bpm);
    f.field("countBeat", countBeat);
    f.field("countTapCalibrate", countTapCalibrate);
    f.field("isCalibrateDone", isCalibrateDone);
    f.field("fFlash", fFlash);
}
