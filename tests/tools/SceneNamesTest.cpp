// The names scripts rely on: every scene object that a field of the menus', the run's or the
// adverts' managers refers to carries that field's name (one of them, where several fields refer
// to it), except a button, which is named after the operation it invokes. Checked on the real
// game at its menus and at a level's Ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/menus/LOADSTARTGAME.h"
#include "tools/GameLaunch.h"
#include "tools/sim/SimContext.h"
#include "tools/sim/TempDir.h"

namespace {

// The objects a behaviour's fields refer to, directly or through a behaviour on them.
class ObjectFields : public engine::FieldVisitor {
public:
    struct Ref {
        std::string field;
        engine::SceneObject* object;
    };
    std::vector<Ref> refs;

    void field(const char*, bool&) override {}
    void field(const char*, int&) override {}
    void field(const char*, float&) override {}
    void field(const char*, std::string&) override {}
    void field(const char*, engine::Vec2&) override {}
    void field(const char*, engine::Vec3&) override {}
    void field(const char*, engine::Color&) override {}
    void field(const char*, engine::TemplateRef&) override {}
    void field(const char*, engine::ClipRef&) override {}
    void field(const char* name, engine::SceneObject*& v) override {
        if (v) refs.push_back({name, v});
    }

protected:
    void behaviourRef(const char* name, engine::Behaviour*& ref, bool (*)(engine::Behaviour*)) override {
        if (ref) refs.push_back({name, &ref->object()});
    }
};

bool inScene(const engine::Scene& scene, const engine::SceneObject& object) {
    const engine::SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    for (const engine::SceneObject* r : scene.roots())
        if (r == root) return true;
    return false;
}

// "CLASS.field refers to NAME" for each object named after none of the fields that refer to it.
std::vector<std::string> misnamed(engine::Scene& scene) {
    std::map<engine::SceneObject*, std::vector<std::string>> fieldsOf;  // CLASS.field of each object
    for (const char* type : {"GameManager", "LoadOnGameManager", "LoadClickPlay", "LOADSTARTGAME", "PlayerController", "ADS"}) {
        const engine::TypeInfo* info = engine::TypeRegistry::get().find(type);
        engine::Behaviour* live = info && info->instance ? info->instance() : nullptr;
        if (!live) continue;
        ObjectFields fields;
        live->reflect(fields);
        // Selectors search the scene only, not templates kept aside.
        for (const auto& [field, object] : fields.refs)
            if (inScene(scene, *object)) fieldsOf[object].push_back(std::string(type) + "." + field);
    }
    std::vector<std::string> found;
    for (const auto& [object, fields] : fieldsOf) {
        if (object->get<engine::Button>()) continue;
        bool named = false;
        for (const std::string& f : fields) named |= f.substr(f.find('.') + 1) == object->name();
        if (!named)
            for (const std::string& f : fields) found.push_back(f + " refers to " + object->name());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

TEST(SceneNames, ObjectsTheManagersReferToCarryTheirFieldsNames) {
    for (bool play : {false, true}) {
        TempDir data("tapline-scene-names");
        SimOptions options;
        options.assets = TAPLINE_DEFAULT_ASSETS;
        options.dataDir = data.path();
        options.ads = "off";
        if (play) options.play = LevelRef{1, 1};
        GameLaunch launch(options);
        ASSERT_EQ(launch.start(), std::nullopt);
        for (int i = 0; i < 4000 && LOADSTARTGAME::instance; ++i) launch.ctx().step();
        ASSERT_EQ(LOADSTARTGAME::instance, nullptr) << "start-up never ended";
        engine::Scene* scene = launch.engine().scene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(misnamed(*scene), std::vector<std::string>{}) << (play ? "at Ready" : "at the menus");
    }
}
