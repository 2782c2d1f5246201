// GameManager's instance side: the choice between advert and results, the results panel with
// its bests and reward count-up, and the operations of the menu's buttons.
//
// NOTE: every results screen counts its reward up from 0 (iGeming is zeroed as each one shows,
// and its first frame reads +0), and a map with no tap nodes gives 0 percent and an empty time
// line rather than dividing by 0.
#include "game/data/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/scene/Clock.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ads/ADS.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SongManager.h"
#include "game/data/DataManager.h"
#include "game/maps/DotTapTapManager.h"
#include "game/maps/MapManager.h"
#include "game/maps/SpawnMap.h"
#include "game/menus/InfoSong.h"
#include "game/menus/LoadOnGameManager.h"
#include "game/menus/OptionalParts.h"
#include "game/menus/TimingResult.h"
#include "game/play/PlayerController.h"
#include "game/play/PracticeRun.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/GROUPMENU.h"
#include "game/replay/ReplayWatch.h"
#include "game/replay/RunRecorder.h"

namespace {

// Carries a finished run from its last tap to the results panel, and switches the menu's panels
// for the buttons. CheckShowEndGame keeps the run's id, name and tap count in members, because an
// advert may come before ShowEndGame reads them. ShowEndGame fills the panel, pays the reward at
// once and starts the count-up, so the numbers onUpdate plays are display only. ButtonHome and
// ResetRun both destroy the placed map and reset player, camera and hit counts; the first returns
// to the menu, the second spawns the map again.
void setSprite(engine::Sprite* s, const std::string& sprite) {
    if (s) s->sprite = sprite;
}

// Without a DataManager the balance reads as 0.
int gems() { return DataManager::instance ? DataManager::instance->getData(DataManager::KEYGEM) : 0; }

// The balance stops at the ends of its 32-bit range instead of wrapping round.
void addGems(int n) {
    if (!DataManager::instance) return;
    // Widened before adding, so the sum itself cannot overflow: 2147483640 + 50 gives 2147483690
    // here, and the clamp stores 2147483647.
    int64_t sum = int64_t{gems()} + n;
    sum = std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    DataManager::instance->setData(DataManager::KEYGEM, static_cast<int>(sum));
}

// addGems changes only the stored balance. The counter on screen follows when this is called,
// which after a run happens in ButtonHome.
void refreshGemCounter() {
    if (LoadOnGameManager::instance) LoadOnGameManager::instance->updateGemData();
}

}  // namespace

void GameManager::onStart() {
    iGeming = 0;
    iStar = 0;
}

void GameManager::click() {
    if (SFXManager::instance) SFXManager::instance->ClipClick();
}

void GameManager::CheckShowEndGame(int id, std::string nameSong, int countTap) {
    idEG = id;
    nameSongEG = std::move(nameSong);
    countTapEG = countTap;
    // Told before the branch, so the recorder hears of the end once, whether or not an advert
    // follows.
    if (RunRecorder::instance) RunRecorder::instance->RunEnded();
    // A playback, the isEditer flag, or a lost run with an odd countDie goes straight to the
    // results. A loss at countDie 1 skips the advert and one at 2 asks for it; a run that was not
    // lost asks for it whatever the count.
    if (ReplayWatch::watching() || ADS::isEditer || (isLose && PlayerController::countDie % 2 == 1))
        ShowEndGame();
    else if (ADS::instance)
        ADS::instance->ShowInterstitial();
    else
        ShowEndGame();
}

void GameManager::ShowEndGame() {
    setActive(ENDGAME, true);
    // Must come before addGems, since it sets the iDiamondBonus that is paid below.
    getInfoEndGame(idEG, nameSongEG, countTapEG);
    if (TimingResult::instance) TimingResult::instance->ShowResult();
    // Pays the full reward now, not as it counts up, so leaving the panel early loses nothing. A
    // playback still shows the count-up but adds nothing to the balance.
    if (!ReplayWatch::watching()) addGems(iDiamondBonus);
    if (SFXManager::instance) SFXManager::instance->ClipEndGame();
    iGeming = 0;
    setText(txtEndGem, "+0");
    isDiamondUp = true;
    // Remembers the frame that showed +0, so that an onUpdate later in this same frame does not
    // already count to 1.
    countUpShown_ = time().frameCount();
}

