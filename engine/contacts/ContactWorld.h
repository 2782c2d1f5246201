// 2D trigger contacts on Box2D's dynamic tree broadphase and its exact polygon overlap test.
//
// Rules:
// - Only colliders whose objects are active in the hierarchy take part; inactive ones cost
//   nothing per frame.
// - The contacts phase (once a frame) re-synchronises the colliders that moved, turned, scaled,
//   were resized or shown since the last phase, and sends begin/end to the behaviours of both
//   objects: ends first, then begins, each ordered by the pair's (creation serial) order.
// - Hiding or destroying an object ends its contacts at once, inside that call: the end
//   callback goes to the object that stays active only. Showing one that overlaps begins its
//   contacts in the next contacts phase.
// - Show, hide and destroy asked for while callbacks run take effect when they are done.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class BoxCollider;
class SceneObject;

class ContactWorld {
public:
    ContactWorld();
    ~ContactWorld();

    void add(BoxCollider* c);
    void remove(BoxCollider* c);           ///< ends its contacts at once
    void markMoved(SceneObject* object);   ///< a placement of object (or an ancestor) changed
    void objectHidden(SceneObject* object);  ///< ends the subtree's contacts at once
    void objectShown(SceneObject* object);
    /// setActive asked for while callbacks run: applied when they are done.
    void deferActivation(SceneObject* object, bool active);
    /// The contacts phase.
    void step();
    bool inCallbacks() const;

    size_t contactCount() const;
    size_t colliderCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
