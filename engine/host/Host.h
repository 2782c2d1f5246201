// What drives the engine's frames: the headless host (fixed frame time, injected input, nothing
// shown) and the windowed host (an SDL window, measured time, real input, presentation paced to
// 60 frames a second). Both implement this small interface; everything else is shared.
#pragma once

#include "engine/scene/Input.h"

namespace engine {

class Engine;

class Host {
public:
    virtual ~Host() = default;
    /// Gathers the next frame's input and how long it lasts, in seconds. Returns false when the
    /// player asked to quit (the window closed); the frame is not run then.
    virtual bool nextFrame(InputFrame& input, float& frameTime) = 0;
    /// Shows what the frame drew and waits for the next frame's slot.
    virtual void present() = 0;
};

/// One frame through a host: its input, the engine's frame, presentation. False when the host
/// said stop (nothing ran).
bool runHostFrame(Engine& engine, Host& host);

}  // namespace engine
