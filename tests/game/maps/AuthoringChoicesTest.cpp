// What differs between authoring in the window and from a script: the choices made with a key,
// snapping (N) and the metronome (M), are there again at the next launch in the window, while a
// script starts with both off whatever the store holds and writes nothing to it; and a song's
// beats are found in the background in the window.
#include <chrono>
#include <functional>
#include <thread>

#include "MapsFixture.h"
#include "autotrack/TestSongs.h"
#include "engine/ui/Text.h"
#include "engine/store/SettingsStore.h"
#include "game/maps/Metronome.h"

namespace {

LaunchOptions authoring(bool inWindow) {
    LaunchOptions options;
    options.author = LaunchOptions::Authoring{1, 0, inWindow};
    return options;
}

struct Choice {
    const char* key;
    const char* storeKey;
    int chosen;                      ///< the store's value after one press
    std::function<int()> value;      ///< the choice in force, as the store keeps it
};

const Choice kChoices[] = {
    {"N", "AUTHORSNAP", 1, [] { return PlayCreateLine::instance->snapDivision; }},
    {"M", "AUTHORMETRONOME", 1, [] { return Metronome::instance->isMetronomeOn ? 1 : 0; }},
};

}  // namespace

TEST(AuthoringChoices, TheWindowKeepsTheLastChoiceAndAScriptStartsWithItOff) {
    for (const Choice& c : kChoices) {
        for (bool inWindow : {true, false}) {
            SCOPED_TRACE(std::string(c.key) + (inWindow ? " in the window" : " from a script"));
            AssetDir assets;
            assets.write("Songs/1/1.beats.json", R"({"beats": [0, 0.5, 1, 1.5, 2]})");
            {
                MapsFixture f(assets, 60, authoring(inWindow));
                f.author("0121");
                EXPECT_EQ(c.value(), 0);
                f.key(c.key);
                EXPECT_EQ(c.value(), c.chosen);
                EXPECT_EQ(f.engine.store().getInt(c.storeKey), inWindow ? c.chosen : 0);
            }
            MapsFixture again(assets, 60, authoring(inWindow));
            if (!inWindow) again.engine.store().setInt(c.storeKey, c.chosen);
            again.author("0121");
            EXPECT_EQ(c.value(), inWindow ? c.chosen : 0);
        }
    }
}

// In the window, a song without a beats file is analysed while authoring goes on: the display
// says how far the search is, and snapping can be chosen once the grid is there.
TEST(AuthoringChoices, InTheWindowASongsBeatsAreFoundWhileAuthoringGoesOn) {
    AssetDir assets;
    // A level the shipped assets have no beats for.
    std::filesystem::create_directories(assets.file("Songs/1"));
    clickTrack(assets.file("Songs/1/50.wav"), 110, 40, 0.2);
    MapsFixture f(assets, 60, authoring(true));
    f.author("0121", 600, 1, 50);
    engine::Text* snap = f.scene().find("txtSnap")->get<engine::Text>();
    ASSERT_TRUE(f.builder->isBeatsAnalysing);
    EXPECT_EQ(snap->text.rfind("N: snap to the beat: finding the song's beats ", 0), 0u) << snap->text;
    f.key("N");
    EXPECT_EQ(f.builder->snapDivision, 0) << "no grid to snap to yet";
    for (int i = 0; i < 1000 && f.builder->isBeatsAnalysing; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        f.frames(1);
    }
    ASSERT_FALSE(f.builder->isBeatsAnalysing);
    EXPECT_GT(f.builder->beatSnap.beats().size(), 60u);
    EXPECT_EQ(snap->text, "N: snap to the beat: off");
    f.key("N");
    EXPECT_EQ(f.builder->snapDivision, 1);
}
