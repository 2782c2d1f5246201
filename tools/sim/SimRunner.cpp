// The scenario commands.
#include "tools/sim/SimRunner.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/ads/AdvertPanel.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiSystem.h"
#include "game/maps/MapSaver.h"
#include "tools/sim/SimContext.h"
#include "tools/sim/StopSignal.h"

namespace {

// Longest drag, in screen pixels, the runner makes to scroll an object into view: a drag begun
// at the area's centre stays on screen.
constexpr float kLongestScrollDrag = 400;
// Drags to give up after, whatever the area does.
constexpr int kMostScrollDrags = 100;

// Bytes that are not valid UTF-8 are replaced rather than left to make dump throw, so building a
// failure message cannot itself fail on an odd string in the value.
std::string describe(const std::optional<nlohmann::ordered_json>& v) {
    return v ? v->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) : "nowhere (no such value)";
}

// The search starts at the parent, so an object that is itself a scroll area is not its own
// answer, and with nested areas the innermost one wins.
engine::ScrollArea* scrollAreaAbove(const engine::SceneObject& o) {
    for (engine::SceneObject* p = o.parent(); p; p = p->parent())
        if (auto* area = p->get<engine::ScrollArea>()) return area;
    return nullptr;
}

// Only the object's centre is tested, in the area's own units about its origin: an area 200 high
// accepts y from -100 to 100, both ends included. An object half cut off at the edge therefore
// still counts as inside.
bool insideViewport(const engine::ScrollArea& area, const engine::SceneObject& o) {
    engine::Vec3 local = area.object().worldToLocal(o.position());
    return std::abs(local.x) <= area.size.x * 0.5f && std::abs(local.y) <= area.size.y * 0.5f;
}

}  // namespace

SimRunner::SimRunner(SimContext& ctx, std::ostream& out) : ctx_(&ctx), out_(&out) {}

SimRunner::~SimRunner() = default;

std::optional<ScriptError> SimRunner::run(const std::vector<ScriptCommand>& script) {
    for (const ScriptCommand& c : script) {
        auto error = execute(c);
        // A long wait or until gives up at the signal; the line it was on is where the run stopped.
        if (int signal = StopSignal::caught()) return ScriptError{c.line, "stopped by " + StopSignal::name(signal)};
        if (error) return ScriptError{c.line, *error};
    }
    return std::nullopt;
}

std::optional<std::string> SimRunner::execute(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Wait:
            for (int i = 0; i < c.count && !StopSignal::caught(); ++i) ctx_->step();
            return std::nullopt;
        case K::Tap:
            ctx_->step(ctx_->tapFrame());
            return std::nullopt;
        case K::Key: {
            const size_t logged = ctx_->engine().log().lines().size();
            engine::InputFrame f;
            std::string key = c.text;
            bool ctrl = key.rfind("Ctrl+", 0) == 0;
            if (ctrl) key = key.substr(5);
            bool shift = key.rfind("Shift+", 0) == 0;
            if (shift) key = key.substr(6);
            f.keysDown = engine::keysOfPress(key, ctrl, shift);
            ctx_->step(f);
            // In headless authoring the S key fails the script as `save` does, with the game's
            // reason; scenario scripts may go on after a refused save to look at it.
            return ctx_->options().saveKeyFails ? refusedSave(logged) : std::nullopt;
        }
        case K::FocusLost: {
            engine::InputFrame f;
            f.focusLost = true;
            ctx_->step(f);
            return std::nullopt;
        }
        case K::Click: return click(c.selectors.front());
        case K::Drag: return drag(c.selectors.front(), c.delta);
        case K::Until: return until(c);
        case K::Expect: return expect(*c.condition);
        case K::Autoplay:
            ctx_->setAutoplay(c.on);
            return std::nullopt;
        case K::Pref: return pref(c.text, c.count);
        case K::Ad: return ad(c.text);
        case K::Save: return save(c.text);
        case K::Shot: return shot(c.text);
        case K::Dump:
            *out_ << ctx_->dump().full(c.selectors).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                  << std::endl;
            return std::nullopt;
    }
    return std::nullopt;
}

