// The runs the game keeps and plays back, through the real binary: with --keep-replays (as in the
// window) every finished run goes to <data-dir>/replays/ as the level's newest last run, and as
// its best when it beats the best kept; the results' ButtonWatch plays the run back to the same
// results and stores nothing, ButtonWatchBest the level's best; Escape or ButtonStopWatch leaves; damaged and foreign files in the
// folder are named once and skipped; `tapline replay` refuses a changed level before any window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/replay/Replay.h"
#include "tests/tools/TaplineBinary.h"

namespace fs = std::filesystem;

namespace {

using Result = TaplineResult;

constexpr const char* kToResults = "until objects.ENDGAME.activeInHierarchy == true max 30000\n";
// Level 1:1 won by the built-in player (3 stars, 100 percent), `delay` frames after Ready.
std::string won(int delay = 0) {
    return (delay ? "wait " + std::to_string(delay) + "\n" : "") + "autoplay on\n" + kToResults + "autoplay off\n";
}
// Level 1:1 started and never steered: the line leaves the track at its first corner.
const std::string kDied = std::string("tap\n") + kToResults;
constexpr const char* kAgain = "click ButtonReplay\n";

class KeptReplays : public TaplineBinary {
protected:
    KeptReplays() : TaplineBinary("tapline-keptreplays") {}

    fs::path data() const { return dir() / "data"; }
    fs::path folder() const { return data() / "replays"; }

    Result sim(const std::string& options, const std::string& script) {
        return tapline("sim --ads off --data-dir " + data().string() + " " + options, script);
    }
    std::set<std::string> names() const {
        std::set<std::string> out;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder(), ec)) out.insert(entry.path().filename().string());
        return out;
    }
    std::string bytes(const std::string& name) { return read("data/replays/" + name); }
    Replay replay(const std::string& name) {
        auto r = Replay::read(bytes(name));
        if (auto* why = std::get_if<std::string>(&r)) ADD_FAILURE() << name << ": " << *why;
        return std::holds_alternative<Replay>(r) ? std::get<Replay>(r) : Replay{};
    }
    static std::vector<nlohmann::json> dumps(const std::string& out) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

// What a run's results say: its judgements, stars, percentage, reward and taps.
nlohmann::json results(const nlohmann::json& dump) {
    const nlohmann::json& gm = dump["GameManager"];
    const nlohmann::json& o = dump["objects"];
    return {{"countPer", gm["countPer"]},
            {"countGre", gm["countGre"]},
            {"countGoo", gm["countGoo"]},
            {"iStar", gm["iStar"]},
            {"isWin", gm["isWin"]},
            {"isLose", gm["isLose"]},
            {"countTap", dump["PlayerController"]["countTap"]},
            {"percent", o["ENDGAME/txtPercentPer"]["text"]},
            {"diamonds", o["txtEndGem"]["text"]},
            {"stars", o["sprStarEndGame"]["sprite"]}};
}

constexpr const char* kResultsDump = "dump ENDGAME/txtPercentPer txtEndGem sprStarEndGame ButtonWatch WATCHING\n";

}  // namespace

