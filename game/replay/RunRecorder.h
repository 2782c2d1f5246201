// Records every run played, from the frame after it is Ready (on the field, waiting for its first
// tap) to the frame that asks for its results: each frame's time and input, the level's
// fingerprint and the audio offset. A finished run is offered to the results' ButtonWatch and
// kept on the replay shelf (<data-dir>/replays/). A run left or restarted before its results is
// dropped; a playback and a practice are not recorded. Present only in launches that keep replays (the window,
// `tapline sim --keep-replays`).
#pragma once

#include <memory>

#include "engine/scene/Input.h"
#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayShelf.h"

class RunRecorder : public engine::Manager<RunRecorder> {
public:
    ENGINE_TYPE(RunRecorder)

    /// A run is being recorded now.
    bool isRecording = false;
    /// Frames of it so far.
    int countFrame = 0;

    void onCreate() override;
    void onDestroy() override;
    void reflect(engine::FieldVisitor& f) override;

    /// The results of the run were asked for in this frame: it ends with it.
    void RunEnded();
    /// Where the finished runs are kept.
    ReplayShelf& shelf() { return *shelf_; }

    /// On the field, the loading cover gone, not paused, waiting for the first tap, not a
    /// practice: where a recording starts (as `tapline sim --play` starts its script) and a
    /// playback too.
    static bool ready();

private:
    /// After each frame of the engine.
    void frameRan(const engine::InputFrame& input, float frameTime);
    void begin();
    void finish();

    std::unique_ptr<ReplayShelf> shelf_;
    Replay run_;
    bool tapped_ = false;   // the run recorded has had its first tap
    bool ended_ = false;
};
