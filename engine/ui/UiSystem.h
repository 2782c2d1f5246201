// The input phase of the UI: the hit test through the cameras, button presses and releases,
// drags that scroll a scroll area, and input-blocking panels.
//
// Objects that take input are those with a Button, an InputBlocker or a ScrollArea, active in the
// hierarchy; each has a rectangle centred on its object, turned and scaled with it, and inside a
// scroll area only the part within the viewport counts. The front-most one under the pointer
// takes the press, by draw order: the Interface layer above the World layer; within a layer,
// lower world z is nearer, then later in the hierarchy (depth-first child order) is nearer.
// A screen point is mapped to the world through the camera of the candidate's layer.
#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Behaviour;
class Engine;
class PixelCamera;
class ScrollArea;

class UiSystem {
public:
    /// Screen pixels a press may move and still click; beyond it the press is a drag.
    static constexpr float kDragThreshold = 10;

    explicit UiSystem(Engine& engine) : engine_(&engine) {}

    void addCamera(PixelCamera* c);
    void removeCamera(PixelCamera* c);
    /// The first registered camera drawing that layer whose object is active in the hierarchy
    /// (else the first drawing it at all), or nullptr.
    PixelCamera* camera(Layer layer) const;
    /// Through the layer's camera; with none, through an upright 720 x 1280 view centred on the
    /// world's origin.
    Vec3 screenToWorld(Layer layer, Vec2 screen) const;
    Vec2 worldToScreen(Layer layer, Vec3 world) const;

    /// An object part that takes input: a rectangle of *area (local units, read at each test)
    /// centred on owner's object. Button, InputBlocker and ScrollArea register themselves.
    void addTarget(Behaviour* owner, const Vec2* area);
    void removeTarget(Behaviour* owner);

    /// Phase 1 of the frame. A press that lands on an object that takes input is marked taken
    /// (Input::markTakenByUi). Its release on the same front-most object, without a drag, runs
    /// the object's Button operation if it is interactable. A press is a drag once it has moved
    /// beyond kDragThreshold, or from its start when its frame says so. Once the press is a drag, a press
    /// begun inside a scroll area (on the area or on anything in its content) scrolls it so that
    /// the content follows the pointer.
    void processInput();
    /// The front-most active object that takes input at a screen point, or nullptr.
    SceneObject* hitTest(Vec2 screen) const;
    /// A screen point lies in a rectangle of `area` (local units) centred on `o`, turned and
    /// scaled with it, through the camera of o's layer (false for an object shrunk to nothing).
    bool covers(const SceneObject& o, Vec2 area, Vec2 screen) const;
    /// The screen position of an object's centre through its layer's camera.
    Vec2 screenPosition(const SceneObject& o) const;
    /// Where `mover` stands (in its layer's world, keeping its z) to be drawn over the centre of
    /// `target`, whatever layer each is on: through target's camera to the screen, then back
    /// through mover's.
    Vec3 placeOver(const SceneObject& mover, const SceneObject& target) const;
    /// Every object of the scene active in the hierarchy, in draw order (back to front).
    std::vector<SceneObject*> drawOrder() const;

private:
    struct Target {
        Behaviour* owner;
        const Vec2* area;
    };
    bool insideViewports(const SceneObject& o, Vec2 screen) const;
    void release(Vec2 pointer);

    Engine* engine_;
    std::vector<PixelCamera*> cameras_;
    std::vector<Target> targets_;
    SceneObject* pressed_ = nullptr;     // the object that took the current press
    ScrollArea* scrolling_ = nullptr;    // the scroll area a drag of that press scrolls
    Vec2 pressStart_;
    float scrollAtPress_ = 0;
    bool dragging_ = false;
};

}  // namespace engine
