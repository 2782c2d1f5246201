// Writes declared fields into a dump member: bools, numbers (floats in their shortest form that
// reads back to the same float), strings and positions ([x, y, z]); with looks on, also sizes and
// fractions ([x, y]) and colours ([r, g, b, a]). References to objects, templates and clips are
// left out.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/FieldVisitor.h"

class DumpFieldWriter : public engine::FieldVisitor {
public:
    DumpFieldWriter(nlohmann::ordered_json& out, bool looks) : out_(&out), looks_(looks) {}

    static nlohmann::ordered_json number(float v);
    static nlohmann::ordered_json vector(engine::Vec3 v);

    void field(const char* name, bool& v) override { (*out_)[name] = v; }
    void field(const char* name, int& v) override { (*out_)[name] = v; }
    void field(const char* name, float& v) override { (*out_)[name] = number(v); }
    void field(const char* name, std::string& v) override { (*out_)[name] = v; }
    void field(const char* name, engine::Vec2& v) override;
    void field(const char* name, engine::Vec3& v) override { (*out_)[name] = vector(v); }
    void field(const char* name, engine::Color& v) override;
    void field(const char*, engine::SceneObject*&) override {}
    void field(const char*, engine::TemplateRef&) override {}
    void field(const char*, engine::ClipRef&) override {}
    using FieldVisitor::field;

protected:
    void behaviourRef(const char*, engine::Behaviour*&, bool (*)(engine::Behaviour*)) override {}

private:
    nlohmann::ordered_json* out_;
    bool looks_;
};
