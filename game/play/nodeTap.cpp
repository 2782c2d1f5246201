// Tap and star nodes: their flash, shrink and burst, by fixed steps.
#include "game/play/nodeTap.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/Clock.h"
#include "engine/ui/Sprite.h"

// Contact with the object tagged Player starts one of two endings. A plain node runs on timed
// calls: setSmallObj, then smalling, which starts itself again for each step. A star node is
// animated by onUpdate, so it has to leave idle first. Both restore scale 1 before hiding.
ENGINE_REGISTER(nodeTap);

void nodeTap::reflect(engine::FieldVisitor& f) {
    f.field("isStar", isStar);
    f.field("aColor", aColor);
    f.field("isStarTap", isStarTap);
    f.field("fScale", fScale);
}

engine::Sprite* nodeTap::sprite() const { return object().get<engine::Sprite>(); }

void nodeTap::onStart() { setIdle(!isStarTap); }

void nodeTap::onContactBegin(engine::SceneObject& other) {
    if (other.tag() != "Player") return;
    if (isStar) {
        isStarTap = true;
        setIdle(false);
        return;
    }
    if (auto* s = sprite()) s->sprite = "dot_orange";
    invoke("setSmallObj", 0.5f, [this] { setSmallObj(); });
}

void nodeTap::setSmallObj() {
    fScale = 1;
    if (auto* s = sprite()) s->sprite = "dot_white";
    startRoutine(smalling());
}

engine::Routine nodeTap::smalling() {
    co_await engine::waitSeconds(time().deltaTime() * 0.5f);
    // From scale 1, about 20 steps of 0.05 use up the scale; the pass that finds none left resets
    // and hides the node.
    if (fScale > 0) {
        fScale -= 0.05f;
        object().setLocalScale(fScale);
        startRoutine(smalling());
    } else {
        object().setLocalScale(1);
        object().setActive(false);
    }
}

void nodeTap::onUpdate() {
    if (!isStarTap) return;
    fScale += 0.1f;
    object().setLocalScale(fScale);
    // Alpha loses 0.01 a frame while scale gains 0.1, so the star vanishes after about 100 frames
    // at roughly 11 times its size.
    if (aColor >= 0.01f) {
        aColor -= 0.01f;
        if (auto* s = sprite()) s->color = engine::Color::white(aColor);
    } else {
        fScale = 1;
        aColor = 1;
        object().setLocalScale(1);
        if (auto* s = sprite()) s->color = engine::Color::white(1);
        object().setActive(false);
        isStarTap = false;
        setIdle(true);
    }
}
