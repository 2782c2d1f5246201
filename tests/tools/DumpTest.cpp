// The dump on a test scene: class members from the reflection (instance, statics, instance
// fields, positions), objects and their looks, the store, the log since the last dump, and
// floats printed so that they read back as the same float.
#include <gtest/gtest.h>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/GameScenes.h"
#include "game/audio/SFXManager.h"
#include "tools/sim/DumpFieldWriter.h"
#include "tests/tools/SimFixture.h"

namespace {

using engine::SceneObject;
using nlohmann::ordered_json;

// A manager with one field of every kind the reflection knows.
class DumpProbeManager : public engine::Manager<DumpProbeManager> {
public:
    // The default values below are spelled out in the expected JSON of the first test, so changing
    // one means changing that text as well.
    ENGINE_TYPE(DumpProbeManager)
    static inline int countStatic = 3;
    static inline std::string nameStatic = "probe";
    bool isOn = true;
    // 0.1f has no exact binary form: widened to a double it prints as 0.10000000149011612, so the
    // expected 0.1 also checks the float formatting.
    float speed = 0.1f;
    engine::Vec3 pos{1, 2, 3};
    engine::Vec2 size{4, 5};
    engine::Color tint;
    engine::SceneObject* other = nullptr;

    // The visiting order matters: the dump keeps it, and the test compares the whole text. size,
    // tint and other are visited so that the test can show the dump leaving them out.
    void reflect(engine::FieldVisitor& f) override {
        f.field("isOn", isOn);
        f.field("speed", speed);
        f.field("pos", pos);
        f.field("size", size);
        f.field("tint", tint);
        f.field("other", other);
    }
    static void reflectStatics(engine::FieldVisitor& f) {
        f.field("countStatic", countStatic);
        f.field("nameStatic", nameStatic);
    }
};
ENGINE_REGISTER(DumpProbeManager);

// Runs one dump command and parses its line. Dumping takes the log lines and played sounds with
// it, so a test that needs several keys of the same dump has to keep the returned object instead
// of calling this again.
ordered_json dumpOf(SimFixture& sim, const std::string& selectors = "") {
    // Drops what earlier commands printed, so that the parse below sees this dump alone.
    sim.out.str("");
    EXPECT_FALSE(sim.run("dump " + selectors + "\n"));
    std::string line = sim.out.str();
    // The first newline has to be the last character. With no output at all both sides equal npos,
    // and it is the parse that fails.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
    return ordered_json::parse(line);
}

}  // namespace

TEST(Dump, ReportsAManagersStaticsAlwaysAndItsFieldsWhileAnInstanceLives) {
    SceneObject* holder = nullptr;
    // The scene builder writes holder through the reference capture, for use after the first dump.
    SimFixture sim([&](engine::Scene& s) {
        holder = s.create("Holder");
        holder->add<DumpProbeManager>();
    });
    ordered_json m = dumpOf(sim)["DumpProbeManager"];
    EXPECT_EQ(m.dump(), R"({"instance":true,"countStatic":3,"nameStatic":"probe","isOn":true,"speed":0.1,"pos":[1.0,2.0,3.0]})")
        << "sizes, colours and references are not reported for classes";

    holder->destroy();
    // A frame runs after the destroy, before the dump looks for the instance again.
    sim.run("wait 1\n");
    EXPECT_EQ(dumpOf(sim)["DumpProbeManager"].dump(), R"({"instance":false,"countStatic":3,"nameStatic":"probe"})");
}

TEST(Dump, DescribesSelectedObjectsAndNullForNoMatch) {
    SimFixture sim([](engine::Scene& s) {
        SceneObject* panel = s.create("Panel");
        panel->setLocalPosition({10, 20, 0});
        panel->setLocalScale(2);
        panel->setActive(false);
        SceneObject* label = s.create("Label", panel);
        label->setTag("hud");
        label->setLocalPosition({5, 0, 1});
        auto* text = label->add<engine::Text>();
        text->text = "PERFECT";
        text->color = {1, 1, 1, 0.3f};
        auto* sprite = s.create("Star")->add<engine::Sprite>();
        sprite->sprite = "star";
        sprite->clip = {0.25f, 1};
        // The same object carries a sprite and a label, two possible sources for its size.
        sprite->object().add<engine::Text>()->text = "3";
    });
    ordered_json objects = dumpOf(sim, "Panel/Label Star Missing")["objects"];
    // A label's lines as drawn, measured in the font.
    ordered_json shown = objects["Panel/Label"]["shown"];
    EXPECT_EQ(shown["lines"], ordered_json::array({"PERFECT"}));
    EXPECT_EQ(shown["fontSize"], 40);
    EXPECT_GT(shown["size"][0].get<float>(), 0);
    EXPECT_LE(shown["size"][0].get<float>(), 600);
    // The measured width depends on the font, so it is checked by range above and taken out before
    // the exact comparison.
    objects["Panel/Label"].erase("shown");
    // World position is the panel's plus its scale times the local one: 10 + 2 * 5 = 20, 20 + 2 *
    // 0 = 20, 0 + 2 * 1 = 2. The label's own active flag stays true while the inactive panel makes
    // activeInHierarchy false.
    EXPECT_EQ(objects["Panel/Label"].dump(),
              R"({"name":"Label","tag":"hud","active":true,"activeInHierarchy":false,"position":[20.0,20.0,2.0],)"
              R"("localPosition":[5.0,0.0,1.0],"rotation":0.0,"scale":2.0,"children":0,"color":[1.0,1.0,1.0,0.3],)"
              R"("text":"PERFECT","size":[600.0,60.0]})");
    EXPECT_EQ(objects["Star"]["sprite"], "star");
    EXPECT_EQ(objects["Star"]["clip"].dump(), "[0.25,1.0]");
    EXPECT_EQ(objects["Star"]["size"].dump(), "[100.0,100.0]") << "the sprite's size wins over the label's";
    EXPECT_EQ(objects["Star"]["text"], "3");
    EXPECT_TRUE(objects["Missing"].is_null());
}

