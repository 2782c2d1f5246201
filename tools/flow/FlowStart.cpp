// Authoring mode and a Ready run from the command line, through the boot loader and the cards.
#include "tools/flow/FlowStart.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/data/GameManager.h"
#include "game/menus/InfoGroupLevel.h"
#include "game/menus/InfoSong.h"
#include "game/menus/LOADSTARTGAME.h"
#include "game/menus/LoadClickPlay.h"
#include "game/menus/LoadOnGameManager.h"

namespace {

// Frames start-up (first scene, bar, first interstitial) and a level's loading may take.
constexpr int kMaxFrames = 20000;

std::string levelName(int group, int number) { return std::to_string(group) + ":" + std::to_string(number); }

bool runUntil(const std::function<bool()>& done, const std::function<void()>& step) {
    for (int i = 0; i < kMaxFrames && !done(); ++i) step();
    return done();
}

}  // namespace

std::optional<std::string> awaitBootAuthoring(engine::Engine& engine, const std::function<void()>& step) {
    if (!runUntil([&engine] { return engine.scene() && engine.scene()->name() == "PlayGame" && !LOADSTARTGAME::instance; },
                  step))
        return "--author: the boot loader did not open authoring mode";
    return std::nullopt;
}

std::optional<std::string> startLevelFromCard(engine::Engine& engine, int group, int id,
                                              const std::function<void()>& step) {
    std::string name = "--play " + levelName(group, id);
    auto inPlayGame = [&engine] { return engine.scene() && engine.scene()->name() == "PlayGame"; };
    // Start-up is over once the boot loader has gone and the menu manager is there.
    if (!runUntil([&] { return inPlayGame() && !LOADSTARTGAME::instance && LoadOnGameManager::instance; }, step))
        return name + ": start-up did not end";

    InfoGroupLevel* groupCard = nullptr;
    if (engine::SceneObject* card = engine.scene()->find(std::to_string(group))) groupCard = card->get<InfoGroupLevel>();
    if (!groupCard) return name + ": there is no card for group " + std::to_string(group);
    // The card knows its group once it has started, in the frame after the list is shown.
    if (!runUntil([groupCard] { return groupCard->started(); }, step)) return name + ": the group list never showed";
    groupCard->ButtonOnGroupClick();
    if (GameManager::idGroup != group) return name + ": group " + std::to_string(group) + " is closed";

    InfoSong* songCard = nullptr;
    for (InfoSong* card : LoadOnGameManager::instance->lstInfoSong)
        if (card->object().activeSelf() && card->idSong == id && !songCard) songCard = card;
    if (!songCard) return name + ": group " + std::to_string(group) + " has no level with id " + std::to_string(id);
    songCard->PlayNow();
    // Ready: LOADDONE has hidden the cover and made the run wait for its first tap.
    if (!runUntil([] { return GameManager::isStartGame && LoadClickPlay::instance &&
                              !LoadClickPlay::instance->object().activeSelf(); },
                  step))
        return name + ": the level's loading did not end";
    return std::nullopt;
}
