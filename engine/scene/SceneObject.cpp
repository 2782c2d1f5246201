// Scene objects: hierarchy, placement and activity. Every change that can move a collider is
// reported to the contact world; every change of activity to the scene's update list.
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/contacts/ContactWorld.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), serial_(scene.nextObjectSerial_++), name_(std::move(name)) {}

// Defined here, where Behaviour is a complete type, as deleting the owned behaviours requires.
SceneObject::~SceneObject() = default;

// --- activity -------------------------------------------------------------------------------

void SceneObject::setActive(bool active) {
    ContactWorld& contacts = scene_->engine().contacts();
    // During contact callbacks the change is handed to the contact world, and neither active_ nor
    // the hierarchy changes in this call.
    if (contacts.inCallbacks()) {
        contacts.deferActivation(this, active);
        return;
    }
    if (active == active_) return;
    active_ = active;
    // The contact world hears only of a change in the hierarchy: switching on a child of a hidden
    // parent changes active_ and nothing else.
    bool before = activeInHierarchy_;
    refreshActiveInHierarchy();
    if (before && !activeInHierarchy_) contacts.objectHidden(this);
    if (!before && activeInHierarchy_) contacts.objectShown(this);
}

void SceneObject::refreshActiveInHierarchy() {
    applyActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::applyActiveInHierarchy(bool parentActive) {
    // A destroyed object can never become active again, whatever its flag or its parent says.
    bool now = active_ && parentActive && !destroyed_;
    // Stopping here is enough for the subtree too: the children depend on this object only through
    // activeInHierarchy_, which has not changed.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& b : behaviours_) scene_->behaviourActivityChanged(b.get(), now);
    for (auto* c : children_) c->applyActiveInHierarchy(now);
}

// --- pausing --------------------------------------------------------------------------------

void SceneObject::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // The count is unsigned; adding -1 wraps round and so subtracts one. The early return above
    // keeps a repeated call from counting twice.
    scene_->pausedObjects_ += paused ? 1 : -1;
}

bool SceneObject::pausedInHierarchy() const {
    if (scene_->pausedObjects_ == 0) return false;  // the usual case: nothing to walk
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->paused_) return true;
    return false;
}

// --- hierarchy ------------------------------------------------------------------------------

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    // Setting the same parent again only moves the object behind its siblings; a top-level object
    // keeps its place.
    if (parent == parent_) {
        if (parent) setAsLastSibling();
        return;
    }
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle

    // Read before parent_ changes, since these values are worked out through the parent chain.
    Vec3 worldPos = position();
    float worldRot = rotation();
    float worldScale = scale();

    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    } else {
        scene_->removeRoot(this);
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    else scene_->addRoot(this);

    if (keepWorld) {
        // World scale 6 under a parent of scale 2 becomes local scale 3. Under a parent of scale 0
        // no local value could restore it, so the world scale is stored as it is.
        float parentScale = parent_ ? parent_->scale() : 1.0f;
        localRotation_ = worldRot - (parent_ ? parent_->rotation() : 0.0f);
        localScale_ = parentScale != 0.0f ? worldScale / parentScale : worldScale;
        localPosition_ = parent_ ? parent_->worldToLocal(worldPos) : worldPos;
    }

    bool before = activeInHierarchy_;
    refreshActiveInHierarchy();
    ContactWorld& contacts = scene_->engine().contacts();
    if (before && !activeInHierarchy_) contacts.objectHidden(this);
    if (!before && activeInHierarchy_) contacts.objectShown(this);
    // Comes after the activity refresh because markTransformDirty reports only objects active in
    // the hierarchy.
    markTransformDirty();
}

SceneObject* SceneObject::child(size_t index) const {
    // Null past the end is what lets a stored path with too large an index resolve to nothing in
    // ObjectBuilder.
    return index < children_.size() ? children_[index] : nullptr;
}

