// Adds to "PlayGame" the playback (ReplayWatch) with the results' ButtonWatch and ButtonWatchBest
// and what shows while watching, and the run recorder in launches that keep replays.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/GameScenes.h"
#include "game/SceneWidgets.h"
#include "game/menus/MenuBuilders.h"
#include "game/replay/ReplayWatch.h"
#include "game/replay/RunRecorder.h"

void buildReplays(engine::Scene& scene, const LaunchOptions& options) {
    auto* watch = scene.create("ReplayWatch")->add<ReplayWatch>();
    // Between the results' home and replay buttons.
    if (engine::SceneObject* results = scene.find("ENDGAME")) {
        watch->btnWatch = addButton(scene, results, "ButtonWatch", "btn_wide", {120, 100}, {0, -420, -0.1f}, "",
                                    [watch] { watch->ButtonWatch(); });
        addText(scene, watch->btnWatch, "label", "WATCH", 28)->size = {120, 100};
        watch->btnWatch->setActive(false);
        // In the top corner, clear of the title.
        watch->btnWatchBest = addButton(scene, results, "ButtonWatchBest", "btn_wide", {150, 70}, {270, 590, -0.1f}, "",
                                        [watch] { watch->ButtonWatchBest(); });
        addText(scene, watch->btnWatchBest, "label", "BEST", 28)->size = {150, 70};
        watch->btnWatchBest->setActive(false);
    }
    // Over the play field and its results, behind the pause panel.
    engine::SceneObject* sign = scene.create("WATCHING", scene.find("PLAYGAME"));
    sign->setLocalPosition({0, 0, kPanelDepth - 1});
    addText(scene, sign, "txtWatching", "WATCHING", 44, {0, 410, 0}, {1, 0.9f, 0.4f, 1});
    // Not a button: the recorded presses must reach what they reached, whatever lies here.
    watch->btnStopWatch = &addSprite(scene, sign, "ButtonStopWatch", "btn_wide", ReplayWatch::kStopSize, {0, -460, 0})->object();
    addText(scene, watch->btnStopWatch, "label", "STOP", 36, {0, 0, -0.1f})->size = ReplayWatch::kStopSize;
    sign->setActive(false);
    watch->WATCHING = sign;
    if (options.keepReplays) scene.create("RunRecorder")->add<RunRecorder>();
}
