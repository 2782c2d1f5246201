// The OpenAL Soft output: a real device (ALSOFT_DRIVERS=null gives a silent real-time one) fed
// by a streaming thread, or a loopback device that mixes into memory when asked (tests). One
// OpenAL device at a time per process: its context is the process's current one.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class Log;
class OpenALVoice;

class OpenALDevice : public AudioDevice {
public:
    /// The default output device, or a silent one (with one log line) when none opens.
    static std::unique_ptr<AudioDevice> openOrSilent(Log& log);
    /// The default output device, asked for a short output buffer (ShortOutputBuffer); null
    /// when none opens.
    static std::unique_ptr<OpenALDevice> open(Log& log);
    /// A loopback device: nothing plays until render() mixes samples into memory.
    static std::unique_ptr<OpenALDevice> openLoopback(Log& log, int rate = 44100);
    ~OpenALDevice() override;

    bool silent() const override { return silent_; }
    std::unique_ptr<AudioVoice> play(std::shared_ptr<const AudioClip> clip, float gain, float pitch,
                                     bool paused) override;
    /// Logs a lost device once; from then on nothing more is played.
    void update() override;
    /// Through OpenAL Soft's device pause (ALC_SOFT_pause_device) where the device has it.
    void setPaused(bool paused) override;
    /// Through OpenAL Soft's device clock (ALC_SOFT_device_clock) where the device reports a
    /// latency above 0; never for loopback or the null device.
    std::optional<double> outputLatency() const override;
    /// What OpenAL Soft estimates the output's latency to be, for any real-time device (the
    /// null device's too: it mixes with the same buffer as a sound card would).
    std::optional<double> estimatedLatency() const;

    /// Loopback only: feeds every voice, then mixes `frames` frames of interleaved stereo float.
    void render(float* out, size_t frames);
    /// Frames queued to voices since the device opened.
    uint64_t framesQueued() const { return framesQueued_; }
    /// Feeds every voice now (what the streaming thread does every few milliseconds).
    void feed();

private:
    OpenALDevice(Log& log, void* device, void* context, bool loopback, bool silent);
    void streamLoop();
    void checkConnected();

    Log* log_;
    void* device_;
    void* context_;
    bool loopback_;
    bool silent_;
    std::mutex voicesMutex_;
    std::vector<std::shared_ptr<OpenALVoice>> voices_;
    std::atomic<uint64_t> framesQueued_{0};
    std::atomic<bool> lost_{false};
    bool lostReported_ = false;
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool wakeRequested_ = false;
    std::thread streamer_;
};

}  // namespace engine
