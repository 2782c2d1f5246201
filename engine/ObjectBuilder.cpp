/*
 * Turns a template's JSON into live scene objects, with byPath_ and pending_ carrying the work
 * between passes. buildNode walks the tree and fills both; build then reads the fields and runs
 * the creation hooks from pending_. Both containers grow for as long as the builder lives, so each
 * build wants a fresh builder.
 */
#include "engine/ObjectBuilder.h"

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/FieldJsonReader.h"
#include "engine/ObjectTemplate.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"

namespace engine {

SceneObject* ObjectBuilder::build(const ObjectTemplate& tmpl, SceneObject* parent) {
    if (tmpl.root().is_null()) return nullptr;
    SceneObject* root = buildNode(tmpl.root(), parent, "");

    const auto& outside = tmpl.outside();
    auto refs = [&](const nlohmann::json& ref) -> SceneObject* {
        if (ref.is_string()) {
            auto it = byPath_.find(ref.get<std::string>());
            return it == byPath_.end() ? nullptr : it->second;
        }
        // An index into the template's own list of objects outside its tree; an index past the end
        // resolves to null, as an unknown path does.
        if (ref.is_object() && ref.contains("outside")) {
            size_t i = ref["outside"].get<size_t>();
            return i < outside.objects.size() ? outside.objects[i] : nullptr;
        }
        return nullptr;
    };
    Resources& resources = scene_->engine().resources();
    for (auto& [b, fields] : pending_) {
        FieldJsonReader reader(*fields, refs, &resources);
        b->reflect(reader);
    }
    // A second loop, so that an onCreate which looks at another behaviour in the tree finds its
    // fields already read.
    for (auto& [b, fields] : pending_) {
        b->claimInstance();
        b->onCreate();
    }
    return root;
}

SceneObject* ObjectBuilder::buildNode(const nlohmann::json& node, SceneObject* parent, const std::string& path) {
    SceneObject* o = scene_->create(node.value("name", ""), parent);
    // The root's key is "" and the first child of its third child is "2/0", the form in which
    // templates write references.
    byPath_[path] = o;
    o->tag_ = node.value("tag", "");
    o->active_ = node.value("active", true);
    // The parent's state is already settled, because a node is created before its children.
    o->activeInHierarchy_ = o->active_ && (parent ? parent->activeInHierarchy() : true);
    std::string layer = node.value("layer", "");
    o->layer_ = layer == "world" ? Layer::World : layer == "interface" ? Layer::Interface : Layer::Inherit;
    if (auto it = node.find("position"); it != node.end())
        o->localPosition_ = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    o->localRotation_ = node.value("rotation", 0.0f);
    o->localScale_ = node.value("scale", 1.0f);

    // Static because pending_ keeps its address after this call has returned.
    static const nlohmann::json kNoFields = nlohmann::json::object();
    if (auto it = node.find("behaviours"); it != node.end())
        for (const auto& b : *it) {
            const TypeInfo* info = TypeRegistry::get().find(b["type"].get<std::string>());
            if (!info || !info->create) continue;  // checked when the template was read
            auto behaviour = info->create();
            // Taken before the move below leaves the unique_ptr empty.
            Behaviour* raw = behaviour.get();
            o->attachQuietly(std::move(behaviour));
            auto f = b.find("fields");
            pending_.emplace_back(raw, f != b.end() ? &*f : &kNoFields);
        }
    if (auto it = node.find("children"); it != node.end())
        for (size_t i = 0; i < it->size(); ++i)
            buildNode((*it)[i], o, path.empty() ? std::to_string(i) : path + "/" + std::to_string(i));
    return o;
}

}  // namespace engine
