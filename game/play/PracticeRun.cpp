// Practice from a checkpoint: the catch-up, the lead-in, the return after a death and the end
// after a win; see PracticeRun.h.
#include "game/play/PracticeRun.h"

#include <algorithm>

#include "engine/scene/Clock.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Input.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/audio/SongManager.h"
#include "game/data/GameManager.h"
#include "game/menus/InfoSong.h"
#include "game/menus/PauseManager.h"
#include "game/menus/PracticePanel.h"
#include "game/play/PlayerController.h"
#include "game/play/TimingBar.h"
#include "game/presentation/CameraManager.h"

ENGINE_REGISTER(PracticeRun);

namespace {

bool isNodeCode(char code) { return code == '1' || code == '2' || code == '3'; }

}  // namespace

int PracticeRun::checkpoints(const std::string& strLineSong) {
    return static_cast<int>(std::count_if(strLineSong.begin(), strLineSong.end(), isNodeCode));
}

void PracticeRun::Begin(InfoSong& card, int node) {
    isPractice = true;
    checkpoint = node;
    card_ = &card;
    phase_ = Phase::Loading;
    showLabel(true);
    card.PlayNow();
}

void PracticeRun::AtReady() {
    if (!isPractice) return;
    PlayerController* run = PlayerController::instance;
    if (!run) return;
    // The tap code of the checkpoint's node.
    const std::string& codes = run->strLineSong;
    int nodes = 0;
    codeIndex_ = codes.size();
    for (size_t i = 0; i < codes.size(); ++i)
        if (isNodeCode(codes[i]) && nodes++ == checkpoint) {
            codeIndex_ = i;
            break;
        }
    // Nothing of the run moves on its own before it is caught up (a tap in this frame would
    // start it early).
    run->object().setPaused(true);
    player_ = Autoplay{};
    runTime_ = 0;
    timeLeadIn = 0;
    phase_ = Phase::CatchingUp;
    frameTime_ = time().deltaTime();
    engine().runAhead(frameTime_, [this](engine::InputFrame& input) { return catchUp(input); });
}

bool PracticeRun::catchUp(engine::InputFrame& input) {
    PlayerController* run = PlayerController::instance;
    if (phase_ != Phase::CatchingUp || !run) return false;
    run->object().setPaused(false);
    // The frame just run moved the line for its whole length, the start tap's frame included
    // (the built-in player's presses come at a frame's start).
    if (PlayerController::isTapFirt) runTime_ += frameTime_;
    if (codeIndex_ < run->strLineSong.size() && run->countTap > static_cast<int>(codeIndex_)) {
        handOver();
        return false;
    }
    if (codeIndex_ >= run->strLineSong.size() || !GameManager::isCheckStartTapRun()) {
        refuse();
        return false;
    }
    if (player_.tapNow(frameTime_)) input.keysDown.insert("Space");
    return true;
}

void PracticeRun::handOver() {
    PlayerController& run = *PlayerController::instance;
    run.object().setPaused(true);
    CameraManager::isFollowMe = false;
    // The taps judged from here on are the player's.
    GameManager::countPer = 0;
    GameManager::countGre = 0;
    GameManager::countGoo = 0;
    if (TimingBar::instance) TimingBar::instance->ClearRun();
    timeLeadIn = static_cast<float>(kLeadInSeconds);
    waited_ = 0;
    phase_ = Phase::Settling;
}

void PracticeRun::refuse() {
    log().write("practice: tap node " + std::to_string(checkpoint + 1) + " is not reached on this level's track");
    card_ = nullptr;
    if (PauseManager::instance) PauseManager::instance->LeaveLevel();
}

void PracticeRun::onUpdate() {
    double dt = time().deltaTime();
    switch (phase_) {
        case Phase::Settling:
            // In the window this frame's time is the catch-up's own: the lead-in counts from
            // the next frame.
            phase_ = Phase::LeadIn;
            break;
        case Phase::LeadIn:
            // Its first frame starts the song, which this frame's time then plays as a run's
            // first frame plays it.
            if (waited_ == 0 && SongManager::instance) SongManager::instance->PlaySongRunAt(runTime_ - kLeadInSeconds);
            waited_ += dt;
            timeLeadIn = static_cast<float>(std::max(0.0, kLeadInSeconds - waited_));
            if (waited_ >= kLeadInSeconds) setOff(waited_ - kLeadInSeconds);
            break;
        case Phase::Running:
            if (GameManager::isLose || GameManager::isWin) {
                phase_ = GameManager::isLose ? Phase::Dying : Phase::Won;
                waited_ = 0;
            }
            break;
        case Phase::Dying:
            waited_ += dt;
            if (waited_ >= kRestartSeconds && PauseManager::instance) PauseManager::instance->RestartLevel();
            break;
        case Phase::Won:
            waited_ += dt;
            if (waited_ >= kEndSeconds) finish();
            break;
        default:
            break;
    }
}

void PracticeRun::setOff(double late) {
    PlayerController& run = *PlayerController::instance;
    engine::SceneObject& head = run.object();
    head.setPaused(false);
    // The line's own update, later in this frame, moves it the frame's whole time: it starts
    // where it would have been at the frame's start had it set off `late` before its end.
    double early = static_cast<double>(time().deltaTime()) - late;
    head.setPosition(engine::alongHeading(head.position(), head.rotation(), -run.speedSong * static_cast<float>(early)));
    CameraManager::isFollowMe = true;
    timeLeadIn = 0;
    phase_ = Phase::Running;
}

void PracticeRun::finish() {
    InfoSong* card = card_;
    int node = checkpoint;
    std::string counts = std::to_string(GameManager::countPer) + " PERFECT, " + std::to_string(GameManager::countGre) +
                         " GREAT, " + std::to_string(GameManager::countGoo) + " GOOD";
    if (PauseManager::instance) PauseManager::instance->LeaveLevel();
    if (card && PracticePanel::instance)
        PracticePanel::instance->Open(*card, "Tap node " + std::to_string(node + 1) + " to the end: " + counts);
}

void PracticeRun::Stop() {
    if (!isPractice) return;
    if (PlayerController::instance) PlayerController::instance->object().setPaused(false);
    isPractice = false;
    phase_ = Phase::Off;
    timeLeadIn = 0;
    showLabel(false);
}

void PracticeRun::showLabel(bool on) {
    if (txtPractice) txtPractice->object().setActive(on);
}

std::string PracticeRun::phaseName() const {
    switch (phase_) {
        case Phase::Off: return "off";
        case Phase::Loading: return "loading";
        case Phase::CatchingUp: return "catching up";
        case Phase::Settling: return "settling";
        case Phase::LeadIn: return "lead-in";
        case Phase::Running: return "running";
        case Phase::Dying: return "dying";
        case Phase::Won: return "won";
    }
    return "";
}

void PracticeRun::reflect(engine::FieldVisitor& f) {
    f.field("txtPractice", txtPractice);
    f.field("isPractice", isPractice);
    f.field("checkpoint", checkpoint);
    f.field("timeLeadIn", timeLeadIn);
    // Reported only: the phase follows the run.
    std::string phase = phaseName();
    f.field("phase", phase);
}
