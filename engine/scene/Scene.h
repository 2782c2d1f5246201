// A scene: the objects of one loaded scene, their behaviours in creation order, and the
// bookkeeping that keeps inactive objects free per frame (only behaviours active in the
// hierarchy are in the update list).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class Engine;
class ObjectTemplate;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();  ///< destroys every object (onDestroy of each behaviour)

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }

    /// A new empty object at the top level (or under parent).
    SceneObject* create(const std::string& name, SceneObject* parent = nullptr);
    /// Copies a template (a whole object tree with its behaviours and their field values) into
    /// the scene under parent, at the placement the template stores. Every behaviour's onCreate
    /// runs after the whole copy exists. Returns the copy's root; nullptr for an empty template.
    SceneObject* instantiate(const ObjectTemplate& tmpl, SceneObject* parent = nullptr);
    /// Copies an existing object's tree the same way (through the one object format).
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    /// Top-level objects in order.
    const std::vector<SceneObject*>& roots() const { return roots_; }
    /// First object of that name, depth first in child order from the top, active or not.
    SceneObject* find(const std::string& name) const;
    size_t objectCount() const { return objects_.size(); }

    // --- used by the engine's frame loop ----------------------------------------------------
    void runStarts(uint64_t frame);
    void runUpdates();
    void destroyPending();

private:
    friend class SceneObject;
    friend class Behaviour;
    void registerBehaviour(Behaviour* b);
    void behaviourActivityChanged(Behaviour* b, bool active);
    void removeRoot(SceneObject* o);
    void addRoot(SceneObject* o);
    void enterUpdates(Behaviour* b);
    void leaveUpdates(Behaviour* b);
    void idleChanged(Behaviour* b);
    /// Drops the behaviours that left the update list and adds those that joined it meanwhile.
    void tidyUpdates();

    Engine* engine_;
    std::string name_;
    std::map<SceneObject*, std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    // The behaviours active in the hierarchy, by creation serial. One that leaves is only marked
    // (Behaviour::active_) and dropped after the updates; one that joins while they run waits in
    // joined_: the updates walk the list as it stood when they began, with no copy of it.
    std::vector<Behaviour*> updates_;
    std::vector<Behaviour*> joined_;
    bool updating_ = false;
    bool updatesStale_ = false;   // updates_ holds behaviours that left
    std::vector<Behaviour*> pendingStart_;
    std::vector<SceneObject*> pendingDestroy_;
    size_t pausedObjects_ = 0;                  // objects paused themselves (SceneObject::setPaused)
    uint64_t nextObjectSerial_ = 1;
    uint64_t nextBehaviourSerial_ = 1;
};

}  // namespace engine
