// Per-object logic attached to a scene object, and the base of every engine component
// (sprites, labels, colliders, audio sources...).
//
// Lifecycle, within the frame order documented in Engine.h:
//   onCreate   once, when attached (for a template copy: after the whole tree and every field
//              is in place). Other objects of the scene may not exist yet.
//   onStart    once, in the starts phase of the first frame in which the object is active in the
//              hierarchy, never in the frame in which it was created or shown.
//   onUpdate   every frame while the object is active in the hierarchy, after onStart, in
//              creation order, unless the behaviour idles (setIdle).
//   onContactBegin / onContactEnd   in the contacts phase (or inside the call that hides or
//              destroys the other object); see ContactWorld.h.
//   onDestroy  when the object is destroyed at the end of the frame (or with its scene).
// While its object is paused (SceneObject::setPaused) a behaviour neither starts nor updates.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Routine.h"

namespace engine {

class Engine;
class FieldVisitor;
class SceneObject;
class Scene;
class Clock;
class Input;
class Log;
class BoxCollider;
class Random;
class Resources;

class Behaviour {
public:
    virtual ~Behaviour() = default;

    virtual void onCreate() {}
    virtual void onStart() {}
    /// Every frame while active and not idle. A behaviour that does not override it idles
    /// after its first call, so that sprites, colliders and the like cost no frame.
    virtual void onUpdate() { setIdle(true); }
    /// After the contact step. Destroying objects here is deferred to the end of the frame;
    /// showing or hiding takes effect when the callbacks are done.
    virtual void onContactBegin(SceneObject& /*other*/) {}
    virtual void onContactEnd(SceneObject& /*other*/) {}
    virtual void onDestroy() {}

    /// Declares the serialisable fields once, under the names the code uses. The same
    /// declaration reads and writes templates and feeds the scenario runner's dump.
    virtual void reflect(FieldVisitor& /*fields*/) {}
    /// The registered type name ("PlayerController", "Sprite", ...).
    virtual const char* typeName() const = 0;
    /// This behaviour as a trigger box, or nullptr: the contact world walks moved objects'
    /// behaviours every frame, and this is much cheaper there than a dynamic_cast.
    virtual BoxCollider* asBoxCollider() { return nullptr; }

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;
    bool started() const { return started_; }

    // --- services of the running engine -----------------------------------------------------
    Clock& time() const;
    Input& input() const;
    Log& log() const;
    Random& random() const;
    Resources& resources() const;

    // --- delayed calls by name (see Scheduler.h) ------------------------------------------------
    /// Calls fn once, after `seconds` (summed frame times, first counted in the next frame).
    void invoke(const std::string& name, float seconds, std::function<void()> fn);
    /// Calls fn after `first` seconds, then every `interval` seconds, at most once a frame.
    void invokeRepeating(const std::string& name, float first, float interval, std::function<void()> fn);
    /// Cancels this behaviour's pending calls of that name.
    void cancelInvoke(const std::string& name);
    bool isInvoking(const std::string& name) const;
    /// Cancels every pending delayed call and timed routine of this behaviour.
    void cancelAll();

    // --- timed routines (see Routine.h) ---------------------------------------------------------
    /// Runs the routine at once up to its first wait; it then resumes in the routines phase. It
    /// ends with this behaviour's object (destroyed, or hidden in the hierarchy).
    void startRoutine(Routine routine);

    // --- idling --------------------------------------------------------------------------------
    /// Says that onUpdate has nothing to do until setIdle(false): the scene stops calling it and
    /// no longer walks past it every frame (a long track's thousands of waiting pieces). An idle
    /// behaviour still starts, gets its contacts, delayed calls and routines. Only for a
    /// behaviour whose onUpdate would return at once: idling changes no frame's outcome.
    void setIdle(bool idle);
    bool idle() const { return idle_; }

protected:
    /// Overridden by Manager<T>: claims the static instance just before onCreate.
    virtual void claimInstance() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class ObjectBuilder;
    SceneObject* object_ = nullptr;
    bool started_ = false;
    uint64_t serial_ = 0;          // creation order among behaviours
    uint64_t eligibleFrame_ = 0;   // may start from this frame on
    bool active_ = false;          // active in the hierarchy, as the scene's update list has it
    bool listed_ = false;          // in the scene's update list (or joining it), active or not
    bool idle_ = false;            // asked not to be updated (see setIdle)
};

}  // namespace engine

/// Put inside a behaviour's class body: gives its registered type name.
#define ENGINE_TYPE(Name) \
    const char* typeName() const override { return #Name; }
