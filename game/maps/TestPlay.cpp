// Test-play from authoring mode; see TestPlay.h.
//
// NOTE: this behaviour is created before the builder (updates run in creation order), so that
// the frame of P or B hides the authoring field before the builder moves in it. The field shown
// again when a test-play ends updates from the next frame on (as anything shown during the
// updates); the song starts again in that frame, before the builder's update, from the
// builder's own time, as after an undo.
#include "game/maps/TestPlay.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Input.h"
#include "engine/base/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/audio/SongManager.h"
#include "game/data/GameManager.h"
#include "game/maps/AuthoringExit.h"
#include "game/maps/MapSaver.h"
#include "game/maps/PlayCreateLine.h"
#include "game/maps/SpawnMap.h"
#include "game/menus/LoadOnGameManager.h"
#include "game/play/PlayerController.h"
#include "game/presentation/CameraManager.h"

ENGINE_REGISTER(TestPlay);

namespace {

constexpr float kNoticeSeconds = 3;
// What a test-play shows of the panels, in the order of TestPlay::panels.
constexpr bool kShownInTestPlay[6] = {true, false, true, false, false, true};

}  // namespace

void TestPlay::panels(engine::SceneObject* out[6]) const {
    GameManager* gm = GameManager::instance;
    out[0] = LoadOnGameManager::instance ? LoadOnGameManager::instance->PLAYGAME : nullptr;
    out[1] = gm ? gm->GAMEMENU : nullptr;
    out[2] = gm ? gm->ONGAME : nullptr;
    out[3] = gm ? gm->LOADONGAME : nullptr;
    out[4] = gm ? gm->ENDGAME : nullptr;
    out[5] = PlayerController::instance ? PlayerController::instance->LINESTAR : nullptr;
}

void TestPlay::keepStatics(bool restore) {
    auto keep = [restore](auto& held, auto& live) {
        if (restore)
            live = held;
        else
            held = live;
    };
    keep(held_.isStartGame, GameManager::isStartGame);
    keep(held_.isWin, GameManager::isWin);
    keep(held_.isLose, GameManager::isLose);
    keep(held_.countNote, GameManager::countNote);
    keep(held_.countPer, GameManager::countPer);
    keep(held_.countGre, GameManager::countGre);
    keep(held_.countGoo, GameManager::countGoo);
    keep(held_.iStar, GameManager::iStar);
    keep(held_.isTapFirt, PlayerController::isTapFirt);
    keep(held_.countDie, PlayerController::countDie);
    keep(held_.isFollowMe, CameraManager::isFollowMe);
    keep(held_.angleCam, CameraManager::angleCam);
}

std::string TestPlay::refusal() const {
    const PlayCreateLine* builder = PlayCreateLine::instance;
    if (!builder || !CREATEMAP || !builder->CREATELINE || !builder->CREATEDOTTAP || !PlayerController::instance ||
        !SpawnMap::instance || !GameManager::instance)
        return "No test-play: there is no track being built";
    if (!builder->isTapRunGame || builder->CREATELINE->childCount() == 0)
        return "Nothing to test-play yet: tap to start the track";
    return {};
}

void TestPlay::StartTestPlay(bool autoplay) {
    if (std::string why = refusal(); !why.empty()) {
        notice_ = why;
        log().write(notice_);
        invoke("clearNotice", kNoticeSeconds, [this] { notice_.clear(); });
        showLabel();
        return;
    }
    PlayCreateLine& builder = *PlayCreateLine::instance;
    PlayerController& run = *PlayerController::instance;
    held_ = {};
    keepStatics(false);
    held_.idSong = run.idSong;
    held_.nameSong = run.nameSong;
    held_.speedSong = run.speedSong;
    held_.strLineSong = run.strLineSong;
    if (run.txtStatusTap) held_.status = run.txtStatusTap->text;
    if (CameraManager* cam = CameraManager::instance) {
        held_.isCreateLine = cam->isCreateLine;
        held_.camPosition = cam->object().position();
        held_.camRotation = cam->object().rotation();
    }
    if (SongManager* song = SongManager::instance) {
        held_.fPitch = song->fPitch;
        held_.fVolume = song->fVolume;
        held_.fVolumeShow = song->fVolumeShow;
    }
    engine::SceneObject* shown[6];
    panels(shown);
    for (int i = 0; i < 6; ++i) held_.shown[i] = shown[i] && shown[i]->activeSelf();

    // The track as a save would store it, ended where the builder is when it has no end yet.
    engine::SceneObject* map = scene().instantiate(engine::ObjectTemplate::fromObject(*CREATEMAP), nullptr);
    if (!MapSaver::hasEndPiece(*map->child(0))) builder.placeEndOn(map->child(0), map->child(1));
    PLAYCREATE->setActive(false);
    for (int i = 0; i < 6; ++i)
        if (shown[i]) shown[i]->setActive(kShownInTestPlay[i]);
    SpawnMap::instance->placeMap(map);

    run.ResetPlay();
    // The codes the builder has used: a tap after them changes nothing.
    run.LoadInfoSong(builder.idSong, builder.nameSong, builder.speedSong,
                     builder.strLineSong.substr(0, static_cast<size_t>(std::max(builder.countTap, 0))));
    player_ = Autoplay{};
    run.autoplay = autoplay ? &player_ : nullptr;
    GameManager::isWin = false;
    GameManager::isLose = false;
    GameManager::isStartGame = true;
    GameManager::countPer = GameManager::countGre = GameManager::countGoo = 0;
    PlayerController::isTapFirt = false;
    CameraManager::isFollowMe = false;
    if (CameraManager* cam = CameraManager::instance) {
        cam->isCreateLine = false;
        cam->ResetCam();
    }
    if (SongManager* song = SongManager::instance) {
        song->cancelAll();
        song->LoadsongMap(builder.idSong);
    }
    isTestPlay = true;
    isAutoplay = autoplay;
    ending_ = false;
    notice_.clear();
    cancelInvoke("clearNotice");
    showLabel();
}

