// The calibration screen: a beat light, the prompt and tap count, the offset with the output
// latency beside it as a hint, the nudge and reset buttons, and the way back to the settings.
#include "game/menus/CalibrationBuilder.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/menus/AudioCalibration.h"
#include "game/menus/MenuBuilders.h"
#include "game/SceneWidgets.h"

void buildCalibration(engine::Scene& scene, engine::SceneObject* parent, engine::SceneObject* setting) {
    // The screen takes every press and keeps it from the header under its scrim; a press on the
    // card, not on one of its buttons, is a tap.
    engine::SceneObject* panel = addPanel(scene, parent, "CALIBRATION", "", {720, 1280}, {0, 0, kCoverDepth});
    addScrim(scene, panel);
    engine::SceneObject* card = &addSprite(scene, panel, "bgCalibration", "bg_panel", {640, 900}, {0, -40, -0.05f})->object();
    card->add<engine::InputBlocker>()->size = {640, 900};
    panel->add<engine::AudioSource>();
    auto* calibration = panel->add<AudioCalibration>();
    calibration->tapArea = card;
    calibration->SETTING = setting;
    calibration->clipBeat = {"Sounds/click", scene.engine().resources().loadClip("Sounds/click")};

    const engine::Color dim{1, 1, 1, 0.8f};
    addText(scene, card, "txtCalibrateTitle", "AUDIO SYNC", 64, {0, 360, -0.1f});
    calibration->txtCalibratePrompt = addText(scene, card, "txtCalibratePrompt", "", 36, {0, 260, -0.1f}, dim);
    addSprite(scene, card, "sprBeatBase", "dot_white", {180, 180}, {0, 110, -0.1f})->color = engine::Color::white(0.2f);
    calibration->sprBeatFlash = addSprite(scene, card, "sprBeatFlash", "dot_white", {180, 180}, {0, 110, -0.2f});
    calibration->sprBeatFlash->color = engine::Color::white(0);
    calibration->txtCalibrateCount = addText(scene, card, "txtCalibrateCount", "", 40, {0, -30, -0.1f});
    calibration->txtAudioOffset = addText(scene, card, "txtAudioOffset", "", 44, {0, -120, -0.1f});
    calibration->txtOutputLatency = addText(scene, card, "txtOutputLatency", "", 30, {0, -180, -0.1f}, dim);
    addButton(scene, card, "ButtonOffsetDown", "btn_wide", {180, 90}, {-200, -280, -0.1f}, "-5 ms",
              [calibration] { calibration->ButtonOffsetDown(); });
    addButton(scene, card, "ButtonOffsetReset", "btn_wide", {180, 90}, {0, -280, -0.1f}, "RESET",
              [calibration] { calibration->ButtonOffsetReset(); });
    addButton(scene, card, "ButtonOffsetUp", "btn_wide", {180, 90}, {200, -280, -0.1f}, "+5 ms",
              [calibration] { calibration->ButtonOffsetUp(); });
    addButton(scene, card, "ButtonCalibrateBack", "btn_wide", {300, 100}, {0, -380, -0.1f}, "BACK",
              [calibration] { calibration->ButtonCalibrateBack(); });
    panel->setActive(false);

    addButton(scene, setting, "ButtonCalibrate", "btn_wide", {440, 100}, {0, -380, -0.1f}, "AUDIO SYNC",
              [calibration] { calibration->ButtonCalibrate(); });
}
