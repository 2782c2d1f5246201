// One headless run of the game as the runner and its feature seam (SimFeatures.h) see it: the
// engine, its options, the dump, and the one way frames are run (step), which keeps the pointer
// honest across frames: a press held at the end of a frame is released in the next frame unless
// that frame says otherwise.
#pragma once

#include "engine/HeadlessHost.h"
#include "engine/Input.h"
#include "tools/sim/Dump.h"
#include "tools/sim/SimOptions.h"

namespace engine {
class Engine;
}

class SimContext {
public:
    SimContext(engine::Engine& engine, const SimOptions& options);

    engine::Engine& engine() { return *engine_; }
    const SimOptions& options() const { return *options_; }
    Dump& dump() { return dump_; }

    /// Runs one frame with this input (a tap of the built-in player added while autoplay is on).
    void step(engine::InputFrame input = {});
    /// A frame in which the primary pointer goes down at a point that hits nothing taking input
    /// (the first such point of a fixed grid, from the screen's centre; the centre when there is
    /// none).
    engine::InputFrame tapFrame() const;

    bool autoplay() const { return autoplay_; }
    void setAutoplay(bool on) { autoplay_ = on; }

private:
    engine::Engine* engine_;
    const SimOptions* options_;
    engine::HeadlessHost host_;
    Dump dump_;
    bool autoplay_ = false;
    bool held_ = false;          // the pointer was down at the end of the last frame
    engine::Vec2 lastPointer_;   // where it was
};
