// Reading, checking and writing the one object format.
#include "engine/ObjectTemplate.h"

#include <map>

#include "engine/Behaviour.h"
#include "engine/FieldJsonReader.h"
#include "engine/FieldJsonWriter.h"
#include "engine/JsonNumbers.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

const char* kFormat = "tapline-object";

// The exact length matters: ObjectBuilder later reads elements 0 to 2 without checking.
bool isNumberArray(const nlohmann::json& v, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (auto& x : v)
        if (!x.is_number()) return false;
    return true;
}

// One behaviour of each type, only ever read: checking fields needs their declarations, not a
// fresh behaviour for every piece of a long map.
using Probes = std::map<std::string, std::unique_ptr<Behaviour>>;

// Checks one node and its subtree; returns the first problem with its place, or empty.
std::string checkNode(const nlohmann::json& node, const std::string& place, Probes& probes) {
    if (!node.is_object()) return place + ": expected an object";
    // Walks the members that are present, so none is required: the builder supplies a default for
    // whatever is absent. A misspelt key falls through to the last branch and is refused instead
    // of being silently ignored.
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        // Built only for a message: a long map has hundreds of thousands of members.
        auto at = [&] { return place + "/" + key; };
        if (key == "name" || key == "tag") {
            if (!value.is_string()) return at() + ": expected a string";
        } else if (key == "active") {
            if (!value.is_boolean()) return at() + ": expected true or false";
        } else if (key == "layer") {
            if (!value.is_string() || (value != "world" && value != "interface"))
                return at() + ": expected \"world\" or \"interface\"";
        } else if (key == "position") {
            if (!isNumberArray(value, 3)) return at() + ": expected an array of 3 numbers";
        } else if (key == "rotation" || key == "scale") {
            if (!value.is_number()) return at() + ": expected a number";
        } else if (key == "behaviours") {
            if (!value.is_array()) return at() + ": expected an array";
            for (size_t i = 0; i < value.size(); ++i) {
                std::string bat = at() + "/" + std::to_string(i);
                const auto& b = value[i];
                if (!b.is_object() || !b.contains("type") || !b["type"].is_string())
                    return bat + ": expected {\"type\": name, \"fields\": {...}}";
                const TypeInfo* info = TypeRegistry::get().find(b["type"].get<std::string>());
                // A type that is registered but has no create function is refused too, since the
                // builder could not make one.
                if (!info || !info->create) return bat + ": unknown behaviour type \"" + b["type"].get<std::string>() + "\"";
                for (auto& [bk, bv] : b.items())
                    if (bk != "type" && bk != "fields") return bat + "/" + bk + ": unknown member";
                if (b.contains("fields")) {
                    if (!b["fields"].is_object()) return bat + "/fields: expected an object";
                    // Filled on first need: a map with 5000 behaviours of 3 types that have fields
                    // creates 3 probes. A behaviour without fields needs none.
                    auto& probe = probes[info->name];
                    if (!probe) probe = info->create();
                    // The reader is given the full place because its error is returned as it
                    // stands, with nothing added on the way up but the source name.
                    FieldJsonReader check(b["fields"], bat + "/fields");
                    probe->reflect(check);
                    if (auto err = check.finish(); !err.empty()) return err;
                }
            }
        } else if (key == "children") {
            if (!value.is_array()) return at() + ": expected an array";
            for (size_t i = 0; i < value.size(); ++i)
                if (auto err = checkNode(value[i], at() + "/" + std::to_string(i), probes); !err.empty()) return err;
        } else {
            return at() + ": unknown member";
        }
    }
    return {};
}

