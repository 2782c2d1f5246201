// The shared FluidSynth synthesisers.
#include "engine/audio/SynthPool.h"

#include <fluidsynth.h>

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

void SynthPool::warm() {
    std::lock_guard lock(mutex_);
    if (idle_ || loading_.valid()) return;
    loading_ = std::async(std::launch::async, &SynthPool::load);
}

std::future<SynthPool::SynthPtr> SynthPool::take() {
    std::lock_guard lock(mutex_);
    if (idle_) {
        std::promise<SynthPtr> ready;
        ready.set_value(std::move(idle_));
        return ready.get_future();
    }
    if (loading_.valid()) return std::move(loading_);
    return std::async(std::launch::async, &SynthPool::load);
}

void SynthPool::give(SynthPtr synth) {
    if (!synth) return;
    // No reset here (it is slow, and this runs on the main thread): the next song's player
    // resets the synthesiser as it starts (FluidSynth's player.reset-synth).
    std::lock_guard lock(mutex_);
    if (!idle_) idle_ = std::move(synth);
}

}  // namespace engine
