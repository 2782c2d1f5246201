// Trigger contacts: each collider taking part is one proxy of a b2DynamicTree holding its world
// box as a b2PolygonShape. A contact phase moves the proxies of the colliders marked since the
// last phase, queries the tree around each of them, and diffs the exact overlaps it finds against
// the contacts it keeps. Nothing else is visited, so idle and hidden colliders cost nothing.
#include "engine/contacts/ContactWorld.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/contacts/BoxCollider.h"

namespace engine {

namespace {

constexpr size_t kNotPending = static_cast<size_t>(-1);

// The room, in world units, the tree's box leaves around a collider's own: a collider that moves
// or shrinks within it keeps its place in the tree. Box2D's own margin is a tenth of a unit (it
// counts in metres), so a head moving pixels a frame would be taken out and put back every
// frame. Queries still test the exact boxes, so the room changes no contact.
constexpr float kTreeRoom = 32;

bool within(const b2AABB& inner, const b2AABB& outer) {
    return outer.lowerBound.x <= inner.lowerBound.x && outer.lowerBound.y <= inner.lowerBound.y &&
           inner.upperBound.x <= outer.upperBound.x && inner.upperBound.y <= outer.upperBound.y;
}

struct Record {
    BoxCollider* collider;
    uint64_t serial;
    size_t pendingSlot = kNotPending;   // index in Impl::pending
    b2PolygonShape shape;   // in world space, with the identity transform
    b2AABB box;
    b2AABB held;            // the box the tree holds for it: `box` with room to move and shrink
    std::vector<Record*> partners;
};

// A pair of colliders with the older first: the key of every contact and of the callback order.
struct Pair {
    Record* a;
    Record* b;
    Pair(Record* x, Record* y) : a(x->serial < y->serial ? x : y), b(x->serial < y->serial ? y : x) {}
    bool operator<(const Pair& o) const {
        return a->serial != o.a->serial ? a->serial < o.a->serial : b->serial < o.b->serial;
    }
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
};

void sortUnique(std::vector<Pair>& pairs) {
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

bool contains(const std::vector<Record*>& list, const Record* r) {
    return std::find(list.begin(), list.end(), r) != list.end();
}

bool destroyedUpwards(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->destroyed()) return true;
    return false;
}

// The largest gap between b and a along a's edge normals (negative: b reaches past every edge).
float faceGap(const b2PolygonShape& a, const b2PolygonShape& b) {
    float widest = -std::numeric_limits<float>::max();
    for (int i = 0; i < a.m_count; ++i) {
        float nearest = std::numeric_limits<float>::max();
        for (int j = 0; j < b.m_count; ++j)
            nearest = std::min(nearest, b2Dot(a.m_normals[i], b.m_vertices[j] - a.m_vertices[i]));
        widest = std::max(widest, nearest);
    }
    return widest;
}

// Box2D's exact test (GJK) counts boxes nearer than their two skins (b2_polygonRadius each) as
// touching. The edge normals settle most pairs at a fraction of its cost: a gap along one is a
// lower bound of the distance, and no gap along any means the boxes cross. Only pairs near the
// skins, with room for rounding at far-out coordinates, are left to the exact test.
constexpr float kSureBy = 0.25f;

bool overlap(const Pair& p) {
    static const b2Transform kIdentity = [] {
        b2Transform t;
        t.SetIdentity();
        return t;
    }();
    if (!b2TestOverlap(p.a->box, p.b->box)) return false;
    float gap = std::max(faceGap(p.a->shape, p.b->shape), faceGap(p.b->shape, p.a->shape));
    if (gap < -kSureBy) return true;
    if (gap > 2 * b2_polygonRadius + kSureBy) return false;
    return b2TestOverlap(&p.a->shape, 0, &p.b->shape, 0, kIdentity, kIdentity);
}

// Applies fn to every collider on object and its descendants.
template <class Fn>
void forEachCollider(SceneObject& object, bool skipInactive, Fn&& fn) {
    if (skipInactive && !object.activeInHierarchy()) return;
    for (auto& b : object.behaviours())
        if (BoxCollider* c = b->asBoxCollider()) fn(c);
    for (SceneObject* child : object.children()) forEachCollider(*child, skipInactive, fn);
}

}  // namespace

struct ContactWorld::Impl {
    struct Event {
        SceneObject* to;
        SceneObject* other;
        bool begin;
    };
    struct Deferred {
        SceneObject* object;
        enum { Show, Hide, Hidden } what;
    };

