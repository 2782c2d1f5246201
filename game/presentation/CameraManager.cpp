// The play camera's follow, turn, shake and reset.
#include "game/presentation/CameraManager.h"

#include "engine/scene/Clock.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PixelCamera.h"
#include "game/data/GameManager.h"

ENGINE_REGISTER(CameraManager);

void CameraManager::onStart() {
    cam = object().get<engine::PixelCamera>();
    if (cam) {
        widthCam = cam->nativeResolution.x;
        heightCam = cam->nativeResolution.y;
    }
    oldPos = object().position();
}

void CameraManager::onUpdate() {
    engine::SceneObject& self = object();
    if (isCreateLine) {
        // A fixed step per frame, not scaled by the frame time.
        self.setRotation(engine::lerpAngle(self.rotation(), 0.0f, 0.1f));
        CamFollow(PlayCreateLine);
    } else if (!isFollowMe) {
        // After a win the camera keeps following at the turn it had reached; otherwise (menus,
        // after a death) it stays put and only a shake moves it.
        if (GameManager::isWin) CamFollow(PlayGame);
    } else {
        // NOTE: the test is "above 360", so 360 itself still grows to 360.1 before wrapping.
        if (angleCam > 360.0f)
            angleCam = 0;
        else
            angleCam += 0.1f;
        self.setRotation(angleCam);
        CamFollow(PlayGame);
    }
}

void CameraManager::CamFollow(engine::SceneObject* TF) {
    if (!TF) return;
    engine::SceneObject& self = object();
    engine::Vec3 pos = self.position();
    engine::Vec3 tf = TF->position();
    target = {tf.x, tf.y, pos.z};
    engine::Vec3 offset = target - engine::Vec3{pos.x, pos.y, target.z};
    float length = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    interpVelocity = length * 25.0f;
    // Closes the fraction 25 x frame time of the offset: unbounded, so above 0.04 s a frame the
    // camera passes its target.
    engine::Vec3 direction = length > 0.00001f ? offset * (1.0f / length) : engine::Vec3{};
    targetPos = pos + direction * (interpVelocity * time().deltaTime());
    self.setPosition(engine::Vec3::lerp(pos, targetPos, 1.0f));
}

void CameraManager::Shake(float amt, float length) {
    shakeAmount = amt;
    invokeRepeating("DoShake", 0.0f, 0.01f, [this] { DoShake(); });
    invoke("StopShake", length, [this] { StopShake(); });
}

void CameraManager::DoShake() {
    engine::SceneObject& self = object();
    oldPos = self.position();
    if (shakeAmount > 0) {
        // Each step starts where the last one left the camera, so the shake wanders.
        float r1 = random().value();
        float r2 = random().value();
        engine::Vec3 pos = oldPos;
        pos.x += r1 * shakeAmount * 2 - shakeAmount;
        pos.y += r2 * shakeAmount * 2 - shakeAmount;
        self.setPosition(pos);
    }
}

void CameraManager::StopShake() {
    cancelInvoke("DoShake");
    engine::SceneObject& self = object();
    // NOTE: one step of the frame time toward the last pre-step position: the camera stays
    // almost where the shake left it until ResetCam.
    self.setLocalPosition(engine::Vec3::lerp(self.position(), oldPos, time().deltaTime()));
}

void CameraManager::ResetCam() {
    angleCam = 0;
    object().setRotation(0);
    object().setPosition({0, 0, -800});
}

void CameraManager::reflect(engine::FieldVisitor& f) {
    f.field("cam", cam);
    f.field("interpVelocity", interpVelocity);
    f.field("targetPos", targetPos);
    f.field("target", target);
    f.field("PlayGame", PlayGame);
    f.field("PlayCreateLine", PlayCreateLine);
    f.field("widthCam", widthCam);
    f.field("heightCam", heightCam);
    f.field("isCreateLine", isCreateLine);
    f.field("shakeAmount", shakeAmount);
    f.field("oldPos", oldPos);
}

void CameraManager::reflectStatics(engine::FieldVisitor& f) {
    f.field("isFollowMe", isFollowMe);
    f.field("angleCam", angleCam);
}

void CameraManager::resetStatics() {
    isFollowMe = false;
    angleCam = 0;
}