TEST_F(KeptReplays, EachRunIsKeptAsALastRunAndTheBestOnlyGivesWayToABetterOne) {
    // A death first: the only run, so the best.
    ASSERT_EQ(sim("--keep-replays --play 1:1", kDied).status, 0);
    EXPECT_EQ(names(), (std::set<std::string>{"1-1-1.replay", "1-1-best.replay"}));
    EXPECT_EQ(bytes("1-1-best.replay"), bytes("1-1-1.replay"));
    Replay died = replay("1-1-1.replay");
    EXPECT_EQ(died.group, 1);
    EXPECT_EQ(died.id, 1);
    EXPECT_TRUE(died.stars < 3 || died.percent < 100) << "the death scores below a win";

    // A win, in a later launch, takes the best's place.
    ASSERT_EQ(sim("--keep-replays --play 1:1", won()).status, 0);
    EXPECT_EQ(names(), (std::set<std::string>{"1-1-1.replay", "1-1-2.replay", "1-1-best.replay"}));
    EXPECT_EQ(bytes("1-1-best.replay"), bytes("1-1-2.replay"));
    Replay best = replay("1-1-best.replay");
    EXPECT_EQ(best.stars, 3);
    EXPECT_EQ(best.percent, 100);
    const std::string bestBytes = bytes("1-1-best.replay");

    // Ten more in one launch, wins as good as the best (started later: other frames) and deaths:
    // only the last ten runs stay, and the best is the first win still.
    std::string script;
    for (int i = 0; i < 10; ++i) script += (i ? kAgain : "") + (i % 2 ? kDied : won(10 + i));
    Result ten = sim("--keep-replays --play 1:1", script);
    ASSERT_EQ(ten.status, 0) << ten.err;
    std::set<std::string> want{"1-1-best.replay"};
    for (int n = 3; n <= 12; ++n) want.insert("1-1-" + std::to_string(n) + ".replay");
    EXPECT_EQ(names(), want);
    EXPECT_EQ(bytes("1-1-best.replay"), bestBytes);
    EXPECT_NE(bytes("1-1-3.replay"), bestBytes) << "a later equal win is another run";
    EXPECT_EQ(replay("1-1-3.replay").stars, 3);
    EXPECT_EQ(replay("1-1-3.replay").percent, 100);
}

TEST_F(KeptReplays, WithoutKeepReplaysARunWritesNoReplayAndOffersNoWatch) {
    Result r = sim("--play 1:1", won() + kResultsDump);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(folder()));
    EXPECT_EQ(nlohmann::json::parse(r.out)["objects"]["ButtonWatch"]["activeInHierarchy"], false);
}

TEST_F(KeptReplays, DamagedAndForeignFilesAreNamedOnceAndSkipped) {
    fs::create_directories(folder());
    std::ofstream(folder() / "1-1-best.replay") << "tapline-replay 2\nlevel 1 1\n";   // cut short
    std::ofstream(folder() / "notes.txt") << "my runs\n";
    std::ofstream(folder() / "1-1-x.replay") << "";
    std::ofstream(folder() / ".1-1-1.replay.Ab12Cd") << "";   // an atomic write's temporary
    Result r = sim("--keep-replays --play 1:1", won() + kAgain + won(5) + "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string log = nlohmann::json::parse(r.out)["log"].dump();
    auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("1-1-best.replay is damaged"), 1u) << log;
    EXPECT_EQ(count("notes.txt, which is not named as a replay"), 1u) << log;
    EXPECT_EQ(count("1-1-x.replay, which is not named as a replay"), 1u) << log;
    EXPECT_EQ(count(".1-1-1.replay.Ab12Cd"), 0u) << log;
    // The damaged best gave way to the first run; the second, as good, did not replace it.
    EXPECT_EQ(bytes("1-1-best.replay"), bytes("1-1-1.replay"));
    EXPECT_TRUE(fs::exists(folder() / "1-1-2.replay"));
    EXPECT_TRUE(fs::exists(folder() / "notes.txt")) << "a foreign file is left alone";
}

