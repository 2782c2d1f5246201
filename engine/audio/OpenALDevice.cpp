// OpenAL Soft devices and their streaming thread.
#include "engine/audio/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>
#include <string>

#include "engine/base/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/OpenALVoice.h"
#include "engine/audio/ShortOutputBuffer.h"
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

namespace {

// Streaming buffers hold about 46 ms each; a pass every 5 ms keeps them well ahead.
constexpr auto kFeedInterval = std::chrono::milliseconds(5);

// What an AudioSource holds: the voice is shared with the streaming thread, which drops it
// once this handle is gone.
class OpenALVoiceHandle : public AudioVoice {
public:
    explicit OpenALVoiceHandle(std::shared_ptr<OpenALVoice> voice) : voice_(std::move(voice)) {}
    // This body runs before voice_ is released, so once feed() sees a use count of 1 the voice has
    // already been killed.
    ~OpenALVoiceHandle() override { voice_->kill(); }
    void setGain(float gain) override { voice_->setGain(gain); }
    void setPitch(float pitch) override { voice_->setPitch(pitch); }
    void setPaused(bool paused) override { voice_->setPaused(paused); }
    bool ended() const override { return voice_->ended(); }

private:
    std::shared_ptr<OpenALVoice> voice_;
};

ALCdevice* dev(void* d) { return static_cast<ALCdevice*>(d); }

}  // namespace

std::unique_ptr<AudioDevice> OpenALDevice::openOrSilent(Log& log) {
    if (auto device = open(log)) return device;
    log.write("no audio device: the game plays on without sound");
    return std::make_unique<SilentAudioDevice>();
}

std::unique_ptr<OpenALDevice> OpenALDevice::open(Log& log) {
    // Must stay above the first OpenAL call, so that ALSOFT_CONF is already set when the
    // configuration is read. It lives until the function returns, and its destructor then tidies
    // up on the failing paths too.
    ShortOutputBuffer shortBuffer;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A context that was created but would not become current is destroyed first, because a device
    // cannot be closed while it still has contexts.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    bool silent = name && std::string(name) == "No Output";  // OpenAL Soft's null backend
    auto d = std::unique_ptr<OpenALDevice>(new OpenALDevice(log, device, context, false, silent));
    // Started only once the object is fully built. The thread keeps a raw pointer to it, which
    // holds because the destructor joins the thread before anything is torn down.
    d->streamer_ = std::thread(&OpenALDevice::streamLoop, d.get());
    return d;
}

std::unique_ptr<OpenALDevice> OpenALDevice::openLoopback(Log& log, int rate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = openLoop ? openLoop(nullptr) : nullptr;
    if (!device) return nullptr;
    // Pairs of name and value, ended by 0. They fix the format render() writes: two floats a
    // frame, so 512 frames fill 1024 floats.
    const ALCint attrs[] = {ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                            ALC_FREQUENCY, rate, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // No streaming thread is started here: voices are fed when render() or feed() is called, on
    // the caller's thread.
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(log, device, context, true, true));
}

OpenALDevice::OpenALDevice(Log& log, void* device, void* context, bool loopback, bool silent)
    : log_(&log), device_(device), context_(context), loopback_(loopback), silent_(silent) {}

OpenALDevice::~OpenALDevice() {
    // Not joinable for a loopback device, or one whose thread never started.
    if (streamer_.joinable()) {
        {
            std::lock_guard lock(wakeMutex_);
            // Set under the lock the streamer holds while it tests its wait condition, so the
            // change cannot slip in between that test and its falling asleep.
            stopping_ = true;
        }
        wake_.notify_all();
        streamer_.join();
    }
    // The list's voices go while the context is still current, since OpenAL calls act on the
    // current context. After that the order is fixed: release the context, destroy it, close the
    // device.
    voices_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(dev(device_));
}

