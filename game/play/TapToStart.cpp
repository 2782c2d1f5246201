// The first-tap hint's show and fade.
#include "game/play/TapToStart.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/data/GameManager.h"
#include "game/play/PlayerController.h"

// The hint is held at full alpha while the start check is on and no first tap has come; in any
// other state it loses kFadeStep a frame down to 0.
ENGINE_REGISTER(TapToStart);

void TapToStart::onUpdate() {
    if (!txtTapToStart) return;
    float& alpha = txtTapToStart->color.a;
    if (GameManager::isCheckStartTapRun() && !PlayerController::isTapFirt) alpha = 1;
    else if (alpha > 0) alpha = std::max(0.0f, alpha - kFadeStep);
}

void TapToStart::reflect(engine::FieldVisitor& f) { f.field("txtTapToStart", txtTapToStart); }
