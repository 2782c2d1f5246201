// 2D trigger contacts on Box2D's dynamic tree broadphase and its exact polygon overlap test.
//
// Rules:
// - Only enabled colliders whose objects are active in the hierarchy take part; the others have
//   no broadphase proxy and cost nothing per frame (moving a hidden object does no work).
// - The contacts phase (once a frame) re-tests only the colliders whose world box changed since
//   the last phase (moved, turned, scaled, resized, enabled or disabled, shown) against the tree,
//   and sends begin/end to every behaviour of both objects: all ends first, then all begins,
//   each list ordered by the pair of collider serials (the order colliders were created in);
//   within a pair the object of the older collider hears first.
// - Hiding or destroying an object ends its contacts at once, inside that call: the end
//   callback goes to the object that stays active only. Showing one that overlaps begins its
//   contacts in the next contacts phase.
// - Show, hide and destroy asked for while callbacks run take effect when they are done, in the
//   order they were asked for. A callback due to an object that is no longer active in the
//   hierarchy (destroyed inside an earlier callback) is skipped.
// - Two colliders on one object never touch each other.
// - Touching counts: boxes that share an edge, or are less than 0.02 units apart (Box2D's
//   polygon skin), are in contact. A gap of a pixel is not.
#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class BoxCollider;
class SceneObject;

class ContactWorld {
public:
    ContactWorld();
    ~ContactWorld();
    ContactWorld(const ContactWorld&) = delete;
    ContactWorld& operator=(const ContactWorld&) = delete;

    /// A collider joined its object (onCreate); it enters the tree in the next phase.
    void add(BoxCollider* c);
    /// The collider's object is being freed: its contacts are dropped without callbacks (a
    /// destroy() already ended them; a scene being torn down sends none).
    void remove(BoxCollider* c);
    /// The collider's size, offset or enabled flag changed.
    void colliderChanged(BoxCollider* c);
    void markMoved(SceneObject* object);     ///< a placement of object (or an ancestor) changed
    void objectHidden(SceneObject* object);  ///< ends the subtree's contacts at once
    void objectShown(SceneObject* object);   ///< its contacts begin in the next phase
    /// setActive asked for while callbacks run: applied when they are done.
    void deferActivation(SceneObject* object, bool active);
    /// The contacts phase.
    void step();
    /// True while begin/end callbacks run.
    bool inCallbacks() const;

    size_t contactCount() const;    ///< pairs of colliders in contact now
    size_t colliderCount() const;   ///< colliders in the broadphase now
    size_t pendingCount() const;    ///< colliders waiting to be re-tested in the next phase

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
