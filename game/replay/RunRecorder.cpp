// Recording the runs played, and keeping the finished ones.
#include "game/replay/RunRecorder.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SongManager.h"
#include "game/data/GameManager.h"
#include "game/menus/LoadClickPlay.h"
#include "game/menus/PauseManager.h"
#include "game/play/PlayerController.h"
#include "game/play/PracticeRun.h"
#include "game/replay/LevelFingerprint.h"
#include "game/replay/ReplayWatch.h"

// Gathers the engine's frames into whole runs and hands on the finished ones. onCreate hooks
// frameRan into the engine; frameRan begins a run when ready holds, appends each later frame, and
// then finishes the run, drops it or goes on. RunEnded only leaves a flag for frameRan to act on,
// and finish passes the run to the shelf and then to ReplayWatch.
ENGINE_REGISTER(RunRecorder);

bool RunRecorder::ready() {
    // A missing LoadClickPlay makes the run not ready, while a missing PauseManager merely counts
    // as not paused.
    bool covered = LoadClickPlay::instance && LoadClickPlay::instance->object().activeSelf();
    bool paused = PauseManager::instance && PauseManager::instance->isPause;
    return GameManager::isCheckStartTapRun() && LoadClickPlay::instance && !covered && !paused &&
           !PlayerController::isTapFirt && !PracticeRun::practising();
}

void RunRecorder::onCreate() {
    shelf_ = std::make_unique<ReplayShelf>(std::filesystem::path(engine().config().dataDir) / "replays", log());
    // The callback captures this, so onDestroy has to clear it. The shelf is made first because
    // finish uses it.
    engine().onFrameRan = [this](const engine::InputFrame& input, float frameTime) { frameRan(input, frameTime); };
}

void RunRecorder::onDestroy() { engine().onFrameRan = nullptr; }

void RunRecorder::RunEnded() {
    // Finishing here would lose the current frame, which frameRan has yet to append.
    if (isRecording) ended_ = true;
}

void RunRecorder::frameRan(const engine::InputFrame& input, float frameTime) {
    // A playback that starts during a recording drops that recording.
    if (ReplayWatch::watching()) {
        isRecording = false;
        return;
    }
    if (isRecording) {
        run_.frames.push_back({frameTime, input});
        countFrame = static_cast<int>(run_.frames.size());
        // Remembered because ready() also holds before the first tap: without it, a recording
        // would be dropped while still waiting for that tap.
        tapped_ = tapped_ || PlayerController::isTapFirt;
        if (ended_) finish();
        // Left for the menu, or restarted (Ready again after its first tap).
        else if (!GameManager::isStartGame || (tapped_ && ready())) isRecording = false;
    }
    // Not an else: a restart seen above can begin its new run in the same frame. That frame is not
    // part of it; the next one is its first.
    if (!isRecording && ready()) begin();
}

void RunRecorder::begin() {
    // Until this run is over, the results' ButtonWatch has nothing to play, even when the run
    // cannot be recorded: the last one was another run's.
    if (ReplayWatch::instance) ReplayWatch::instance->Offer(std::nullopt);
    PlayerController* player = PlayerController::instance;
    LevelFingerprint fingerprint;
    int group = GameManager::idGroup, id = player ? player->idSong : 0;
    // Without a fingerprint isRecording stays false, so frameRan tries again at the next ready
    // frame.
    if (auto missing = LevelFingerprint::of(engine().resources(), group, id, fingerprint)) return;
    run_ = Replay{};
    run_.group = group;
    run_.id = id;
    run_.mapHash = fingerprint.mapHash;
    run_.catalogueHash = fingerprint.catalogueHash;
    run_.audioOffsetMs = SongManager::instance ? SongManager::instance->audioOffsetMs : 0;
    isRecording = true;
    tapped_ = ended_ = false;
    countFrame = 0;
}

void RunRecorder::finish() {
    isRecording = false;
    run_.stars = GameManager::iStar;
    run_.percent = GameManager::percentPerfect();
    // Kept before run_ is moved from below. A run that could not be kept is still offered for
    // watching.
    ReplayShelf::Kept kept = shelf_->keep(run_);
    if (kept.error) log().write("the replay of the run is not kept: " + *kept.error);
    if (ReplayWatch::instance) ReplayWatch::instance->Offer(std::move(run_), std::move(kept.best));
}

void RunRecorder::reflect(engine::FieldVisitor& f) {
    f.field("isRecording", isRecording);
    f.field("countFrame", countFrame);
}