void GameManager::getInfoEndGame(int id, const std::string& nameSong, int iCountTap) {
    // Group then id with no separator: group 2, id 7 gives "27". InfoSong::levelKey builds its
    // keys the same way, so changing one without the other would hide the saved bests from the
    // song cards.
    std::string suffix = std::to_string(idGroup) + std::to_string(id);
    // A playback shows its results and keeps none of them.
    DataManager* store = ReplayWatch::watching() ? nullptr : DataManager::instance;
    // Written only when beaten, so a worse or equal run leaves the best alone. Stars and percent
    // are compared separately, and the two bests may come from different runs.
    if (store && store->getData(DataManager::KEYSTAR + suffix) < iStar) store->setData(DataManager::KEYSTAR + suffix, iStar);
    int percent = percentPerfect();
    if (store && store->getData(DataManager::KEYPER + suffix) < percent)
        store->setData(DataManager::KEYPER + suffix, percent);
    setText(txtPercentPer, std::to_string(percent) + "% PERFECT");
    // One diamond for each percent: a run at 87 percent earns 87. It is set for a playback too, as
    // the count-up needs a target.
    iDiamondBonus = percent;
    setText(txtXper, "x" + std::to_string(countPer));
    setText(txtXgre, "x" + std::to_string(countGre));
    setText(txtXgoo, "x" + std::to_string(countGoo));
    setSprite(sprStarEndGame, "star_" + std::to_string(iStar));
    setText(txtNameSong, nameSong);
    if (endTimeLine)
        endTimeLine->clip = {countNote > 0 ? static_cast<float>(iCountTap) / static_cast<float>(countNote) : 0.0f, 1};
}

void GameManager::onUpdate() {
    // The results' first frame shows +0 whichever phase showed them: after an advert they come
    // from the ad controller's update, which runs before this one in the same frame.
    if (!isDiamondUp || time().frameCount() == countUpShown_) return;
    // One diamond a frame, so a reward of 87 takes 87 frames and the next one clears isDiamondUp.
    // A reward of 0 ends on the first frame counted.
    if (iGeming < iDiamondBonus) {
        iGeming += 1;
        setText(txtEndGem, "+" + std::to_string(iGeming));
    } else {
        iGeming = iDiamondBonus;
        setText(txtEndGem, "+" + std::to_string(iDiamondBonus));
        isDiamondUp = false;
    }
}

// Called from the results and, through BackKey, from a level still waiting for its first tap, so
// it must work whether or not ENDGAME is showing.
void GameManager::ButtonHome() {
    if (PracticeRun::instance) PracticeRun::instance->Stop();
    // The map's managers forget the placed map and its piece lists as it goes.
    if (SpawnMap::MapOnGaming) SpawnMap::MapOnGaming->destroy();
    isStartGame = false;
    isWin = false;
    isLose = false;
    setActive(ENDGAME, false);
    setActive(GAMEMENU, true);
    setActive(ONGAME, false);
    setActive(LOADONGAME, true);
    if (PlayerController::instance) PlayerController::instance->ResetPlay();
    if (CameraManager::instance) CameraManager::instance->ResetCam();
    refreshGemCounter();
    countPer = 0;
    countGre = 0;
    countGoo = 0;
    click();
    // The card that started the run reads its stars and percent again, picking up bests saved by
    // getInfoEndGame. If it is still the focused song, ShowInfo also starts its music.
    if (ifsSongPlaying) ifsSongPlaying->ShowInfo();
    OFFGEM(true);
}

void GameManager::ButtonReplay() {
    ResetRun();
    click();
}

// Restarts the level without leaving the game view: unlike ButtonHome it sets isStartGame to true
// and leaves the menu panels as they are.
void GameManager::ResetRun() {
    isStartGame = true;
    isWin = false;
    isLose = false;
    setActive(ENDGAME, false);
    // The run over has shrunk the pieces it passed and burst its nodes: a fresh copy of the map
    // starts the next run as the level's loading does, so that it plays as the first one did.
    if (PlayerController* run = PlayerController::instance; run && SpawnMap::instance) {
        // The old map goes before the new one is spawned from the player's idSong. Without a
        // player or a spawner the placed map stays.
        if (SpawnMap::MapOnGaming) SpawnMap::MapOnGaming->destroy();
        SpawnMap::instance->StartSpawnMap(run->idSong);
    }
    if (PlayerController::instance) PlayerController::instance->ResetPlay();
    if (CameraManager::instance) CameraManager::instance->ResetCam();
    countPer = 0;
    countGre = 0;
    countGoo = 0;
    // A practice starts again at its checkpoint.
    if (PracticeRun::instance) PracticeRun::instance->AtReady();
}

void GameManager::ButtonRate() {
    engine().platform().openUrl(urlRate);
    click();
}

void GameManager::ButtonAddGem() {
    setActive(ADDGEM, true);
    // Read once as the panel opens. InfoSong::SongClick also opens it when a song costs more than
    // the balance.
    setText(txtAddGem, std::to_string(gems()));
    click();
}

void GameManager::ButtonOff() {
    setActive(ADDGEM, false);
    click();
}

void GameManager::ButtonAdsGem() {
    // Marks the video as one for diamonds; InfoSong sets it to false for a level unlock. It is set
    // before the request so that ShowOffConnect and ButtonOffConnect read the purpose of this one.
    ADS::isBuyDiamond = true;
    if (ADS::instance) ADS::instance->ShowRewardBasedVideo();
    click();
}

void GameManager::WatchedAdsAddDiamond() {
    setActive(ADDGEM, false);
    // A fixed reward: a balance of 120 becomes 170, and the counter is refreshed straight after.
    addGems(50);
    refreshGemCounter();
}

