// A song card's display, tap, start and focus band.
#include "game/menus/InfoSong.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ads/ADS.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SongManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/menus/LoadClickPlay.h"
#include "game/menus/LoadOnGameManager.h"
#include "game/menus/OptionalParts.h"
#include "game/menus/PracticePanel.h"
#include "game/play/PlayerController.h"
#include "game/presentation/MenuGameManager.h"

// Shows one song of the open group and decides what a tap on it does. getInfoSong fills the card,
// and ShowInfo draws it from the saved lock, stars and percent. SongClick then plays the song,
// asks for a video or spends diamonds, depending on type and the saved lock. Saved values are
// looked up under the current GameManager::idGroup, so that must be the card's group before the
// card is drawn or tapped.
ENGINE_REGISTER(InfoSong);

namespace {

// With no store everything reads as 0: no stars, 0 percent, and a card whose type is not 0 counts
// as locked.
int read(const std::string& key) { return DataManager::instance ? DataManager::instance->getData(key) : 0; }

// Switches the whole object the part sits on, and skips a part the card was built without.
void show(engine::Behaviour* b, bool on) {
    if (b) b->object().setActive(on);
}

}  // namespace

void InfoSong::onCreate() {
    if (auto* button = object().get<engine::Button>()) button->onClick = [this] { SongClick(); };
    // btnPractice is looked at only here, so one assigned after onCreate gets no handler.
    if (auto* button = btnPractice ? btnPractice->get<engine::Button>() : nullptr)
        button->onClick = [this] { ButtonPractice(); };
}

void InfoSong::onStart() {
    fFocus = 1;
    yDownCenter = 300;
    yUpCenter = 350;
    // The card named "endLevel" drops its second child; the count test keeps child(1) in range.
    if (object().name() == "endLevel" && object().childCount() > 1) object().child(1)->destroy();
}

// Only stores the values: the card looks the same until ShowInfo runs. The price is not among them
// and is set separately.
void InfoSong::getInfoSong(int idSong_, std::string nameSong_, std::string singer_, float speed_, int type_,
                           std::string strLineSong_) {
    idSong = idSong_;
    nameSong = std::move(nameSong_);
    singer = std::move(singer_);
    speed = speed_;
    type = type_;
    strLineSong = std::move(strLineSong_);
}

// The group is read at the time of the call and not kept by the card, so the same card gives other
// keys once idGroup changes.
std::string InfoSong::levelKey(const std::string& base) const {
    return base + std::to_string(GameManager::idGroup) + std::to_string(idSong);
}

// Type 0 is open whatever the store says; other types open only when the saved lock value is
// exactly 1.
bool InfoSong::isLocked() const { return type != 0 && read(levelKey(DataManager::KEYLOCK)) != 1; }

void InfoSong::ShowInfo() {
    iStar = read(levelKey(DataManager::KEYSTAR));
    if (btnPractice) btnPractice->setActive(!isLocked());
    if (isLocked()) {
        setText(txtId, "");
        // Made transparent rather than switched off; the open branch below restores it with
        // white(1).
        if (bgStar) bgStar->color = engine::Color::white(0);
        if (bgLevel) bgLevel->sprite = "bg_level_lock";
        // Type 1 opens by video, any other locked type by diamonds. Each branch sets the price,
        // video and diamond parts both ways, so nothing is left over from what the card showed
        // before.
        if (type == 1) {
            show(txtPrice, false);
            setText(txtPercentPer, "Watch ad to unlock");
            show(sprVideo, true);
            show(sprDiamond, false);
        } else {
            show(txtPrice, true);
            setText(txtPrice, std::to_string(price));
            setText(txtPercentPer, " Use diamond to unlock");
            show(sprVideo, false);
            show(sprDiamond, true);
        }
        setText(txtName, nameSong);
        // Leaves before the music below, so a locked card starts no song even when it has the
        // focus.
        return;
    }
    setText(txtId, std::to_string(idSong));
    if (bgStar) {
        bgStar->color = engine::Color::white(1);
        bgStar->sprite = "bg_level_star_" + std::to_string(iStar);
    }
    if (bgLevel) bgLevel->sprite = "bg_level_id";
    show(sprVideo, false);
    show(sprDiamond, false);
    show(txtPrice, false);
    setText(txtPercentPer, std::to_string(read(levelKey(DataManager::KEYPER))) + "% Perfect");
    // Many cards may be refreshed together, but only the focused song's card loads and plays its
    // music.
    if (idSong == MenuGameManager::idFocus && SongManager::instance) {
        SongManager::instance->LoadsongMap(idSong);
        SongManager::instance->PlaySong();
    }
    setText(txtName, nameSong);
}

