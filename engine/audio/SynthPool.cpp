// The shared FluidSynth synthesisers.
#include "engine/audio/SynthPool.h"

#include <fluidsynth.h>

#include <algorithm>
#include <chrono>

namespace engine {

struct SynthPool::Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
};

void SynthPool::SynthDeleter::operator()(Synth* s) const {
    if (s->synth) delete_fluid_synth(s->synth);
    if (s->settings) delete_fluid_settings(s->settings);
    delete s;
}

SynthPool& SynthPool::shared() {
    static SynthPool pool;
    return pool;
}

const std::string& SynthPool::soundFontPath() {
    static const std::string path = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    return path;
}

void* SynthPool::synthHandle(Synth& s) { return s.synth; }

SynthPool::SynthPtr SynthPool::load() {
    static std::once_flag quiet;
    // FluidSynth's chatter would reach the player's terminal; its errors still do.
    std::call_once(quiet, [] {
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    });
    SynthPtr s(new Synth());
    s->settings = new_fluid_settings();
    if (!s->settings) return nullptr;
    fluid_settings_setint(s->settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setnum(s->settings, "synth.sample-rate", 44100);
    fluid_settings_setint(s->settings, "synth.cpu-cores", 1);
    // FluidSynth's default gain of 0.2 leaves a song far quieter than the effects.
    fluid_settings_setnum(s->settings, "synth.gain", 0.5);
    s->synth = new_fluid_synth(s->settings);
    if (!s->synth || fluid_synth_sfload(s->synth, soundFontPath().c_str(), 1) == FLUID_FAILED) return nullptr;
    return s;
}

// A stopped song leaves its notes sounding (its player is gone before it could let them go),
// and FluidSynth's player resets the synthesiser only after a song that played to its end.
// NOTE: FluidSynth carries these out as it next renders, and a reset while voices still sound
// leaves them sounding: the voices are stopped and flushed by one internal block rendered to
// nowhere, then the reset (controllers, reverb and chorus) by another.
void SynthPool::silence(Synth& s) {
    std::vector<float> scratch(2 * fluid_synth_get_internal_bufsize(s.synth));
    auto flush = [&] {
        int frames = static_cast<int>(scratch.size() / 2);
        fluid_synth_write_float(s.synth, frames, scratch.data(), 0, 2, scratch.data(), 1, 2);
    };
    fluid_synth_all_sounds_off(s.synth, -1);
    flush();
    fluid_synth_system_reset(s.synth);
    flush();
}

void SynthPool::startLoad() {
    ++coming_;
    ++loaded_;
    // Finished loads are dropped here; destroying one still running would wait for it.
    std::erase_if(loads_, [](const auto& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    loads_.push_back(std::async(std::launch::async, [this] { arrive(load()); }));
}

void SynthPool::warm() {
    std::lock_guard lock(mutex_);
    if (!idle_ && coming_ <= waiting_.size()) startLoad();
}

SynthPool::Claim SynthPool::take() {
    std::lock_guard lock(mutex_);
    Claim claim{++nextId_, {}};
    if (idle_) {
        std::promise<SynthPtr> ready;
        ready.set_value(std::move(idle_));
        claim.synth = ready.get_future();
        return claim;
    }
    waiting_.push_back({claim.id, {}});
    claim.synth = waiting_.back().synth.get_future();
    if (coming_ < waiting_.size()) startLoad();
    return claim;
}

bool SynthPool::release(uint64_t claimId) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.id == claimId; });
    if (it == waiting_.end()) {
        ++coming_;
        return true;
    }
    // A value, not a broken promise: the stream may be reading its future on another thread.
    it->synth.set_value(nullptr);
    waiting_.erase(it);
    return false;
}

void SynthPool::giveBack(SynthPtr synth) {
    if (!synth) {
        // One that never loaded: a claim left waiting for it gets a load of its own.
        std::lock_guard lock(mutex_);
        --coming_;
        if (coming_ < waiting_.size()) startLoad();
        return;
    }
    silence(*synth);
    arrive(std::move(synth));
}

void SynthPool::arrive(SynthPtr synth) {
    SynthPtr spare;  // a second idle one is not kept; it is deleted outside the lock
    {
        std::lock_guard lock(mutex_);
        --coming_;
        if (!waiting_.empty()) {
            waiting_.front().synth.set_value(std::move(synth));
            waiting_.pop_front();
        } else if (!idle_) {
            idle_ = std::move(synth);
        } else {
            spare = std::move(synth);
        }
    }
}

int SynthPool::loaded() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

}  // namespace engine
