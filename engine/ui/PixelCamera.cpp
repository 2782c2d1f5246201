// Screen points to world points and back through a camera's centre and turn.
#include "engine/ui/PixelCamera.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Maps between screen pixels, with y down from the top left, and world units, with y up around the
// camera's centre. The static functions hold the arithmetic; the member versions feed them the
// object's current position and rotation. The camera is known to the UI system from onCreate() to
// onDestroy().
ENGINE_REGISTER(PixelCamera);

Vec3 PixelCamera::screenToWorld(Vec2 screen, Vec3 centre, float degrees, Vec2 resolution) {
    // The subtraction is reversed for y to flip the axis: at 720 x 1280 the screen point (0, 0)
    // becomes (-360, 640).
    Vec2 fromCentre{screen.x - resolution.x * 0.5f, resolution.y * 0.5f - screen.y};
    Vec2 turned = rotate(fromCentre, degrees);
    return {centre.x + turned.x, centre.y + turned.y, 0};
}

Vec2 PixelCamera::worldToScreen(Vec3 world, Vec3 centre, float degrees, Vec2 resolution) {
    // Undoes screenToWorld() in reverse order: the centre comes off before turning back, and the
    // corner offset is added last.
    Vec2 fromCentre = rotate({world.x - centre.x, world.y - centre.y}, -degrees);
    return {fromCentre.x + resolution.x * 0.5f, resolution.y * 0.5f - fromCentre.y};
}

Vec3 PixelCamera::screenToWorld(Vec2 screen) const {
    return screenToWorld(screen, object().position(), object().rotation(), nativeResolution);
}

Vec2 PixelCamera::worldToScreen(Vec3 world) const {
    return worldToScreen(world, object().position(), object().rotation(), nativeResolution);
}

void PixelCamera::reflect(FieldVisitor& f) {
    f.field("nativeResolution", nativeResolution);
    // The enum goes through a string so that a visitor may read or replace it; any other name
    // leaves draws unchanged.
    std::string layer = draws == Layer::Interface ? "interface" : "world";
    f.field("draws", layer);
    if (layer == "interface") draws = Layer::Interface;
    else if (layer == "world") draws = Layer::World;
}

void PixelCamera::onCreate() { engine().ui().addCamera(this); }

void PixelCamera::onDestroy() { engine().ui().removeCamera(this); }

}  // namespace engine
