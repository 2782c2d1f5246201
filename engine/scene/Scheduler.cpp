// Delayed calls and timed routines. Entries are only appended or marked during a phase and
// swept afterwards, so a call or routine may schedule, cancel or start others while it runs.
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Scheduler::invoke(Behaviour* owner, const std::string& name, float seconds, std::function<void()> fn) {
    calls_.push_back({owner, name, std::move(fn), seconds, 0, 0, false, currentFrame_, nextOrder_++});
}

void Scheduler::invokeRepeating(Behaviour* owner, const std::string& name, float first, float interval,
                                std::function<void()> fn) {
    calls_.push_back({owner, name, std::move(fn), first, interval, 0, true, currentFrame_, nextOrder_++});
}

void Scheduler::cancelInvoke(Behaviour* owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.owner == owner && c.name == name) c.cancelled = true;
}

bool Scheduler::isInvoking(const Behaviour* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

void Scheduler::runDelayedCalls(uint64_t frame, float deltaTime) {
    size_t n = calls_.size();  // calls scheduled while these run wait for a later frame
    for (size_t i = 0; i < n; ++i) {
        if (calls_[i].cancelled || calls_[i].scheduledFrame >= frame || held(calls_[i].owner)) continue;
        calls_[i].elapsed += deltaTime;
        if (calls_[i].elapsed < calls_[i].delay) continue;
        if (calls_[i].repeating) {
            // At most once a frame, no catching up: the next interval counts from this frame.
            calls_[i].elapsed = 0;
            calls_[i].delay = calls_[i].interval;
            calls_[i].scheduledFrame = frame;
        } else {
            calls_[i].cancelled = true;
        }
        auto fn = calls_[i].fn;  // the vector may grow while it runs
        fn();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

bool Scheduler::held(const Behaviour* owner) { return owner->object().pausedInHierarchy(); }

void Scheduler::start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    if (!owner->object().activeInHierarchy() || owner->object().destroyed()) {
        h.destroy();
        return;
    }
    h.resume();
    park(owner, h);
}

void Scheduler::park(Behaviour* owner, Routine::Handle h) {
    if (h.done() || !owner->object().activeInHierarchy() || owner->object().destroyed()) {
        h.destroy();
        return;
    }
    routines_.push_back({owner, h, h.promise().waitSeconds, 0, currentFrame_, nextOrder_++});
}

void Scheduler::runRoutines(uint64_t frame, float deltaTime) {
    runningRoutines_ = true;
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Waiting& w = routines_[i];
        if (!w.handle || w.suspendedFrame >= frame || held(w.owner)) continue;
        w.elapsed += deltaTime;
        if (w.elapsed < w.seconds) continue;
        Routine::Handle h = std::exchange(w.handle, {});
        Behaviour* owner = w.owner;
        h.resume();  // may push to routines_: `w` is not used after this
        park(owner, h);
    }
    runningRoutines_ = false;
    sweepRoutines();
}

void Scheduler::sweepRoutines() {
    if (runningRoutines_) return;
    std::erase_if(routines_, [](const Waiting& w) { return !w.handle; });
}

void Scheduler::stopRoutines(const Behaviour* owner) {
    for (auto& w : routines_)
        if (w.owner == owner && w.handle) std::exchange(w.handle, {}).destroy();
    sweepRoutines();
}

void Scheduler::forgetOwner(const Behaviour* owner) {
    stopRoutines(owner);
    // Marked only: the calls phase may be walking the list; it sweeps them.
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

size_t Scheduler::pendingCalls() const {
    return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled; }));
}

size_t Scheduler::pendingRoutines() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const Waiting& w) { return w.handle != nullptr; }));
}

}  // namespace engine
