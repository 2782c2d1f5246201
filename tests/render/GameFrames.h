// The real game, launched headless as `tapline sim` launches it, driven by script lines and
// drawn by the software renderer into pictures the test can read pixel by pixel.
#pragma once

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "tools/GameLaunch.h"
#include "tools/sim/ScriptParser.h"
#include "tools/sim/SimRunner.h"
#include "tools/sim/TempDir.h"

struct GameFrames {
    /// A launch with adverts off; `play` starts that level as --play does.
    explicit GameFrames(std::optional<LevelRef> play = std::nullopt) : launch(options(play)), screen(launch.engine()) {
        if (auto fault = launch.start()) ADD_FAILURE() << *fault;
    }

    /// Runs script lines; false (with the fault reported) when one fails.
    bool run(const std::string& script) {
        auto parsed = ScriptParser::parse(script);
        if (auto* bad = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << bad->message;
            return false;
        }
        std::ostringstream out;
        if (auto fault = SimRunner(launch.ctx(), out).run(std::get<std::vector<ScriptCommand>>(parsed))) {
            ADD_FAILURE() << "line " << fault->line << ": " << fault->message;
            return false;
        }
        return true;
    }

    /// The frame as it stands now.
    engine::Image draw() {
        if (auto fault = screen.draw()) ADD_FAILURE() << *fault;
        return screen.image().value_or(engine::Image(1, 1));
    }

    engine::Engine& engine() { return launch.engine(); }

    TempDir data{"tapline-frames"};
    GameLaunch launch;
    engine::Screenshot screen;

private:
    SimOptions options(std::optional<LevelRef> play) {
        SimOptions o;
        o.assets = TAPLINE_DEFAULT_ASSETS;
        o.dataDir = data.path();
        o.ads = "off";
        o.play = play;
        return o;
    }
};

// A label's alpha that is clear but still drawn: a label not drawn at all would move other
// labels in the renderer's text texture.
inline constexpr float kClear = 1e-4f;

/// Pixels of `a` (where `mask` is opaque) with no pixel of like colour (each channel within 8) in `b` at their place or
/// up to two pixels from it. The renderer may draw a scaled label a texel apart from one draw to
/// the next, as its text texture fills and empties: that is not something shown.
inline size_t unlikePixels(const engine::Image& a, const engine::Image& b, const engine::Image& mask) {
    auto like = [&](int x, int y, int bx, int by) {
        if (bx < 0 || by < 0 || bx >= b.width || by >= b.height) return false;
        for (int c = 0; c < 3; ++c)
            if (std::abs(a.pixel(x, y)[c] - b.pixel(bx, by)[c]) > 8) return false;
        return true;
    };
    size_t n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (mask.pixel(x, y)[3] == 0) continue;
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy)
                for (int dx = -2; dx <= 2 && !found; ++dx) found = like(x, y, x + dx, y + dy);
            if (!found) ++n;
        }
    return n;
}

/// Pixels of two pictures of one size whose colours differ at all.
inline size_t differentPixels(const engine::Image& a, const engine::Image& b) {
    size_t n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.pixel(x, y)[0] != b.pixel(x, y)[0] || a.pixel(x, y)[1] != b.pixel(x, y)[1] ||
                a.pixel(x, y)[2] != b.pixel(x, y)[2])
                ++n;
    return n;
}
