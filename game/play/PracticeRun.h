// Practice from a checkpoint: a level started at one of its tap nodes. When the level is ready,
// the built-in player runs the line there at once, unseen and unheard (Engine::runAhead), so
// that the line, the track it has revealed, the stars, the time line and the camera are those of
// a run at that moment: the node's own tap just made on it. The line then waits while the song
// plays the two seconds before that moment (the lead-in), and sets off as the song reaches it,
// with the audio offset as in a run. A death goes back to the checkpoint after a short pause; a
// win leaves for the song list, where the practice panel says how it went. A practice stores
// nothing: no bests, stars, diamonds or deaths, and shows no advert.
//
// NOTE: this behaviour sits on the play field before the line's head, so that its update comes
// first in a frame (the set-off relies on it), and under ONGAME, so that a pause holds the
// lead-in with the song.
#pragma once

#include <string>

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"
#include "game/play/Autoplay.h"

namespace engine {
struct InputFrame;
class Text;
}  // namespace engine

class InfoSong;

class PracticeRun : public engine::Manager<PracticeRun> {
public:
    ENGINE_TYPE(PracticeRun)

    /// Seconds of song before the checkpoint's moment, while the line waits.
    static constexpr double kLeadInSeconds = 2;
    /// Seconds from a death to the line back at the checkpoint.
    static constexpr double kRestartSeconds = 1.5;
    /// Seconds from a win to the song list (the win's sound and burst come at 1.5).
    static constexpr double kEndSeconds = 3;

    /// "PRACTICE", shown on the play field while practising.
    engine::Text* txtPractice = nullptr;
    /// A practice is on, from the choice of its checkpoint until it leaves the level.
    bool isPractice = false;
    /// The chosen tap node, counted from 0 in the track's order.
    int checkpoint = 0;
    /// Seconds of the lead-in still to run; 0 outside it.
    float timeLeadIn = 0;

    /// True while a practice is on.
    static bool practising() { return instance && instance->isPractice; }
    /// The line has set off from the checkpoint and neither died nor won yet.
    bool running() const { return phase_ == Phase::Running; }
    /// The number of tap nodes of a line string: the checkpoints a level offers.
    static int checkpoints(const std::string& strLineSong);

    /// Starts the card's level at tap node `node` through its loading, as a tap on the card does.
    void Begin(InfoSong& card, int node);
    /// The level is at Ready (its loading ended, or a restart put it back): while practising,
    /// the line goes to the checkpoint at the end of this frame.
    void AtReady();
    /// The level is left for the song list: the practice ends.
    void Stop();
    /// Where the practice is, as the dump shows it ("off", "loading", "catching up",
    /// "settling" at the checkpoint, "lead-in", "running", "dying", "won").
    std::string phaseName() const;

    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

private:
    enum class Phase { Off, Loading, CatchingUp, Settling, LeadIn, Running, Dying, Won };

    /// Asked before each frame run ahead: the built-in player's tap, until the checkpoint's
    /// tap is made (or the run is over before it).
    bool catchUp(engine::InputFrame& input);
    /// The line stands at the checkpoint: it waits, the camera holds, the counts start afresh.
    void handOver();
    /// The lead-in is over, `late` seconds before this frame's end: the line sets off.
    void setOff(double late);
    /// Back to the song list: the checkpoint cannot be reached on this level's track.
    void refuse();
    /// Leaves the won level for the song list and its practice panel.
    void finish();
    void showLabel(bool on);

    Phase phase_ = Phase::Off;
    InfoSong* card_ = nullptr;
    Autoplay player_;
    size_t codeIndex_ = 0;    // the line string's index of the checkpoint's tap
    float frameTime_ = 0;     // of the frames run ahead
    double runTime_ = 0;      // seconds the line has moved when it stands at the checkpoint
    double waited_ = 0;       // seconds of the lead-in, the death's pause or the win's, so far
};