void TestPlay::EndTestPlay() {
    if (!isTestPlay) return;
    cancelAll();
    if (PlayerController* run = PlayerController::instance) {
        run->StopRun();
        run->autoplay = nullptr;
        run->ResetPlay();
        run->idSong = held_.idSong;
        run->nameSong = held_.nameSong;
        run->speedSong = held_.speedSong;
        run->strLineSong = held_.strLineSong;
        if (run->txtStatusTap) run->txtStatusTap->text = held_.status;
    }
    // Hidden at once, so that it touches nothing of the authoring field before it goes.
    if (engine::SceneObject* map = SpawnMap::MapOnGaming) {
        map->setActive(false);
        map->destroy();
    }
    keepStatics(true);
    if (CameraManager* cam = CameraManager::instance) {
        cam->cancelAll();   // a death's shake
        cam->isCreateLine = held_.isCreateLine;
        cam->object().setPosition(held_.camPosition);
        cam->object().setRotation(held_.camRotation);
    }
    engine::SceneObject* shown[6];
    panels(shown);
    for (int i = 0; i < 6; ++i)
        if (shown[i]) shown[i]->setActive(held_.shown[i]);
    PLAYCREATE->setActive(true);
    if (SongManager* song = SongManager::instance) {
        song->cancelAll();   // a death's slow-down
        song->fPitch = held_.fPitch;
        song->fVolume = held_.fVolume;
        song->fVolumeShow = held_.fVolumeShow;
    }
    resumeSong_ = true;
    isTestPlay = false;
    isAutoplay = false;
    ending_ = false;
    showLabel();
}

void TestPlay::onUpdate() {
    if (resumeSong_) {
        // The builder moves again in this frame: its song goes on from the builder's time, as
        // after an undo.
        resumeSong_ = false;
        PlayCreateLine* builder = PlayCreateLine::instance;
        if (SongManager::instance && builder && builder->isTapRunGame)
            SongManager::instance->PlaySongRunAt(builder->timeSong);
    }
    if (isTestPlay) {
        if (input().keyDown("Escape")) {
            EndTestPlay();
        } else if (!ending_ && (GameManager::isWin || GameManager::isLose)) {
            ending_ = true;
            invoke("EndTestPlay", kEndSeconds, [this] { EndTestPlay(); });
        }
    } else if (PLAYCREATE && PLAYCREATE->activeInHierarchy() &&
               !(AuthoringExit::instance && AuthoringExit::instance->asking())) {
        if (input().keyDown("P"))
            StartTestPlay(true);
        else if (input().keyDown("B"))
            StartTestPlay(false);
    }
    showLabel();
}

void TestPlay::showLabel() {
    bool shown = isTestPlay || (PLAYCREATE && PLAYCREATE->activeInHierarchy());
    if (barTestPlay && barTestPlay->activeSelf() != shown) barTestPlay->setActive(shown);
    if (!txtTestPlay) return;
    if (isTestPlay)
        txtTestPlay->text = std::string("TEST-PLAY (") + (isAutoplay ? "built-in player" : "your taps") + "), Esc stops";
    else
        txtTestPlay->text = notice_.empty() ? "P: test-play, B: play it yourself, Esc: leave" : notice_;
}

void TestPlay::reflect(engine::FieldVisitor& f) {
    f.field("PLAYCREATE", PLAYCREATE);
    f.field("CREATEMAP", CREATEMAP);
    f.field("barTestPlay", barTestPlay);
    f.field("txtTestPlay", txtTestPlay);
    f.field("isTestPlay", isTestPlay);
    f.field("isAutoplay", isAutoplay);
}
