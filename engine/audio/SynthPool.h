// FluidSynth synthesisers with the General MIDI SoundFont loaded, kept ready for MIDI songs:
// loading the SoundFont takes tens of milliseconds, so it happens on a worker thread while a
// level loads, and a finished song hands its synthesiser back for the next one.
#pragma once

#include <cstdint>
#include <deque>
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

    /// A song's claim on a synthesiser: `synth` becomes ready with an idle one at once, or with
    /// the next one to come back or finish loading (null if the SoundFont will not load).
    struct Claim {
        uint64_t id = 0;
        std::future<SynthPtr> synth;
    };

    static SynthPool& shared();
    static const std::string& soundFontPath();

    /// Starts loading a synthesiser in the background unless a spare one is idle or on its way.
    void warm();
    /// A synthesiser now or later. A new one is loaded only when none is idle, loading or on its
    /// way back for this claim.
    Claim take();
    /// Any thread, when the claim's song stops; cheap, never waits. A claim still waiting is
    /// withdrawn (its future then holds null) and false is returned. Otherwise its synthesiser
    /// is counted as on its way back, so that the next take() waits for it instead of loading
    /// another, and true is returned: the claimant must hand it to giveBack().
    bool release(uint64_t claimId);
    /// Takes back a synthesiser counted by release() (null for one that never loaded), reset
    /// so that nothing of its last song rings on; the next claim waiting gets it.
    void giveBack(SynthPtr synth);
    /// Synthesisers loaded so far (each loading the SoundFont).
    int loaded() const;

    /// The FluidSynth handles of a synthesiser, for the MIDI stream.
    static void* synthHandle(Synth& s);

private:
    static SynthPtr load();
    static void silence(Synth& s);
    void startLoad();
    /// A synthesiser that was coming arrives: it goes to the first claim waiting, or idles.
    void arrive(SynthPtr synth);

    struct Waiting {
        uint64_t id;
        std::promise<SynthPtr> synth;
    };
    mutable std::mutex mutex_;
    SynthPtr idle_;
    std::deque<Waiting> waiting_;
    /// Synthesisers that will arrive: loads under way and ones on their way back.
    size_t coming_ = 0;
    uint64_t nextId_ = 0;
    int loaded_ = 0;
    // Last, so that it is destroyed first: a load still running (at exit) finishes into the pool.
    std::vector<std::future<void>> loads_;
};

}  // namespace engine
