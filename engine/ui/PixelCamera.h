// A pixel camera: its object's world position is the centre of the view and its world rotation
// turns the view; one world unit is one pixel of the native resolution (720 x 1280). Screen
// points are in native pixels with y down. The play camera draws the World layer, the interface
// camera (upright, fixed) the Interface layer on top.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace engine {

class PixelCamera : public Behaviour {
public:
    ENGINE_TYPE(PixelCamera)
    Vec2 nativeResolution{720, 1280};
    Layer draws = Layer::World;

    Vec3 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec3 world) const;
    void reflect(FieldVisitor& f) override;
    void onCreate() override;     ///< registers with the UI system
    void onDestroy() override;
};

}  // namespace engine
