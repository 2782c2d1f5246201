// The game manager: the shared state of the current level and run (flags, judgement counters,
// note count, stars, chosen group) as statics, and the results and menu-button operations of
// its instance. The statics are defined in game/data/GameManager.cpp; the instance operations
// in game/menus/GameManager.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Manager.h"

namespace engine {
class FieldVisitor;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine

class InfoSong;

class GameManager : public engine::Manager<GameManager> {
public:
    ENGINE_TYPE(GameManager)

    /// The game's page in the app store, opened by the rate buttons.
    static const std::string urlRate;
    /// Tap nodes of the map now loaded; set by map placement.
    static int countNote;
    /// Taps judged PERFECT, GREAT and GOOD in the current run.
    static int countPer;
    static int countGre;
    static int countGoo;
    /// The current run has died / reached the end piece.
    static bool isLose;
    static bool isWin;
    /// A level is on the play field (from the end of its loading until the player goes home).
    static bool isStartGame;
    /// A level start is under way and its loading screen has not yet covered the menu.
    static bool isLoadMap;
    /// Stars earned in the current run, 0 to 3.
    static int iStar;
    /// The group now chosen, 1 to 5 once a group card has been tapped (0 before).
    static int idGroup;

    /// True exactly while a level is on the field and the run has neither won nor died: only
    /// then does the run read taps, move and test for death.
    static bool isCheckStartTapRun();
    /// The current run's PERFECT taps in percent of the map's tap nodes, rounded down (0 for a
    /// map with none): the results' percentage and their diamonds.
    static int percentPerfect();

    static void reflectStatics(engine::FieldVisitor& f);
    static void resetStatics();

    // --- the instance: panels, results and menu buttons (game/menus/GameManager.cpp) -------
    engine::SceneObject* GROUPLEVEL = nullptr;
    engine::SceneObject* ENDGAME = nullptr;
    engine::SceneObject* GAMEMENU = nullptr;
    engine::SceneObject* MENUGEM = nullptr;
    engine::SceneObject* ONGAME = nullptr;
    engine::SceneObject* ADDGEM = nullptr;
    engine::SceneObject* LOADONGAME = nullptr;
    engine::SceneObject* CONNECT = nullptr;
    engine::SceneObject* SETTING = nullptr;
    engine::SceneObject* HELP = nullptr;
    engine::SceneObject* ButtonBack = nullptr;
    engine::SceneObject* ButtonSetting = nullptr;
    bool isSound = true;
    bool isMusic = true;
    /// The finished run's level id, song name and taps, kept until its results show.
    int idEG = 0;
    std::string nameSongEG;
    int countTapEG = 0;
    engine::Sprite* sprStarEndGame = nullptr;
    engine::Sprite* sprSound = nullptr;
    engine::Sprite* sprMusic = nullptr;
    engine::Text* txtNameSong = nullptr;
    engine::Text* txtEndGem = nullptr;
    engine::Text* txtAddGem = nullptr;
    engine::Text* txtPercentPer = nullptr;
    engine::Text* txtStatusSound = nullptr;
    engine::Text* txtStatusMusic = nullptr;
    engine::Text* txtXper = nullptr;
    engine::Text* txtXgre = nullptr;
    engine::Text* txtXgoo = nullptr;
    engine::Sprite* endTimeLine = nullptr;
    /// The reward the count-up shows now, and the reward of the results on screen.
    int iGeming = 0;
    int iDiamondBonus = 0;
    /// The song card that started the current run.
    InfoSong* ifsSongPlaying = nullptr;
    /// The count-up is running.
    bool isDiamondUp = false;

    void onStart() override;
    /// The reward count-up, one diamond a frame.
    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

    /// After a death or a win: shows the results, at once or after an interstitial.
    void CheckShowEndGame(int id, std::string nameSong, int countTap);
    /// Shows the results of the finished run, saves its bests and pays its reward.
    void ShowEndGame();
    /// Pays a rewarded video watched for diamonds.
    void WatchedAdsAddDiamond();
    /// The no-connection panel, when no rewarded video is loaded.
    void ShowOffConnect();
    void OFFGEM(bool isGem);
    /// The header shows the back button (true) or the settings button (false).
    void setUIBackSetting(bool isBack);

    // Button operations.
    void ButtonHome();
    void ButtonReplay();
    /// The level back at Ready for a new run on the map already placed: the replay's own,
    /// without its sound.
    void ResetRun();
    void ButtonRate();
    void ButtonAddGem();
    void ButtonOff();
    void ButtonAdsGem();
    void ButtonSound();
    void ButtonMusic();
    void ButtonOffConnect();
    void SettingButtonClick();
    void HideSettingButton();
    void HelpButton();
    void OFFHelpButton();
    void ButtonBackGroupLevel();

private:
    void getInfoEndGame(int id, const std::string& nameSong, int iCountTap);
    void click();

    uint64_t countUpShown_ = 0;   // the frame the results were shown in: the count-up waits a frame

};
