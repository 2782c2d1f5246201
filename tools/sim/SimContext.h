// One headless run of the game as the runner sees it: the engine, its options, the dump, the
// built-in player, and the one way frames are run (step), which keeps the pointer honest across
// frames: a press held at the end of a frame is released in the next frame unless that frame
// says otherwise.
#pragma once

#include "engine/host/HeadlessHost.h"
#include "engine/scene/Input.h"
#include "game/replay/Replay.h"
#include "game/play/Autoplay.h"
#include "tools/sim/Dump.h"
#include "tools/sim/SimOptions.h"

namespace engine {
class Engine;
class LocalAdProvider;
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

    /// How long the next frame lasts: the replay's, the --frame-times pattern's, or 1/fps.
    float nextFrameTime() const;

    /// From now on every frame is kept in `replay` (which must outlive the recording).
    void record(Replay& replay) { recording_ = &replay; }
    /// From now on frames come from `replay` in order, with its frame times; the script's input
    /// and the built-in player are ignored until it runs out, and nothing is stored meanwhile
    /// (ReplayWatch::startWatching, as while the window plays a replay back).
    void play(const Replay& replay) { playback_ = &replay; played_ = 0; }
    /// The replay being played has frames left.
    bool playingBack() const { return playback_ && played_ < playback_->frames.size(); }

    bool autoplay() const { return autoplay_; }
    /// `autoplay on|off`: whether the built-in player may tap before each frame.
    void setAutoplay(bool on) { autoplay_ = on; }

    /// The engine's advertising service when it is the local provider, else nullptr.
    engine::LocalAdProvider* localAds();
    /// Clicks the advert's close button through the hit test (two frames) if it is on screen.
    bool clickAdvertClose();

private:
    engine::Engine* engine_;
    const SimOptions* options_;
    engine::HeadlessHost host_;
    Dump dump_;
    Autoplay player_;
    bool autoplay_ = false;
    uint64_t frames_ = 0;         // frames run so far, for the frame-time pattern
    Replay* recording_ = nullptr;
    const Replay* playback_ = nullptr;
    size_t played_ = 0;
    bool held_ = false;          // the pointer was down at the end of the last frame
    engine::Vec2 lastPointer_;   // where it was
};
