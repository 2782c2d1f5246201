// A node of the scene: name, tag, active flag, place in the hierarchy, local placement
// (position, rotation about the out-of-screen axis in degrees, uniform scale) and the
// behaviours attached to it. World values compose through the parents.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Behaviour;
class Scene;

/// Which pixel camera draws an object and maps screen points for its hit tests.
enum class Layer { Inherit, World, Interface };

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return *scene_; }
    /// Creation order in the scene; stable, used to order behaviours and contacts.
    uint64_t serial() const { return serial_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // --- activity -------------------------------------------------------------------------
    bool activeSelf() const { return active_; }
    /// Active and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides. Hiding ends the object's trigger contacts inside this call (the other
    /// object gets the end callback); showing begins them in the next contact phase. Asked for
    /// while contact callbacks run, it takes effect when they are done.
    void setActive(bool active);

    // --- pausing --------------------------------------------------------------------------
    /// Holds or releases the subtree's time: while an object or an ancestor is paused, its
    /// behaviours get no starts and no updates, and their delayed calls and timed routines
    /// neither count time nor run; released, they go on where they were. Input, contacts and
    /// drawing are not affected (a paused subtree that nothing moves has no new contacts).
    void setPaused(bool paused);
    bool pausedSelf() const { return paused_; }
    bool pausedInHierarchy() const;

    // --- hierarchy ------------------------------------------------------------------------
    SceneObject* parent() const { return parent_; }
    /// Moves this object under parent (nullptr: the scene's top level), as the last child.
    /// With keepWorld the world position, rotation and scale stay as they were.
    void setParent(SceneObject* parent, bool keepWorld = true);
    size_t childCount() const { return children_.size(); }
    /// nullptr when index is out of range.
    SceneObject* child(size_t index) const;
    const std::vector<SceneObject*>& children() const { return children_; }
    size_t siblingIndex() const;
    void setAsFirstSibling();
    void setAsLastSibling();
    /// Puts these children last, in this order, after the other children (whose order is kept):
    /// what setAsLastSibling on each in turn does, in one pass. Objects that are not children
    /// of this one are left alone.
    void moveChildrenToEnd(const std::vector<SceneObject*>& last);
    /// First descendant (depth first, in child order) with that name, or nullptr.
    SceneObject* find(const std::string& name) const;

    // --- placement ------------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    float localScale() const { return localScale_; }
    void setLocalScale(float s);

    /// World values, composed through the parents: a child's local position is scaled by the
    /// parent's world scale (x, y and z alike), turned by its world rotation (x and y) and added
    /// to its world position; rotations add up and scales multiply.
    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    float scale() const;

    /// Maps a point in this object's local space to the world, and back.
    Vec3 localToWorld(Vec3 local) const;
    Vec3 worldToLocal(Vec3 world) const;

    Layer layer() const;  ///< the effective layer (Inherit resolved through the parents; World at the top)
    void setLayer(Layer layer) { layer_ = layer; }
    Layer ownLayer() const { return layer_; }

    // --- behaviours -----------------------------------------------------------------------
    /// Creates a behaviour on this object; its onCreate runs before this returns.
    template <class T, class... Args>
    T* add(Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = b.get();
        attach(std::move(b));
        return raw;
    }
    /// The first behaviour of type T (or derived from it) on this object, or nullptr.
    template <class T>
    T* get() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    /// The first T on this object or a descendant (depth first), active or not.
    template <class T>
    T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (auto* c : children_)
            if (auto* t = c->getInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    void attach(std::unique_ptr<Behaviour> behaviour);

    /// Destroys this object and its subtree at the end of the frame. Contacts end at once.
    void destroy();
    bool destroyed() const { return destroyed_; }

private:
    friend class Scene;
    friend class ObjectBuilder;
    /// Attaches without running claimInstance/onCreate (a template copy runs them once the
    /// whole tree exists).
    void attachQuietly(std::unique_ptr<Behaviour> behaviour);
    void applyActiveInHierarchy(bool parentActive);
    void refreshActiveInHierarchy();
    void markTransformDirty();

    Scene* scene_;
    uint64_t serial_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool paused_ = false;
    Layer layer_ = Layer::Inherit;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    float localScale_ = 1;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace engine
