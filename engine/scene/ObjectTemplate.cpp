// Reading, checking and writing the one object format.
#include "engine/scene/ObjectTemplate.h"

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/FieldJsonWriter.h"
#include "engine/format/JsonNumbers.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// The path of child indices from root to o ("" for root itself), or nothing if o is outside.
std::optional<std::string> pathFrom(const SceneObject& root, const SceneObject* o) {
    // Climbs from o to root, putting each index in front: "5", then "0/5", then "2/0/5". A null o
    // skips the loop and counts as outside.
    std::string path;
    for (; o; o = o->parent()) {
        if (o == &root) return path;
        std::string step = std::to_string(o->siblingIndex());
        path = path.empty() ? step : step + "/" + path;
    }
    return std::nullopt;
}

// Writes a node and, by recursion, its children. Members that hold their default are left out,
// except name and position, which are always written.
nlohmann::json nodeJson(const ObjectTemplate::Node& n) {
    nlohmann::json node;
    node["name"] = n.name;
    if (!n.tag.empty()) node["tag"] = n.tag;
    if (!n.active) node["active"] = false;
    node["position"] = {floatToJson(n.position.x), floatToJson(n.position.y), floatToJson(n.position.z)};
    if (n.rotation != 0) node["rotation"] = floatToJson(n.rotation);
    if (n.scale != 1) node["scale"] = floatToJson(n.scale);
    if (n.layer != Layer::Inherit) node["layer"] = n.layer == Layer::Interface ? "interface" : "world";
    if (!n.behaviours.empty()) {
        nlohmann::json& behaviours = node["behaviours"] = nlohmann::json::array();
        for (const auto& b : n.behaviours) {
            nlohmann::json fields = nlohmann::json::object();
            for (const auto& [name, value] : b.fields) fields[name] = value;
            behaviours.push_back({{"type", b.type->name}, {"fields", std::move(fields)}});
        }
    }
    if (!n.children.empty()) {
        nlohmann::json& children = node["children"] = nlohmann::json::array();
        for (const auto& c : n.children) children.push_back(nodeJson(c));
    }
    return node;
}

}  // namespace

bool ObjectTemplate::Node::carries(const std::string& type) const {
    for (const auto& b : behaviours)
        if (b.type->name == type) return true;
    return false;
}

std::optional<ObjectTemplate> ObjectTemplate::parse(const std::string& text, const std::string& source,
                                                    std::string& error) {
    ObjectTemplate t;
    // t.root_ may be half filled when a problem comes back; it is dropped with t, and error is
    // only touched on this path.
    if (auto problem = TemplateReader::read(text, t.root_)) {
        error = source + ": " + *problem;
        return std::nullopt;
    }
    t.source_ = source;
    return t;
}

// Walks the tree and lets each behaviour write its own fields through reflect. With
// keepOutsideRefs the result holds raw pointers to scene objects, so it is good only while those
// objects live.
ObjectTemplate ObjectTemplate::fromObject(const SceneObject& root, bool keepOutsideRefs) {
    ObjectTemplate t;
    t.source_ = root.name();
    auto refs = [&](const SceneObject* o) -> nlohmann::json {
        // The root itself gives "", which is still a string and so stays distinct from null.
        if (auto p = pathFrom(root, o)) return *p;
        if (!keepOutsideRefs) return nullptr;
        // The index written below is this entry's place in the list, which ObjectBuilder looks up
        // again. A null reference taking this path is stored as a null entry and reads back as
        // null.
        t.outside_.objects.push_back(const_cast<SceneObject*>(o));
        return {{"outside", t.outside_.objects.size() - 1}};
    };
    // A std::function rather than a plain lambda, because the body calls itself by name for the
    // children.
    std::function<void(const SceneObject&, Node&)> capture = [&](const SceneObject& o, Node& node) {
        node.name = o.name();
        node.tag = o.tag();
        node.active = o.activeSelf();
        node.position = o.localPosition();
        node.rotation = o.localRotation();
        node.scale = o.localScale();
        // The root's layer is what it resolves to, so that a copy draws where the original did.
        node.layer = &o == &root ? o.layer() : o.ownLayer();
        for (auto& b : o.behaviours()) {
            // NOTE: a behaviour of a type never registered is left out: nothing could create it
            // again from the template.
            const TypeInfo* type = TypeRegistry::get().find(b->typeName());
            if (!type || !type->create) continue;
            nlohmann::json fields = nlohmann::json::object();
            FieldJsonWriter writer(fields, refs);
            b->reflect(writer);
            BehaviourData& data = node.behaviours.emplace_back();
            data.type = type;
            // The values can be moved out because the writer is done with them. A JSON object
            // iterates in key order, so the fields are stored sorted by name, not in the order
            // reflect visited them.
            for (auto& [name, value] : fields.items()) data.fields.emplace_back(name, std::move(value));
        }
        // Sized once before the recursion, so the Node references handed to capture stay valid
        // while the subtrees are filled.
        node.children.resize(o.childCount());
        for (size_t i = 0; i < o.childCount(); ++i) capture(*o.child(i), node.children[i]);
    };
    capture(root, t.root_);
    return t;
}

// Only the tree goes into the document. outside_ stays in memory, so an {"outside": index}
// reference can be resolved only through this same template object.
nlohmann::json ObjectTemplate::toJson() const {
    return {{"format", kFormat}, {"version", kVersion}, {"object", nodeJson(root_)}};
}

}  // namespace engine
