/*
 * Stores each declared field as a member of the JSON object given to the constructor, in the
 * shapes FieldJsonReader expects. The fields are only read, and a name already present in the
 * object is overwritten.
 */
#include "engine/scene/FieldJsonWriter.h"

#include "engine/scene/Behaviour.h"
#include "engine/format/JsonNumbers.h"

namespace engine {

void FieldJsonWriter::field(const char* name, bool& v) { (*out_)[name] = v; }
void FieldJsonWriter::field(const char* name, int& v) { (*out_)[name] = v; }
void FieldJsonWriter::field(const char* name, float& v) { (*out_)[name] = floatToJson(v); }
void FieldJsonWriter::field(const char* name, std::string& v) { (*out_)[name] = v; }
void FieldJsonWriter::field(const char* name, Vec2& v) { (*out_)[name] = {floatToJson(v.x), floatToJson(v.y)}; }
void FieldJsonWriter::field(const char* name, Vec3& v) {
    (*out_)[name] = {floatToJson(v.x), floatToJson(v.y), floatToJson(v.z)};
}
void FieldJsonWriter::field(const char* name, Color& v) {
    (*out_)[name] = {floatToJson(v.r), floatToJson(v.g), floatToJson(v.b), floatToJson(v.a)};
}
void FieldJsonWriter::field(const char* name, SceneObject*& v) { (*out_)[name] = v ? refs_(v) : nullptr; }
// Only the path is written, so a reference whose template was not loaded is still kept.
void FieldJsonWriter::field(const char* name, TemplateRef& v) {
    (*out_)[name] = v.path.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.path);
}
void FieldJsonWriter::field(const char* name, ClipRef& v) {
    (*out_)[name] = v.path.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.path);
}

void FieldJsonWriter::behaviourRef(const char* name, Behaviour*& ref, bool (*)(Behaviour*)) {
    if (!ref) {
        (*out_)[name] = nullptr;
        return;
    }
    // When refs_ has no place for the object, the whole reference becomes null, not an object with
    // a null "object" in it. Otherwise the type stored is the one the behaviour itself reports.
    nlohmann::json where = refs_(&ref->object());
    (*out_)[name] = where.is_null() ? nlohmann::json(nullptr)
                                    : nlohmann::json{{"object", where}, {"type", ref->typeName()}};
}

}  // namespace engine
