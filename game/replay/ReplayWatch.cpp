// Playing a recorded run back in place of the player's frames.
#include "game/replay/ReplayWatch.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SongManager.h"
#include "game/data/GameManager.h"
#include "game/menus/PauseManager.h"
#include "game/play/PlayerController.h"
#include "game/replay/LevelFingerprint.h"
#include "game/replay/RunRecorder.h"

// Feeds recorded frames to the engine in place of the player's, and puts the player's audio offset
// back afterwards. Offer holds the runs the two result buttons can play; Watch checks one,
// restarts the level if it is not Ready, moves the run into playing_ and installs this object as
// the engine's feed. nextFrameTime and take read at next_, and look ends the playback when next_
// reaches the end or the player asks to stop. The static isWatching is what RunRecorder reads to
// stay out of a playback.
ENGINE_REGISTER(ReplayWatch);

bool ReplayWatch::isWatching = false;

void ReplayWatch::reflectStatics(engine::FieldVisitor& f) { f.field("isWatching", isWatching); }

void ReplayWatch::resetStatics() { stopWatching(); }

void ReplayWatch::onDestroy() {
    // The engine holds the plain pointer Watch gave it, so it is withdrawn before this object
    // goes. A feed that someone else installed stays.
    if (engine().feed() == this) engine().setFeed(nullptr);
    stopWatching();
}

void ReplayWatch::Offer(std::optional<Replay> run, std::optional<Replay> best) {
    offered_ = std::move(run);
    best_.reset();
    // Runs are compared by their written form: when the run just played is itself the best,
    // ButtonWatchBest would only repeat ButtonWatch, so it stays hidden.
    if (offered_ && best && best->write() != offered_->write()) {
        // Built from the hashes the offered run carries, so the best run is measured against that
        // run's content and not against the resources now loaded.
        const LevelFingerprint content{offered_->mapHash, offered_->catalogueHash};
        if (auto refusal = content.refusal(*best)) log().write("the best run: " + *refusal);
        else best_ = std::move(best);
    }
    // The buttons are null in a scene built without "ENDGAME".
    if (btnWatch) btnWatch->setActive(offered_.has_value());
    if (btnWatchBest) btnWatchBest->setActive(best_.has_value());
}

// Takes the run by value: the buttons pass *offered_ or *best_, and the Offer call below
// overwrites both. Each refusal returns before anything is changed.
std::optional<std::string> ReplayWatch::Watch(Replay run) {
    PlayerController* player = PlayerController::instance;
    GameManager* gm = GameManager::instance;
    std::string level = std::to_string(run.group) + ":" + std::to_string(run.id);
    if (isWatching) return "cannot play the replay: a replay is playing";
    if (!gm || !player || !GameManager::isStartGame || GameManager::idGroup != run.group || player->idSong != run.id)
        return "cannot play the replay: level " + level + " is not on the field";
    if (auto refusal = LevelFingerprint::refusal(run, engine().resources())) return refusal;
    // From Ready, as the run was recorded: a run under way or over starts again as a restart
    // does.
    if (!RunRecorder::ready() && PauseManager::instance) PauseManager::instance->RestartLevel();
    // The saved offset is the player's own because a second playback was refused above; otherwise
    // a recorded offset would be saved over it.
    if (SongManager* song = SongManager::instance) {
        audioOffsetMs_ = song->audioOffsetMs;
        song->audioOffsetMs = run.audioOffsetMs;
    }
    // To watch again from its results, beside the level's best.
    Offer(run, RunRecorder::instance ? RunRecorder::instance->shelf().best(run.group, run.id) : std::nullopt);
    // Moved only now, since Offer above still needed a copy of the run.
    playing_ = std::move(run);
    next_ = 0;
    owed = 0;
    countPlayed = 0;
    countFrame = static_cast<int>(playing_.frames.size());
    // From here RunRecorder::frameRan returns early, so it does not call begin, which would
    // withdraw the runs just offered.
    startWatching();
    if (WATCHING) WATCHING->setActive(true);
    engine().setFeed(this);
    return std::nullopt;
}

void ReplayWatch::ButtonWatch() {
    if (!offered_) return;
    if (auto refusal = Watch(*offered_)) log().write(*refusal);
}

void ReplayWatch::ButtonWatchBest() {
    if (!best_) return;
    if (auto refusal = Watch(*best_)) log().write(*refusal);
}

void ReplayWatch::ButtonStopWatch() {
    if (!isWatching) return;
    if (SFXManager::instance) SFXManager::instance->ClipClick();
    end(true);
}

void ReplayWatch::end(bool leave) {
    stopWatching();
    engine().setFeed(nullptr);
    if (WATCHING) WATCHING->setActive(false);
    if (SongManager* song = SongManager::instance) song->audioOffsetMs = audioOffsetMs_;
    if (leave && PauseManager::instance) PauseManager::instance->LeaveLevel();
}

void ReplayWatch::look(const engine::InputFrame& live) {
    // A recording without frames ends here too, at the first look.
    if (next_ >= playing_.frames.size()) {
        // The last frame has run: its results stay up; a recording that stopped short of them
        // leaves the run, which nobody steers any more.
        GameManager* gm = GameManager::instance;
        end(!(gm && gm->ENDGAME && gm->ENDGAME->activeInHierarchy()));
        return;
    }
    bool stop = live.keysDown.count("Escape") > 0;
    // The button counts only while it shows; it has no click of its own, so its area is tested
    // here.
    if (live.pointerDown && btnStopWatch && btnStopWatch->activeInHierarchy())
        stop = stop || engine().ui().covers(*btnStopWatch, kStopSize, live.pointer);
    if (stop) ButtonStopWatch();
}

// Reads the time without advancing; at the end it returns false and leaves seconds as it was.
bool ReplayWatch::nextFrameTime(float& seconds) const {
    if (next_ >= playing_.frames.size()) return false;
    seconds = playing_.frames[next_].frameTime;
    return true;
}

engine::InputFrame ReplayWatch::take() {
    // Moves on first, then returns the frame just passed: with next_ at 0, countPlayed becomes 1
    // and frames[0] is returned. There must be a frame left, which nextFrameTime tells.
    countPlayed = static_cast<int>(++next_);
    return playing_.frames[next_ - 1].input;
}

void ReplayWatch::reflect(engine::FieldVisitor& f) {
    f.field("btnWatch", btnWatch);
    f.field("btnWatchBest", btnWatchBest);
    f.field("WATCHING", WATCHING);
    f.field("btnStopWatch", btnStopWatch);
    f.field("countPlayed", countPlayed);
    f.field("countFrame", countFrame);
}
