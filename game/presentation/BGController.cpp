// The backdrop cycle: per-frame steps, not scaled by the frame time, and only while a run moves.
#include "game/presentation/BGController.h"

#include <string>

#include "engine/scene/FieldVisitor.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameManager.h"
#include "game/play/PlayerController.h"

// NextBGs is a small state machine, advanced once per frame of a moving run: wait, put a new
// backdrop on the back layer, fade the front layer out over it, swap the two and wait again.
// Layers are looked up by child index, so sibling order decides which is the front. While a fade
// runs, countTimeNext stays at timeRate, which keeps the wait branch closed.
ENGINE_REGISTER(BGController);

namespace {
engine::Sprite* layerSprite(engine::SceneObject& owner, size_t index) {
    engine::SceneObject* layer = owner.child(index);
    return layer ? layer->get<engine::Sprite>() : nullptr;
}
}  // namespace

void BGController::onUpdate() {
    // Paused, never reset, outside a moving run.
    if (GameManager::isStartGame && !GameManager::isWin && !GameManager::isLose && PlayerController::isTapFirt)
        NextBGs();
}

void BGController::NextBGs() {
    if (countTimeNext < timeRate) {
        ++countTimeNext;
        return;
    }
    countTimeNext = timeRate;
    engine::SceneObject& self = object();
    if (!isNextBg) {
        countTimeColor = 1;
        while (ranColor == oldRan) ranColor = random().range(1, 9);
        if (engine::Sprite* back = layerSprite(self, 1)) back->sprite = "bg" + std::to_string(ranColor);
        // Leaves the two numbers equal, so the next change has to draw at least once and cannot
        // repeat this backdrop.
        oldRan = ranColor;
        isNextBg = true;
    }
    // The frame that reaches 0 still returns; the swap comes one frame later.
    if (countTimeColor > 0) {
        countTimeColor -= 0.01f;
        if (countTimeColor <= 0) countTimeColor = 0;
        if (engine::Sprite* front = layerSprite(self, 0)) front->color = engine::Color::white(countTimeColor);
        return;
    }
    // The front layer is fully transparent: the backdrop just faded in comes to the front.
    if (engine::SceneObject* back = self.child(1)) back->setAsFirstSibling();
    // Indices have shifted by now: child 0 is the former back layer.
    if (engine::SceneObject* front = self.child(0)) front->setLocalPosition({0, 0, -0.1f});
    if (engine::SceneObject* behind = self.child(1)) behind->setLocalPosition({0, 0, 0});
    // The old front layer is at alpha 0 and must be opaque again to show the next backdrop.
    for (size_t i = 0; i < 2; ++i)
        if (engine::Sprite* layer = layerSprite(self, i)) layer->color = engine::Color::white(1);
    countTimeNext = 0;
    isNextBg = false;
}

void BGController::reflect(engine::FieldVisitor& f) {
    f.field("countTimeColor", countTimeColor);
    f.field("oldRan", oldRan);
    f.field("ranColor", ranColor);
    f.field("countTimeNext", countTimeNext);
    f.field("timeRate", timeRate);
    f.field("isNextBg", isNextBg);
}
