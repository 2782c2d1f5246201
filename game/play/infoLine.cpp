// Track pieces behind the line: 0.01 smaller per frame until 0.1, then hidden. A piece waiting
// for the line idles, so that a long track's pieces cost nothing a frame.
#include "game/play/infoLine.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

// Losing contact with the Player only sets isHideLine; onUpdate does the shrinking, about 90
// frames from full size.
ENGINE_REGISTER(infoLine);

void infoLine::reflect(engine::FieldVisitor& f) {
    f.field("fScale", fScale);
    f.field("isHideLine", isHideLine);
}

void infoLine::onStart() { showLine(); }

void infoLine::showLine() {
    fScale = 1;
    object().setLocalScale(1);
    setIdle(!isHideLine);
}

void infoLine::onContactEnd(engine::SceneObject& other) {
    if (other.tag() != "Player") return;
    isHideLine = true;
    setIdle(false);
}

void infoLine::onUpdate() {
    if (!isHideLine) return;
    if (fScale > 0.1f) {
        fScale -= 0.01f;
        object().setLocalScale(fScale);
    } else {
        isHideLine = false;
        showLine();
        object().setActive(false);
    }
}
