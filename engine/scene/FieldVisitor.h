// The one reflection mechanism: each behaviour declares its fields once, under the names the
// code uses, by calling visitor.field(...) for each in reflect(). The same declaration is used
// to read and write the object format (templates, maps, saved tracks) and to print the scenario
// runner's dump. Static fields are declared the same way in a static reflectStatics().
#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/base/Math.h"

namespace engine {

class Behaviour;
class SceneObject;
class ObjectTemplate;
class AudioClip;

/// A reference to an object template resource, by its path ("Pieces/Line_Center").
struct TemplateRef {
    std::string path;
    std::shared_ptr<const ObjectTemplate> tmpl;  ///< resolved when read; empty if missing
    explicit operator bool() const { return tmpl != nullptr; }
};

/// A reference to an audio clip resource, by its path ("Sounds/click").
struct ClipRef {
    std::string path;
    std::shared_ptr<const AudioClip> clip;
    explicit operator bool() const { return clip != nullptr; }
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(const char* name, bool& v) = 0;
    virtual void field(const char* name, int& v) = 0;
    virtual void field(const char* name, float& v) = 0;
    virtual void field(const char* name, std::string& v) = 0;
    virtual void field(const char* name, Vec2& v) = 0;
    virtual void field(const char* name, Vec3& v) = 0;
    virtual void field(const char* name, Color& v) = 0;
    /// A reference to another object; inside a template it is stored as the path of child
    /// indices from the template's root, and a reference outside the tree is stored as null.
    virtual void field(const char* name, SceneObject*& v) = 0;
    virtual void field(const char* name, TemplateRef& v) = 0;
    virtual void field(const char* name, ClipRef& v) = 0;

    /// A reference to a behaviour (stored as its object's path and its type).
    template <class T>
        requires std::derived_from<T, Behaviour>
    void field(const char* name, T*& ref) {
        Behaviour* b = ref;
        behaviourRef(name, b, [](Behaviour* c) { return dynamic_cast<T*>(c) != nullptr; });
        ref = b ? dynamic_cast<T*>(b) : nullptr;
    }

protected:
    virtual void behaviourRef(const char* name, Behaviour*& ref, bool (*accepts)(Behaviour*)) = 0;
};

}  // namespace engine
