// The cost of a frame with 100 active objects, with and without 100 000 inactive ones beside
// them: inactive objects must cost nothing per frame.
#include <benchmark/benchmark.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Scene.h"

namespace {

struct Spin : engine::Behaviour {
    ENGINE_TYPE(Spin)
    void onUpdate() override { object().setLocalRotation(object().localRotation() + 1.0f); }
};

void frameWithInactive(benchmark::State& state) {
    engine::Engine e({"", "", 1});
    e.registerScene("Bench", [&](engine::Scene& s) {
        for (int i = 0; i < 100; ++i) s.create("active")->add<Spin>();
        auto* holder = s.create("inactive");
        holder->setActive(false);
        for (int64_t i = 0; i < state.range(0); ++i) s.create("piece", holder)->add<Spin>();
    });
    e.loadScene("Bench");
    engine::HeadlessHost host(e);
    host.run(2);
    for (auto _ : state) host.step();
}

}  // namespace

BENCHMARK(frameWithInactive)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);
