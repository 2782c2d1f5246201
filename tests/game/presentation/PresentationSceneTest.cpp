// The presentation objects of the real "PlayGame" scene: names, wiring and the two cameras.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PixelCamera.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "game/GameScenes.h"
#include "game/data/GameManager.h"
#include "game/play/PLRos.h"
#include "game/presentation/BGController.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/GROUPMENU.h"
#include "game/presentation/InfoRate.h"
#include "game/presentation/MenuGameManager.h"

namespace {

// Builds the game's own scene instead of an empty one. The scenes must be registered before
// "PlayGame" can be loaded by name, and the engine is declared ahead of the host because the host
// is constructed from it.
struct PlayGameFixture {
    PlayGameFixture() : engine(engine::EngineConfig{TAPLINE_DEFAULT_ASSETS, "", 1}), host(engine) {
        registerGameScenes(engine, {});
        engine.loadScene("PlayGame");
    }
    engine::Scene& scene() { return *engine.scene(); }
    engine::SceneObject& find(const char* name) {
        engine::SceneObject* o = scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    engine::Engine engine;
    engine::HeadlessHost host;
};

// No frame is run here, so these checks see the wiring and places as the scene builder leaves
// them, before the follow step can move anything.
TEST(PresentationScene, ThePlayCameraFollowsTheLineHeadAndCarriesTheBackdrop) {
    PlayGameFixture f;
    engine::SceneObject& camera = f.find("CameraManager");
    auto* manager = camera.get<CameraManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(CameraManager::instance, manager);
    EXPECT_EQ(camera.get<engine::PixelCamera>()->draws, engine::Layer::World);
    // Asking the interface system for the layer's camera shows that the component is also the one
    // registered for drawing the world, beyond merely carrying that layer's value.
    EXPECT_EQ(f.engine.ui().camera(engine::Layer::World), camera.get<engine::PixelCamera>());
    EXPECT_EQ(manager->PlayGame, f.scene().find("PlayerController"));
    EXPECT_EQ(manager->PlayCreateLine, f.scene().find("PlayCreateLine"));
    EXPECT_EQ(camera.position(), (engine::Vec3{0, 0, -800}));

    engine::SceneObject& backdrop = f.find("BGController");
    EXPECT_EQ(backdrop.parent(), &camera);
    EXPECT_EQ(BGController::instance, backdrop.get<BGController>());
    // An assert, because the loop and the depth checks below index both children.
    ASSERT_EQ(backdrop.childCount(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(backdrop.child(i)->get<engine::Sprite>()->sprite, "bg3");
    // Behind the track, which lies at depth 0.
    EXPECT_GT(backdrop.child(0)->position().z, 0);
    // The camera stands at z -800, so a larger z is farther away: the second sprite lies behind
    // the first, and both lie behind the track.
    EXPECT_LT(backdrop.child(0)->position().z, backdrop.child(1)->position().z);
}

TEST(PresentationScene, TheInterfaceCameraIsUprightAndFixed) {
    PlayGameFixture f;
    engine::PixelCamera* ui = f.engine.ui().camera(engine::Layer::Interface);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(&ui->object(), f.scene().find("InterfaceCamera"));
    // CameraManager turns the object it sits on, so an interface camera carrying one would tilt
    // the menus along with the play view.
    EXPECT_EQ(ui->object().get<CameraManager>(), nullptr);
    f.host.run(5);
    EXPECT_FLOAT_EQ(ui->object().rotation(), 0);
}

TEST(PresentationScene, MenuDecorationsAreWiredUnderTheirNames) {
    PlayGameFixture f;
    engine::SceneObject& groupList = f.find("GROUPLEVEL");
    auto* menu = groupList.get<GROUPMENU>();
    ASSERT_NE(menu, nullptr);
    // The menu holds the sprite component, not its object, so the comparison goes through the
    // component's owner. Looking the child up from the list itself also proves that it lies under
    // this panel.
    EXPECT_EQ(&menu->bg->object(), groupList.find("bg"));
    EXPECT_EQ(menu->Logo, groupList.find("Logo"));
    EXPECT_NE(menu->Logo->find("LogoSpinner")->get<PLRos>(), nullptr);
    EXPECT_EQ(groupList.layer(), engine::Layer::Interface);

    engine::SceneObject& card = f.find("RateCard");
    auto* rate = card.get<InfoRate>();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(&rate->bgStar->object(), card.find("bgStar"));
    engine::SceneObject* button = card.find("RateClick");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->get<engine::Button>(), nullptr);
    // Calls the handler directly, with no pointer or hit test, so this covers the wiring from
    // button to link and not the button's place on screen. The link must be the newest log line,
    // which rules out a match left from loading.
    button->get<engine::Button>()->onClick();
    EXPECT_EQ(f.engine.log().lines().back(), "open url: " + GameManager::urlRate);

    EXPECT_NE(f.find("LoadingSpinner").get<PLRos>(), nullptr);
    EXPECT_EQ(MenuGameManager::idFocus, 1);
}

}  // namespace
