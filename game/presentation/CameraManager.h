// The play camera's controller: follows the line's head during a run and turns the view slowly,
// keeps following after a win, shakes after a death, and in authoring mode follows the builder
// while turning itself upright. It moves the PixelCamera on its own object.
#pragma once

#include "engine/scene/Manager.h"
#include "engine/base/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class PixelCamera;
class SceneObject;
}  // namespace engine

class CameraManager : public engine::Manager<CameraManager> {
public:
    ENGINE_TYPE(CameraManager)

    engine::PixelCamera* cam = nullptr;
    float interpVelocity = 0;
    engine::Vec3 targetPos;
    engine::Vec3 target;
    engine::SceneObject* PlayGame = nullptr;        ///< the line's head, followed in play
    engine::SceneObject* PlayCreateLine = nullptr;  ///< the builder, followed in authoring mode
    float widthCam = 0;
    float heightCam = 0;
    /// Authoring mode: follow the builder, turning upright. Set when the scene is built.
    bool isCreateLine = false;
    float shakeAmount = 0;
    engine::Vec3 oldPos;

    /// The run is under way: the camera follows and turns. Set by the run's first tap, cleared
    /// at death and at a win.
    static inline bool isFollowMe = false;
    /// The view's current turn in degrees.
    static inline float angleCam = 0;

    /// Shakes with steps of up to `amt` pixels in x and y, every 0.01 s, for `length` seconds.
    void Shake(float amt, float length);
    /// Home: upright, `angleCam` 0, at (0, 0, -800). Shake steps still due move it again.
    void ResetCam();

    void onStart() override;
    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;
    static void reflectStatics(engine::FieldVisitor& f);
    static void resetStatics();

private:
    void CamFollow(engine::SceneObject* TF);
    void DoShake();
    void StopShake();
};
