// Builds the audio calibration screen CALIBRATION and the settings button that opens it.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

/// CALIBRATION under `parent`, where the settings panel is, hidden; its button `ButtonCalibrate`
/// goes on the settings panel `setting`.
void buildCalibration(engine::Scene& scene, engine::SceneObject* parent, engine::SceneObject* setting);
