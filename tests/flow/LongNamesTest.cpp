// Long level names, as a player's own songs named after their files get, through `tapline sim`:
// on the song cards (left and right) each name stays on one line inside its card's face and on
// screen, shrunk and then cut with an ellipsis; the run's status label keeps it on one line; the
// results' title takes at most two lines and stays above the stars.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "hardening/SimAssets.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kWords = "The Very Long Name Of A Song Somebody Recorded In Their Kitchen";
const std::string kFileName = "my_own_song_recorded_at_home_final_version_2_mastered";

// The shipped group 1 with its first two levels renamed, as an overlay of the data directory.
void renameLevels(const fs::path& data) {
    json catalogue = json::parse(std::ifstream(fs::path(TAPLINE_DEFAULT_ASSETS) / "Levels/1.json"));
    catalogue["Level"][0]["name"] = kWords;
    catalogue["Level"][1]["name"] = kFileName;
    fs::create_directories(data / "overlay/Levels");
    std::ofstream(data / "overlay/Levels/1.json") << catalogue.dump(1);
}

float x(const json& o) { return o["position"][0].get<float>(); }
float y(const json& o) { return o["position"][1].get<float>(); }
float shownWidth(const json& o) { return o["shown"]["size"][0].get<float>(); }
float shownHeight(const json& o) { return o["shown"]["size"][1].get<float>(); }

TEST(LongNames, FitTheirCardsTheRunAndTheResults) {
    TempDir work("tapline-long-names");
    fs::path data = fs::path(work.path()) / "data";
    renameLevels(data);
    std::string script =
        "until GameManager.instance == true max 1000\nwait 1\nclick GROUPLEVEL/1\n"
        "until GROUPMENU.isOnGroup == false max 900\n"
        "dump Content/InfoSong#0/txtName Content/InfoSong#0/bgLevel Content/InfoSong#1/txtName "
        "Content/InfoSong#1/bgLevel\n"
        "click Content/InfoSong#0\nuntil GameManager.isStartGame == true max 2000\nwait 1\ndump txtStatusTap\n"
        "autoplay on\nuntil objects.ENDGAME.active == true max 60000\nwait 1\n"
        "dump ENDGAME/txtNameSong sprStarEndGame\n";
    std::string out;
    ASSERT_EQ(hardening::sim("--data-dir '" + data.string() + "'", script, work.path(), out), 0) << out;
    std::istringstream lines(out);
    json dumps[3];
    for (json& d : dumps) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << out;
        d = json::parse(line)["objects"];
    }

    for (int card : {0, 1}) {
        std::string at = "Content/InfoSong#" + std::to_string(card);
        const json& name = dumps[0][at + "/txtName"];
        const json& face = dumps[0][at + "/bgLevel"];
        SCOPED_TRACE(at);
        EXPECT_EQ(name["text"], card == 0 ? kWords : kFileName);
        ASSERT_EQ(name["shown"]["lines"].size(), 1u);
        EXPECT_LT(name["shown"]["fontSize"].get<int>(), 40) << "shrunk first";
        EXPECT_EQ(name["shown"]["lines"][0].get<std::string>().rfind("\u2026"),
                  name["shown"]["lines"][0].get<std::string>().size() - 3)
            << "then cut";
        float half = face["size"][0].get<float>() / 2;
        EXPECT_LE(std::abs(x(name) - x(face)) + shownWidth(name) / 2, half);
        EXPECT_LE(std::abs(x(name)) + shownWidth(name) / 2, 360);
    }

    const json& status = dumps[1]["txtStatusTap"];
    ASSERT_EQ(status["shown"]["lines"].size(), 1u) << status;
    EXPECT_LE(shownWidth(status), status["size"][0].get<float>());

    const json& title = dumps[2]["ENDGAME/txtNameSong"];
    const json& stars = dumps[2]["sprStarEndGame"];
    EXPECT_EQ(title["text"], kWords);
    EXPECT_LE(title["shown"]["lines"].size(), 2u) << title;
    EXPECT_LE(shownWidth(title), title["size"][0].get<float>());
    EXPECT_GE(y(title) - shownHeight(title) / 2, y(stars) + stars["size"][1].get<float>() / 2) << "above the stars";
}

}  // namespace
