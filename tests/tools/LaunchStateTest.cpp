// Many launches in one process: a fresh engine starts from the game's launch values whatever
// the launch before it left, so runs one after another give what each gives on its own.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/Engine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/data/GameManager.h"
#include "tools/sim/DumpFieldWriter.h"
#include "tools/sim/TempDir.h"
#include "tools/verify/LevelRun.h"

namespace {

// Every registered class's statics, as the dump reports them.
nlohmann::ordered_json statics() {
    nlohmann::ordered_json all;
    for (const auto& [name, type] : engine::TypeRegistry::get().all())
        if (type.statics) {
            DumpFieldWriter fields(all[name], false);
            type.statics(fields);
        }
    return all;
}

nlohmann::ordered_json launchValues() {
    engine::Engine fresh({"", "", 1});
    return statics();
}

}  // namespace

TEST(LaunchState, AFreshEngineStartsFromTheLaunchValuesAfterAWonRun) {
    const nlohmann::ordered_json atLaunch = launchValues();
    TempDir data("tapline-launch-state");
    RunOutcome won = LevelRun::play(TAPLINE_DEFAULT_ASSETS, data.path(), 1, 1, 60);
    ASSERT_TRUE(won.won) << won.error;
    // What a won run leaves behind, read only through values that outlive its objects.
    EXPECT_TRUE(GameManager::isWin);
    EXPECT_GT(GameManager::countPer, 0);
    EXPECT_EQ(GameManager::iStar, 3);
    EXPECT_EQ(launchValues(), atLaunch);
}

TEST(LaunchState, RunsOneAfterAnotherInOneProcessGiveWhatEachGivesAlone) {
    TempDir data("tapline-launch-state");
    const int levels[][2] = {{1, 1}, {2, 3}, {1, 1}};
    RunOutcome first = LevelRun::play(TAPLINE_DEFAULT_ASSETS, data.path(), 1, 1, 60);
    for (auto [group, id] : levels) LevelRun::play(TAPLINE_DEFAULT_ASSETS, data.path(), group, id, 144);
    RunOutcome again = LevelRun::play(TAPLINE_DEFAULT_ASSETS, data.path(), 1, 1, 60);
    ASSERT_TRUE(first.error.empty()) << first.error;
    EXPECT_EQ(again.won, first.won);
    EXPECT_EQ(again.stars, first.stars);
    EXPECT_EQ(again.notes, first.notes);
    EXPECT_EQ(again.perfectPercent, first.perfectPercent);
    EXPECT_EQ(again.frames, first.frames);
}