TEST(Dump, HoldsTheStoreAndTheLogLinesSinceTheLastDump) {
    SimFixture sim([](engine::Scene&) {});
    sim.engine.log().write("first");
    // The quotes let a key hold a space.
    ASSERT_FALSE(sim.run("pref \"best score\" 42\npref coins -1\nuntil log.0 == \"first\"\n"))
        << "a condition reads the log without taking it";
    ordered_json d = dumpOf(sim);
    EXPECT_EQ(d["store"].dump(), R"({"best score":42,"coins":-1})");
    EXPECT_EQ(d["log"].dump(), R"(["first"])");
    sim.engine.log().write("second");
    EXPECT_EQ(dumpOf(sim)["log"].dump(), R"(["second"])");
    // The dump just before took "second", so nothing is left.
    EXPECT_EQ(dumpOf(sim)["log"].dump(), "[]");
}

TEST(Dump, StartsWithFrameAndTime) {
    SimFixture sim([](engine::Scene&) {}, 30);
    ASSERT_FALSE(sim.run("wait 3\n"));
    ordered_json d = dumpOf(sim);
    // Being first can be checked only because ordered_json keeps insertion order; plain json would
    // sort the keys.
    EXPECT_EQ(d.begin().key(), "frame");
    EXPECT_EQ(d["frame"], 3);
    // Three frames at 30 a second make 0.1 s.
    EXPECT_NEAR(d["time"].get<double>(), 0.1, 1e-6);
}

TEST(Dump, FloatsReadBackAsTheSameFloat) {
    // A repeating fraction, a small value that needs an exponent and one close to the largest
    // float are among the cases.
    for (float v : {0.1f, 0.99f, 1.0f / 3, 123456.789f, -2.5e-7f, 3.4e38f}) {
        ordered_json j = DumpFieldWriter::number(v);
        EXPECT_EQ(std::stof(j.dump()), v) << j.dump();
        // The double's digits of 0.1f would take 19 characters and fail here.
        EXPECT_LE(j.dump().size(), 16u) << "shortest form, not the double's digits: " << j.dump();
    }
}

TEST(Dump, ReportsTheSoundsPlayedSinceTheLastDumpAndTheSongSource) {
    SimFixture sim([](engine::Scene& s) { buildAudio(s); }, 60, TAPLINE_DEFAULT_ASSETS);
    ASSERT_FALSE(sim.run("wait 1\n"));
    ASSERT_TRUE(SFXManager::instance);
    SFXManager::instance->ClipClick();
    ASSERT_FALSE(sim.run("wait 1\n"));
    SFXManager::instance->ClipDie();
    // Index 1 is the second sound: ClipClick, played a frame earlier, is still held at index 0.
    // With max 0 the condition has to be true already.
    ASSERT_FALSE(sim.run("until SFXManager.played.1 == \"ClipDie\" max 0\n")) << "a condition takes nothing away";
    // Kept in one object, since the next dump finds the played list empty.
    ordered_json d = dumpOf(sim);
    EXPECT_EQ(d["SFXManager"]["played"].dump(), R"(["ClipClick","ClipDie"])");
    EXPECT_EQ(dumpOf(sim)["SFXManager"]["played"].dump(), "[]");
    ordered_json song = d["SongManager"];
    // No song has been started, so the source reports no clip.
    EXPECT_TRUE(song["clip"].is_null());
    EXPECT_EQ(song["playing"], false);
    EXPECT_EQ(song["volume"], 1.0);
    EXPECT_EQ(song["pitch"], 1.0);
}
