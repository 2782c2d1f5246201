// An audio source: the clips it plays, each as a voice on the engine's audio device, with the
// position of each kept by the frame clock so that a silent device shows what would be heard.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Clock.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/OffsetClip.h"

namespace engine {

ENGINE_REGISTER(AudioSource);

namespace {
// A real device's voice ends when its last sample is heard; this long past the clip's length by
// the frame clock it is dropped anyway (the device was lost, or the frame clock ran fast).
constexpr double kDrainSlack = 0.5;
}  // namespace

struct AudioSource::Voices {
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::unique_ptr<AudioVoice> out;
        double position = 0;

        bool finished() const {
            double length = clip->length();
            if (out) return out->ended() || (length > 0 && position >= length + kDrainSlack);
            return length > 0 && position >= length;
        }
    };
    std::vector<Voice> list;
};

AudioSource::AudioSource() : voices_(std::make_unique<Voices>()) {}
AudioSource::~AudioSource() = default;

namespace {
float deviceGain(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
}  // namespace

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, double start) {
    if (!clip) return;
    clip_ = clip;
    Voices::Voice voice;
    std::shared_ptr<const AudioClip> heard = clip;
    if (start != 0) heard = std::make_shared<OffsetClip>(clip, start);
    voice.out = engine().audio().play(heard, deviceGain(volume_), pitch_ > 0 ? pitch_ : 1.0f, outputPaused());
    voice.clip = std::move(clip);
    voice.position = start;
    voices_->list.push_back(std::move(voice));
}

void AudioSource::stop() {
    voices_->list.clear();
    paused_ = false;
}

void AudioSource::pause() {
    paused_ = true;
    applyPaused();
}

void AudioSource::play() {
    paused_ = false;
    applyPaused();
}

void AudioSource::setVolume(float v) {
    volume_ = v;
    for (auto& voice : voices_->list)
        if (voice.out) voice.out->setGain(deviceGain(v));
}

void AudioSource::setPitch(float p) {
    pitch_ = p;
    for (auto& voice : voices_->list)
        if (voice.out && p > 0) voice.out->setPitch(p);
    applyPaused();
}

bool AudioSource::outputPaused() const { return paused_ || !(pitch_ > 0); }

void AudioSource::applyPaused() {
    for (auto& voice : voices_->list)
        if (voice.out) voice.out->setPaused(outputPaused());
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    return std::any_of(voices_->list.begin(), voices_->list.end(), [](const auto& v) { return !v.finished(); });
}

double AudioSource::playbackPosition() const {
    for (auto it = voices_->list.rbegin(); it != voices_->list.rend(); ++it)
        if (it->clip == clip_) return it->position;
    return 0;
}

void AudioSource::onUpdate() {
    if (!outputPaused()) {
        double step = static_cast<double>(time().deltaTime()) * pitch_;
        for (auto& voice : voices_->list) voice.position += step;
    }
    std::erase_if(voices_->list, [](const auto& v) { return v.finished(); });
}

void AudioSource::onDestroy() { voices_->list.clear(); }

void AudioSource::reflect(FieldVisitor& f) {
    f.field("volume", volume_);
    f.field("pitch", pitch_);
}

}  // namespace engine
