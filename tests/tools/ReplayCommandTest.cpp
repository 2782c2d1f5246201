// `tapline sim --record` and `--replay` through the real binary: a run recorded at any frame rate
// or with uneven frame times plays back to exactly the same end (judgements, stars, percentage
// and diamonds), whatever the replaying script presses, and stores nothing; a replay of changed
// content or a damaged file is refused with a message saying why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

#include "tests/tools/TaplineBinary.h"

namespace fs = std::filesystem;

namespace {

using Result = TaplineResult;

constexpr const char* kToTheEnd = "until objects.ENDGAME.activeInHierarchy == true max 30000\n"
                                  "dump ENDGAME/txtPercentPer txtEndGem sprStarEndGame\n";

// A run to record: its `tapline sim` options and its script up to the results.
struct RunCase {
    const char* name;
    const char* options;
    const char* script;
};

class ReplayCommand : public TaplineBinary {
protected:
    ReplayCommand() : TaplineBinary("tapline-replaytest") {}

    // The dump without the frame count and clock, which count the start-up's frames too, and
    // without what a playback leaves alone: the store, the launch's death count and its runs
    // towards a timing offer.
    static nlohmann::json ending(const std::string& out) {
        nlohmann::json dump = nlohmann::json::parse(out);
        dump.erase("frame");
        dump.erase("time");
        dump.erase("log");
        dump.erase("store");
        dump["PlayerController"].erase("countDie");
        dump["TimingResult"].erase("countRuns");
        return dump;
    }
    std::string file(const std::string& name) const { return (dir() / name).string(); }
    // Records a won run of level 1:1 into `name`.
    void recordWon(const std::string& name) {
        Result r = tapline("sim --ads off --play 1:1 --record " + file(name), std::string("autoplay on\n") + kToTheEnd);
        ASSERT_EQ(r.status, 0) << r.err;
    }
};

}  // namespace

TEST_F(ReplayCommand, APlayedBackRunEndsExactlyAsTheRecordedOne) {
    const RunCase cases[] = {
        {"30 fps", "--fps 30 --play 1:1", "autoplay on\n"},
        {"60 fps", "--play 1:2", "autoplay on\n"},
        {"144 fps", "--fps 144 --play 1:3", "autoplay on\n"},
        // Long and short frames in turn: the built-in player lands GREATs as well as PERFECTs.
        {"uneven frame times", "--frame-times 70,10 --play 1:1", "autoplay on\n"},
        {"a run that dies", "--frame-times 90 --play 2:1", "autoplay on\nwait 200\nautoplay off\n"},
        {"with a pause", "--play 1:4", "autoplay on\nwait 120\nkey P\nwait 10\nkey Escape\nwait 300\n"},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        Result recorded = tapline(std::string("sim --ads off --record ") + file("run.replay") + " " + c.options,
                                  std::string(c.script) + kToTheEnd);
        ASSERT_EQ(recorded.status, 0) << recorded.err;
        // The replaying script's own presses and built-in player count for nothing.
        Result replayed = tapline("sim --ads off --replay " + file("run.replay"), std::string("tap\nautoplay on\ntap\n") + kToTheEnd);
        ASSERT_EQ(replayed.status, 0) << replayed.err;
        nlohmann::json want = ending(recorded.out), got = ending(replayed.out);
        EXPECT_EQ(got, want);
        EXPECT_GT(want["GameManager"]["countNote"].get<int>(), 0) << "the run judged some taps";
    }
}

namespace {

// What a data directory keeps: its progress store and its replays folder, file by file.
struct Kept {
    std::map<std::string, int32_t> store;
    std::map<std::string, std::string> replays;
    bool operator==(const Kept&) const = default;
};

Kept keptIn(const fs::path& data) {
    Kept kept;
    {
        engine::Log log;
        kept.store = engine::SettingsStore(data.string(), log).all();
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data / "replays", ec))
        kept.replays[entry.path().filename().string()] = readFileText(entry.path());
    return kept;
}

}  // namespace

