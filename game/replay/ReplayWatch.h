// Watching a recorded run (the results' own, ButtonWatch, or the level's best kept run,
// ButtonWatchBest): the level on the field starts again as the results' replay button starts it, and the recorded frames run in place of the player's (an engine::FrameFeed), with
// their own times and input and the recorded audio offset, to the same results. The player's own
// input only looks for the way out: Escape, or a press on ButtonStopWatch (no button the
// recorded presses could hit), which leaves for the song list. While watching, "WATCHING" shows
// and nothing is stored: no bests, diamonds, deaths, timing offers, replays or adverts.
#pragma once

#include <optional>
#include <string>

#include "engine/host/FrameFeed.h"
#include "engine/scene/Manager.h"
#include "engine/base/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "game/replay/Replay.h"

namespace engine {
class SceneObject;
}

class ReplayWatch : public engine::Manager<ReplayWatch>, public engine::FrameFeed {
public:
    ENGINE_TYPE(ReplayWatch)

    /// ButtonStopWatch's size: the part of the screen where the player's press leaves.
    static constexpr engine::Vec2 kStopSize{260, 90};

    /// A playback is running: the run on the field is a recorded one.
    static bool watching() { return isWatching; }
    /// A playback whose frames come from elsewhere (the runner's --replay) starts or has ended:
    /// while it runs nothing is stored and no other playback starts.
    static void startWatching() { isWatching = true; }
    static void stopWatching() { isWatching = false; }
    /// The results' ButtonWatch, shown when their run can be watched, and ButtonWatchBest, shown
    /// when the level has a best run kept other than it.
    engine::SceneObject* btnWatch = nullptr;
    engine::SceneObject* btnWatchBest = nullptr;
    /// What shows while watching: "WATCHING" and ButtonStopWatch.
    engine::SceneObject* WATCHING = nullptr;
    engine::SceneObject* btnStopWatch = nullptr;
    /// Frames of the playback run so far, and in all.
    int countPlayed = 0;
    int countFrame = 0;

    static void reflectStatics(engine::FieldVisitor& f);
    static void resetStatics();
    void reflect(engine::FieldVisitor& f) override;
    void onDestroy() override;

    /// The run whose results come next can be watched (ButtonWatch), or none; so can its level's
    /// best kept run (ButtonWatchBest) when it is another one and was recorded on the content
    /// `run` was.
    void Offer(std::optional<Replay> run, std::optional<Replay> best = std::nullopt);
    /// Watches `run` on the level now on the field. Returns why not: another level is on the
    /// field, or its map or catalogue entry changed since the run was recorded.
    std::optional<std::string> Watch(Replay run);

    void ButtonWatch();
    void ButtonWatchBest();
    void ButtonStopWatch();

    // engine::FrameFeed
    void look(const engine::InputFrame& live) override;
    bool nextFrameTime(float& seconds) const override;
    engine::InputFrame take() override;

private:
    static bool isWatching;

    /// Ends the playback; with `leave`, the run too, for the song list.
    void end(bool leave);

    std::optional<Replay> offered_;
    std::optional<Replay> best_;
    Replay playing_;
    size_t next_ = 0;
    int audioOffsetMs_ = 0;   // the player's own, back when the playback ends
};
