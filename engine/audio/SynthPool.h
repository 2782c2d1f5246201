// FluidSynth synthesisers with the General MIDI SoundFont loaded, kept ready for MIDI songs:
// loading the SoundFont takes tens of milliseconds, so it happens on a worker thread while a
// level loads, and a finished song hands its synthesiser back for the next one.
#pragma once

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class SynthPool {
public:
    /// One FluidSynth synthesiser (opaque outside SynthPool.cpp).
    struct Synth;
    struct SynthDeleter {
        void operator()(Synth* s) const;
    };
    using SynthPtr = std::unique_ptr<Synth, SynthDeleter>;

    static SynthPool& shared();
    static const std::string& soundFontPath();

    /// Starts loading a synthesiser in the background unless one is ready or loading.
    void warm();
    /// A synthesiser now or later (null if the SoundFont will not load).
    std::future<SynthPtr> take();
    /// Takes back a synthesiser whose song is over (the next song's player resets it).
    void give(SynthPtr synth);

    /// The FluidSynth handles of a synthesiser, for the MIDI stream.
    static void* synthHandle(Synth& s);

private:
    static SynthPtr load();
    std::mutex mutex_;
    SynthPtr idle_;
    std::future<SynthPtr> loading_;
};

}  // namespace engine
