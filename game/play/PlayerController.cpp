// The player's run: the first tap, movement, turns and jumps, the judgement of each tap, the
// contacts that keep the line alive, and the death and the win.
#include "game/play/PlayerController.h"

#include <algorithm>

#include <cmath>

#include "engine/scene/Clock.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Input.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SongManager.h"
#include "game/audio/TapSound.h"
#include "game/data/GameManager.h"
#include "game/play/Autoplay.h"
#include "game/play/PracticeRun.h"
#include "game/play/StatusTap.h"
#include "game/play/TimingBar.h"
#include "game/play/dotFlyTaped.h"
#include "game/play/dotStarFly.h"
#include "game/presentation/CameraManager.h"
#include "game/replay/ReplayWatch.h"

// Runs the line's head from the first tap to the death or the win. While GameManager lets the run
// go on, a frame first takes a tap, which applies the next code of strLineSong, advances the time
// line and is judged, and then moves the head along its heading. Contacts keep countCollider,
// which must not be 0 once the line moves, set vtTap for the next judgement and reveal more of the
// map. Death and win each follow a chain of delayed calls that ends in CheckShowEndGame.
// LoadInfoSong must supply the codes before a tap has an effect.
ENGINE_REGISTER(PlayerController);

int PlayerController::countDie = 0;
std::vector<engine::SceneObject*> PlayerController::listLine;
std::vector<engine::SceneObject*> PlayerController::listDotTapTap;
bool PlayerController::isTapFirt = false;

namespace {
// The time line's dot runs 400 units, from -200 at the start of a run to +200 at its last node.
constexpr float kTimeLineStart = -200;
constexpr float kTimeLineLength = 400;
}  // namespace

void PlayerController::reflectStatics(engine::FieldVisitor& f) {
    f.field("countDie", countDie);
    // The lists are reported by their lengths.
    int lines = int(listLine.size());
    // Both lengths are local copies, so a visitor that wrote to them would leave the lists
    // unchanged.
    int nodes = int(listDotTapTap.size());
    f.field("listLine", lines);
    f.field("listDotTapTap", nodes);
    f.field("isTapFirt", isTapFirt);
}

void PlayerController::resetStatics() {
    countDie = 0;
    listLine.clear();
    listDotTapTap.clear();
    isTapFirt = false;
}

void PlayerController::reflect(engine::FieldVisitor& f) {
    f.field("idSong", idSong);
    f.field("nameSong", nameSong);
    f.field("speedSong", speedSong);
    f.field("strLineSong", strLineSong);
    f.field("countTap", countTap);
    f.field("countCollider", countCollider);
    f.field("angleRosMove", angleRosMove);
    f.field("posWin", posWin);
    f.field("Trail", Trail);
    f.field("TAPTED", TAPTED);
    f.field("LINESTAR", LINESTAR);
    f.field("DotLine", DotLine);
    f.field("dotStar", dotStar);
    f.field("parDie", parDie);
    f.field("parWin", parWin);
    f.field("txtStatusTap", txtStatusTap);
    f.field("time_line_on", time_line_on);
    f.field("fScaleDie", fScaleDie);
    f.field("sttTap", sttTap);
    f.field("fScaleJump", fScaleJump);
    f.field("countTimeJump", countTimeJump);
    f.field("angleDie", angleDie);
    f.field("xPer", xPer);
    f.field("xGre", xGre);
    f.field("xGoo", xGoo);
    f.field("vtTap", vtTap);
    f.field("countShowNode", countShowNode);
    f.field("countShowLine", countShowLine);
}

void PlayerController::onStart() {
    // NOTE: countCollider is not zeroed here. Contacts of an object that was just shown are
    // sent before its first start, so a head shown on the start piece has already counted it;
    // it is 0 from construction otherwise.
    isTapFirt = false;
    countTap = 0;
    countDie = 0;
    fScaleJump = 1;
    fScaleDie = 1;
    countTimeJump = 0;
    angleRosMove = 0;
    if (txtStatusTap) {
        txtStatusTap->text = "";
        sttTap = txtStatusTap->object().get<StatusTap>();
    }
    if (DotLine) DotLine->setActive(false);
}

void PlayerController::LoadInfoSong(int idSong, std::string nameSong, float speedSong, std::string strLineSong) {
    this->idSong = idSong;
    this->nameSong = std::move(nameSong);
    this->speedSong = speedSong;
    this->strLineSong = std::move(strLineSong);
    // The run is about to start: its title shows from the first frame the field is seen, not
    // the previous run's (a home button's reset shows the level being left).
    if (txtStatusTap) txtStatusTap->text = this->nameSong + "!";
}