// A linear search on each call. pathFrom builds stored references from this index, so a path fits
// only the child order at the time of capture.
size_t SceneObject::siblingIndex() const {
    const auto& sib = parent_ ? parent_->children_ : scene_->roots();
    return static_cast<size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void SceneObject::setAsFirstSibling() {
    auto& sib = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(sib.begin(), sib.end(), this);
    // Moves one entry and keeps the order of the rest: for C in A B C D the result is C A B D.
    std::rotate(sib.begin(), it, it + 1);
}

void SceneObject::setAsLastSibling() {
    auto& sib = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(sib.begin(), sib.end(), this);
    // The mirror case: for B in A B C D the result is A C D B.
    std::rotate(it, it + 1, sib.end());
}

// Moves the named children behind the others, in the order given; objects that are not children of
// this one are ignored.
void SceneObject::moveChildrenToEnd(const std::vector<SceneObject*>& last) {
    std::unordered_set<const SceneObject*> moving;
    for (SceneObject* o : last)
        if (o->parent_ == this) moving.insert(o);
    std::vector<SceneObject*> order;
    order.reserve(children_.size());
    for (SceneObject* c : children_)
        if (!moving.count(c)) order.push_back(c);
    // From the back, so that a child named twice goes where it was named last.
    size_t others = order.size();
    // Children A B C D with last = B, A, B: from the back B and A are taken, and the first B is
    // skipped as already erased. Reversing the tail gives C D A B.
    for (auto it = last.rbegin(); it != last.rend(); ++it)
        if (moving.erase(*it)) order.push_back(*it);
    std::reverse(order.begin() + static_cast<std::ptrdiff_t>(others), order.end());
    children_ = std::move(order);
}

// Searches below this object only and does not test its own name; Scene::find checks the roots
// itself.
SceneObject* SceneObject::find(const std::string& name) const {
    for (auto* c : children_) {
        if (c->name_ == name) return c;
        if (auto* hit = c->find(name)) return hit;
    }
    return nullptr;
}

// --- placement ------------------------------------------------------------------------------

void SceneObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markTransformDirty();
}

void SceneObject::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    markTransformDirty();
}

void SceneObject::setLocalScale(float s) {
    localScale_ = s;
    markTransformDirty();
}

// Scales, then turns, then shifts: at position (1, 1, 0) with scale 2 and no rotation, local (3,
// 0, 0) becomes (7, 1, 0). z is scaled but not turned.
Vec3 SceneObject::localToWorld(Vec3 local) const {
    float s = scale();
    Vec2 turned = rotate({local.x * s, local.y * s}, rotation());
    Vec3 origin = position();
    return {origin.x + turned.x, origin.y + turned.y, origin.z + local.z * s};
}

// Undoes localToWorld in the opposite order: shift back, turn back, then divide by the scale, so
// (7, 1, 0) above gives (3, 0, 0) again.
Vec3 SceneObject::worldToLocal(Vec3 world) const {
    Vec3 origin = position();
    float s = scale();
    Vec2 back = rotate({world.x - origin.x, world.y - origin.y}, -rotation());
    // With scale 0 all local points fall on one world point, so there is no inverse; the local
    // origin is returned instead of dividing by zero.
    if (s == 0.0f) return {0, 0, 0};
    return {back.x / s, back.y / s, (world.z - origin.z) / s};
}

// World placement is not cached: position, rotation and scale climb to the top of the tree on each
// call, so a change to a parent shows at once.
Vec3 SceneObject::position() const { return parent_ ? parent_->localToWorld(localPosition_) : localPosition_; }

void SceneObject::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->worldToLocal(world) : world;
    markTransformDirty();
}

// Angles are simply added and not wrapped, so the sum may exceed 360.
float SceneObject::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void SceneObject::setRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
    markTransformDirty();
}

float SceneObject::scale() const { return parent_ ? parent_->scale() * localScale_ : localScale_; }

// The nearest object with a layer of its own decides, starting with this one; if none has one up
// to the root, it is World.
Layer SceneObject::layer() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->layer_ != Layer::Inherit) return o->layer_;
    return Layer::World;
}

void SceneObject::markTransformDirty() {
    if (activeInHierarchy_) scene_->engine().contacts().markMoved(this);
}

// --- behaviours -----------------------------------------------------------------------------

void SceneObject::attachQuietly(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* b = behaviour.get();
    // Must be set before registerBehaviour, which reads the object's activity through it.
    b->object_ = this;
    behaviours_.push_back(std::move(behaviour));
    scene_->registerBehaviour(b);
}

// Runs onCreate at once, for a single behaviour added to an existing object. ObjectBuilder uses
// attachQuietly instead, to hold onCreate back until the whole tree has its fields.
void SceneObject::attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* b = behaviour.get();
    attachQuietly(std::move(behaviour));
    b->claimInstance();
    b->onCreate();
}

void SceneObject::destroy() {
    if (destroyed_) return;
    ContactWorld& contacts = scene_->engine().contacts();
    // Has to come before the loop below, which clears activeInHierarchy_.
    if (activeInHierarchy_) contacts.objectHidden(this);
    // The subtree stops taking part at once; its memory goes at the end of the frame.
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        // Parts that were already hidden have left the lists before, so only active ones are
        // reported.
        if (o->activeInHierarchy_) {
            o->activeInHierarchy_ = false;
            for (auto& b : o->behaviours_) scene_->behaviourActivityChanged(b.get(), false);
        }
        for (auto* c : o->children_) stack.push_back(c);
    }
    // Only the top is queued; destroyPending collects the subtree itself. Until then the object
    // stays linked to its parent and pointers to it remain valid.
    scene_->pendingDestroy_.push_back(this);
}

}  // namespace engine
