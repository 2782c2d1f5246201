// The flying star's flight to its icon, by fixed steps per frame, ended one second after it
// began (or, at low frame rates, once it has reached its icon after that).
#include "game/play/dotStarFly.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameManager.h"

ENGINE_REGISTER(dotStarFly);

void dotStarFly::reflect(engine::FieldVisitor& f) {
    f.field("star1", star1);
    f.field("star2", star2);
    f.field("isFly", isFly);
    f.field("speed", speed);
    f.field("fScale", fScale);
    f.field("tr", tr);
    f.field("wtr", wtr);
}

void dotStarFly::onStart() {
    tr = object().get<engine::TrailRenderer>();
    SetDefault();
}

void dotStarFly::SetDefault() {
    wtr = 40;
    if (tr) tr->startWidth = 40;
    speed = 0.05f;
    fScale = 1;
}

engine::SceneObject* dotStarFly::target() const {
    return GameManager::iStar == 1 ? star1 : GameManager::iStar == 2 ? star2 : nullptr;
}

bool dotStarFly::onTarget() const {
    engine::SceneObject* icon = target();
    auto* sprite = icon ? icon->get<engine::Sprite>() : nullptr;
    if (!sprite) return true;
    const engine::UiSystem& ui = engine().ui();
    engine::Vec2 from = ui.screenPosition(object()), to = ui.screenPosition(*icon);
    return std::abs(from.x - to.x) <= sprite->size.x * 0.5f && std::abs(from.y - to.y) <= sprite->size.y * 0.5f;
}

void dotStarFly::FlyFalse() {
    // NOTE: the flight's steps are a frame's each, and below about 40 frames a second one second
    // of them leaves the star short of its icon: it flies on, a frame at a time, until it has been
    // seen on it.
    if (!seenOnTarget_) {
        invoke("FlyFalse", 0, [this] { FlyFalse(); });
        return;
    }
    SetDefault();
    object().setActive(false);
    isFly = false;
}

void dotStarFly::Land() {
    cancelInvoke("FlyFalse");
    SetDefault();
    object().setActive(false);
    isFly = false;
}

void dotStarFly::onUpdate() {
    if (!isFly) return;
    // Where the player saw it last, before this frame's step.
    seenOnTarget_ = onTarget();
    // NOTE: a second launch during a flight re-aims the star but keeps the first end time.
    if (!isInvoking("FlyFalse")) invoke("FlyFalse", 1.0f, [this] { FlyFalse(); });
    if (speed < 1) speed += 0.002f;
    // The icons are drawn by the interface camera: the star flies to where its icon is on screen.
    if (engine::SceneObject* icon = target())
        object().setPosition(engine::Vec3::lerp(object().position(), engine().ui().placeOver(object(), *icon), speed));
    if (fScale > 0.2f) fScale -= 0.02f;
    object().setLocalScale(fScale);
    if (wtr > 0) {
        wtr -= 0.5f;
        if (tr) tr->startWidth = wtr;
    }
}