void PlayerController::onUpdate() {
    if (GameManager::isCheckStartTapRun()) {
        MoveMent();
        if (isTapFirt) {
            // In a tap's frame the line goes on from the press's moment: the start tap sets it
            // off there, a later one has taken it there before turning it. The frame's whole
            // span is covered all the same, so the run keeps the song's time.
            float seconds = time().deltaTime() - spanBeforeTap_;
            object().setPosition(engine::alongHeading(object().position(), object().rotation(), speedSong * seconds));
            if (countCollider == 0) PlayerDie();
        }
        spanBeforeTap_ = 0;
    } else if (GameManager::isWin) {
        object().setPosition(engine::Vec3::lerp(object().position(), posWin, 0.05f));
    }
}

bool PlayerController::tapped() const {
    if (autoplay) return autoplay->tapNow(time().deltaTime());
    return input().pointerDownFree() || input().keyDown("Space");
}

float PlayerController::tapTime() const { return autoplay ? 0 : input().pressTime(); }

void PlayerController::MoveMent() {
    if (!tapped()) return;
    if (TapSound::instance) TapSound::instance->PlayTap();
    if (countTap >= int(strLineSong.size())) return;
    // The frame stands for a span of time that begins where the line is now; the press came
    // tapTime() into it (the headless runner's taps come at its start). A moving line is taken
    // to where it was at that moment: the tap is judged there, and a turn or a jump starts from
    // there. The frame's own move then covers the rest of the span only.
    if (float late = tapTime(); isTapFirt && late > 0)
        object().setPosition(engine::alongHeading(object().position(), object().rotation(), speedSong * late));
    spanBeforeTap_ = tapTime();
    switch (strLineSong[countTap]) {
        case '0':
            isTapFirt = true;
            if (SongManager::instance) SongManager::instance->PlaySongRun(tapTime());
            CameraManager::isFollowMe = true;
            if (txtStatusTap) txtStatusTap->text = nameSong + "!";
            break;
        case '1':
            angleRosMove += 45;
            break;
        case '2':
            angleRosMove -= 45;
            break;
        case '3':
            countCollider += 1;
            startRoutine(FrameJumpUp());
            invoke("CollTru", 0.4f, [this] { CollTru(); });
            break;
        default:
            log().write("Error Data!");
            break;
    }
    TimeLineTap();
    CheckPerTap();
    object().setLocalRotation(float(angleRosMove));
    countTap += 1;
}

// Makes one growth step per call and starts itself again until 0.15 s of frame time has added up.
// At 30 frames a second that is four steps, to a scale of 1.6, before FrameJumpDown takes over.
engine::Routine PlayerController::FrameJumpUp() {
    co_await engine::waitSeconds(0.01f);
    countTimeJump += time().deltaTime();
    if (countTimeJump < 0.15f) {
        fScaleJump += 0.15f;
        object().setLocalScale(fScaleJump);
        startRoutine(FrameJumpUp());
    } else {
        startRoutine(FrameJumpDown());
        countTimeJump = 0;
    }
}

engine::Routine PlayerController::FrameJumpDown() {
    co_await engine::waitSeconds(0.01f);
    if (fScaleJump > 1) {
        fScaleJump -= 0.1f;
        object().setLocalScale(fScaleJump);
        startRoutine(FrameJumpDown());
    } else {
        // Steps of 0.1 may not land on 1 exactly, so the object's final scale is set outright.
        object().setLocalScale(1);
    }
}

void PlayerController::CollTru() { countCollider -= 1; }

void PlayerController::TimeLineTap() {
    if (countTap <= 0) {
        if (DotLine) DotLine->setActive(true);
        return;
    }
    // NOTE: with no tap nodes on the map there is nothing to advance towards; the bar and the
    // dot stay where they are rather than dividing by zero.
    if (GameManager::countNote <= 0) return;
    // With 8 notes, the tap at index 1 fills 1/8 of the bar and moves the dot 50 units, from -200
    // to -150. The bar is computed afresh from countTap while the dot adds up its steps, so the
    // dot needs ResetPlay to return it to the start.
    if (time_line_on) time_line_on->clip = {float(countTap) / float(GameManager::countNote), 1};
    if (DotLine) {
        engine::Vec3 p = DotLine->localPosition();
        p.x += kTimeLineLength / float(GameManager::countNote);
        DotLine->setLocalPosition(p);
    }
}

