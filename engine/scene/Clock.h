// Frame time, frame count and the clock of the running game.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    /// Seconds the current frame lasts (the headless host's fixed step, or the measured one).
    float deltaTime() const { return deltaTime_; }
    /// Frames begun so far; the first frame is frame 1.
    uint64_t frameCount() const { return frame_; }
    /// Sum of every frame's time so far, in seconds.
    double time() const { return time_; }

    /// Called by the engine at the start of each frame.
    void beginFrame(float deltaTime) {
        deltaTime_ = deltaTime;
        time_ += deltaTime;
        ++frame_;
    }

private:
    float deltaTime_ = 0;
    uint64_t frame_ = 0;
    double time_ = 0;
};

}  // namespace engine
