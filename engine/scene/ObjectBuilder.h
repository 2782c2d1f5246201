// Builds scene objects from a checked object template: the whole tree first, then every field
// (references resolved inside the tree), then each behaviour's onCreate in creation order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/ObjectTemplate.h"

namespace engine {

class Scene;
class SceneObject;
class Behaviour;

class ObjectBuilder {
public:
    explicit ObjectBuilder(Scene& scene) : scene_(&scene) {}
    SceneObject* build(const ObjectTemplate& tmpl, SceneObject* parent);

private:
    SceneObject* buildNode(const ObjectTemplate::Node& node, SceneObject* parent);

    Scene* scene_;
    std::vector<std::pair<Behaviour*, const JsonFields*>> pending_;
};

}  // namespace engine