void PlayerController::CheckPerTap() {
    if (countTap <= 0) return;
    float d = engine::Vec3::distance(object().position(), vtTap);
    const char* text;
    int streak;
    TimingBar::Judgement judgement = TimingBar::Good;
    if (d < 20) {
        judgement = TimingBar::Perfect;
        GameManager::countPer += 1;
        streak = ++xPer;
        xGre = 0;
        xGoo = 0;
        text = "PERFECT";
    } else if (d < 40) {
        judgement = TimingBar::Great;
        GameManager::countGre += 1;
        streak = ++xGre;
        xPer = 0;
        xGoo = 0;
        text = "GREAT";
    } else {
        GameManager::countGoo += 1;
        streak = ++xGoo;
        xPer = 0;
        xGre = 0;
        text = "GOOD";
    }
    if (sttTap) sttTap->ShakeTap(text, streak);
    markTiming(judgement);
}

void PlayerController::markTiming(int judgement) {
    char code = strLineSong[size_t(countTap)];
    if (code != '1' && code != '2' && code != '3') return;
    size_t node = size_t(nodeTaps_++);
    if (!TimingBar::instance || node >= listDotTapTap.size() || !listDotTapTap[node] || speedSong <= 0) return;
    engine::Vec3 from = listDotTapTap[node]->position();
    // Where the judgement found the line (at the press), along the heading before this tap's
    // turn: the way the line came to the node.
    engine::Vec3 here = object().position();
    engine::Vec2 dir = engine::headingDirection(object().rotation());
    float along = (here.x - from.x) * dir.x + (here.y - from.y) * dir.y;
    TimingBar::instance->Mark(along / speedSong * 1000, TimingBar::Judgement(judgement));
}

void PlayerController::onContactBegin(engine::SceneObject& other) {
    const std::string& tag = other.tag();
    if (tag == "Player") {
        log().note("INFOLINE");
    } else if ((tag == "node" || tag == "nodestar") && !firstReach(other)) {
        return;
    } else if (tag == "node") {
        if (engine::SceneObject* dot = TAPTED ? TAPTED->child(0) : nullptr) {
            launchAtLine(*dot);
            if (auto* fly = dot->get<dotFlyTaped>()) fly->isFly = true;
        }
        passNode(other);
    } else if (tag == "nodestar") {
        engine::SceneObject* icon = nullptr;
        if (LINESTAR && GameManager::iStar >= 0) icon = LINESTAR->child(size_t(GameManager::iStar));
        if (auto* s = icon ? icon->get<engine::Sprite>() : nullptr) s->color = engine::Color::white(1);
        GameManager::iStar += 1;
        if (dotStar) {
            launchAtLine(*dotStar);
            if (auto* fly = dotStar->get<dotStarFly>()) fly->isFly = true;
        }
        passNode(other);
    } else if (tag == "line" || tag == "conner") {
        countCollider += 1;
    } else if (tag == "lineend") {
        PlayerWin();
        engine::Vec3 end = other.position();
        posWin = {end.x, end.y, object().position().z};
    }
}

void PlayerController::launchAtLine(engine::SceneObject& flier) {
    flier.setActive(true);
    // Fliers are drawn by the interface camera, over the play: placed where the line is seen.
    flier.setPosition(engine().ui().placeOver(flier, object()));
    // A jump from where the last flight ended: its trail starts here, not there.
    if (auto* trail = flier.get<engine::TrailRenderer>()) trail->clear();
}

void PlayerController::passNode(const engine::SceneObject& node) {
    // The first node passed shows item 5 of the list, the second item 6, and so on.
    ShowLine(countShowNode, listDotTapTap, 4);
    countShowNode += 1;
    vtTap = node.position();
}

bool PlayerController::firstReach(const engine::SceneObject& node) {
    // Nodes are told apart by address; the stored pointers are compared here, not followed.
    if (std::find(nodesReached_.begin(), nodesReached_.end(), &node) != nodesReached_.end()) return false;
    nodesReached_.push_back(&node);
    return true;
}

void PlayerController::onContactEnd(engine::SceneObject& other) {
    if (other.tag() != "line" && other.tag() != "conner") return;
    // After a win the count is no longer lowered as the glide leaves pieces, though the next piece
    // is still revealed. The first piece left shows item 8 of listLine.
    if (!GameManager::isWin) countCollider -= 1;
    ShowLine(countShowLine, listLine, 7);
    countShowLine += 1;
}

void PlayerController::ShowLine(int count, const std::vector<engine::SceneObject*>& lst, int numId) {
    long index = long(count) + numId + 1;
    // Near the end of the map the index runs past the list, and the call then does nothing.
    if (index >= 0 && index < long(lst.size()) && lst[size_t(index)]) lst[size_t(index)]->setActive(true);
}

void PlayerController::PlayerDie() {
    GameManager::isLose = true;
    CameraManager::isFollowMe = false;
    angleDie = std::fmod(object().rotation(), 360.0f);
    if (angleDie < 0) angleDie += 360;
    // Neither a practice's deaths nor a playback's are counted: nothing of them is kept.
    if (!PracticeRun::practising() && !ReplayWatch::watching()) countDie += 1;
    if (SongManager::instance) SongManager::instance->SongDie();
    invoke("Lose", 1.0f, [this] { Lose(); });
}

