// The headless host: runs the engine's frames at a fixed frame time with injected input, no
// window and no sound card. Tests and `tapline sim` drive the game through it.
#pragma once

#include "engine/scene/Engine.h"
#include "engine/host/Host.h"
#include "engine/scene/Input.h"

namespace engine {

class HeadlessHost : public Host {
public:
    /// fps frames a second: every frame lasts exactly 1/fps seconds, as a float.
    HeadlessHost(Engine& engine, int fps = 60) : engine_(&engine), frameTime_(1.0f / static_cast<float>(fps)) {}

    float frameTime() const { return frameTime_; }
    /// The time of the frames from now on (a replay's or an uneven pattern's own).
    void setFrameTime(float seconds) { frameTime_ = seconds; }
    /// Runs one frame with this input.
    void step(const InputFrame& input = {});
    /// Runs n frames with no input.
    void run(int frames);

    /// The input given to step(), and the fixed frame time; never asks to quit.
    bool nextFrame(InputFrame& input, float& frameTime) override;
    /// Nothing is shown headless (`shot` renders on demand).
    void present() override {}

private:
    Engine* engine_;
    float frameTime_;
    InputFrame pending_;
};

}  // namespace engine