void InfoSong::SongClick() {
    if (type == 0) {
        PlayNow();
        return;
    }
    if (read(levelKey(DataManager::KEYLOCK)) == 1) {
        if (!GameManager::isLoadMap) PlayNow();
        return;
    }
    if (type == 1) {
        // Nothing is unlocked here. The flag says the video is not for diamonds, and
        // levelUnlocking names the card it is for; both are set before the request.
        ADS::isBuyDiamond = false;
        ADS::levelUnlocking = &object();
        if (ADS::instance) ADS::instance->ShowRewardBasedVideo();
        if (SFXManager::instance) SFXManager::instance->ClipClick();
        return;
    }
    int gems = read(DataManager::KEYGEM);
    // An exact balance is enough: 100 diamonds buy a song at 100 and leave 0, while 99 open the
    // add-diamond panel instead.
    if (gems >= price) {
        // The lock and the new balance are saved first, because ShowInfo reads the lock back from
        // the store and would otherwise draw the card as still locked.
        DataManager::instance->setData(levelKey(DataManager::KEYLOCK), 1);
        DataManager::instance->setData(DataManager::KEYGEM, gems - price);
        if (LoadOnGameManager::instance) LoadOnGameManager::instance->updateGemData();
        ShowInfo();
        DataManager::instance->CheckGroupUnlock();
        if (SFXManager::instance) SFXManager::instance->ClipBuySong();
    } else {
        if (GameManager::instance) GameManager::instance->ButtonAddGem();
        if (SFXManager::instance) SFXManager::instance->ClipClick();
    }
}

void InfoSong::ButtonPractice() {
    if (isLocked() || GameManager::isLoadMap || !PracticePanel::instance) return;
    PracticePanel::instance->Open(*this);
    if (SFXManager::instance) SFXManager::instance->ClipClick();
}

// Hands the song to the player, then starts the loading. It does not check the lock itself;
// SongClick does so before calling.
void InfoSong::PlayNow() {
    if (SongManager::instance) SongManager::instance->HideSong();
    if (LoadOnGameManager::instance) LoadOnGameManager::instance->setLoadOnGame();
    if (PlayerController::instance) PlayerController::instance->LoadInfoSong(idSong, nameSong, speed, strLineSong);
    if (SFXManager::instance) SFXManager::instance->ClipPlay();
    // While this is set, ButtonPractice ignores presses and BackKey counts the game as busy.
    GameManager::isLoadMap = true;
    // Lets GameManager::ButtonHome refresh this card after the run. With idFocus set to the same
    // song below, that refresh can also bring its music back.
    if (GameManager::instance) GameManager::instance->ifsSongPlaying = this;
    MenuGameManager::idFocus = idSong;
    if (LoadClickPlay::instance) LoadClickPlay::instance->StartLoad(idSong);
    if (GameManager::instance) GameManager::instance->OFFGEM(false);
}

void InfoSong::onUpdate() {
    float y = object().position().y;
    // Full size, 1.2, between y 300 and 350, shrinking by 0.001 a unit outside. At y 200 the scale
    // is 1.2 - 0.1 = 1.1; from 200 units away, at y 100 or 550, it stays at 1.
    if (y < yDownCenter)
        fFocus = std::max(1.0f, 1.2f - 0.001f * std::fabs(y - yDownCenter));
    else if (y > yUpCenter)
        fFocus = std::max(1.0f, 1.2f - 0.001f * std::fabs(y - yUpCenter));
    else
        fFocus = 1.2f;
    if (bgStar) bgStar->object().setLocalScale(fFocus);
}

// fFocus, yDownCenter and yUpCenter are listed, but onStart overwrites values given to them
// earlier, and onUpdate works out fFocus afresh.
void InfoSong::reflect(engine::FieldVisitor& f) {
    f.field("idSong", idSong);
    f.field("nameSong", nameSong);
    f.field("singer", singer);
    f.field("speed", speed);
    f.field("type", type);
    f.field("strLineSong", strLineSong);
    f.field("iStar", iStar);
    f.field("bgStar", bgStar);
    f.field("bgLevel", bgLevel);
    f.field("sprVideo", sprVideo);
    f.field("sprDiamond", sprDiamond);
    f.field("txtId", txtId);
    f.field("txtName", txtName);
    f.field("txtPercentPer", txtPercentPer);
    f.field("txtPrice", txtPrice);
    f.field("btnPractice", btnPractice);
    f.field("price", price);
    f.field("fFocus", fFocus);
    f.field("yDownCenter", yDownCenter);
    f.field("yUpCenter", yUpCenter);
}
