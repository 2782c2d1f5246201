// A scenario runner on a small test scene: an engine with its own data directory, a scene built
// by the test, and the runner's context, so that a script can be run against objects the test
// controls. InputProbe records what each frame's input said.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "tools/sim/ScriptParser.h"
#include "tools/sim/SimContext.h"
#include "tools/sim/SimRunner.h"
#include "tools/sim/TempDir.h"

/// Records the input of every frame it is updated in.
class InputProbe : public engine::Behaviour {
public:
    ENGINE_TYPE(InputProbe)
    struct Seen {
        uint64_t frame;
        bool down, free, held, up;
        engine::Vec2 pointer;
        std::set<engine::Key> keys;
    };
    std::vector<Seen> frames;

    void onUpdate() override {
        const auto& in = input();
        frames.push_back({time().frameCount(), in.pointerDown(), in.pointerDownFree(), in.pointerHeld(), in.pointerUp(),
                          in.pointerPosition(), in.frame().keysDown});
    }
    /// Frames in which the pointer went down.
    std::vector<uint64_t> downFrames() const {
        std::vector<uint64_t> out;
        for (auto& s : frames)
            if (s.down) out.push_back(s.frame);
        return out;
    }
};

struct SimFixture {
    explicit SimFixture(std::function<void(engine::Scene&)> build, int fps = 60, std::string assets = "")
        : data("tapline-simtest"), engine(engine::EngineConfig{std::move(assets), data.path(), 1}), ctx(engine, withFps(fps)) {
        engine.registerScene("Test", [this, build](engine::Scene& s) {
            probe = s.create("Probe")->add<InputProbe>();
            build(s);
        });
        engine.loadScene("Test");
    }

    /// Runs the script; its fault, if any.
    std::optional<ScriptError> run(const std::string& script) {
        auto parsed = ScriptParser::parse(script);
        if (auto* bad = std::get_if<ScriptError>(&parsed)) return *bad;
        return SimRunner(ctx, out).run(std::get<std::vector<ScriptCommand>>(parsed));
    }
    engine::Scene& scene() { return *engine.scene(); }

    const SimOptions& withFps(int fps) {
        options.fps = fps;
        return options;
    }

    TempDir data;
    SimOptions options;
    engine::Engine engine;
    SimContext ctx;
    InputProbe* probe = nullptr;
    std::ostringstream out;
};
