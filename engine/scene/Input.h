// What the player did this frame: the primary pointer (touch or left mouse button) and keys.
// Hosts write a frame's raw input (setFrame); the engine's input phase resolves which UI object
// took the pointer's press, so that game code can tell a tap on the play field from a click.
#pragma once

#include <set>
#include <string>

#include "engine/base/Math.h"

namespace engine {

/// Keys the game reads, by name: "Space", "Escape", "F11", "A".."Z", "0".."9".
using Key = std::string;

/// The keys a press of `key` with Ctrl and Shift held puts down: the key itself and, with a
/// modifier, its chord ("Ctrl+Z", "Shift+Z", "Ctrl+Shift+Z").
inline std::set<Key> keysOfPress(const Key& key, bool ctrl, bool shift) {
    std::set<Key> keys{key};
    if (ctrl || shift) keys.insert(std::string(ctrl ? "Ctrl+" : "") + (shift ? "Shift+" : "") + key);
    return keys;
}

struct InputFrame {
    bool pointerDown = false;   ///< went down this frame
    bool pointerHeld = false;   ///< is down at the end of the frame
    bool pointerUp = false;     ///< went up this frame
    Vec2 pointer;               ///< screen position in design pixels (720 x 1280, y down)
    /// With pointerDown: the press is a drag from its start, however little it moves (it
    /// scrolls and never clicks); a scripted drag says so.
    bool pointerDrag = false;
    std::set<Key> keysDown;     ///< keys that went down this frame
    bool focusLost = false;     ///< the window lost focus or was minimised since the last frame
    /// When the first press of the frame (the pointer or a key going down) came, in seconds
    /// from the start of the span of time the frame stands for (the frame time before it):
    /// 0 to the frame time. A press the windowed host stamped 6 ms before the frame began, in
    /// a frame of 16.7 ms, is at 10.7. The headless host's presses are all at 0.
    float pressTime = 0;
};

class Input {
public:
    void setFrame(InputFrame frame) { frame_ = std::move(frame); takenByUi_ = false; }
    const InputFrame& frame() const { return frame_; }

    bool pointerDown() const { return frame_.pointerDown; }
    bool pointerHeld() const { return frame_.pointerHeld; }
    bool pointerUp() const { return frame_.pointerUp; }
    Vec2 pointerPosition() const { return frame_.pointer; }
    bool keyDown(const Key& key) const { return frame_.keysDown.count(key) > 0; }
    /// Seconds into the frame's span at which this frame's first press came (see InputFrame).
    float pressTime() const { return frame_.pressTime; }

    /// The pointer went down this frame on nothing that takes input (no button, no blocking
    /// panel): on the play field this is a tap.
    bool pointerDownFree() const { return frame_.pointerDown && !takenByUi_; }
    /// Set by the UI's hit test in the input phase.
    void markTakenByUi() { takenByUi_ = true; }

private:
    InputFrame frame_;
    bool takenByUi_ = false;
};

}  // namespace engine
