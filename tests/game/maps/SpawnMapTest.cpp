// Placing a stored map and the resets that serve every replay: which pieces and nodes are on,
// the run's lists, the note count, and the refusal of files that are not maps.
#include <functional>
#include <vector>

#include "MapsFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/ObjectTemplate.h"

namespace {

// Writes Map/<group>/<id>.json: a root with a line container of `pieces` children carrying a
// MapManager whose countNote is `countNote`, and a node container of `nodes` children.
void writeMap(MapsFixture& f, const AssetDir& assets, int group, int id, int pieces, int nodes, int countNote) {
    // Builds the map as live objects, serialises them and removes them again, so the stored file
    // has the form the engine itself writes. The line container must be created before the node
    // container, because the tests find them as child 0 and child 1 of the placed map.
    engine::SceneObject* root = f.scene().create("Map");
    engine::SceneObject* lines = f.scene().create("Lines", root);
    lines->add<MapManager>()->countNote = countNote;
    engine::SceneObject* dots = f.scene().create("Nodes", root);
    dots->add<DotTapTapManager>();
    for (int i = 0; i < pieces; ++i) f.scene().create("piece" + std::to_string(i), lines)->setTag("line");
    for (int i = 0; i < nodes; ++i) f.scene().create("node" + std::to_string(i), dots)->setTag("node");
    assets.write("Map/" + std::to_string(group) + "/" + std::to_string(id) + ".json",
                 engine::ObjectTemplate::fromObject(*root).toJson().dump());
    // The source objects are destroyed and a frame is run before returning, so that a later search
    // or object count in the test meets only what StartSpawnMap places.
    root->destroy();
    f.frames(1);
}

// Reads each object's own flag, not whether its parents are shown, since that flag is what the
// resets switch.
std::vector<bool> activity(const std::vector<engine::SceneObject*>& list) {
    std::vector<bool> out;
    for (auto* o : list) out.push_back(o->activeSelf());
    return out;
}

std::vector<bool> firstOn(size_t on, size_t total) {
    // Gives the expected flags for a list whose first `on` entries are active: firstOn(10, 25) is
    // ten true, then fifteen false. When `on` exceeds `total` the result is all true, as the
    // second loop condition keeps the index inside the vector.
    std::vector<bool> out(total, false);
    for (size_t i = 0; i < on && i < total; ++i) out[i] = true;
    return out;
}

}  // namespace

TEST(SpawnMap, WalkthroughPlacesTheMapAndListsItsPiecesAndNodes) {
    AssetDir assets;
    MapsFixture f(assets);
    writeMap(f, assets, 2, 7, 25, 8, 8);
    GameManager::idGroup = 2;
    SpawnMap::instance->StartSpawnMap(7);

    ASSERT_TRUE(SpawnMap::MapOnGaming);
    EXPECT_EQ(SpawnMap::MapOnGaming->parent(), nullptr) << "at the top level of the scene";
    EXPECT_EQ(SpawnMap::m2, SpawnMap::MapOnGaming->child(0)->get<MapManager>());
    EXPECT_EQ(SpawnMap::dt2, SpawnMap::MapOnGaming->child(1)->get<DotTapTapManager>());
    EXPECT_EQ(GameManager::countNote, 8);

    const auto& lines = PlayerController::listLine;
    ASSERT_EQ(lines.size(), 25u);
    // Compares pointers, so the list must hold the placed children themselves, in child order.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], SpawnMap::MapOnGaming->child(0)->child(i)) << i;
    // No frame has run since placing, so these flags come from StartSpawnMap itself and not from
    // the managers' start. Ten of 25 pieces and five of eight nodes are on.
    EXPECT_EQ(activity(lines), firstOn(10, 25));
    EXPECT_EQ(activity(PlayerController::listDotTapTap), firstOn(5, 8));

    f.frames(1);
    EXPECT_EQ(MapManager::instance, SpawnMap::m2) << "the first manager to start registers itself";
    EXPECT_EQ(DotTapTapManager::instance, SpawnMap::dt2);
    EXPECT_EQ(activity(lines), firstOn(10, 25)) << "its own reset at start gives the same again";
}

TEST(SpawnMap, SmallMapsHaveEverythingOn) {
    AssetDir assets;
    MapsFixture f(assets);
    // Exactly ten pieces and five nodes, the sizes at which the starting window covers the whole
    // map and nothing is left to switch off.
    writeMap(f, assets, 1, 1, 10, 5, 5);
    GameManager::idGroup = 1;
    SpawnMap::instance->StartSpawnMap(1);
    EXPECT_EQ(activity(PlayerController::listLine), firstOn(10, 10));
    EXPECT_EQ(activity(PlayerController::listDotTapTap), firstOn(5, 5));
}

