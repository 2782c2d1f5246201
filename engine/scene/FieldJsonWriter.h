// Writes a behaviour's declared fields into a JSON object (the object format's "fields").
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldVisitor.h"

namespace engine {

class FieldJsonWriter : public FieldVisitor {
public:
    /// Where a referenced object lies: a path inside the written tree, or a JSON value of
    /// its own (null, or an outside index).
    using RefWriter = std::function<nlohmann::json(const SceneObject*)>;

    FieldJsonWriter(nlohmann::json& out, RefWriter refs) : out_(&out), refs_(std::move(refs)) {}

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
    nlohmann::json* out_;
    RefWriter refs_;
};

}  // namespace engine