TEST_F(KeptReplays, ButtonWatchPlaysTheRunBackToTheSameResultsAndStoresNothing) {
    struct Case {
        const char* name;
        const char* options;
        std::string run;
    };
    const Case cases[] = {
        {"60 fps", "--play 1:2", won()},
        {"30 fps", "--fps 30 --play 1:1", won()},
        {"144 fps", "--fps 144 --play 1:3", won()},
        // Long and short frames in turn: GREATs as well as PERFECTs.
        {"uneven frame times", "--frame-times 70,10 --play 1:1", won()},
        // At 11 frames a second the flights of the run before are still under way at the restart.
        {"a win at 90 ms frames", "--frame-times 90 --play 1:1", won()},
        {"a run that dies", "--frame-times 90 --play 2:1", "autoplay on\nwait 200\nautoplay off\n" + std::string(kToResults)},
        {"with a pause", "--play 1:4", "autoplay on\nwait 120\nkey P\nwait 10\nkey Escape\n" + std::string(kToResults) + "autoplay off\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data());
        // After each results' count-up; the player's own presses and built-in player count for
        // nothing during the playback.
        std::string script = c.run + "wait 150\n" + kResultsDump + "dump ButtonWatch\nclick ButtonWatch\n" +
                             "expect ReplayWatch.isWatching == true\ntap\nautoplay on\n" + kToResults +
                             "autoplay off\nwait 150\n" + kResultsDump;
        Result r = sim("--keep-replays " + std::string(c.options), script);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<nlohmann::json> d = dumps(r.out);
        ASSERT_EQ(d.size(), 3u);
        const nlohmann::json &run = d[0], &watched = d[2];
        EXPECT_EQ(run["objects"]["ButtonWatch"]["activeInHierarchy"], true);
        EXPECT_EQ(results(watched), results(run));
        EXPECT_GT(run["GameManager"]["countNote"].get<int>(), 0);
        // Nothing stored: the progress store (bests, diamonds), the deaths, the replays.
        EXPECT_EQ(watched["store"], run["store"]);
        EXPECT_EQ(watched["PlayerController"]["countDie"], run["PlayerController"]["countDie"]);
        EXPECT_EQ(names().size(), 2u) << "the run and its best, no replay of the playback";
        // The playback is over; its results can be watched again.
        EXPECT_EQ(watched["ReplayWatch"]["isWatching"], false);
        EXPECT_EQ(watched["objects"]["WATCHING"]["activeInHierarchy"], false);
        EXPECT_EQ(watched["objects"]["ButtonWatch"]["activeInHierarchy"], true);
        EXPECT_EQ(watched["SongManager"]["audioOffsetMs"], run["SongManager"]["audioOffsetMs"]);
    }
}

TEST_F(KeptReplays, EscapeOrButtonStopWatchLeavesThePlaybackForTheSongList) {
    struct Case {
        const char* name;
        const char* leave;
    };
    const Case cases[] = {{"ButtonStopWatch", "click ButtonStopWatch\n"}, {"Escape", "key Escape\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data());
        // With adverts: the run's results come after an interstitial; the playback shows none.
        std::string script = "autoplay on\nuntil ADS.showing == \"interstitial\" max 30000\nautoplay off\nad close\n" +
                             std::string(kToResults) + "wait 150\ndump\nclick ButtonWatch\nwait 300\n" +
                             "dump WATCHING ButtonStopWatch\n" + c.leave + "wait 5\ndump GAMEMENU ENDGAME WATCHING\n";
        Result r = tapline("sim --data-dir " + data().string() + " --keep-replays --play 1:1", script);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<nlohmann::json> d = dumps(r.out);
        ASSERT_EQ(d.size(), 3u);
        EXPECT_EQ(d[1]["ReplayWatch"]["isWatching"], true);
        EXPECT_EQ(d[1]["objects"]["WATCHING"]["activeInHierarchy"], true);
        EXPECT_GT(d[1]["PlayerController"]["countTap"].get<int>(), 0) << "the playback steers the line";
        const nlohmann::json& left = d[2];
        EXPECT_EQ(left["ReplayWatch"]["isWatching"], false);
        EXPECT_EQ(left["GameManager"]["isStartGame"], false);
        EXPECT_EQ(left["objects"]["GAMEMENU"]["activeInHierarchy"], true);
        EXPECT_EQ(left["objects"]["ENDGAME"]["activeInHierarchy"], false);
        EXPECT_EQ(left["objects"]["WATCHING"]["activeInHierarchy"], false);
        EXPECT_EQ(left["ADS"]["showing"], nullptr);
        EXPECT_EQ(left["ADS"]["requests"], d[0]["ADS"]["requests"]) << "no advert asked for by the playback";
        EXPECT_EQ(left["store"], d[0]["store"]);
        EXPECT_EQ(names().size(), 2u);
    }
}

TEST_F(KeptReplays, TaplineReplayRefusesAChangedMapOrADamagedFileBeforeAnyWindow) {
    ASSERT_EQ(tapline("sim --ads off --play 1:1 --record " + (dir() / "run.replay").string(), won()).status, 0);
    fs::path changed = data() / "overlay" / "Map/1/1.json";
    fs::create_directories(changed.parent_path());
    std::ifstream in(fs::path(TAPLINE_DEFAULT_ASSETS) / "Map/1/1.json");
    std::ofstream(changed) << in.rdbuf() << "\n";
    Result r = tapline("replay --data-dir " + data().string() + " " + (dir() / "run.replay").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot play the replay: the map of level 1:1 has changed since it was recorded"),
              std::string::npos)
        << r.err;
    std::ofstream(dir() / "cut.replay") << "tapline-replay 2\n";
    Result damaged = tapline("replay --data-dir " + data().string() + " " + (dir() / "cut.replay").string());
    EXPECT_EQ(damaged.status, 2);
    EXPECT_NE(damaged.err.find("the replay " + (dir() / "cut.replay").string() + " is damaged"), std::string::npos)
        << damaged.err;
    EXPECT_FALSE(fs::exists(data() / "progress.db")) << "no game was started";
}

TEST_F(KeptReplays, ButtonWatchBestPlaysTheLevelsBestRunFromAnotherRunsResults) {
    Result best = sim("--keep-replays --play 1:1", won() + "wait 150\n" + kResultsDump + "dump ButtonWatchBest\n");
    ASSERT_EQ(best.status, 0) << best.err;
    std::vector<nlohmann::json> first = dumps(best.out);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1]["objects"]["ButtonWatchBest"]["activeInHierarchy"], false) << "the run is the best: WATCH plays it";
    // A later launch: a death, whose results offer the best run beside their own.
    std::string script = kDied + "wait 150\ndump ButtonWatchBest ENDGAME/txtPercentPer txtEndGem sprStarEndGame\n" +
                         "click ButtonWatchBest\nexpect ReplayWatch.isWatching == true\n" + kToResults + "wait 150\n" +
                         kResultsDump + "dump ButtonWatchBest\n";
    Result r = sim("--keep-replays --play 1:1", script);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<nlohmann::json> d = dumps(r.out);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]["objects"]["ButtonWatchBest"]["activeInHierarchy"], true);
    EXPECT_EQ(results(d[1]), results(first[0])) << "the best run's results, not the death's";
    EXPECT_EQ(d[1]["store"], d[0]["store"]);
    EXPECT_EQ(d[2]["objects"]["ButtonWatchBest"]["activeInHierarchy"], false) << "the run watched is the best";
    EXPECT_EQ(names(), (std::set<std::string>{"1-1-1.replay", "1-1-2.replay", "1-1-best.replay"}));
}

