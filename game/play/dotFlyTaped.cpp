// The fly-away dots' flight to the time line, by fixed steps per frame.
#include "game/play/dotFlyTaped.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Effects.h"
#include "engine/ui/UiSystem.h"

ENGINE_REGISTER(dotFlyTaped);

void dotFlyTaped::reflect(engine::FieldVisitor& f) {
    f.field("dotTimeLine", dotTimeLine);
    f.field("parrentCha", parrentCha);
    f.field("isSetParrent", isSetParrent);
    f.field("isFly", isFly);
    f.field("speed", speed);
    f.field("fScale", fScale);
    f.field("tr", tr);
    f.field("wtr", wtr);
}

void dotFlyTaped::onStart() {
    parrentCha = object().parent();
    tr = object().get<engine::TrailRenderer>();
    wtr = tr ? tr->startWidth : 0;
}

void dotFlyTaped::setStartDot() {
    wtr = 40;
    if (tr) tr->startWidth = 40;
    speed = 0.05f;
    fScale = 1;
    object().setLocalScale(1);
}

void dotFlyTaped::onUpdate() {
    if (!isFly) return;
    if (!isSetParrent) {
        setStartDot();
        // Out of the holder while it flies, so that the holder's first child is always a dot
        // that is free to launch.
        object().setParent(parrentCha ? parrentCha->parent() : nullptr, true);
        isSetParrent = true;
    }
    if (speed < 1) speed += 0.002f;
    // The time line is drawn by the interface camera: the dot flies to where it is on screen.
    if (dotTimeLine)
        object().setPosition(engine::Vec3::lerp(object().position(), engine().ui().placeOver(object(), *dotTimeLine), speed));
    if (fScale > 0.2f) fScale -= 0.02f;
    object().setLocalScale(fScale);
    if (wtr > 0) {
        wtr -= 0.5f;
        if (tr) tr->startWidth = wtr;
    }
}

void dotFlyTaped::onContactBegin(engine::SceneObject& other) {
    if (other.tag() == "dottimeline") Land();
}

void dotFlyTaped::Land() {
    if (isSetParrent) object().setParent(parrentCha, true);
    isSetParrent = false;
    isFly = false;
    object().setActive(false);
}
