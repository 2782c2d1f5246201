// One clip playing on an OpenAL source, fed by the device's streaming thread from the clip's
// stream into a few small buffers queued ahead of playback. Shared between the AudioSource's
// handle (main thread) and the device (streaming thread); its lock guards the source's play
// state, never the decoding.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class OpenALVoice {
public:
    static constexpr int kBuffers = 4;
    static constexpr size_t kBufferFrames = 2048;

    OpenALVoice(std::unique_ptr<SampleStream> stream, float gain, float pitch, bool paused);
    ~OpenALVoice();
    bool valid() const { return source_ != 0; }

    // Main thread.
    void setGain(float gain);
    void setPitch(float pitch);
    void setPaused(bool paused);
    /// Stops it for good; the device drops it on its first pass after its handle is gone.
    void kill();

    // Streaming thread.
    /// Refills the buffers that have been played and keeps the source playing. Returns the
    /// frames queued by this call.
    size_t feed();
    bool ended() const { return ended_; }

private:
    std::mutex mutex_;
    std::unique_ptr<SampleStream> stream_;
    unsigned source_ = 0;
    unsigned buffers_[kBuffers] = {};
    std::vector<unsigned> free_;
    std::vector<float> block_;
    std::vector<int16_t> pcm_;
    bool paused_;
    bool streamEnded_ = false;
    std::atomic<bool> dead_{false};
    std::atomic<bool> ended_{false};
};

}  // namespace engine