TEST_F(KeptReplays, ABestRecordedOnAnotherMapIsNotOfferedAndIsNamedInTheLog) {
    ASSERT_EQ(sim("--keep-replays --play 1:1", won()).status, 0);
    // The level's map changes (the overlay's copy, one byte more) before the next launch.
    fs::path changed = data() / "overlay" / "Map/1/1.json";
    fs::create_directories(changed.parent_path());
    std::ifstream in(fs::path(TAPLINE_DEFAULT_ASSETS) / "Map/1/1.json");
    std::ofstream(changed) << in.rdbuf() << "\n";
    Result r = sim("--keep-replays --play 1:1", kDied + "wait 150\ndump ButtonWatch ButtonWatchBest\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<nlohmann::json> d = dumps(r.out);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["objects"]["ButtonWatch"]["activeInHierarchy"], true);
    EXPECT_EQ(d[0]["objects"]["ButtonWatchBest"]["activeInHierarchy"], false);
    EXPECT_NE(d[0]["log"].dump().find("the best run: cannot play the replay: the map of level 1:1 has changed since it "
                                      "was recorded"),
              std::string::npos)
        << d[0]["log"];
    EXPECT_EQ(names(), (std::set<std::string>{"1-1-1.replay", "1-1-2.replay", "1-1-best.replay"}));
}
