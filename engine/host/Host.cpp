// The frame a host runs: the same for the headless and the windowed game.
#include "engine/host/Host.h"

#include "engine/host/FrameFeed.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

// Frames of a feed one host frame may run at most: a stall is not caught up all at once.
constexpr int kMostFedFrames = 8;

// The feed's frames due within a host frame of `hostTime` seconds. A frame is due once the host
// time owed reaches half of it, so that a feed of the host's own rate runs one a host frame.
void runFed(Engine& engine, FrameFeed& feed, const InputFrame& live, float hostTime) {
    feed.look(live);
    feed.owed += hostTime;
    bool ran = false;
    float seconds = 0;
    for (int n = 0; n < kMostFedFrames && engine.feed() == &feed && feed.nextFrameTime(seconds) &&
                    feed.owed >= seconds / 2.0;
         ++n) {
        feed.owed -= seconds;
        engine.input().setFrame(feed.take());
        engine.frame(seconds);
        ran = true;
    }
    if (ran) return;
    // None was due: the picture stands. Once the feed has ended, the frame runs on the host's
    // time, and the input that ended it (the viewer's way out) reaches nothing.
    if (engine.feed()) {
        if (engine.onRender) engine.onRender();
    } else {
        engine.input().setFrame({});
        engine.frame(hostTime);
    }
}

}  // namespace

bool runHostFrame(Engine& engine, Host& host) {
    InputFrame input;
    float frameTime = 0;
    if (!host.nextFrame(input, frameTime)) return false;
    if (FrameFeed* feed = engine.feed()) {
        runFed(engine, *feed, input, frameTime);
    } else {
        engine.input().setFrame(std::move(input));
        engine.frame(frameTime);
    }
    host.present();
    return true;
}

}  // namespace engine
