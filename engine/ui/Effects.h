// Particle effects (play, stop) and trail renderers (a start width, and the points left behind
// as the object moves). Their drawing comes with the renderer; their state is data.
#pragma once

#include <deque>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class ParticleEffect : public Behaviour {
public:
    ENGINE_TYPE(ParticleEffect)
    Color color;
    float duration = 1.0f;   ///< seconds a burst lasts
    int count = 24;          ///< particles in a burst
    float speed = 300;       ///< units per second
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    float age() const { return age_; }
    void onUpdate() override;
    void reflect(FieldVisitor& f) override;

private:
    bool playing_ = false;
    float age_ = 0;
};

class TrailRenderer : public Behaviour {
public:
    ENGINE_TYPE(TrailRenderer)
    float startWidth = 40;
    float lifetime = 0.5f;   ///< seconds a point stays
    Color color;
    struct Point { Vec3 position; float age; };
    const std::deque<Point>& points() const { return points_; }
    void clear() { points_.clear(); }
    void onUpdate() override;   ///< records the object's world position, ages the points
    void reflect(FieldVisitor& f) override;

private:
    std::deque<Point> points_;
};

}  // namespace engine
