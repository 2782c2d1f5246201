// Running frames for the scenario runner.
#include "tools/sim/SimContext.h"

#include "engine/scene/Engine.h"
#include "engine/ui/UiSystem.h"
#include "engine/ads/AdvertPanel.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/scene/SceneObject.h"
#include "game/replay/ReplayWatch.h"

namespace {
// Runs the game one frame at a time, deciding how long each frame lasts and what input it gets.
// step takes both from a replay while one is playing; otherwise it may put in the built-in
// player's tap, made by tapFrame, or release a pointer left down. What it hands to the host is
// also what it records.
constexpr engine::Vec2 kScreen{720, 1280};
constexpr float kGridStep = 40;
}  // namespace

SimContext::SimContext(engine::Engine& engine, const SimOptions& options)
    : engine_(&engine), options_(&options), host_(engine, options.fps), dump_(engine, options.stats) {}

float SimContext::nextFrameTime() const {
    if (playingBack()) return playback_->frames[played_].frameTime;
    const std::vector<float>& pattern = options_->frameTimesMs;
    // With 16 and 33 as the pattern, frames 0, 1 and 2 last 0.016, 0.033 and 0.016 s.
    if (!pattern.empty()) return pattern[frames_ % pattern.size()] / 1000.0f;
    return 1.0f / static_cast<float>(options_->fps);
}

void SimContext::step(engine::InputFrame input) {
    // Read before played_ and frames_ advance, or the frame would get the next one's length.
    float frameTime = nextFrameTime();
    bool playing = playingBack();
    if (playing) {
        // A playback, as the window's: nothing of the run is stored while its frames run.
        if (played_ == 0) ReplayWatch::startWatching();
        input = playback_->frames[played_++].input;
    } else {
        if (autoplay_ && !input.pointerDown && player_.tapNow(frameTime)) input = tapFrame();
        // After a frame that held the pointer, an empty input becomes a release at the same point,
        // so press then step() makes a click.
        if (held_ && !input.pointerDown && !input.pointerHeld && !input.pointerUp) {
            input.pointerUp = true;
            input.pointer = lastPointer_;
        }
    }
    // Stored after taps and releases are added, so playback needs neither.
    if (recording_) recording_->frames.push_back({frameTime, input});
    host_.setFrameTime(frameTime);
    ++frames_;
    host_.step(input);
    // True only on the replay's last frame, after it has run.
    if (playing && !playingBack()) ReplayWatch::stopWatching();
    held_ = input.pointerHeld;
    lastPointer_ = input.pointer;
    dump_.collect();
}

engine::InputFrame SimContext::tapFrame() const {
    engine::InputFrame f;
    f.pointerDown = true;
    f.pointerHeld = true;
    f.pointer = {kScreen.x / 2, kScreen.y / 2};
    const engine::UiSystem& ui = engine_->ui();
    if (ui.hitTest(f.pointer)) {
        // Rows outwards from the middle, so that the point stays near the centre when it can.
        int rows = static_cast<int>(kScreen.y / kGridStep), columns = static_cast<int>(kScreen.x / kGridStep);
        // The grid has 32 rows and 18 columns. d = 0 tries rows 16 and 15 (y 660 and 620), then
        // moves outwards; the row test skips those off the screen.
        for (int d = 0; d <= rows / 2; ++d)
            for (int row : {rows / 2 + d, rows / 2 - d - 1})
                for (int col = 0; row >= 0 && row < rows && col < columns; ++col) {
                    engine::Vec2 p{(static_cast<float>(col) + 0.5f) * kGridStep,
                                   (static_cast<float>(row) + 0.5f) * kGridStep};
                    if (!ui.hitTest(p)) {
                        f.pointer = p;
                        return f;
                    }
                }
    }
    return f;
}

engine::LocalAdProvider* SimContext::localAds() { return dynamic_cast<engine::LocalAdProvider*>(&engine_->ads()); }

bool SimContext::clickAdvertClose() {
    engine::LocalAdProvider* provider = localAds();
    engine::AdvertPanel* panel = provider ? provider->panel() : nullptr;
    if (!panel || !panel->closeButton()->activeInHierarchy()) return false;
    engine::InputFrame press;
    press.pointerDown = press.pointerHeld = true;
    press.pointer = engine_->ui().screenPosition(*panel->closeButton());
    step(press);
    // The empty frame releases the press.
    step();
    return true;
}