TEST(SpawnMap, AReplayHalfwayThroughRestoresTheFirstPiecesWhateverTheirFlags) {
    AssetDir assets;
    MapsFixture f(assets);
    writeMap(f, assets, 1, 1, 25, 12, 12);
    GameManager::idGroup = 1;
    SpawnMap::instance->StartSpawnMap(1);
    // Copies, not references: the resets rebuild the static lists, and the copies keep the old
    // order to compare with.
    std::vector<engine::SceneObject*> lines = PlayerController::listLine;
    std::vector<engine::SceneObject*> nodes = PlayerController::listDotTapTap;
    // Halfway: the run has revealed pieces ahead and the pieces behind it have hidden themselves.
    for (size_t i = 0; i < 12; ++i) lines[i]->setActive(false);
    // Pieces 0 to 11 are now off and 12 to 18 on. The reset therefore has to work both ways: turn
    // 0 to 9 back on, leave 10 and 11 off and turn 12 to 18 off. The nodes likewise need 0 to 4 on
    // again and 6 to 10 off.
    for (size_t i = 12; i < 19; ++i) lines[i]->setActive(true);
    for (size_t i = 0; i < 6; ++i) nodes[i]->setActive(false);
    for (size_t i = 6; i < 11; ++i) nodes[i]->setActive(true);

    SpawnMap::m2->resetLine();
    SpawnMap::dt2->resetDotTap();
    EXPECT_EQ(PlayerController::listLine, lines) << "rebuilt in the same order";
    EXPECT_EQ(PlayerController::listDotTapTap, nodes);
    EXPECT_EQ(activity(lines), firstOn(10, 25));
    EXPECT_EQ(activity(nodes), firstOn(5, 12));
}

TEST(SpawnMap, TheListsNeverMixTwoMapsAndTheStoredNoteCountWins) {
    AssetDir assets;
    MapsFixture f(assets);
    writeMap(f, assets, 1, 1, 12, 6, 6);
    // The second map is smaller than the first, so leftover entries would show in the list sizes.
    // Its stored count of 9 differs from its three nodes, which tells a stored value from a
    // counted one.
    writeMap(f, assets, 1, 2, 4, 3, 9);
    GameManager::idGroup = 1;
    SpawnMap::instance->StartSpawnMap(1);
    engine::SceneObject* first = SpawnMap::MapOnGaming;
    SpawnMap::instance->StartSpawnMap(2);
    EXPECT_NE(SpawnMap::MapOnGaming, first);
    EXPECT_FALSE(first->destroyed()) << "placing does not remove an earlier copy";
    ASSERT_EQ(PlayerController::listLine.size(), 4u);
    // Both maps are in the scene at this point, so the right size alone would not prove which map
    // the pieces belong to.
    for (auto* piece : PlayerController::listLine) EXPECT_EQ(piece->parent(), SpawnMap::MapOnGaming->child(0));
    EXPECT_EQ(PlayerController::listDotTapTap.size(), 3u);
    EXPECT_EQ(GameManager::countNote, 9) << "the stored value, not a count of the nodes";
}

TEST(SpawnMap, DestroyingThePlacedMapForgetsIt) {
    AssetDir assets;
    MapsFixture f(assets);
    writeMap(f, assets, 1, 1, 12, 6, 6);
    GameManager::idGroup = 1;
    SpawnMap::instance->StartSpawnMap(1);
    SpawnMap::MapOnGaming->destroy();
    // The pointers and lists are checked after a frame has run, not straight after destroy().
    f.frames(1);
    EXPECT_EQ(SpawnMap::MapOnGaming, nullptr);
    EXPECT_EQ(SpawnMap::m2, nullptr);
    EXPECT_EQ(SpawnMap::dt2, nullptr);
    EXPECT_TRUE(PlayerController::listLine.empty());
    EXPECT_TRUE(PlayerController::listDotTapTap.empty());
}

