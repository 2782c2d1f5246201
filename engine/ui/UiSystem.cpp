// The UI's input phase: which object a press lands on, clicks, drags that scroll, and the draw
// order the hit test and the renderer share.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/PixelCamera.h"
#include "engine/ui/ScrollArea.h"

namespace engine {

namespace {

constexpr Vec2 kDesignResolution{720, 1280};

int layerRank(const SceneObject& o) { return o.layer() == Layer::Interface ? 1 : 0; }

// Sibling indices from the top of the scene down to o: depth-first order compares these.
std::vector<size_t> hierarchyPath(const SceneObject& o) {
    std::vector<size_t> path;
    for (const SceneObject* p = &o; p; p = p->parent()) path.push_back(p->siblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// Whether a is drawn in front of b.
bool inFront(const SceneObject& a, const SceneObject& b) {
    if (layerRank(a) != layerRank(b)) return layerRank(a) > layerRank(b);
    float za = a.position().z, zb = b.position().z;
    if (za != zb) return za < zb;
    return hierarchyPath(a) > hierarchyPath(b);
}

void collectActive(SceneObject* o, std::vector<SceneObject*>& out) {
    if (!o->activeInHierarchy()) return;
    out.push_back(o);
    for (SceneObject* c : o->children()) collectActive(c, out);
}

}  // namespace

// --- cameras ----------------------------------------------------------------------------------

void UiSystem::addCamera(PixelCamera* c) { cameras_.push_back(c); }

void UiSystem::removeCamera(PixelCamera* c) { std::erase(cameras_, c); }

PixelCamera* UiSystem::camera(Layer layer) const {
    PixelCamera* fallback = nullptr;
    for (PixelCamera* c : cameras_) {
        if (c->draws != layer) continue;
        if (c->object().activeInHierarchy()) return c;
        if (!fallback) fallback = c;
    }
    return fallback;
}

Vec3 UiSystem::screenToWorld(Layer layer, Vec2 screen) const {
    if (PixelCamera* c = camera(layer)) return c->screenToWorld(screen);
    return PixelCamera::screenToWorld(screen, {}, 0, kDesignResolution);
}

Vec2 UiSystem::worldToScreen(Layer layer, Vec3 world) const {
    if (PixelCamera* c = camera(layer)) return c->worldToScreen(world);
    return PixelCamera::worldToScreen(world, {}, 0, kDesignResolution);
}

Vec2 UiSystem::screenPosition(const SceneObject& o) const { return worldToScreen(o.layer(), o.position()); }

Vec3 UiSystem::placeOver(const SceneObject& mover, const SceneObject& target) const {
    Vec3 p = screenToWorld(mover.layer(), screenPosition(target));
    return {p.x, p.y, mover.position().z};
}

// --- hit test ---------------------------------------------------------------------------------

void UiSystem::addTarget(Behaviour* owner, const Vec2* area) { targets_.push_back({owner, area}); }

void UiSystem::removeTarget(Behaviour* owner) {
    std::erase_if(targets_, [&](const Target& t) { return t.owner == owner; });
    if (pressed_ == &owner->object()) pressed_ = nullptr;
    if (scrolling_ == owner) scrolling_ = nullptr;
}

bool UiSystem::covers(const SceneObject& o, Vec2 area, Vec2 screen) const {
    if (o.scale() == 0.0f) return false;  // shrunk to nothing: nothing to press
    Vec3 local = o.worldToLocal(screenToWorld(o.layer(), screen));
    return std::abs(local.x) <= std::abs(area.x) * 0.5f && std::abs(local.y) <= std::abs(area.y) * 0.5f;
}

bool UiSystem::insideViewports(const SceneObject& o, Vec2 screen) const {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (auto* area = p->get<ScrollArea>(); area && !covers(*p, area->size, screen)) return false;
    return true;
}

SceneObject* UiSystem::hitTest(Vec2 screen) const {
    SceneObject* best = nullptr;
    for (const Target& t : targets_) {
        SceneObject& o = t.owner->object();
        if (&o == best || !o.activeInHierarchy() || !covers(o, *t.area, screen) || !insideViewports(o, screen))
            continue;
        if (!best || inFront(o, *best)) best = &o;
    }
    return best;
}

// --- presses ----------------------------------------------------------------------------------

void UiSystem::processInput() {
    Input& input = engine_->input();
    const InputFrame& f = input.frame();
    if (f.pointerDown) {
        pressed_ = hitTest(f.pointer);
        scrolling_ = nullptr;
        for (SceneObject* o = pressed_; o && !scrolling_; o = o->parent()) scrolling_ = o->get<ScrollArea>();
        pressStart_ = f.pointer;
        scrollAtPress_ = scrolling_ ? scrolling_->scroll : 0;
        dragging_ = f.pointerDrag;
        if (pressed_) input.markTakenByUi();
    }
    // NOTE: a press lasts until a release or the next press; frames that report the pointer
    // neither held nor released carry no position and are left alone.
    if (!pressed_ || !(f.pointerHeld || f.pointerUp)) return;
    if (std::hypot(f.pointer.x - pressStart_.x, f.pointer.y - pressStart_.y) > kDragThreshold) dragging_ = true;
    if (dragging_ && scrolling_) {
        // The content follows the pointer along the area's own up axis.
        const SceneObject& area = scrolling_->object();
        float from = area.worldToLocal(screenToWorld(area.layer(), pressStart_)).y;
        float to = area.worldToLocal(screenToWorld(area.layer(), f.pointer)).y;
        scrolling_->setScroll(scrollAtPress_ + (to - from));
    }
    if (f.pointerUp) release(f.pointer);
}

void UiSystem::release(Vec2 pointer) {
    SceneObject* pressed = std::exchange(pressed_, nullptr);
    scrolling_ = nullptr;
    if (dragging_ || !pressed->activeInHierarchy() || hitTest(pointer) != pressed) return;
    Button* button = pressed->get<Button>();
    if (!button || !button->interactable || !button->onClick) return;
    auto operation = button->onClick;  // the operation may rewire or destroy its button
    operation();
}

// --- draw order -------------------------------------------------------------------------------

std::vector<SceneObject*> UiSystem::drawOrder() const {
    std::vector<SceneObject*> objects;
    if (Scene* scene = engine_->scene())
        for (SceneObject* root : scene->roots()) collectActive(root, objects);
    // Back to front: World before Interface, then farther (higher z) first, then hierarchy order.
    struct Key {
        int rank;
        float z;
        SceneObject* object;
    };
    std::vector<Key> keys;
    keys.reserve(objects.size());
    for (SceneObject* o : objects) keys.push_back({layerRank(*o), o->position().z, o});
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.z > b.z;
    });
    for (size_t i = 0; i < keys.size(); ++i) objects[i] = keys[i].object;
    return objects;
}

}  // namespace engine
