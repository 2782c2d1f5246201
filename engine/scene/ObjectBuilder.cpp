/*
 * Turns an object template into live scene objects in passes. buildNode creates the tree parent
 * first and queues each attached behaviour in pending_ with a pointer to its stored fields. build
 * then reads the fields, and only after that runs claimInstance and onCreate, so an onCreate may
 * follow references anywhere in the new tree. The template must outlive the call, and pending_ is
 * not emptied, so one builder serves one build.
 */
#include "engine/scene/ObjectBuilder.h"

#include <charconv>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldJsonReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// The object a stored path of child indices ("2/0/5"; "" is the root) names in a built tree,
// or null. Only the form the writer produces names an object: decimal indices without leading
// zeros, one "/" between them.
SceneObject* atPath(SceneObject* root, const std::string& path) {
    SceneObject* o = root;
    for (size_t from = 0; o && from < path.size();) {
        size_t to = std::min(path.find('/', from), path.size());
        size_t index = 0;
        const char* first = path.data() + from;
        const char* last = path.data() + to;
        auto [end, ec] = std::from_chars(first, last, index);
        // An empty step, as in "2//5", fails in from_chars before *first is read; "05" fails on
        // its leading zero, while "0" alone passes.
        bool canonical = ec == std::errc() && end == last && (*first != '0' || last - first == 1);
        // The second test refuses a trailing "/": "2/" would otherwise end the loop and name child
        // 2.
        if (!canonical || (to < path.size() && to + 1 == path.size())) return nullptr;
        o = o->child(index);
        from = to + 1;
    }
    return o;
}

}  // namespace

SceneObject* ObjectBuilder::build(const ObjectTemplate& tmpl, SceneObject* parent) {
    SceneObject* root = buildNode(tmpl.root(), parent);

    const auto& outside = tmpl.outside();
    auto refs = [&](const nlohmann::json& ref) -> SceneObject* {
        if (ref.is_string()) return atPath(root, ref.get_ref<const std::string&>());
        if (ref.is_object() && ref.contains("outside")) {
            size_t i = ref["outside"].get<size_t>();
            return i < outside.objects.size() ? outside.objects[i] : nullptr;
        }
        return nullptr;
    };
    Resources& resources = scene_->engine().resources();
    for (auto& [b, fields] : pending_) {
        if (fields->empty()) continue;
        FieldJsonReader reader(*fields, refs, &resources);
        b->reflect(reader);
    }
    for (auto& [b, fields] : pending_) {
        b->claimInstance();
        b->onCreate();
    }
    return root;
}

SceneObject* ObjectBuilder::buildNode(const ObjectTemplate::Node& node, SceneObject* parent) {
    SceneObject* o = scene_->create(node.name, parent);
    o->tag_ = node.tag;
    o->active_ = node.active;
    // Must be set before the behaviours are attached: registerBehaviour reads it to decide whether
    // they join the update and start lists.
    o->activeInHierarchy_ = o->active_ && (parent ? parent->activeInHierarchy() : true);
    o->layer_ = node.layer;
    o->localPosition_ = node.position;
    o->localRotation_ = node.rotation;
    o->localScale_ = node.scale;
    for (const auto& b : node.behaviours) {
        auto behaviour = b.type->create();
        Behaviour* raw = behaviour.get();
        o->attachQuietly(std::move(behaviour));
        pending_.emplace_back(raw, &b.fields);
    }
    for (const auto& child : node.children) buildNode(child, o);
    return o;
}

}  // namespace engine
