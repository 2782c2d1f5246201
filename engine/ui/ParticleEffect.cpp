// A particle burst's state.
#include "engine/ui/ParticleEffect.h"

#include "engine/scene/Clock.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Ages a burst by frame time while it plays. play() restarts the age at 0; after stop() or the end
// of the duration the age keeps its last value until the next play().
ENGINE_REGISTER(ParticleEffect);

void ParticleEffect::play() {
    playing_ = true;
    age_ = 0;
}

void ParticleEffect::stop() { playing_ = false; }

void ParticleEffect::onUpdate() {
    if (!playing_) return;
    age_ += time().deltaTime();
    // A duration of 0 ends the burst at its first update.
    if (age_ >= duration) playing_ = false;
}

void ParticleEffect::reflect(FieldVisitor& f) {
    f.field("color", color);
    f.field("duration", duration);
    f.field("count", count);
    f.field("speed", speed);
}

}  // namespace engine
