// Control of a run: the pause (Escape, P, the corner button, or the window losing focus), the
// pause panel with its resume, restart and home, the 3-2-1 countdown before the run goes on, and
// R, which restarts the level at once during a run, on the pause panel and on the results.
//
// While paused, nothing of the run advances: the play field (the line, its routines and delayed
// calls, the placed map), the camera with the backdrop on it, and the song player with its
// source are held (engine::SceneObject::setPaused), and the song is paused at its position.
// They are released together when the countdown ends, so the run and its song go on from the
// very frame they stopped in.
//
// NOTE: this behaviour is created before every other one of "PlayGame" (updates run in creation
// order), so that a pause asked for by a key takes the whole frame: no part of the run moves in
// the frame of the key, and none misses a frame of its own when the countdown ends.
#pragma once

#include <vector>

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class PauseManager : public engine::Manager<PauseManager> {
public:
    ENGINE_TYPE(PauseManager)

    /// Seconds of the countdown, shown as 3, 2 and 1.
    static constexpr double kCountdownSeconds = 3;

    /// The pause panel.
    engine::SceneObject* PAUSE = nullptr;
    /// The countdown's label, over the held field.
    engine::Text* txtCountdown = nullptr;
    /// The corner button, shown while a run is under way and not held.
    engine::SceneObject* btnPause = nullptr;
    /// The run is held: the panel is open or the countdown runs.
    bool isPause = false;
    /// Seconds the countdown has still to run; 0 when none runs.
    float timeCountdown = 0;

    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

    // Button operations.
    /// Holds the run and opens the panel (only during a run).
    void ButtonPause();
    /// Closes the panel and starts the countdown.
    void ButtonResume();
    /// Restarts the level at once.
    void ButtonRestart();
    /// Leaves the run for the song list, as the results' home does; a leave is no death.
    void ButtonPauseHome();

    /// The level back at Ready on a fresh copy of its map, whatever the run is doing (a
    /// practice's return after a death); the restart's own, without its sound.
    void RestartLevel();
    /// Leaves the level for the song list, whatever the run is doing; the leave's own.
    void LeaveLevel();

private:
    /// After the first tap, before the death or the win.
    static bool isRunning();
    bool resultsOpen() const;
    void hold();
    /// Lets the held run go on; the song plays again when `song` is set.
    void release(bool song);
    /// Ends a run under way for a restart or a leave: released, its pending work dropped, the
    /// song stopped.
    void stopRun();
    void showCountdown();

    std::vector<engine::SceneObject*> held_;
    double countdownElapsed_ = 0;
    uint64_t countdownFrom_ = 0;   // the frame the countdown began in; it counts the later ones
};
