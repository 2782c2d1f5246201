// OpenAL voices: a source and its queue of small buffers.
#include "engine/audio/OpenALVoice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace engine {

// On failure source_ stays 0, which valid() reports and the destructor takes as nothing to free.
// `paused` needs no OpenAL call, because the source is not started until feed() finds the voice
// unpaused.
OpenALVoice::OpenALVoice(std::unique_ptr<SampleStream> stream, float gain, float pitch, bool paused)
    : stream_(std::move(stream)), paused_(paused) {
    // Clears an error left by an earlier call, which the check below would otherwise take for its
    // own.
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
        source_ = 0;
        return;
    }
    alGenBuffers(kBuffers, buffers_);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source_);
        source_ = 0;
        return;
    }
    // Every buffer starts free, so the first feed() can queue up to 4 × 2048 = 8192 frames.
    free_.assign(buffers_, buffers_ + kBuffers);
    alSourcef(source_, AL_GAIN, gain);
    alSourcef(source_, AL_PITCH, pitch);
    // Songs and effects are heard as recorded: no 3D placement.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    block_.resize(kBufferFrames * 2);
    pcm_.resize(kBufferFrames * 2);
}

// The source is stopped and its queue detached first, since OpenAL refuses to delete buffers still
// attached to a source.
OpenALVoice::~OpenALVoice() {
    if (!source_) return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBuffers, buffers_);
}

void OpenALVoice::setGain(float gain) {
    std::lock_guard lock(mutex_);
    alSourcef(source_, AL_GAIN, gain);
}

void OpenALVoice::setPitch(float pitch) {
    std::lock_guard lock(mutex_);
    alSourcef(source_, AL_PITCH, pitch);
}

void OpenALVoice::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    if (paused_ == paused || dead_) return;
    paused_ = paused;
    ALint queued = 0;
    // With nothing queued there is nothing to resume; feed() starts the source once a buffer is
    // in.
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    if (paused) alSourcePause(source_);
    else if (queued > 0) alSourcePlay(source_);
}

// dead_ is set under the lock that feed() takes before queueing or starting the source, so nothing
// restarts it afterwards. The stream is closed outside the lock.
void OpenALVoice::kill() {
    {
        std::lock_guard lock(mutex_);
        dead_ = true;
        alSourceStop(source_);
    }
    stream_->close();
}

// Three steps: take back played buffers, decode into the free ones, then start or end the source.
// Only this method touches free_ after construction.
size_t OpenALVoice::feed() {
    if (dead_ || ended_) return 0;
    {
        std::lock_guard lock(mutex_);
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint b = 0;
            alSourceUnqueueBuffers(source_, 1, &b);
            free_.push_back(b);
        }
    }
    size_t queuedNow = 0;
    // Decoding runs outside the lock, so the main thread never waits for it.
    while (!free_.empty() && !streamEnded_ && stream_->ready()) {
        size_t n = stream_->read(block_.data(), kBufferFrames);
        // A read of 0 frames ends the stream for good; a short read is queued as a shorter buffer.
        if (n == 0) {
            streamEnded_ = true;
            break;
        }
        // Clamped before scaling so that loud samples do not wrap around: 1.5 becomes 32767, and
        // -1 becomes -32767.
        for (size_t i = 0; i < 2 * n; ++i)
            pcm_[i] = static_cast<int16_t>(std::lrint(std::clamp(block_[i], -1.0f, 1.0f) * 32767.0f));
        std::lock_guard lock(mutex_);
        // kill() may have run during the decode; the block is then dropped before a buffer is
        // taken for it.
        if (dead_) return queuedNow;
        ALuint b = free_.back();
        free_.pop_back();
        alBufferData(b, AL_FORMAT_STEREO16, pcm_.data(), static_cast<ALsizei>(n * 2 * sizeof(int16_t)),
                     stream_->rate());
        alSourceQueueBuffers(source_, 1, &b);
        queuedNow += n;
    }
    std::lock_guard lock(mutex_);
    if (dead_) return queuedNow;
    ALint state = 0, queued = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    // Starts the source once its first buffer is in, and again after running dry.
    if (!paused_ && queued > 0 && state != AL_PLAYING) alSourcePlay(source_);
    // Played buffers count as queued until the step at the top removes them, so the voice ends
    // only after its last one has been heard, not when decoding finishes.
    if (streamEnded_ && queued == 0) ended_ = true;
    return queuedNow;
}

}  // namespace engine
