// The input phase of the UI: the hit test through the cameras, button presses and releases,
// drags that scroll a scroll area, and input-blocking panels. Front-most is decided by the draw
// order: the Interface layer above the World layer; within a layer, lower z is nearer, then
// later in the hierarchy (depth-first child order) is nearer.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

class Engine;
class PixelCamera;
class SceneObject;
class Button;

class UiSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(&engine) {}

    void addCamera(PixelCamera* c);
    void removeCamera(PixelCamera* c);
    PixelCamera* camera(Layer layer) const;

    /// Phase 1 of the frame: runs button operations, scrolls, marks the press taken.
    void processInput();
    /// The front-most active object that takes input at a screen point (a Button or an
    /// InputBlocker), or nullptr.
    SceneObject* hitTest(Vec2 screen) const;
    /// The screen position of an object's centre through its layer's camera.
    Vec2 screenPosition(const SceneObject& o) const;
    /// Every active object of the scene in draw order (back to front), for the renderer.
    std::vector<SceneObject*> drawOrder() const;

private:
    Engine* engine_;
    std::vector<PixelCamera*> cameras_;
    SceneObject* pressed_ = nullptr;   // the object that took the current press
    Vec2 pressStart_;
    bool dragging_ = false;
};

}  // namespace engine
