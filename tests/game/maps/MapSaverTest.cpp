// Saving the built track: refusals that write nothing, the atomic replace with its backup, the
// S key, and a saved track that places again as the same structure.
#include <filesystem>

#include "MapsFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/ObjectTemplate.h"

namespace {

// A track of a start, a corner, a jump and an end.
void buildTrack(MapsFixture& f) {
    f.author("013");
    f.tap();
    f.frames(30);
    f.tap();
    f.frames(30);
    f.tap();
    f.frames(30);
    f.key("E");
}

// The object format of a tree with the active flags left out (the resets change them).
nlohmann::json shape(const engine::SceneObject& root) {
    nlohmann::json doc = engine::ObjectTemplate::fromObject(root).toJson()["object"];
    std::function<void(nlohmann::json&)> strip = [&](nlohmann::json& node) {
        node.erase("active");
        if (node.contains("children"))
            for (auto& c : node["children"]) strip(c);
    };
    strip(doc);
    return doc;
}

size_t filesIn(const std::string& dir) {
    size_t n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) n += e.is_regular_file();
    return n;
}

}  // namespace

TEST(MapSaver, WalkthroughSavesTheTrackAsTheLevelsMapAndPlacesItAgain) {
    AssetDir assets;
    MapsFixture f(assets);
    buildTrack(f);
    auto* saver = f.scene().find("PLAYCREATE")->get<MapSaver>();
    EXPECT_EQ(saver->mapFile(), assets.file("Map/1/1.json"));
    EXPECT_EQ(saver->SaveMap(saver->mapFile()), std::nullopt);
    ASSERT_TRUE(assets.exists("Map/1/1.json"));
    EXPECT_EQ(f.engine.log().lines().back(), "Map saved: " + assets.file("Map/1/1.json"));

    SpawnMap::instance->StartSpawnMap(1);
    ASSERT_TRUE(SpawnMap::MapOnGaming);
    EXPECT_EQ(shape(*SpawnMap::MapOnGaming), shape(*saver->CREATEMAP));
    EXPECT_EQ(GameManager::countNote, 2);
    EXPECT_EQ(SpawnMap::m2->iStarOne, 0);
    EXPECT_EQ(SpawnMap::m2->iStarTwo, 1);
}

TEST(MapSaver, ReplacingAMapKeepsTheOldOneAsBackupAndLeavesNoTemporaryFile) {
    AssetDir assets;
    assets.write("Map/1/1.json", "the old map");
    MapsFixture f(assets);
    buildTrack(f);
    auto* saver = f.scene().find("PLAYCREATE")->get<MapSaver>();
    EXPECT_EQ(saver->SaveMap(saver->mapFile()), std::nullopt);
    EXPECT_EQ(assets.read("Map/1/1.json.bak"), "the old map");
    EXPECT_NE(assets.read("Map/1/1.json").find("tapline-object"), std::string::npos);
    EXPECT_EQ(filesIn(assets.file("Map/1")), 2u);
}

// A save killed before its rename leaves its temporary file beside the map; the next save of
// that map removes it.
TEST(MapSaver, ASaveRemovesTheTemporaryFileOfAnInterruptedOne) {
    AssetDir assets;
    assets.write("Map/1/.1.json.Xy12Z9", "half a map");
    assets.write("Map/1/.2.json.Ab34Cd", "another map's");
    MapsFixture f(assets);
    buildTrack(f);
    auto* saver = f.scene().find("PLAYCREATE")->get<MapSaver>();
    EXPECT_EQ(saver->SaveMap(saver->mapFile()), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(assets.file("Map/1/.1.json.Xy12Z9")));
    EXPECT_EQ(assets.read("Map/1/.2.json.Ab34Cd"), "another map's");
    EXPECT_EQ(filesIn(assets.file("Map/1")), 2u);
}

TEST(MapSaver, ATrackWithoutAnEndOrWithoutNodesIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* strLine;
        bool end;
        const char* message;
    };
    for (const Case& c : {Case{"011", false, "no end piece"}, Case{"0", true, "no tap nodes"}}) {
        AssetDir assets;
        assets.write("Map/1/1.json", "the old map");
        MapsFixture f(assets);
        f.author(c.strLine);
        for (size_t i = 0; i < std::string(c.strLine).size(); ++i) {
            f.tap();
            f.frames(20);
        }
        if (c.end) f.key("E");
        auto* saver = f.scene().find("PLAYCREATE")->get<MapSaver>();
        auto refused = saver->SaveMap(saver->mapFile());
        ASSERT_TRUE(refused) << c.strLine;
        EXPECT_NE(refused->find(c.message), std::string::npos) << *refused;
        EXPECT_NE(f.engine.log().lines().back().find(c.message), std::string::npos);
        EXPECT_EQ(assets.read("Map/1/1.json"), "the old map") << c.strLine;
        EXPECT_EQ(filesIn(assets.file("Map/1")), 1u) << c.strLine << ": no backup, no temporary file";
    }
}

TEST(MapSaver, KeySSavesToTheOutPathWhenOneIsGiven) {
    AssetDir assets;
    MapsFixture f(assets);
    MapSaver::instance->outPath = assets.file("elsewhere/track.json");
    f.author("013");
    f.tap();
    f.frames(30);
    f.tap();
    f.frames(30);
    f.press({"E", "S"});  // the save in the frame of the end piece holds it
    EXPECT_TRUE(assets.exists("elsewhere/track.json"));
    EXPECT_FALSE(assets.exists("Map/1/1.json"));
}

TEST(MapSaver, AFailedWriteSaysWhyAndKeepsTheOldFile) {
    AssetDir assets;
    assets.write("Map/1/1.json", "the old map");
    MapsFixture f(assets);
    buildTrack(f);
    auto* saver = f.scene().find("PLAYCREATE")->get<MapSaver>();
    // A directory where the file should go cannot be replaced by a file.
    auto failed = saver->SaveMap(assets.file("Map/1"));
    ASSERT_TRUE(failed);
    EXPECT_NE(failed->find("Map/1"), std::string::npos) << *failed;
    EXPECT_EQ(assets.read("Map/1/1.json"), "the old map");
}