// Writes to error exactly when it returns null, so callers may test either. Resolving anew on
// every call matters because a frame can destroy the object or replace the scene.
engine::SceneObject* SimRunner::target(const Selector& s, const char* command, std::string* error) {
    engine::Scene* scene = ctx_->engine().scene();
    engine::SceneObject* o = scene ? s.resolve(*scene) : nullptr;
    if (!o) *error = std::string(command) + " " + s.text() + ": no such object";
    else if (!o->activeInHierarchy()) *error = std::string(command) + " " + s.text() + ": the object is not active";
    else return o;
    return nullptr;
}

std::optional<std::string> SimRunner::click(const Selector& s) {
    std::string error;
    // Checked before any scrolling, so that a missing or inactive object fails without running a
    // frame.
    if (!target(s, "click", &error)) return error;
    scrollIntoView(s);
    // Scrolling ran frames: the object may have gone meanwhile.
    engine::SceneObject* o = target(s, "click", &error);
    if (!o) return error;
    engine::InputFrame press;
    press.pointerDown = press.pointerHeld = true;
    // Taken after scrolling, which moves the object on the screen.
    press.pointer = ctx_->engine().ui().screenPosition(*o);
    ctx_->step(press);
    ctx_->step();  // released where it was pressed
    return std::nullopt;
}

std::optional<std::string> SimRunner::drag(const Selector& s, engine::Vec2 delta) {
    std::string error;
    engine::SceneObject* o = target(s, "drag", &error);
    if (!o) return error;
    dragFrames(ctx_->engine().ui().screenPosition(*o), delta);
    return std::nullopt;
}

void SimRunner::dragFrames(engine::Vec2 from, engine::Vec2 delta) {
    engine::InputFrame f;
    f.pointerDown = f.pointerHeld = true;
    f.pointerDrag = true;  // a scroll however short, never a click
    f.pointer = from;
    ctx_->step(f);
    f.pointerDown = f.pointerDrag = false;
    constexpr int kMoves = kDragFrames - 2;
    for (int i = 1; i <= kMoves; ++i) {
        float t = static_cast<float>(i) / kMoves;
        f.pointer = {from.x + delta.x * t, from.y + delta.y * t};
        ctx_->step(f);
    }
    ctx_->step();  // released where the move ended
}

// Reports nothing when it gives up: click resolves the object again and presses wherever it then
// is. With no scroll area above the object, or its centre already inside, no frame runs.
void SimRunner::scrollIntoView(const Selector& s) {
    engine::UiSystem& ui = ctx_->engine().ui();
    // The object and the area it lies in, found afresh after every drag (drags run frames).
    auto find = [&]() -> std::pair<engine::SceneObject*, engine::ScrollArea*> {
        engine::Scene* scene = ctx_->engine().scene();
        engine::SceneObject* o = scene ? s.resolve(*scene) : nullptr;
        return {o, o ? scrollAreaAbove(*o) : nullptr};
    };
    auto [o, area] = find();
    for (int i = 0; i < kMostScrollDrags && area && !insideViewport(*area, *o); ++i) {
        // Drag from the area's centre so that the object's centre comes to the viewport's
        // centre: the pointer moves, in the area's own units, as far as the object must.
        const engine::SceneObject& a = area->object();
        engine::Vec3 local = a.worldToLocal(o->position());
        engine::Vec2 from = ui.screenPosition(a);
        // Only the vertical offset is used. An object at local y -300 gives a target 300 above the
        // area's centre, so the pointer moves up by what the object lacks.
        engine::Vec2 to = ui.worldToScreen(a.layer(), a.localToWorld({0, -local.y, 0}));
        engine::Vec2 delta{to.x - from.x, to.y - from.y};
        float length = std::hypot(delta.x, delta.y);
        // Shortened along its own direction: a drag of 1000 pixels becomes one of 400, and later
        // rounds of the loop cover the rest.
        if (length > kLongestScrollDrag) delta = {delta.x * kLongestScrollDrag / length, delta.y * kLongestScrollDrag / length};
        float before = area->scroll;
        dragFrames(from, delta);
        // area is not null inside the loop, so a null nextArea already differs from it and the
        // test below stops before reading its scroll.
        auto [nextObject, nextArea] = find();
        // Stop at the end of the area's travel, or when something in front took the drag.
        if (nextArea != area || nextArea->scroll == before) return;
        o = nextObject;
    }
}