TEST_F(ReplayCommand, APlaybackStoresNothing) {
    const RunCase cases[] = {
        {"a won run", "--play 1:1", "autoplay on\n"},
        {"a run that dies", "--frame-times 90 --play 2:1", "autoplay on\nwait 200\nautoplay off\n"},
        {"a run paused and resumed on the pause panel", "--play 1:1",
         "autoplay on\nwait 120\nkey P\nwait 10\nclick ButtonResume\n"},
    };
    // A player's data: a best, diamonds and kept replays of another level.
    fs::path data = dir() / "data";
    Result played = tapline("sim --ads off --keep-replays --data-dir " + data.string() + " --play 1:2",
                            std::string("autoplay on\n") + kToTheEnd + "wait 200\n");
    ASSERT_EQ(played.status, 0) << played.err;
    Kept before = keptIn(data);
    ASSERT_FALSE(before.replays.empty());
    ASSERT_GT(before.store.at("KEY GEM MOXEN"), 0);
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        Result recorded = tapline(std::string("sim --ads off --record ") + file("run.replay") + " " + c.options,
                                  std::string(c.script) + kToTheEnd);
        ASSERT_EQ(recorded.status, 0) << recorded.err;
        // Past the results, while their diamonds count up.
        Result replayed = tapline("sim --ads off --keep-replays --data-dir " + data.string() + " --replay " + file("run.replay"),
                                  std::string(kToTheEnd) + "wait 200\ndump\n");
        ASSERT_EQ(replayed.status, 0) << replayed.err;
        for (const char* field : {"countNote", "countPer", "countGre", "countGoo", "iStar", "iDiamondBonus", "isWin", "isLose"})
            EXPECT_EQ(replayed.dump["GameManager"][field], recorded.dump["GameManager"][field]) << field;  // iDiamondBonus: the percentage
        EXPECT_EQ(replayed.dump["PlayerController"]["countDie"], 0);
        EXPECT_TRUE(keptIn(data) == before) << "the store or the replays folder changed";
    }
}

TEST_F(ReplayCommand, AReplayOfAChangedMapOrCatalogueEntryIsRefused) {
    recordWon("run.replay");
    struct Case {
        const char* name;
        std::string overlayFile;   // under <data-dir>/overlay, a changed copy of the shipped file
        const char* message;
    };
    const Case cases[] = {
        {"map", "Map/1/1.json", "the map of level 1:1 has changed since it was recorded"},
        {"catalogue entry", "Levels/1.json", "the catalogue entry of level 1:1 has changed since it was recorded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path data = dir() / (std::string("changed-") + c.overlayFile.substr(0, c.overlayFile.find('/')));
        fs::path changed = data / "overlay" / c.overlayFile;
        fs::create_directories(changed.parent_path());
        std::ifstream in(fs::path(TAPLINE_DEFAULT_ASSETS) / c.overlayFile);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (c.overlayFile.starts_with("Map")) {
            text += "\n";  // any byte counts
        } else {
            size_t speed = text.find("\"speed\": 500");
            ASSERT_NE(speed, std::string::npos);
            text.replace(speed, 12, "\"speed\": 501");
        }
        std::ofstream(changed) << text;
        Result r = tapline("sim --ads off --data-dir " + data.string() + " --replay " + file("run.replay"), kToTheEnd);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "no frame ran";
    }
    // The same content, re-indented, is the same catalogue entry.
    fs::path data = dir() / "reindented";
    fs::create_directories(data / "overlay" / "Levels");
    std::ifstream in(fs::path(TAPLINE_DEFAULT_ASSETS) / "Levels/1.json");
    std::ofstream(data / "overlay" / "Levels/1.json") << nlohmann::json::parse(in).dump();
    Result same = tapline("sim --ads off --data-dir " + data.string() + " --replay " + file("run.replay"), kToTheEnd);
    EXPECT_EQ(same.status, 0) << same.err;
}

TEST_F(ReplayCommand, ADamagedOrMissingReplayIsRefusedNamingTheFile) {
    recordWon("run.replay");
    std::string whole = read("run.replay");
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"cut short", whole.substr(0, whole.find('\n', whole.size() / 2) + 1), "is damaged: cut short"},
        {"not a replay", "{\"Level\": []}\n", "is damaged: not a replay"},
        {"a later version", "tapline-replay 7\n" + whole.substr(whole.find('\n') + 1), "version 7, this game reads version 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir() / "bad.replay", std::ios::binary) << c.text;
        Result r = tapline("sim --ads off --replay " + file("bad.replay"), kToTheEnd);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(file("bad.replay")), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    Result missing = tapline("sim --ads off --replay " + file("none.replay"), kToTheEnd);
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read the replay " + file("none.replay")), std::string::npos) << missing.err;
}
