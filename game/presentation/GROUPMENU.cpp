// The group list's backdrop fade (fixed steps per frame) and logo float (500 units a second).
#include "game/presentation/GROUPMENU.h"

#include <algorithm>

#include "engine/scene/Clock.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"

ENGINE_REGISTER(GROUPMENU);

namespace {
constexpr float kLogoSpeed = 500;   // units a second
constexpr float kLogoRise = 300;    // how far above home the logo stops

// Moves along the object's own y axis (turned with it, not scaled).
void moveAlongOwnY(engine::SceneObject& o, float distance) {
    engine::Vec2 step = engine::rotate({0, distance}, o.rotation());
    engine::Vec3 p = o.position();
    o.setPosition({p.x + step.x, p.y + step.y, p.z});
}
}  // namespace

void GROUPMENU::onStart() {
    if (Logo) yOldLogo = Logo->position().y;
    aColor = 1;
}

void GROUPMENU::onUpdate() {
    float step = kLogoSpeed * time().deltaTime();
    if (isOnGroup) {
        if (Logo && Logo->position().y - yOldLogo < kLogoRise) moveAlongOwnY(*Logo, step);
        if (aColor > 0) {
            aColor -= 0.02f;
            if (bg) bg->color = engine::Color::white(aColor);
        } else {
            isOnGroup = false;
            object().setActive(false);
        }
    } else if (isOffGroup) {
        // The last step lands on exactly 1: the backdrop is fully opaque again, not a hair
        // short or past it.
        if (aColor < 1) {
            aColor = std::min(1.0f, aColor + 0.05f);
            if (bg) bg->color = engine::Color::white(aColor);
        }
        // NOTE: the logo is not snapped home: it stops at, or up to one step below, its home.
        // The return ends once the logo is home and the backdrop opaque: below 36 frames a
        // second the logo gets home before the fade's 20 frames are done.
        if (Logo && yOldLogo - Logo->position().y < 0)
            moveAlongOwnY(*Logo, -step);
        else if (aColor >= 1)
            isOffGroup = false;
    }
}

void GROUPMENU::reflect(engine::FieldVisitor& f) {
    f.field("bg", bg);
    f.field("Logo", Logo);
    f.field("yOldLogo", yOldLogo);
    f.field("aColor", aColor);
}

void GROUPMENU::reflectStatics(engine::FieldVisitor& f) {
    f.field("isOnGroup", isOnGroup);
    f.field("isOffGroup", isOffGroup);
}

void GROUPMENU::resetStatics() { isOnGroup = isOffGroup = false; }
