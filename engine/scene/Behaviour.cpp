// Behaviours reach the running engine's services through their object's scene.
#include "engine/scene/Behaviour.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// object_ is null until the behaviour is attached and is not tested here, so neither this nor any
// service below may be used in a constructor.
Scene& Behaviour::scene() const { return object_->scene(); }
Engine& Behaviour::engine() const { return object_->scene().engine(); }
Clock& Behaviour::time() const { return engine().time(); }
Input& Behaviour::input() const { return engine().input(); }
Log& Behaviour::log() const { return engine().log(); }
Random& Behaviour::random() const { return engine().random(); }
Resources& Behaviour::resources() const { return engine().resources(); }

// `this` is the owner the scheduler files the call under, so the same name in two behaviours does
// not clash.
void Behaviour::invoke(const std::string& name, float seconds, std::function<void()> fn) {
    engine().scheduler().invoke(this, name, seconds, std::move(fn));
}

void Behaviour::invokeRepeating(const std::string& name, float first, float interval, std::function<void()> fn) {
    engine().scheduler().invokeRepeating(this, name, first, interval, std::move(fn));
}

void Behaviour::cancelInvoke(const std::string& name) { engine().scheduler().cancelInvoke(this, name); }

bool Behaviour::isInvoking(const std::string& name) const { return engine().scheduler().isInvoking(this, name); }

void Behaviour::cancelAll() { engine().scheduler().forgetOwner(this); }

void Behaviour::startRoutine(Routine routine) { engine().scheduler().start(this, std::move(routine)); }

// The scene hears only of real changes, so repeating the same value costs nothing.
void Behaviour::setIdle(bool idle) {
    if (idle == idle_) return;
    // Stored before the scene is told, so that idle() already gives the new state inside
    // idleChanged.
    idle_ = idle;
    object_->scene().idleChanged(this);
}

}  // namespace engine