void PlayerController::Lose() {
    if (Trail) Trail->setActive(false);
    startRoutine(DieRos());
}

// One step of the death spin per call: the head shrinks by 0.025 and turns 20 degrees clockwise,
// about 40 steps and 800 degrees in all. The shake, particles and sound wait until the scale has
// run out.
engine::Routine PlayerController::DieRos() {
    co_await engine::waitSeconds(time().deltaTime());
    if (fScaleDie > 0) {
        fScaleDie -= 0.025f;
        angleDie -= 20;
        object().setLocalScale(fScaleDie);
        object().setLocalRotation(angleDie);
        startRoutine(DieRos());
    } else {
        if (CameraManager::instance) CameraManager::instance->Shake(5, 1);
        resetParticle(parDie, object().position());
        if (SFXManager::instance) SFXManager::instance->ClipDie();
        invoke("LoseShowAds", 2.0f, [this] { LoseShowAds(); });
    }
}

void PlayerController::LoseShowAds() {
    if (GameManager::instance) GameManager::instance->CheckShowEndGame(idSong, nameSong, countTap);
}

void PlayerController::PlayerWin() {
    GameManager::isWin = true;
    CameraManager::isFollowMe = false;
    if (engine::SceneObject* third = LINESTAR ? LINESTAR->child(2) : nullptr) third->setActive(true);
    // The win itself is worth a star: with both star nodes reached, iStar goes from 2 to 3.
    GameManager::iStar += 1;
    invoke("Win", 1.5f, [this] { Win(); });
}

void PlayerController::Win() {
    if (SFXManager::instance) SFXManager::instance->ClipWin();
    resetParticle(parWin, object().position());
    // With the 1.5 s before Win, the results are asked for 5 s after the end piece is touched.
    invoke("WinShowADS", 3.5f, [this] { WinShowADS(); });
}

void PlayerController::WinShowADS() {
    if (GameManager::instance) GameManager::instance->CheckShowEndGame(idSong, nameSong, countTap);
}

void PlayerController::resetParticle(engine::ParticleEffect* par, engine::Vec3 pos) {
    if (!par) return;
    par->object().setActive(true);
    // Stopping first makes an effect that is still playing start over, and moving it before play
    // puts the new burst at pos.
    par->stop();
    par->object().setPosition(pos);
    par->play();
}

void PlayerController::ResetPlay() {
    nodesReached_.clear();
    nodeTaps_ = 0;
    if (TimingBar::instance) TimingBar::instance->ClearRun();
    if (Trail) Trail->setActive(true);
    if (CameraManager::instance) CameraManager::instance->ResetCam();
    isTapFirt = false;
    engine::Vec3 p = object().position();
    object().setPosition({0, 0, p.z});
    object().setLocalRotation(0);
    object().setLocalScale(1);
    countTap = 0;
    countTimeJump = 0;
    angleRosMove = 0;
    countCollider = 0;
    countShowNode = 0;
    countShowLine = 0;
    fScaleDie = 1;
    vtTap = {};   // the first tap is judged from the start, not from where the last run got to
    landFliers();
    xPer = 0;
    xGre = 0;
    xGoo = 0;
    if (txtStatusTap) txtStatusTap->text = nameSong + "!";
    GameManager::iStar = 0;
    if (time_line_on) time_line_on->clip = {0, 1};
    if (DotLine) {
        engine::Vec3 d = DotLine->localPosition();
        DotLine->setLocalPosition({kTimeLineStart, d.y, d.z});
    }
    if (LINESTAR)
        for (engine::SceneObject* icon : LINESTAR->children())
            if (auto* s = icon->get<engine::Sprite>()) s->color = engine::Color::white(0.25f);
}

void PlayerController::landFliers() {
    // Below about 40 frames a second the last run's fliers may still be on their way (a star
    // short of its icon, dots short of the time line): the next run starts without them, as
    // the first one did.
    if (dotStar)
        if (auto* star = dotStar->get<dotStarFly>(); star && star->isFly) star->Land();
    engine::SceneObject* holder = TAPTED;
    if (!holder || !holder->parent()) return;
    std::vector<dotFlyTaped*> flying;
    for (engine::SceneObject* o : holder->parent()->children())
        if (auto* dot = o->get<dotFlyTaped>(); dot && dot->isSetParrent) flying.push_back(dot);
    for (dotFlyTaped* dot : flying) dot->Land();
}

void PlayerController::StopRun() {
    cancelAll();
    CameraManager::isFollowMe = false;
    // A jump cut short would leave the next one growing from its height.
    fScaleJump = 1;
}
