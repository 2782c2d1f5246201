// Adds to "PlayGame" the progress store, the ad controller, the game manager, the level menu and
// every panel, and adopts the play field under ONGAME. Layout at the 720 x 1280 design size,
// drawn by the interface camera (y up, the screen's centre at 0).
//
//   DataManager, ADS, GameManager, LoadOnGameManager, BackKey   managers
//   PLAYGAME                  the normal-play root
//     GAMEMENU                the menu root: MEMUGAME, GROUPLEVEL, header, MENUGEM, SETTING, HELP,
//                             CALIBRATION
//     ONGAME                  the play field root (the run's "PlayField")
//     ENDGAME                 results
//     ADDGEM, CONNECT, PRACTICE, PAUSE, QUITGAME  overlays; txtCountdown
//     LOADONGAME / BGLOAD     the loading screen and its cover
//   LOADSTARTGAME             the boot screen, destroyed when start-up ends
//   ProgressNotice            "Progress cannot be saved: ...", in front of everything
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/GameScenes.h"
#include "game/ads/ADS.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/menus/BackKey.h"
#include "game/menus/CalibrationBuilder.h"
#include "game/menus/LoadOnGameManager.h"
#include "game/menus/MenuBuilders.h"
#include "game/menus/PauseManager.h"

void buildMenus(engine::Scene& scene, const LaunchOptions& options) {
    // The store first: its defaults are written when it is created, before anything reads them.
    scene.create("DataManager")->add<DataManager>();
    scene.create("ADS")->add<ADS>();
    auto& gm = *scene.create("GameManager")->add<GameManager>();
    auto& menu = *scene.create("LoadOnGameManager")->add<LoadOnGameManager>();
    // Before the calibration screen, which takes its own Escape (see BackKey.cpp).
    auto& back = *scene.create("BackKey")->add<BackKey>();

    engine::SceneObject* root = scene.create("PLAYGAME");
    root->setLayer(engine::Layer::Interface);
    engine::SceneObject* gameMenu = scene.create("GAMEMENU", root);
    gm.GAMEMENU = gameMenu;
    buildSongList(scene, gameMenu, menu);
    buildGroupList(scene, gameMenu, gm, menu);
    buildHeader(scene, gameMenu, gm, menu);
    buildSettings(scene, gameMenu, gm);
    buildCalibration(scene, gameMenu, gm.SETTING);
    back.CALIBRATION = scene.find("CALIBRATION");

    engine::SceneObject* onGame = scene.create("ONGAME", root);
    if (engine::SceneObject* field = scene.find("PlayField")) field->setParent(onGame, true);
    if (engine::SceneObject* hud = scene.find("PlayHud")) hud->setLocalPosition({0, 0, kPlayHudDepth});
    buildResults(scene, root, gm);
    buildGemPanels(scene, root, gm);
    buildPracticePanel(scene, root);
    if (PauseManager::instance) buildPausePanel(scene, root, *PauseManager::instance);
    buildQuitPanel(scene, root, back);
    buildLoadingScreen(scene, root, gm, menu);
    back.BGLOAD = scene.find("BGLOAD");
    buildBootScreen(scene, options.author);
    buildProgressNotice(scene);

    gm.ONGAME = onGame;
    menu.PLAYGAME = root;
    menu.ONGAME = onGame;
    menu.PLAYCREATE = scene.find("PLAYCREATE");
    menu.star = scene.find("LINESTAR");
}
