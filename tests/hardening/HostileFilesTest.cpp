// Crafted files in a player's overlay, met by the real game through `tapline sim`: each is
// refused or mended with a message naming the file and the place, in bounded time, and the game
// goes on (the run, the picture, the menu).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "hardening/SimAssets.h"

using namespace hardening;

namespace {

std::string shipped(const std::string& file) {
    std::stringstream text;
    text << std::ifstream(fs::path(TAPLINE_DEFAULT_ASSETS) / file, std::ios::binary).rdbuf();
    return text.str();
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The shipped map of level 1:1 with one of its pieces changed.
std::function<void(const fs::path&)> mapWith(const std::function<void(json& piece)>& change) {
    return [change](const fs::path& overlay) {
        json map = json::parse(shipped("Map/1/1.json"));
        change(map["object"]["children"][0]["children"][2]);  // the first straight piece, a TiledSprite
        write(overlay / "Map/1/1.json", map.dump());
    };
}

// The shipped catalogue of group 1 with its first level's title, "Tangerine Windmill" (line 5,
// from column 16), changed.
std::function<void(const fs::path&)> catalogueWithFirstName(const std::string& name) {
    return [name](const fs::path& overlay) {
        std::string text = shipped("Levels/1.json");
        text.replace(text.find("Tangerine Windmill"), 18, name);
        write(overlay / "Levels/1.json", text);
    };
}

// Opens group 1, whose first card must show `name` and whose second is the shipped second level.
std::string openGroupShowing(const std::string& name) {
    return "until GameManager.instance == true max 100\nwait 1\nclick GROUPLEVEL/1\nwait 2\n"
           "expect LoadOnGameManager.lstInfoSong == " +
           std::to_string(json::parse(shipped("Levels/1.json"))["Level"].size()) +
           "\nexpect objects.Content/InfoSong#0/txtName.text == " + json(name).dump() +
           "\nexpect objects.Content/InfoSong#1/txtName.text == \"Kite Hammock\"\n";
}

struct Hostile {
    const char* name;
    std::function<void(const fs::path& overlay)> plant;
    const char* args;
    std::string script;    // then a picture and a dump
    std::string file;      // the file the log names, under the overlay
    std::string logPart;   // what the log says of it
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

std::string lastLog(const std::string& out) {
    std::string log;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') {
            json dump = json::parse(line);
            for (const auto& entry : dump["log"]) log += entry.get<std::string>() + "\n";
        }
    return log;
}

const char* kPlayAndShow = "tap\nwait 30\n";

class HostileFile : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileFile, IsNamedWithItsPlaceAndTheGameGoesOn) {
    const Hostile& h = GetParam();
    TempDir work("tapline-hostile");
    fs::path data = fs::path(work.path()) / "data", overlay = data / "overlay";
    h.plant(overlay);
    std::string out;
    fs::path shot = fs::path(work.path()) / "shot.png";
    std::string script = h.script + "shot " + shot.string() + "\ndump\n";
    ASSERT_EQ(sim("--data-dir '" + data.string() + "' " + h.args, script, work.path(), out), 0) << out;
    std::string log = lastLog(out);
    EXPECT_NE(log.find((overlay / h.file).string() + ": " + h.logPart), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(shot)) << "no picture drawn";
}

const std::string kOutOfRange = "expected a number from -10000000 to 10000000";

INSTANTIATE_TEST_SUITE_P(
    Overlay, HostileFile,
    ::testing::Values(
        Hostile{"AnAtlasRectPastTheLargestInt",
                [](const fs::path& overlay) {
                    json atlas = json::parse(shipped("Sprites/atlas.json"));
                    atlas["sprites"]["line"]["rect"] = {2147483000, 0, 1000, 8};
                    write(overlay / "Sprites/atlas.json", atlas.dump());
                    write(overlay / "Sprites/atlas.png", shipped("Sprites/atlas.png"));
                },
                "--play 1:1", kPlayAndShow, "Sprites/atlas.json",
                "sprite line has a rect that is not whole pixels within the atlas"},
        Hostile{"APieceTiled3e38UnitsLong",
                mapWith([](json& piece) { piece["behaviours"][0]["fields"]["size"] = {160, 3e38}; }), "--play 1:1",
                kPlayAndShow, "Map/1/1.json", "object/children/0/children/2/behaviours/0/fields/size/1: " + kOutOfRange},
        Hostile{"APieceTiled1e9UnitsLong",
                mapWith([](json& piece) { piece["behaviours"][0]["fields"]["size"] = {160, 1e9}; }), "--play 1:1",
                kPlayAndShow, "Map/1/1.json", "object/children/0/children/2/behaviours/0/fields/size/1: " + kOutOfRange},
        Hostile{"APieceAt1e308",
                mapWith([](json& piece) { piece["position"] = {1e308, 0, 0}; }), "--play 1:1", kPlayAndShow,
                "Map/1/1.json", "object/children/0/children/2/position/0: " + kOutOfRange},
        Hostile{"ACatalogueTitleInLatin1", catalogueWithFirstName("Caf\xe9 Windmill"), "",
                openGroupShowing("Caf\xef\xbf\xbd Windmill"), "Levels/1.json",
                "line 5, column 19: not valid UTF-8; each such byte read as U+FFFD"},
        Hostile{"ATenMegabyteTitle", catalogueWithFirstName(std::string(10'000'000, 'A')), "",
                openGroupShowing(std::string(100, 'A')), "Levels/1.json",
                "Level[0]: \"name\" is longer than 100 characters; cut to its first 100"},
        Hostile{"APieceTurnedBy1e20Degrees",
                mapWith([](json& piece) { piece["rotation"] = 1e20; }), "--play 1:1", kPlayAndShow, "Map/1/1.json",
                "object/children/0/children/2/rotation: " + kOutOfRange}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