// The no-connection panel takes the place of the add-diamond panel only when the video was for
// diamonds. ButtonOffConnect tests the same flag, so after a failed level unlock it does not open
// a panel the player never had.
void GameManager::ShowOffConnect() {
    if (ADS::isBuyDiamond) setActive(ADDGEM, false);
    setActive(CONNECT, true);
}

void GameManager::ButtonOffConnect() {
    if (ADS::isBuyDiamond) setActive(ADDGEM, true);
    setActive(CONNECT, false);
}

// Hides the group list and the diamond counter; HideSettingButton brings both back, so the two
// must change together.
void GameManager::SettingButtonClick() {
    setActive(SETTING, true);
    setActive(MENUGEM, false);
    setActive(GROUPLEVEL, false);
    click();
}

void GameManager::HideSettingButton() {
    setActive(GROUPLEVEL, true);
    setActive(MENUGEM, true);
    setActive(SETTING, false);
    click();
}

// Swaps places with the settings panel. The group list stays hidden throughout, until
// HideSettingButton shows it.
void GameManager::HelpButton() {
    setActive(HELP, true);
    setActive(SETTING, false);
}

void GameManager::OFFHelpButton() {
    setActive(HELP, false);
    setActive(SETTING, true);
}

void GameManager::ButtonBackGroupLevel() {
    setActive(GROUPLEVEL, true);
    // Sends the group cards sliding home, but InfoGroupLevel::onUpdate tests isOnGroup first, so
    // that flag must be down for the slide to run.
    GROUPMENU::isOffGroup = true;
    setUIBackSetting(false);
    if (LoadOnGameManager::instance) LoadOnGameManager::instance->ReLoadGroupLevel();
}

// Keeps exactly one of the two header buttons requested: back for true, settings for false.
// BackKey looks at which is open to choose between returning to the groups and asking to quit.
void GameManager::setUIBackSetting(bool isBack) {
    setActive(ButtonBack, isBack);
    setActive(ButtonSetting, !isBack);
}

// True shows the diamond counter and false hides it: ButtonHome passes true, InfoSong::PlayNow
// false.
void GameManager::OFFGEM(bool isGem) { setActive(MENUGEM, isGem); }

void GameManager::ButtonSound() {
    isSound = !isSound;
    setSprite(sprSound, isSound ? "btnsetting1" : "btnsetting2");
    setText(txtStatusSound, isSound ? "On" : "Off");
    SFXManager::isVolumeOn = isSound;
    // Only turning sound on is confirmed with a click, and only after isVolumeOn has been set.
    if (isSound) click();
}

void GameManager::ButtonMusic() {
    isMusic = !isMusic;
    setSprite(sprMusic, isMusic ? "btnsetting1" : "btnsetting2");
    setText(txtStatusMusic, isMusic ? "On" : "Off");
    // Changes the volume to 1 or 0 rather than stopping the song.
    if (SongManager::instance) SongManager::instance->setVolume(isMusic ? 1 : 0);
    SongManager::isVolumeOn = isMusic;
    if (isMusic) click();
}

// Offers each listed member under its own name; a new one must be added by hand. countUpShown_, a
// frame number of the current session, is not listed.
void GameManager::reflect(engine::FieldVisitor& f) {
    f.field("GROUPLEVEL", GROUPLEVEL);
    f.field("ENDGAME", ENDGAME);
    f.field("GAMEMENU", GAMEMENU);
    f.field("MENUGEM", MENUGEM);
    f.field("ONGAME", ONGAME);
    f.field("ADDGEM", ADDGEM);
    f.field("LOADONGAME", LOADONGAME);
    f.field("CONNECT", CONNECT);
    f.field("SETTING", SETTING);
    f.field("HELP", HELP);
    f.field("ButtonBack", ButtonBack);
    f.field("ButtonSetting", ButtonSetting);
    f.field("isSound", isSound);
    f.field("isMusic", isMusic);
    f.field("idEG", idEG);
    f.field("nameSongEG", nameSongEG);
    f.field("countTapEG", countTapEG);
    f.field("sprStarEndGame", sprStarEndGame);
    f.field("sprSound", sprSound);
    f.field("sprMusic", sprMusic);
    f.field("txtNameSong", txtNameSong);
    f.field("txtEndGem", txtEndGem);
    f.field("txtAddGem", txtAddGem);
    f.field("txtPercentPer", txtPercentPer);
    f.field("txtStatusSound", txtStatusSound);
    f.field("txtStatusMusic", txtStatusMusic);
    f.field("txtXper", txtXper);
    f.field("txtXgre", txtXgre);
    f.field("txtXgoo", txtXgoo);
    f.field("endTimeLine", endTimeLine);
    f.field("iGeming", iGeming);
    f.field("iDiamondBonus", iDiamondBonus);
    f.field("ifsSongPlaying", ifsSongPlaying);
    f.field("isDiamondUp", isDiamondUp);
}
