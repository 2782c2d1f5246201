// A particle burst: play() starts it at the object's place, it lasts `duration` seconds and then
// stops by itself; stop() ends it early. Its drawing comes with the renderer; its state is data.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/base/Math.h"

namespace engine {

class ParticleEffect : public Behaviour {
public:
    ENGINE_TYPE(ParticleEffect)
    Color color;
    float duration = 1.0f;   ///< seconds a burst lasts
    int count = 24;          ///< particles in a burst
    float speed = 300;       ///< units per second

    /// Starts the burst again from its beginning (also while one plays).
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    float age() const { return age_; }   ///< seconds since play()

    void onUpdate() override;   ///< ages the burst by the frame time
    void reflect(FieldVisitor& f) override;

private:
    bool playing_ = false;
    float age_ = 0;
};

}  // namespace engine
