// Reads a behaviour's declared fields from the members of a JSON object (the object format's
// "fields"). In checking mode it only reports the first mistyped or unknown member; in applying
// mode it also sets the fields and resolves references.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldVisitor.h"

namespace engine {

class Resources;

/// The members of a stored "fields" object in the order they were read. A name read twice is
/// held twice; the last one counts, as in a parsed JSON object.
using JsonFields = std::vector<std::pair<std::string, nlohmann::json>>;

class FieldJsonReader : public FieldVisitor {
public:
    /// Finds the object a stored reference names (a path string or an outside index), or null.
    using RefReader = std::function<SceneObject*(const nlohmann::json&)>;

    /// Checking mode.
    explicit FieldJsonReader(const JsonFields& in);
    /// Applying mode.
    FieldJsonReader(const JsonFields& in, RefReader refs, Resources* resources);

    /// After reflect() in checking mode: the first problem, naming the member ("count:
    /// expected a whole number"), or empty. Also reports members no field declared.
    std::string finish();

    void field(const char* name, bool& v) override;
    void field(const char* name, int& v) override;
    void field(const char* name, float& v) override;
    void field(const char* name, std::string& v) override;
    void field(const char* name, Vec2& v) override;
    void field(const char* name, Vec3& v) override;
    void field(const char* name, Color& v) override;
    void field(const char* name, SceneObject*& v) override;
    void field(const char* name, TemplateRef& v) override;
    void field(const char* name, ClipRef& v) override;
    using FieldVisitor::field;

protected:
    void behaviourRef(const char* name, Behaviour*& ref, bool (*accepts)(Behaviour*)) override;

private:
    const nlohmann::json* member(const char* name);
    void fail(const char* name, const std::string& what);
    bool readFloats(const char* name, float* out, size_t count);
    bool isReference(const nlohmann::json& v) const;

    const JsonFields* in_;
    bool applying_;
    RefReader refs_;
    Resources* resources_ = nullptr;
    std::vector<const char*> seen_;   // checking: declared names (string literals), in order
    size_t found_ = 0;                // checking: how many of them the JSON holds
    std::string error_;
};

}  // namespace engine