std::unique_ptr<AudioVoice> OpenALDevice::play(std::shared_ptr<const AudioClip> clip, float gain, float pitch,
                                               bool paused) {
    if (!clip || lost_) return nullptr;
    // The stream is opened and the voice built before voicesMutex_ is taken, so a slow open does
    // not hold up a feeding pass.
    auto voice = std::make_shared<OpenALVoice>(clip->open(), gain, pitch, paused);
    if (!voice->valid()) return nullptr;
    {
        std::lock_guard lock(voicesMutex_);
        voices_.push_back(voice);
    }
    {
        std::lock_guard lock(wakeMutex_);
        // The voice is in the list before this flag is raised, so the pass it triggers will find
        // it. A sound started 1 ms into the 5 ms wait gets its first buffers at once, not 4 ms
        // later.
        wakeRequested_ = true;
    }
    wake_.notify_all();
    return std::make_unique<OpenALVoiceHandle>(std::move(voice));
}

void OpenALDevice::update() {
    // The streaming thread only raises lost_; the log is written here, on the caller's thread.
    // lostReported_ needs no lock because no other method touches it.
    if (lost_ && !lostReported_) {
        lostReported_ = true;
        log_->write("audio device lost: the game plays on without sound");
    }
}

void OpenALDevice::feed() {
    std::vector<std::shared_ptr<OpenALVoice>> voices, gone;
    {
        std::lock_guard lock(voicesMutex_);
        // A voice held only here has lost its handle (which killed it first). It is destroyed
        // here, never on the main thread, so that its stream lets go of what it holds (a
        // synthesiser) on this thread; outside the lock, so that play() does not wait for it.
        for (auto& voice : voices_) (voice.use_count() == 1 ? gone : voices).push_back(std::move(voice));
        // The loop above moved every pointer out, so the list is refilled with the survivors. The
        // local copies keep each voice alive while it is fed without the lock; one that play()
        // adds meanwhile waits for the next pass.
        voices_ = voices;
    }
    // Before the others are fed: a replay's stream may be waiting for the synthesiser.
    gone.clear();
    for (auto& voice : voices) framesQueued_ += voice->feed();
}

void OpenALDevice::render(float* out, size_t frames) {
    if (!loopback_) return;
    feed();
    static auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    renderSamples(dev(device_), out, static_cast<ALCsizei>(frames));
}

void OpenALDevice::checkConnected() {
    if (!alcIsExtensionPresent(dev(device_), "ALC_EXT_disconnect")) return;
    // Starts as connected, so a query that writes nothing does not count as a loss. Once set,
    // lost_ is never cleared.
    ALCint connected = 1;
    alcGetIntegerv(dev(device_), ALC_CONNECTED, 1, &connected);
    if (!connected) lost_ = true;
}

void OpenALDevice::streamLoop() {
    // The lock covers only the flags and the wait. It is let go during the pass, so play() can
    // raise its request while voices are being fed.
    std::unique_lock lock(wakeMutex_);
    while (!stopping_) {
        lock.unlock();
        checkConnected();
        feed();
        lock.lock();
        // The condition is tested before sleeping, so a request made during the pass just finished
        // starts the next one without any wait.
        wake_.wait_for(lock, kFeedInterval, [this] { return stopping_ || wakeRequested_; });
        wakeRequested_ = false;
    }
}

void OpenALDevice::setPaused(bool paused) {
    ALCdevice* device = dev(device_);
    if (loopback_ || !alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return;
    const char* name = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
    if (auto call = reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(device, name))) call(device);
}

std::optional<double> OpenALDevice::outputLatency() const {
    // The null device still yields an estimate, but nobody hears its output, so callers get no
    // latency to allow for.
    if (silent_) return std::nullopt;
    return estimatedLatency();
}

std::optional<double> OpenALDevice::estimatedLatency() const {
    ALCdevice* device = dev(device_);
    if (loopback_ || !alcIsExtensionPresent(device, "ALC_SOFT_device_clock")) return std::nullopt;
    auto get = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    if (!get) return std::nullopt;
    ALCint64SOFT nanoseconds = 0;
    get(device, ALC_DEVICE_LATENCY_SOFT, 1, &nanoseconds);
    // A query that fails leaves the 0 set above, which is reported as unknown and not as no delay.
    // A reading of 12000000 becomes 0.012 seconds.
    if (nanoseconds <= 0) return std::nullopt;
    return static_cast<double>(nanoseconds) * 1e-9;
}

}  // namespace engine