    b2DynamicTree tree;
    std::unordered_map<const BoxCollider*, std::unique_ptr<Record>> records;
    // Colliders to re-test in the next phase; a slot is emptied (nullptr) when its collider
    // leaves first. NOTE: not a hash set: clearing one costs its bucket count, which stays as
    // large as the largest batch ever (100 000 after a big map was placed) in every phase.
    std::vector<Record*> pending;
    std::deque<Deferred> deferred;
    uint64_t nextSerial = 1;
    size_t contacts = 0;
    size_t proxies = 0;
    int depth = 0;            // callbacks running
    bool applying = false;    // deferred requests being applied

    Record* find(const BoxCollider* c) {
        auto it = records.find(c);
        return it == records.end() ? nullptr : it->second.get();
    }

    void markPending(Record* r) {
        if (r->pendingSlot != kNotPending) return;
        r->pendingSlot = pending.size();
        pending.push_back(r);
    }
    void unmarkPending(Record* r) {
        if (r->pendingSlot == kNotPending) return;
        pending[r->pendingSlot] = nullptr;
        r->pendingSlot = kNotPending;
    }

    void link(Record* x, Record* y) {
        x->partners.push_back(y);
        y->partners.push_back(x);
        ++contacts;
    }
    void unlink(Record* x, Record* y) {
        std::erase(x->partners, y);
        std::erase(y->partners, x);
        --contacts;
    }

    void dropProxy(Record* r) {
        if (r->collider->proxy < 0) return;
        tree.DestroyProxy(r->collider->proxy);
        r->collider->proxy = -1;
        --proxies;
    }

    bool takesPart(const BoxCollider* c) const {
        const SceneObject& o = c->object();
        return c->enabled && o.activeInHierarchy() && !destroyedUpwards(o);
    }

    // Puts the collider's current world box in the tree, or takes it out.
    void sync(Record* r) {
        BoxCollider* c = r->collider;
        if (!takesPart(c)) {
            dropProxy(r);
            return;
        }
        const SceneObject& o = c->object();
        float s = o.scale();
        Vec3 centre = o.localToWorld({c->offset.x, c->offset.y, 0});
        float radians = o.rotation() * std::numbers::pi_v<float> / 180.0f;
        r->shape.SetAsBox(std::abs(c->size.x * s) * 0.5f, std::abs(c->size.y * s) * 0.5f, b2Vec2(centre.x, centre.y),
                          radians);
        b2Transform identity;
        identity.SetIdentity();
        r->shape.ComputeAABB(&r->box, identity, 0);
        if (c->proxy >= 0 && within(r->box, r->held)) return;
        const b2Vec2 room(kTreeRoom, kTreeRoom);
        r->held.lowerBound = r->box.lowerBound - room;
        r->held.upperBound = r->box.upperBound + room;
        if (c->proxy < 0) {
            c->proxy = tree.CreateProxy(r->held, r);
            ++proxies;
        } else {
            tree.MoveProxy(c->proxy, r->held, b2Vec2(0, 0));
        }
    }

    // Every other collider in the tree that overlaps r now.
    std::vector<Record*> overlapping(Record* r) {
        struct Query {
            Impl* impl;
            Record* r;
            std::vector<Record*> found;
            bool QueryCallback(int32 proxy) {
                auto* other = static_cast<Record*>(impl->tree.GetUserData(proxy));
                if (other != r && &other->collider->object() != &r->collider->object() && overlap(Pair(r, other)))
                    found.push_back(other);
                return true;
            }
        } query{this, r, {}};
        tree.Query(&query, r->box);
        return std::move(query.found);
    }

    // Runs the callbacks, then (outside any callback) what they asked for.
    void dispatch(const std::vector<Event>& events) {
        ++depth;
        for (const Event& e : events) {
            if (!e.to->activeInHierarchy()) continue;
            // By index: a callback may add behaviours (they hear from the next event on).
            for (size_t i = 0; i < e.to->behaviours().size(); ++i) {
                Behaviour* b = e.to->behaviours()[i].get();
                if (e.begin) b->onContactBegin(*e.other);
                else b->onContactEnd(*e.other);
            }
        }
        --depth;
        if (depth == 0) applyDeferred();
    }

    void applyDeferred() {
        if (applying) return;  // the loop below picks up what this round adds
        applying = true;
        while (!deferred.empty()) {
            Deferred d = deferred.front();
            deferred.pop_front();
            if (d.what == Deferred::Hidden) hide(*d.object, true);
            else d.object->setActive(d.what == Deferred::Show);
        }
        applying = false;
    }

