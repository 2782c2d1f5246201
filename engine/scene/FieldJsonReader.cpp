/*
 * Turns stored JSON members into a behaviour's fields, or only checks that they would fit. Each
 * field() overload looks its name up through member(), tests the JSON type and range, and writes
 * the value only when applying. The first failure is kept in error_; from then on member() returns
 * null, so the remaining fields are skipped and the report follows the order of declaration. A
 * check ends with finish(), which also looks for members that no field asked for.
 */
#include "engine/scene/FieldJsonReader.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/format/JsonNumbers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// refs_ stays empty in this mode, so applying_ must be tested before it is called. The members are
// pointed to, not copied, and must outlive the reader.
FieldJsonReader::FieldJsonReader(const JsonFields& in) : in_(&in), applying_(false) {}

FieldJsonReader::FieldJsonReader(const JsonFields& in, RefReader refs, Resources* resources)
    : in_(&in), applying_(true), refs_(std::move(refs)), resources_(resources) {}

const nlohmann::json* FieldJsonReader::member(const char* name) {
    if (!applying_) seen_.push_back(name);
    // From the back: of a name stored twice, the last counts.
    auto it = std::find_if(in_->rbegin(), in_->rend(), [&](const auto& m) { return m.first == name; });
    // An absent member is no error: the field keeps the value it had.
    if (it == in_->rend()) return nullptr;
    ++found_;
    return error_.empty() ? &it->second : nullptr;
}

void FieldJsonReader::fail(const char* name, const std::string& what) {
    if (error_.empty()) error_ = std::string(name) + ": " + what;
}

std::string FieldJsonReader::finish() {
    // Every member matched a declared name (the usual case): nothing more to look at.
    if (!error_.empty() || found_ == in_->size()) return error_;
    // Two "count" members with one such field give found_ 1 against a size of 2, so this loop
    // runs, finds both names declared and reports nothing.
    for (const auto& member : *in_)
        if (std::none_of(seen_.begin(), seen_.end(), [&](const char* n) { return member.first == n; })) {
            error_ = member.first + ": no such field";
            break;
        }
    return error_;
}

void FieldJsonReader::field(const char* name, bool& v) {
    const auto* m = member(name);
    if (!m) return;
    if (!m->is_boolean()) return fail(name, "expected true or false");
    if (applying_) v = m->get<bool>();
}

void FieldJsonReader::field(const char* name, int& v) {
    const auto* m = member(name);
    if (!m) return;
    // A parsed 3 passes, but 3.0 is held as a floating-point value and is refused.
    if (!m->is_number_integer()) return fail(name, "expected a whole number");
    // Read wide first, so 2147483648 is reported as out of range instead of wrapping to a negative
    // int.
    int64_t x = m->get<int64_t>();
    if (x < INT32_MIN || x > INT32_MAX) return fail(name, "number out of range");
    if (applying_) v = static_cast<int>(x);
}

void FieldJsonReader::field(const char* name, float& v) {
    const auto* m = member(name);
    if (!m) return;
    if (!m->is_number()) return fail(name, "expected a number");
    auto f = storedFloat(*m);
    if (!f) return fail(name, std::string("expected ") + kStoredFloatRange);
    if (applying_) v = *f;
}

void FieldJsonReader::field(const char* name, std::string& v) {
    const auto* m = member(name);
    if (!m) return;
    if (!m->is_string()) return fail(name, "expected a string");
    if (applying_) v = m->get<std::string>();
}

// `out` may be partly filled when this returns false, so callers use it only on true. If the
// second number of "pos" is out of range, the error names "pos/1".
bool FieldJsonReader::readFloats(const char* name, float* out, size_t count) {
    const auto* m = member(name);
    if (!m) return false;
    if (!m->is_array() || m->size() != count) {
        fail(name, "expected an array of " + std::to_string(count) + " numbers");
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!(*m)[i].is_number()) {
            fail(name, "expected an array of " + std::to_string(count) + " numbers");
            return false;
        }
        auto f = storedFloat((*m)[i]);
        if (!f) {
            fail((std::string(name) + "/" + std::to_string(i)).c_str(), std::string("expected ") + kStoredFloatRange);
            return false;
        }
        out[i] = *f;
    }
    return true;
}

void FieldJsonReader::field(const char* name, Vec2& v) {
    float f[2];
    if (readFloats(name, f, 2) && applying_) v = {f[0], f[1]};
}

void FieldJsonReader::field(const char* name, Vec3& v) {
    float f[3];
    if (readFloats(name, f, 3) && applying_) v = {f[0], f[1], f[2]};
}

void FieldJsonReader::field(const char* name, Color& v) {
    float f[4];
    if (readFloats(name, f, 4) && applying_) v = {f[0], f[1], f[2], f[3]};
}

bool FieldJsonReader::isReference(const nlohmann::json& v) const {
    if (v.is_null() || v.is_string()) return true;
    // {"outside": 2} passes; a negative index, or another member beside it, does not.
    return v.is_object() && v.size() == 1 && v.contains("outside") && v["outside"].is_number_unsigned();
}

void FieldJsonReader::field(const char* name, SceneObject*& v) {
    const auto* m = member(name);
    if (!m) return;
    if (!isReference(*m)) return fail(name, "expected an object path or null");
    if (applying_) v = m->is_null() ? nullptr : refs_(*m);
}

void FieldJsonReader::field(const char* name, TemplateRef& v) {
    const auto* m = member(name);
    if (!m) return;
    if (!m->is_null() && !m->is_string()) return fail(name, "expected a template path or null");
    if (!applying_) return;
    // The path is kept even when no template is loaded for it, so FieldJsonWriter can store it
    // again. Null becomes the empty path, which the writer turns back into null.
    v.path = m->is_null() ? "" : m->get<std::string>();
    v.tmpl = v.path.empty() || !resources_ ? nullptr : resources_->loadTemplate(v.path);
}

void FieldJsonReader::field(const char* name, ClipRef& v) {
    const auto* m = member(name);
    if (!m) return;
    if (!m->is_null() && !m->is_string()) return fail(name, "expected a clip path or null");
    if (!applying_) return;
    v.path = m->is_null() ? "" : m->get<std::string>();
    v.clip = v.path.empty() || !resources_ ? nullptr : resources_->loadClip(v.path);
}

void FieldJsonReader::behaviourRef(const char* name, Behaviour*& ref, bool (*accepts)(Behaviour*)) {
    const auto* m = member(name);
    if (!m) return;
    if (m->is_null()) {
        if (applying_) ref = nullptr;
        return;
    }
    if (!m->is_object() || !m->contains("object") || !isReference((*m)["object"]))
        return fail(name, "expected {\"object\": path, \"type\": name} or null");
    if (!applying_) return;
    // Cleared first, so a reference that cannot be resolved ends as null and not as the old
    // target. The object's first behaviour that `accepts` takes is chosen; the stored "type" is
    // not consulted.
    ref = nullptr;
    if (SceneObject* o = refs_((*m)["object"]))
        for (auto& b : o->behaviours())
            if (accepts(b.get())) {
                ref = b.get();
                break;
            }
}

}  // namespace engine
