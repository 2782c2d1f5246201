// A pixel camera: its object's world position is the centre of the view and its world rotation
// turns the view (a camera turned 10 degrees counter-clockwise shows the world turned 10 degrees
// clockwise); one world unit is one pixel of the native resolution (720 x 1280). Screen points
// are in native pixels from the top left corner, y down. The play camera draws the World layer,
// the interface camera (upright, fixed) the Interface layer on top.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class PixelCamera : public Behaviour {
public:
    ENGINE_TYPE(PixelCamera)
    Vec2 nativeResolution{720, 1280};
    Layer draws = Layer::World;

    /// The world point (z 0) under a screen point, and back (z ignored).
    Vec3 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec3 world) const;
    /// The same mappings for a view centred at `centre`, turned by `degrees`.
    static Vec3 screenToWorld(Vec2 screen, Vec3 centre, float degrees, Vec2 resolution);
    static Vec2 worldToScreen(Vec3 world, Vec3 centre, float degrees, Vec2 resolution);

    void reflect(FieldVisitor& f) override;   ///< draws is stored as "world" or "interface"
    void onCreate() override;     ///< registers with the UI system
    void onDestroy() override;
};

}  // namespace engine
