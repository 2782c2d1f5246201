// The rate card's focus scale and its store link.
#include "game/presentation/InfoRate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "game/audio/SFXManager.h"
#include "game/data/GameManager.h"

ENGINE_REGISTER(InfoRate);

// The band edges are set again from the constants here, so values the fields held before start do
// not last.
void InfoRate::onStart() {
    fFocus = 1;
    yDownCenter = kDownCenter;
    yUpCenter = kUpCenter;
}

void InfoRate::onUpdate() {
    // 1.5 inside the band, falling by 0.003 per unit beyond either edge, never below 1.
    float y = object().position().y;
    // At y = 600 the card is 100 below the band, so the scale is 1.5 - 0.3 = 1.2; y = 900 gives
    // the same above it. About 167 units out, the fall reaches 0.5 and the floor of 1 takes over.
    if (y < yDownCenter)
        fFocus = std::max(1.0f, 1.5f - 0.003f * std::fabs(y - yDownCenter));
    else if (y > yUpCenter)
        fFocus = std::max(1.0f, 1.5f - 0.003f * std::fabs(y - yUpCenter));
    else
        fFocus = 1.5f;
    // fFocus is worked out even with no star plate set.
    if (bgStar) bgStar->object().setLocalScale(fFocus);
}

void InfoRate::RateClick() {
    engine().platform().openUrl(GameManager::urlRate);
    if (SFXManager::instance) SFXManager::instance->ClipClick();
}

void InfoRate::reflect(engine::FieldVisitor& f) {
    f.field("bgStar", bgStar);
    f.field("fFocus", fFocus);
    f.field("yDownCenter", yDownCenter);
    f.field("yUpCenter", yUpCenter);
}
