// The game manager: the shared state of the current level and run (flags, judgement counters,
// note count, stars, chosen group) as statics, and the results and menu-button operations of
// its instance. The statics are defined in game/data/GameManager.cpp; the instance operations
// in game/menus/GameManager.cpp.
#pragma once

#include <string>

#include "engine/Manager.h"

namespace engine {
class FieldVisitor;
}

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

    static void reflectStatics(engine::FieldVisitor& f);

    /// After a death or a win: shows the results, at once or after an interstitial.
    void CheckShowEndGame(int id, std::string nameSong, int countTap);
};
