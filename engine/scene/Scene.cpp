// The scene's objects and the lists that drive the frame: behaviours waiting to start, the
// behaviours active in the hierarchy (by creation order), objects waiting to be destroyed.
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() {
    // Children first, so every behaviour is told before the objects around it go.
    std::vector<SceneObject*> order;
    // Pushed in reverse so that roots and children pop in their own order, parents before
    // children. Walking order backwards then reaches descendants before their ancestors.
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (auto& b : (*it)->behaviours_) {
            b->onDestroy();
            engine_->scheduler().forgetOwner(b.get());
        }
    // These lists hold raw pointers to behaviours that objects_.clear() is about to free.
    updates_.clear();
    joined_.clear();
    pendingStart_.clear();
    objects_.clear();
}

// objects_ owns the object; roots_ and children_ only point to it. A child takes over its parent's
// activity at once, so objects made under a hidden parent start hidden.
SceneObject* Scene::create(const std::string& name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, name);
    SceneObject* o = owned.get();
    objects_.emplace(o, std::move(owned));
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(o);
    }
    return o;
}

SceneObject* Scene::instantiate(const ObjectTemplate& tmpl, SceneObject* parent) {
    return ObjectBuilder(*this).build(tmpl, parent);
}

SceneObject* Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    // The capture is finished before the first new object exists, so parent may lie inside
    // original without the copy copying itself. The temporary template lives until build returns,
    // which the builder's field pointers need.
    return ObjectBuilder(*this).build(ObjectTemplate::fromObject(original, true), parent);
}

SceneObject* Scene::find(const std::string& name) const {
    for (auto* r : roots_) {
        if (r->name() == name) return r;
        if (auto* hit = r->find(name)) return hit;
    }
    return nullptr;
}

// Gives the serial that orders starts and updates. A behaviour attached in frame 10 is eligible to
// start from frame 11. On a hidden object it joins no list; behaviourActivityChanged adds it when
// the object is shown.
void Scene::registerBehaviour(Behaviour* b) {
    b->serial_ = nextBehaviourSerial_++;
    b->eligibleFrame_ = engine_->time().frameCount() + 1;
    if (b->object_->activeInHierarchy()) {
        enterUpdates(b);
        pendingStart_.push_back(b);
    }
}

void Scene::enterUpdates(Behaviour* b) {
    // Set even for an idle behaviour, so that idleChanged knows to list it when it stops being
    // idle.
    b->active_ = true;
    if (b->listed_ || b->idle_) return;  // left earlier and not dropped yet: it keeps its place
    b->listed_ = true;
    if (updating_) joined_.push_back(b);
    else if (updates_.empty() || updates_.back()->serial_ < b->serial_) updates_.push_back(b);
    else
        updates_.insert(std::lower_bound(updates_.begin(), updates_.end(), b,
                                         [](Behaviour* x, Behaviour* y) { return x->serial_ < y->serial_; }),
                        b);
}

// Marks only and never erases, since it may run in the middle of runUpdates, where erasing would
// shift the entries still to come.
void Scene::leaveUpdates(Behaviour* b) {
    b->active_ = false;
    updatesStale_ = true;
}

void Scene::idleChanged(Behaviour* b) {
    if (b->idle_) updatesStale_ = true;
    else if (b->active_) enterUpdates(b);
}

void Scene::tidyUpdates() {
    // The test also clears listed_ on what it drops; otherwise enterUpdates would take the
    // behaviour for listed and never add it again.
    auto left = [](Behaviour* b) {
        if (b->active_ && !b->idle_) return false;
        b->listed_ = false;
        return true;
    };
    if (updatesStale_) std::erase_if(updates_, left);
    updatesStale_ = false;
    std::vector<Behaviour*> joined = std::exchange(joined_, {});
    std::erase_if(joined, left);
    for (Behaviour* b : joined) {
        // enterUpdates returns early for a listed behaviour, so the mark must go before it can be
        // placed in updates_.
        b->listed_ = false;
        enterUpdates(b);
    }
}

