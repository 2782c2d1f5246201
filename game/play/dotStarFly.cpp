// The flying star's flight to its icon, by fixed steps per frame, ended one second after it
// began whatever happens meanwhile.
#include "game/play/dotStarFly.h"

#include "engine/FieldVisitor.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Effects.h"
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

void dotStarFly::FlyFalse() {
    SetDefault();
    object().setActive(false);
    isFly = false;
}

void dotStarFly::onUpdate() {
    if (!isFly) return;
    // NOTE: a second launch during a flight re-aims the star but keeps the first end time.
    if (!isInvoking("FlyFalse")) invoke("FlyFalse", 1.0f, [this] { FlyFalse(); });
    if (speed < 1) speed += 0.002f;
    engine::SceneObject* target = GameManager::iStar == 1 ? star1 : GameManager::iStar == 2 ? star2 : nullptr;
    if (target) object().setPosition(engine::Vec3::lerp(object().position(), target->position(), speed));
    if (fScale > 0.2f) fScale -= 0.02f;
    object().setLocalScale(fScale);
    if (wtr > 0) {
        wtr -= 0.5f;
        if (tr) tr->startWidth = wtr;
    }
}
