// Builds scene objects from a checked object template: the whole tree first, then every field
// (references resolved inside the tree), then each behaviour's onCreate in creation order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Scene;
class SceneObject;
class Behaviour;
class ObjectTemplate;

class ObjectBuilder {
public:
    explicit ObjectBuilder(Scene& scene) : scene_(&scene) {}
    SceneObject* build(const ObjectTemplate& tmpl, SceneObject* parent);

private:
    SceneObject* buildNode(const nlohmann::json& node, SceneObject* parent, const std::string& path);

    Scene* scene_;
    std::map<std::string, SceneObject*> byPath_;
    std::vector<std::pair<Behaviour*, const nlohmann::json*>> pending_;
};

}  // namespace engine