void Scene::behaviourActivityChanged(Behaviour* b, bool active) {
    if (active) {
        enterUpdates(b);
        if (!b->started_) {
            b->eligibleFrame_ = engine_->time().frameCount() + 1;
            // Hiding and showing an object before its start queues the behaviour twice; runStarts
            // removes the duplicate.
            pendingStart_.push_back(b);
        }
    } else {
        leaveUpdates(b);
        engine_->scheduler().stopRoutines(b);
    }
}

// Starts the due behaviours in creation order. Paused ones and those not yet eligible stay queued;
// hidden ones are dropped, as showing them queues them again.
void Scene::runStarts(uint64_t frame) {
    std::vector<Behaviour*> due;
    std::vector<Behaviour*> later;
    for (Behaviour* b : pendingStart_) {
        if (b->started_ || !b->object_->activeInHierarchy()) continue;  // started, or hidden again
        bool held = b->object_->pausedInHierarchy();
        (b->eligibleFrame_ <= frame && !held ? due : later).push_back(b);
    }
    // Serials are unique, so after sorting, the entries of one behaviour lie side by side for
    // std::unique.
    std::sort(due.begin(), due.end(), [](Behaviour* a, Behaviour* b) { return a->serial_ < b->serial_; });
    due.erase(std::unique(due.begin(), due.end()), due.end());
    // Replaced before any onStart runs, so that behaviours added by an onStart are queued for a
    // later call and not lost.
    pendingStart_ = std::move(later);
    for (Behaviour* b : due) {
        // Checked again because an earlier onStart in this loop may have hidden or destroyed the
        // object.
        if (b->started_ || !b->object_->activeInHierarchy()) continue;
        // Set before the call, so that an onStart that hides and shows its own object does not
        // queue a second start.
        b->started_ = true;
        b->onStart();
    }
}

void Scene::runUpdates() {
    updating_ = true;
    // By index: what joins meanwhile waits in joined_, so the list does not move.
    for (size_t i = 0, n = updates_.size(); i < n; ++i) {
        Behaviour* b = updates_[i];
        // Hidden or destroyed earlier in this frame: skipped. Shown this frame: not started yet.
        if (b->started_ && b->active_ && !b->idle_ && !b->object_->pausedInHierarchy()) b->onUpdate();
    }
    // Cleared before tidying; otherwise enterUpdates would put the waiting behaviours back into
    // joined_ instead of updates_.
    updating_ = false;
    tidyUpdates();
}

// Repeats until nothing is queued, because an onDestroy may destroy further objects; the swap
// keeps those out of the batch being walked.
void Scene::destroyPending() {
    while (!pendingDestroy_.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(pendingDestroy_);
        for (SceneObject* top : batch) {
            if (!objects_.count(top)) continue;  // already gone with an ancestor
            std::vector<SceneObject*> order;
            std::vector<SceneObject*> stack{top};
            while (!stack.empty()) {
                SceneObject* o = stack.back();
                stack.pop_back();
                order.push_back(o);
                for (auto* c : o->children_) stack.push_back(c);
            }
            for (auto it = order.rbegin(); it != order.rend(); ++it)
                for (auto& b : (*it)->behaviours_) {
                    b->onDestroy();
                    engine_->scheduler().forgetOwner(b.get());
                    leaveUpdates(b.get());
                    std::erase(pendingStart_, b.get());
                }
            tidyUpdates();  // before the behaviours are freed
            if (top->parent_) {
                auto& sib = top->parent_->children_;
                sib.erase(std::find(sib.begin(), sib.end(), top));
            } else {
                removeRoot(top);
            }
            for (SceneObject* o : order) {
                // A paused object that is freed must leave the count, or pausedInHierarchy would
                // never take its shortcut again.
                if (o->paused_) --pausedObjects_;
                objects_.erase(o);
            }
        }
    }
}

void Scene::removeRoot(SceneObject* o) {
    auto it = std::find(roots_.begin(), roots_.end(), o);
    if (it != roots_.end()) roots_.erase(it);
}

void Scene::addRoot(SceneObject* o) { roots_.push_back(o); }

}  // namespace engine
