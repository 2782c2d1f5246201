// Adds to "PlayGame" the song player and the sound-effect player, each with its own audio
// source, and the tap sound setting. The effects are the files under Sounds/ made by
// `tapline make-sounds`.
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "game/GameScenes.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SongManager.h"
#include "game/audio/TapSound.h"

namespace {

engine::ClipRef soundRef(engine::Scene& scene, const std::string& path) {
    return {path, scene.engine().resources().loadClip(path)};
}

}  // namespace

void buildAudio(engine::Scene& scene, const LaunchOptions& options) {
    engine::SceneObject* song = scene.create("SongManager");
    song->add<engine::AudioSource>();
    song->add<SongManager>()->audioOffsetLaunch = options.audioOffsetMs;

    engine::SceneObject* sfx = scene.create("SFXManager");
    sfx->add<engine::AudioSource>();
    auto* effects = sfx->add<SFXManager>();
    effects->clipDie = soundRef(scene, "Sounds/die");
    effects->clipWin = soundRef(scene, "Sounds/win");
    effects->clipEndGame = soundRef(scene, "Sounds/endgame");
    effects->clipClick = soundRef(scene, "Sounds/click");
    effects->clipPlay = soundRef(scene, "Sounds/play");
    effects->clipBuySong = soundRef(scene, "Sounds/buysong");
    effects->clipTap = soundRef(scene, "Sounds/tap");
    effects->clipMetronome = soundRef(scene, "Sounds/metronome");
    scene.create("TapSound")->add<TapSound>();
}