    // Takes the subtree's colliders out of the tree (all of them, or only those that no longer
    // take part), then ends their pairs, told to the side that stays; pairs inside the subtree
    // end silently.
    void hide(SceneObject& object, bool onlyLeaving) {
        std::vector<Record*> leaving;
        forEachCollider(object, false, [&](BoxCollider* c) {
            Record* r = find(c);
            if (r && !(onlyLeaving && takesPart(c))) leaving.push_back(r);
        });
        std::vector<Pair> ends;
        for (Record* r : leaving) {
            unmarkPending(r);
            dropProxy(r);
            for (Record* p : r->partners) ends.emplace_back(r, p);
        }
        if (ends.empty()) return;
        sortUnique(ends);
        std::vector<Event> events;
        for (const Pair& p : ends) {
            unlink(p.a, p.b);
            if (p.a->collider->proxy >= 0) events.push_back({&p.a->collider->object(), &p.b->collider->object(), false});
            if (p.b->collider->proxy >= 0) events.push_back({&p.b->collider->object(), &p.a->collider->object(), false});
        }
        dispatch(events);
    }
};

ContactWorld::ContactWorld() : impl_(std::make_unique<Impl>()) {}

ContactWorld::~ContactWorld() = default;

void ContactWorld::add(BoxCollider* c) {
    auto record = std::make_unique<Record>();
    record->collider = c;
    record->serial = impl_->nextSerial++;
    Record* r = record.get();
    impl_->records.emplace(c, std::move(record));
    if (impl_->takesPart(c)) impl_->markPending(r);
}

void ContactWorld::remove(BoxCollider* c) {
    Record* r = impl_->find(c);
    if (!r) return;
    while (!r->partners.empty()) impl_->unlink(r, r->partners.back());
    impl_->dropProxy(r);
    impl_->unmarkPending(r);
    impl_->records.erase(c);
}

void ContactWorld::colliderChanged(BoxCollider* c) {
    Record* r = impl_->find(c);
    if (r && (c->enabled || c->proxy >= 0) && c->object().activeInHierarchy()) impl_->markPending(r);
}

void ContactWorld::markMoved(SceneObject* object) {
    forEachCollider(*object, true, [&](BoxCollider* c) {
        if (Record* r = impl_->find(c); r && (c->enabled || c->proxy >= 0)) impl_->markPending(r);
    });
}

void ContactWorld::objectShown(SceneObject* object) { markMoved(object); }

void ContactWorld::objectHidden(SceneObject* object) {
    // NOTE: destroy() calls this before it clears the subtree's flags, so every collider below
    // leaves, whatever the flags say. Asked for inside a callback, it waits until they are done,
    // and then only colliders that really left are taken out.
    if (impl_->depth > 0) impl_->deferred.push_back({object, Impl::Deferred::Hidden});
    else impl_->hide(*object, false);
}

void ContactWorld::deferActivation(SceneObject* object, bool active) {
    impl_->deferred.push_back({object, active ? Impl::Deferred::Show : Impl::Deferred::Hide});
}

void ContactWorld::step() {
    std::vector<Record*> batch;
    batch.swap(impl_->pending);
    std::erase(batch, nullptr);
    std::sort(batch.begin(), batch.end(), [](Record* x, Record* y) { return x->serial < y->serial; });
    for (Record* r : batch) {
        r->pendingSlot = kNotPending;
        impl_->sync(r);
    }

    std::vector<Pair> ends, begins;
    for (Record* r : batch) {
        std::vector<Record*> now;
        if (r->collider->proxy >= 0) now = impl_->overlapping(r);
        for (Record* p : r->partners)
            if (!contains(now, p)) ends.emplace_back(r, p);
        for (Record* p : now)
            if (!contains(r->partners, p)) begins.emplace_back(r, p);
    }
    if (ends.empty() && begins.empty()) return;
    sortUnique(ends);
    sortUnique(begins);

    std::vector<Impl::Event> events;
    for (const Pair& p : ends) {
        impl_->unlink(p.a, p.b);
        events.push_back({&p.a->collider->object(), &p.b->collider->object(), false});
        events.push_back({&p.b->collider->object(), &p.a->collider->object(), false});
    }
    for (const Pair& p : begins) {
        impl_->link(p.a, p.b);
        events.push_back({&p.a->collider->object(), &p.b->collider->object(), true});
        events.push_back({&p.b->collider->object(), &p.a->collider->object(), true});
    }
    impl_->dispatch(events);
}

bool ContactWorld::inCallbacks() const { return impl_->depth > 0; }
size_t ContactWorld::contactCount() const { return impl_->contacts; }
size_t ContactWorld::colliderCount() const { return impl_->proxies; }
size_t ContactWorld::pendingCount() const {
    return impl_->pending.size() - static_cast<size_t>(std::count(impl_->pending.begin(), impl_->pending.end(), nullptr));
}

}  // namespace engine
