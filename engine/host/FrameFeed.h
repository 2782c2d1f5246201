// Frames that come from elsewhere than the host: a recorded run played back. While a feed is set
// on the engine (Engine::setFeed), each host frame's own input reaches no frame: the feed looks
// at it (the viewer's way out) and the engine runs the feed's frames in its place, with their
// own input and times, as many as keep pace with the host's time (a run recorded at 144 frames
// a second plays at its speed in a 60 Hz window, about two and a half frames a host frame).
#pragma once

#include "engine/scene/Input.h"

namespace engine {

class FrameFeed {
public:
    virtual ~FrameFeed() = default;

    /// The host frame's own input, before any frame of the feed runs. May end the feed.
    virtual void look(const InputFrame& live) = 0;
    /// How long the feed's next frame lasts; false when it has no more.
    virtual bool nextFrameTime(float& seconds) const = 0;
    /// The next frame's input; the feed moves on to the frame after it.
    virtual InputFrame take() = 0;

    /// Host time not yet matched by frames of the feed, in seconds (kept by runHostFrame).
    double owed = 0;
};

}  // namespace engine
