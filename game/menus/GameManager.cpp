// GameManager's results and menu-button operations.
#include "game/data/GameManager.h"

#include "engine/Log.h"

// NOTE: waiting for the results screen; until it exists the end of a run is only logged.
void GameManager::CheckShowEndGame(int id, std::string nameSong, int countTap) {
    log().write("CheckShowEndGame " + std::to_string(id) + " " + nameSong + " " + std::to_string(countTap));
}
