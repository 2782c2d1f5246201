// Audio source state; the device's voices come with the OpenAL device.
#include "engine/audio/AudioSource.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioClip.h"

namespace engine {

ENGINE_REGISTER(AudioSource);

struct AudioSource::Voices {};

AudioSource::AudioSource() : voices_(std::make_unique<Voices>()) {}
AudioSource::~AudioSource() = default;

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    clip_ = std::move(clip);
    paused_ = false;
}
void AudioSource::stop() { paused_ = false; }
void AudioSource::pause() { paused_ = true; }
void AudioSource::play() { paused_ = false; }
void AudioSource::setVolume(float v) { volume_ = v; }
void AudioSource::setPitch(float p) { pitch_ = p; }
bool AudioSource::isPlaying() const { return false; }
double AudioSource::playbackPosition() const { return 0; }
void AudioSource::onUpdate() {}
void AudioSource::onDestroy() {}
void AudioSource::reflect(FieldVisitor& f) {
    f.field("volume", volume_);
    f.field("pitch", pitch_);
}

}  // namespace engine