std::optional<nlohmann::ordered_json> SimRunner::valueOf(const Condition& condition) {
    return ctx_->dump().lookup(condition.path(), condition.selector() ? &*condition.selector() : nullptr);
}

std::optional<std::string> SimRunner::until(const ScriptCommand& c) {
    const Condition& condition = *c.condition;
    for (int frames = 0;; ++frames) {
        if (condition.holds(valueOf(condition))) return std::nullopt;
        if (frames == c.count || StopSignal::caught()) break;
        ctx_->step();
    }
    return "until " + condition.text() + ": still false after " + std::to_string(c.count) + " frames (the value is " +
           describe(valueOf(condition)) + ")";
}

// Runs no frame, and the message shows the same value that was tested.
std::optional<std::string> SimRunner::expect(const Condition& condition) {
    auto value = valueOf(condition);
    if (condition.holds(value)) return std::nullopt;
    return "expect " + condition.text() + ": failed, the value is " + describe(value);
}

std::optional<std::string> SimRunner::pref(const std::string& key, int32_t value) {
    ctx_->engine().store().setInt(key, value);
    return std::nullopt;
}

std::optional<std::string> SimRunner::ad(const std::string& action) {
    engine::LocalAdProvider* provider = ctx_->localAds();
    engine::AdvertPanel* panel = provider ? provider->panel() : nullptr;
    if (!panel) return "ad " + action + ": no advert on screen";
    if (action == "reward") {
        if (panel->kind() != engine::AdKind::Rewarded) return "ad reward: the advert on screen is an interstitial";
        panel->finishVideo();
        return std::nullopt;
    }
    // The close button may still be counting down.
    int frames =
        static_cast<int>(std::ceil(provider->settings().closeAfterSeconds * static_cast<float>(ctx_->options().fps))) + 1;
    for (int i = 0; i <= frames; ++i) {
        if (ctx_->clickAdvertClose()) return std::nullopt;
        if (!provider->panel()) return "ad close: the advert left the screen by itself";
        ctx_->step();
    }
    return "ad close: the close button did not appear";
}

std::optional<std::string> SimRunner::save(const std::string& path) {
    if (!MapSaver::instance || !MapSaver::instance->object().activeInHierarchy())
        return "save: not in authoring mode (start with --author GROUP:INDEX)";
    return MapSaver::instance->SaveMap(path.empty() ? MapSaver::instance->mapFile() : path);
}

std::optional<std::string> SimRunner::shot(const std::string& file) {
    if (!screenshot_) {
        const SimOptions& o = ctx_->options();
        screenshot_ = std::make_unique<engine::Screenshot>(
            ctx_->engine(), engine::Screenshot::Options{o.shotWidth, o.shotHeight, o.shotOpenGl});
    }
    if (auto fault = screenshot_->save(file)) return "shot: " + *fault;
    return std::nullopt;
}

std::optional<std::string> SimRunner::refusedSave(size_t logged) {
    const auto& lines = ctx_->engine().log().lines();
    // A log cut back to its newest lines during the frame: the frame's few lines are at its end.
    const size_t from = logged <= lines.size() ? logged : lines.size() - std::min<size_t>(lines.size(), 100);
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind("Map not saved: ", 0) == 0) return lines[i];
    return std::nullopt;
}