// The home button destroys a map whose managers have started and claimed their instances.
TEST(SpawnMap, DestroyingAStartedMapLeavesNoManagerInstanceBehind) {
    AssetDir assets;
    MapsFixture f(assets);
    writeMap(f, assets, 1, 1, 12, 6, 6);
    GameManager::idGroup = 1;
    SpawnMap::instance->StartSpawnMap(1);
    // This frame lets the managers start and register. Without it the instances would not yet
    // point at this map, and the checks at the end would prove nothing about clearing them.
    f.frames(1);
    ASSERT_EQ(MapManager::instance, SpawnMap::m2);
    ASSERT_EQ(DotTapTapManager::instance, SpawnMap::dt2);
    SpawnMap::MapOnGaming->destroy();
    f.frames(1);
    EXPECT_EQ(MapManager::instance, nullptr);
    EXPECT_EQ(DotTapTapManager::instance, nullptr);
}

TEST(SpawnMap, FilesThatAreNotMapsPlaceNothingAndAreNamedInTheLog) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string& good)> text;
    };
    // Each entry takes the text of a valid map and returns a damaged one. Apart from the entries
    // that ignore or cut the text, each changes a single thing, so the refusal can be put down to
    // that change.
    const std::vector<Case> cases = {
        {"not JSON", [](const std::string&) { return std::string("this is not a map"); }},
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"unknown version",
         [](const std::string& good) {
             auto doc = nlohmann::json::parse(good);
             doc["version"] = 99;
             return doc.dump();
         }},
        {"not an object template",
         [](const std::string& good) {
             auto doc = nlohmann::json::parse(good);
             doc.erase("format");
             return doc.dump();
         }},
        {"no line container",
         [](const std::string& good) {
             auto doc = nlohmann::json::parse(good);
             doc["object"].erase("children");
             return doc.dump();
         }},
        {"no node container",
         [](const std::string& good) {
             auto doc = nlohmann::json::parse(good);
             // The second container and its nodes stay; only its behaviours go, so the loader must
             // look for the manager and not just for a second child.
             doc["object"]["children"][1].erase("behaviours");
             return doc.dump();
         }},
        {"containers swapped",
         [](const std::string& good) {
             auto doc = nlohmann::json::parse(good);
             // Both managers are still present but under the wrong child, so finding them
             // somewhere in the map is not enough.
             std::swap(doc["object"]["children"][0], doc["object"]["children"][1]);
             return doc.dump();
         }},
        {"mistyped field",
         [](const std::string& good) {
             auto doc = nlohmann::json::parse(good);
             // The text is still valid JSON with the expected structure; only the type of one
             // value is wrong, a string where writeMap stored an int.
             doc["object"]["children"][0]["behaviours"][0]["fields"]["countNote"] = "many";
             return doc.dump();
         }},
    };
    for (const Case& c : cases) {
        // A fresh asset folder and fixture for each case, so that objects and log lines of one
        // case do not count in the next.
        AssetDir assets;
        MapsFixture f(assets);
        writeMap(f, assets, 1, 3, 12, 6, 6);
        assets.write("Map/1/3.json", c.text(assets.read("Map/1/3.json")));
        GameManager::idGroup = 1;
        // 77 differs from the 6 stored in the map, so a refused load that still copied the count
        // would be noticed.
        GameManager::countNote = 77;
        // Counted after writeMap has removed its source objects, so any difference later comes
        // from the load.
        size_t objects = f.scene().objectCount();
        // Discards what was logged during setup; the next takeNew() then returns only the lines of
        // this load.
        f.engine.log().takeNew();

        SpawnMap::instance->StartSpawnMap(3);
        EXPECT_EQ(SpawnMap::MapOnGaming, nullptr) << c.what;
        EXPECT_EQ(SpawnMap::m2, nullptr) << c.what;
        EXPECT_EQ(SpawnMap::dt2, nullptr) << c.what;
        EXPECT_EQ(f.scene().objectCount(), objects) << c.what << ": nothing placed";
        EXPECT_EQ(GameManager::countNote, 77) << c.what;
        auto lines = f.engine.log().takeNew();
        // Fatal, because the next check indexes the first line.
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find("Map/1/3.json"), std::string::npos) << c.what << ": " << lines[0];
        f.frames(2);  // the game goes on
    }
}

TEST(SpawnMap, AMissingMapPlacesNothing) {
    AssetDir assets;
    MapsFixture f(assets);
    GameManager::idGroup = 4;
    // A value set beforehand shows that the count is left alone, not reset to zero.
    GameManager::countNote = 5;
    SpawnMap::instance->StartSpawnMap(99);  // no level 99 ships
    EXPECT_EQ(SpawnMap::MapOnGaming, nullptr);
    EXPECT_EQ(GameManager::countNote, 5);
}