// The path of child indices from root to o ("" for root itself), or nothing if o is outside.
std::optional<std::string> pathFrom(const SceneObject& root, const SceneObject* o) {
    // Built from the leaf upwards, so each step goes in front: for the first child of root's third
    // child, path is "0" and then "2/0".
    std::string path;
    for (; o; o = o->parent()) {
        // Tested before a step is added, so root itself gives "" and its own sibling index never
        // enters a path. Running out of parents, or starting from null, ends in nullopt.
        if (o == &root) return path;
        std::string step = std::to_string(o->siblingIndex());
        path = path.empty() ? step : step + "/" + path;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ObjectTemplate> ObjectTemplate::parse(const std::string& text, const std::string& source,
                                                    std::string& error) {
    // The false turns exceptions off: bad text comes back as a discarded value, which is tested
    // next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = source + ": not valid JSON (malformed or truncated)";
        return std::nullopt;
    }
    return fromJson(doc, source, error);
}

std::optional<ObjectTemplate> ObjectTemplate::fromJson(const nlohmann::json& doc, const std::string& source,
                                                       std::string& error) {
    // NOTE: value() would throw on a "format" that is not a string; test the type first.
    auto format = doc.is_object() ? doc.find("format") : doc.end();
    // The order of these tests matters: format may be dereferenced only once doc is known to be an
    // object that has the member.
    if (!doc.is_object() || format == doc.end() || !format->is_string() || *format != kFormat) {
        error = source + ": not an object template (\"format\" must be \"" + kFormat + "\")";
        return std::nullopt;
    }
    // A version written as 1.0 is a floating-point number in JSON and is refused here.
    if (!doc.contains("version") || !doc["version"].is_number_integer()) {
        error = source + ": version: expected a whole number";
        return std::nullopt;
    }
    // Compared as 64 bits, so that 4294967297 is not cut down to 1 and accepted.
    if (doc["version"].get<int64_t>() != kVersion) {
        error = source + ": unknown version " + doc["version"].dump() + " (this game reads version " +
                std::to_string(kVersion) + ")";
        return std::nullopt;
    }
    if (!doc.contains("object")) {
        error = source + ": object: missing";
        return std::nullopt;
    }
    // One set of probes serves the whole tree and is dropped on return.
    Probes probes;
    // The message reads from the outside in, for example "level.json: object/children/0/scale:
    // expected a number".
    if (auto err = checkNode(doc["object"], "object", probes); !err.empty()) {
        error = source + ": " + err;
        return std::nullopt;
    }
    // Only the checked object is kept. The format and version have done their work, and toJson
    // writes them anew.
    ObjectTemplate t;
    t.root_ = doc["object"];
    t.source_ = source;
    return t;
}

// With keepOutsideRefs the template holds plain pointers to objects outside root, so it must be
// built while those objects still exist. Without it, such references are written as null. toJson
// does not write the outside list, so these references resolve only through this template in
// memory; read back from JSON, their indices find an empty list and give null.
ObjectTemplate ObjectTemplate::fromObject(const SceneObject& root, bool keepOutsideRefs) {
    ObjectTemplate t;
    t.source_ = root.name();
    auto refs = [&](const SceneObject* o) -> nlohmann::json {
        if (auto p = pathFrom(root, o)) return *p;
        if (!keepOutsideRefs) return nullptr;
        // Each reference adds its own entry, even when two name the same object. The index written
        // is that of the entry just added: the first gives {"outside": 0}, the second {"outside":
        // 1}.
        t.outside_.objects.push_back(const_cast<SceneObject*>(o));
        return {{"outside", t.outside_.objects.size() - 1}};
    };
    // A std::function rather than a plain lambda, because it calls itself by name for the
    // children.
    std::function<nlohmann::json(const SceneObject&)> write = [&](const SceneObject& o) {
        nlohmann::json node;
        node["name"] = o.name();
        // A value equal to the builder's default is left out: empty tag, active, rotation 0, scale
        // 1. Change a default in one place and it must change in the other, or objects come back
        // different.
        if (!o.tag().empty()) node["tag"] = o.tag();
        if (!o.activeSelf()) node["active"] = false;
        Vec3 p = o.localPosition();
        node["position"] = {floatToJson(p.x), floatToJson(p.y), floatToJson(p.z)};
        if (o.localRotation() != 0) node["rotation"] = floatToJson(o.localRotation());
        if (o.localScale() != 1) node["scale"] = floatToJson(o.localScale());
        // The root's layer is what it resolves to, so that a copy draws where the original did.
        Layer l = &o == &root ? o.layer() : o.ownLayer();
        if (l != Layer::Inherit) node["layer"] = l == Layer::Interface ? "interface" : "world";
        nlohmann::json behaviours = nlohmann::json::array();
        for (auto& b : o.behaviours()) {
            nlohmann::json fields = nlohmann::json::object();
            // The writer fills fields by reference, so the object is copied into the array only
            // after reflect has run.
            FieldJsonWriter writer(fields, refs);
            b->reflect(writer);
            behaviours.push_back({{"type", b->typeName()}, {"fields", fields}});
        }
        if (!behaviours.empty()) node["behaviours"] = behaviours;
        nlohmann::json children = nlohmann::json::array();
        // Every child is written, in order, because references count on it: pathFrom uses sibling
        // indices, and the builder numbers nodes by their place in this array.
        for (auto* c : o.children()) children.push_back(write(*c));
        if (!children.empty()) node["children"] = children;
        return node;
    };
    t.root_ = write(root);
    return t;
}

// Puts back the header that fromJson demands, so the result can be parsed again.
nlohmann::json ObjectTemplate::toJson() const {
    return {{"format", kFormat}, {"version", kVersion}, {"object", root_}};
}

}  // namespace engine
