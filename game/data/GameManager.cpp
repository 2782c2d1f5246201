// The shared run state: launch values of GameManager's statics and their report in the dump.
#include "game/data/GameManager.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TypeRegistry.h"

// Keeps the run's flags and counters as statics, readable without an instance; the tap gate and
// the percentage are worked out from them on each call, so neither can go stale.
ENGINE_REGISTER(GameManager);

const std::string GameManager::urlRate = TAPLINE_URL_RATE;
int GameManager::countNote = 0;
int GameManager::countPer = 0;
int GameManager::countGre = 0;
int GameManager::countGoo = 0;
bool GameManager::isLose = false;
bool GameManager::isWin = false;
bool GameManager::isStartGame = false;
bool GameManager::isLoadMap = false;
int GameManager::iStar = 0;
int GameManager::idGroup = 0;

bool GameManager::isCheckStartTapRun() { return isStartGame && !isWin && !isLose; }

int GameManager::percentPerfect() {
    // Dividing as floats keeps the fraction that integer division would lose, and the cast then
    // cuts it: 2 of 3 gives 66. The test on countNote avoids dividing by zero.
    return countNote > 0 ? static_cast<int>(static_cast<float>(countPer) / static_cast<float>(countNote) * 100) : 0;
}

void GameManager::reflectStatics(engine::FieldVisitor& f) {
    // The visitor takes mutable references; the link itself never changes.
    std::string url = urlRate;
    f.field("urlRate", url);
    // From here on the visitor gets the statics themselves, not copies, so one that writes changes
    // the live state.
    f.field("countNote", countNote);
    f.field("countPer", countPer);
    f.field("countGre", countGre);
    f.field("countGoo", countGoo);
    f.field("isLose", isLose);
    f.field("isWin", isWin);
    f.field("isStartGame", isStartGame);
    f.field("isLoadMap", isLoadMap);
    f.field("iStar", iStar);
    f.field("idGroup", idGroup);
}

// Repeats the initial values above: a static added there but not here would keep its old value
// through a reset.
void GameManager::resetStatics() {
    countNote = countPer = countGre = countGoo = 0;
    isLose = isWin = isStartGame = isLoadMap = false;
    iStar = 0;
    idGroup = 0;
}
