// The contacts phase with one moving collider beside 10 it overlaps, among 100 or 100 000 static
// colliders in all: the phase must cost about the same, since it re-tests only what moved.
#include <benchmark/benchmark.h>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/contacts/BoxCollider.h"
#include "engine/contacts/ContactWorld.h"

namespace {

engine::SceneObject* addBox(engine::Scene& s, engine::Vec3 at) {
    engine::SceneObject* o = s.create("box");
    o->setLocalPosition(at);
    o->add<engine::BoxCollider>()->setSize({100, 100});
    return o;
}

void contactStep(benchmark::State& state) {
    const int64_t statics = state.range(0);
    engine::Engine e({"", "", 1});
    e.registerScene("Bench", [](engine::Scene&) {});
    e.loadScene("Bench");
    engine::Scene& s = *e.scene();

    // Ten neighbours overlapping the mover's place, the rest on a far grid a box apart.
    for (int i = 0; i < 10; ++i) addBox(s, {static_cast<float>(i * 8 - 40), 60, 0});
    for (int64_t k = 0; k < statics - 10; ++k)
        addBox(s, {1000.0f + static_cast<float>(k % 316) * 200, static_cast<float>(k / 316) * 200, 0});
    engine::SceneObject* mover = addBox(s, {0, 0, 0});
    engine::ContactWorld& contacts = e.contacts();
    contacts.step();

    float x = 0;
    for (auto _ : state) {
        x = x > 0 ? -1.0f : 1.0f;
        mover->setLocalPosition({x, 0, 0});
        contacts.step();
    }
    state.counters["contacts"] = static_cast<double>(contacts.contactCount());
}

}  // namespace

BENCHMARK(contactStep)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
