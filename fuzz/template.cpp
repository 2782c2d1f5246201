// Fuzz target: a level's map file (an object template), placed for a run by the game's map placer
// on the real play field (without the menus around it), then run for a few seconds with a tap
// every few frames.
#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "engine/scene/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Resources.h"
#include "engine/audio/ClipLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/GameScenes.h"
#include "game/data/GameManager.h"
#include "game/maps/SpawnMap.h"
#include "game/play/PlayerController.h"

namespace {

constexpr int kFps = 60;
constexpr int kRunFrames = 180;
constexpr int kTapGap = 12;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::clearScratch();
    fuzz::writeScratch("Map/1/1.json", data, size);

    engine::Engine engine(engine::EngineConfig{fuzz::scratchDir(), fuzz::scratchDir(), 1});
    engine::HeadlessHost host(engine, kFps);
    engine.resources().setRoots({fuzz::scratchDir(), TAPLINE_DEFAULT_ASSETS});
    engine::installClipLoader(engine.resources(), [] { return false; });
    engine.registerScene("Play", [](engine::Scene& scene) {
        buildPlayField(scene);
        buildAuthoringField(scene);
        buildAudio(scene);
        scene.create("GameManager")->add<GameManager>();
    });
    engine.loadScene("Play");
    host.step();
    GameManager::idGroup = 1;
    SpawnMap::instance->StartSpawnMap(1);
    if (!SpawnMap::MapOnGaming) return 0;  // refused: nothing placed
    PlayerController::instance->LoadInfoSong(1, "Fuzz", 600, "0123121233");
    GameManager::isLose = GameManager::isWin = false;
    GameManager::isStartGame = true;
    PlayerController::isTapFirt = false;
    for (int i = 0; i < kRunFrames; ++i) {
        engine::InputFrame in;
        in.pointerDown = in.pointerHeld = i % kTapGap == 0;
        in.pointer = {360, 640};
        host.step(in);
    }
    return 0;
}
