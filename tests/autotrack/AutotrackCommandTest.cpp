// `tapline autotrack` through the binary: levels on a click track and on a composed song, proven
// by autoplay at three frame rates and on the beat; songs refused; a change that fails half-way.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>
#include <thread>

#include <nlohmann/json.hpp>

#include "TestSongs.h"
#include "engine/audio/OnsetAnalyser.h"
#include "engine/audio/SoundFileClip.h"
#include "engine/store/FileLock.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "tools/sim/TempDir.h"
#include "tools/verify/BeatCheck.h"
#include "tools/verify/LevelRun.h"

namespace fs = std::filesystem;

namespace {

// Reads as binary, so that two files compare byte for byte. A file that cannot be opened gives an
// empty string and no error, which the JSON parser then refuses.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A sound file's first channel, as the game decodes it.
std::vector<float> readMono(const std::string& file) {
    std::string error;
    auto clip = engine::SoundFileClip::load(file, file, error);
    EXPECT_TRUE(clip) << error;
    // The block holds 4096 frames of two interleaved samples. The count that read returns is in
    // frames, so frame i has its first channel at 2 * i.
    std::vector<float> mono, block(2 * 4096);
    // EXPECT_TRUE lets the function go on after a failure, so a null clip has to be caught here.
    if (!clip) return mono;
    auto stream = clip->open();
    for (size_t n; (n = stream->read(block.data(), 4096)) > 0;)
        for (size_t i = 0; i < n; ++i) mono.push_back(block[2 * i]);
    return mono;
}

struct Outcome {
    // Is -1 unless the process exits by itself, so a crash cannot pass for the command's own 1
    // (the work failed) or 2 (a bad option).
    int status = -1;
    std::string output;   // standard output and error together
};

struct AutotrackTest : ::testing::Test {
    // The order of these members matters: each path is built from the one before it.
    TempDir dir{"autotrack-command"};
    fs::path dataDir = fs::path(dir.path()) / "data";
    fs::path overlay = dataDir / "overlay";

    // Runs the command to its end through a shell. The arguments go in as shell text, so a path
    // with a space needs quotes from the caller.
    Outcome autotrack(const std::string& args) {
        std::string command = std::string(TAPLINE_BINARY) + " autotrack --data-dir " + dataDir.string() + " " + args + " 2>&1";
        Outcome run;
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        // Reads until the command closes its end of the pipe; closing ours sooner could kill it in
        // the middle of a write.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
        int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    // A tapline sim script run on the same data directory; its standard output.
    std::string sim(const std::string& script) {
        const std::string file = dir.path() + "/script.sim";
        // The temporary stream closes at the end of this statement, so the script is on disk
        // before the binary opens it.
        std::ofstream(file) << script;
        // Standard error is not merged in here, since the output is parsed line by line as JSON.
        std::string command = std::string(TAPLINE_BINARY) + " sim --ads off --data-dir " + dataDir.string() + " " + file;
        std::string out;
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        EXPECT_EQ(::pclose(pipe), 0) << out;
        return out;
    }

    // Looks the level up by its id and not by its position. An absent id gives a null JSON value,
    // which expectPlayableOnTheBeat rules out with is_object.
    nlohmann::json level(int group, int id) {
        auto doc = nlohmann::json::parse(slurp(overlay / ("Levels/" + std::to_string(group) + ".json")));
        for (auto& l : doc["Level"])
            if (l["id"] == id) return l;
        return nullptr;
    }

    // The level wins under autoplay at 30, 60 and 144 frames a second, and the line reaches
    // each of its tap nodes within a frame of one of the song's true beats.
    void expectPlayableOnTheBeat(const TestSong& song, int group, int id) {
        for (int fps : {30, 60, 144}) {
            RunOutcome outcome = LevelRun::play(TAPLINE_DEFAULT_ASSETS, dataDir.string(), group, id, fps);
            EXPECT_EQ(outcome.error, "");
            EXPECT_TRUE(outcome.won) << fps << " frames a second";
            EXPECT_GT(outcome.notes, 10);
        }
        nlohmann::json entry = level(group, id);
        ASSERT_TRUE(entry.is_object());
        EXPECT_EQ(entry["type"], 0);
        std::string error;
        auto map = nlohmann::json::parse(slurp(overlay / ("Map/" + std::to_string(group) + "/" + std::to_string(id) + ".json")));
        // The tap times follow from the map and the catalogue's speed together, so a level whose
        // two files disagree fails here.
        auto times = BeatCheck::nodeTimes(map, entry["speed"].get<double>(), error);
        ASSERT_TRUE(times) << error;
        // Without this an empty list would pass the loop below, which allows a tap about 16.7 ms
        // off its beat.
        ASSERT_GT(times->size(), 10u);
        for (double t : *times) EXPECT_LE(BeatCheck::offBeat(t, song.beats), 1.0 / 60.0) << "a tap node at " << t << " s";
    }
};

}  // namespace

TEST_F(AutotrackTest, AClickTrackBecomesAFreeLevelOnItsBeatsWithItsBestsCleared) {
    {
        // Stores bests for group 1, level 3, the numbers that end the keys. The block ends the
        // store's life before the command opens the same data directory.
        engine::Log log;
        engine::SettingsStore store(dataDir.string(), log);
        store.setInt("KEY STAR MOXEN13", 3);
        store.setInt("KEY PER MOXEN13", 87);
    }
    TestSong song = clickTrack(dir.path() + "/My Click.wav", 120, 40, 0.37);
    // The file name has a space, hence the quotes. Without its extension it becomes the level's
    // name.
    Outcome run = autotrack("\"" + song.file + "\" --group 1 --level 3");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("120.00 BPM"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Confidence: "), std::string::npos);
    EXPECT_NE(run.output.find("Taps: "), std::string::npos);
    EXPECT_NE(run.output.find("analysing [###"), std::string::npos);
    EXPECT_EQ(slurp(overlay / "Songs/1/3.wav"), slurp(song.file));
    EXPECT_EQ(level(1, 3)["name"], "My Click");
    // The other levels of the group are the shipped ones.
    auto shipped = nlohmann::json::parse(slurp(fs::path(TAPLINE_DEFAULT_ASSETS) / "Levels/1.json"));
    // Levels are listed from id 1, so index 3 holds level 4, a neighbour that must come through
    // unchanged.
    EXPECT_EQ(level(1, 4), shipped["Level"][3]);
    expectPlayableOnTheBeat(song, 1, 3);
    engine::Log log;
    // A new store reads what the command left on disk, not values held in memory since the start.
    engine::SettingsStore store(dataDir.string(), log);
    EXPECT_EQ(store.getInt("KEY STAR MOXEN13"), 0);
    EXPECT_EQ(store.getInt("KEY PER MOXEN13"), 0);
}

TEST_F(AutotrackTest, ASongWhoseFileNameIsNotUtf8BecomesALevelWithItsTitleMended) {
    // "café" as a Latin-1 system names it: the é is one byte that is not UTF-8.
    TestSong song = clickTrack(dir.path() + "/caf\xe9.wav", 120, 30, 0.37);
    Outcome run = autotrack("\"" + song.file + "\" --group 1 --level 6");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(level(1, 6)["name"], "caf\xef\xbf\xbd");
    EXPECT_EQ(slurp(overlay / "Songs/1/6.wav"), slurp(song.file));
    for (const auto& entry : fs::directory_iterator(dataDir))
        EXPECT_NE(entry.path().filename().string().rfind(".autotrack-", 0), 0u) << "left behind: " << entry.path();
}

TEST_F(AutotrackTest, TheNewLevelIsOnItsSongCardAndIsWonFromTheMenu) {
    TestSong song = clickTrack(dir.path() + "/Metronome.wav", 128, 30, 0.5);
    ASSERT_EQ(autotrack(song.file + " --group 2 --level 5").status, 0);
    // Goes through the menus as a player would: past loading, into group 2, to the card of level
    // 5, which has index 4, and on to the win. Each until waits for a state that the next step
    // depends on.
    std::string out = sim(
        "until LOADSTARTGAME.instance == true max 100\n"
        "until LOADSTARTGAME.instance == false max 4000\n"
        "click GROUPLEVEL/2\n"
        "until GROUPMENU.isOnGroup == false max 900\n"
        "dump Content/InfoSong#4/txtName\n"
        "click Content/InfoSong#4\n"
        "until GameManager.isStartGame == true max 2000\n"
        "autoplay on\n"
        "until GameManager.isWin == true max 20000\n"
        "dump\n");
    // Each dump prints one line of JSON: the card first, the finished game second.
    std::istringstream lines(out);
    std::string card, end;
    std::getline(lines, card);
    std::getline(lines, end);
    EXPECT_EQ(nlohmann::json::parse(card)["objects"]["Content/InfoSong#4/txtName"]["text"], "Metronome");
    nlohmann::json done = nlohmann::json::parse(end);
    EXPECT_EQ(done["SongManager"]["clip"], "Songs/2/5");
    EXPECT_EQ(done["GameManager"]["iStar"], 3);
}

TEST_F(AutotrackTest, ASongWhoseTempoChangesIsFollowedAndSaid) {
    const int rate = 44100;
    std::vector<float> samples(static_cast<size_t>(40 * rate), 0.0f);
    std::vector<double> clicks;
    for (double t = 0.3; t < 39.9; t += t < 20 ? 0.6 : 0.48) {
        clicks.push_back(t);
        for (size_t i = 0, at = static_cast<size_t>(t * rate); i < 1500; ++i)
            samples[at + i] = 0.8f * std::exp(-static_cast<float>(i) / 300.0f) * std::sin(0.1425f * static_cast<float>(i));
    }
    const std::string file = dir.path() + "/drifting.wav";
    writeWav(file, samples);
    Outcome run = autotrack(file + " --group 4 --level 9");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("The tempo changes over the song, from 100."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" to 12"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Unsure: the beats found change their tempo: if the song keeps one tempo, pass --bpm "),
              std::string::npos)
        << run.output;
    TestSong song{file, clicks, 0};
    expectPlayableOnTheBeat(song, 4, 9);
}

TEST_F(AutotrackTest, AComposedSongWithDrumsBassAndChordsBecomesAHardLevelOnItsBeats) {
    TestSong song = composedSong(dir.path(), 4, 45, 11);
    Outcome run = autotrack(song.file + " --group 5 --level 20 --difficulty hard");
    ASSERT_EQ(run.status, 0) << run.output;
    // Its hats pulse as strongly at twice its tempo, which may be said; its beats are not doubted.
    EXPECT_EQ(run.output.find("Unsure: only"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("half-way between the beats"), std::string::npos) << run.output;
    expectPlayableOnTheBeat(song, 5, 20);
}

TEST_F(AutotrackTest, AGivenTempoAndShiftMoveTheBeats) {
    TestSong song = clickTrack(dir.path() + "/click.wav", 120, 30, 0.37);
    Outcome run = autotrack(song.file + " --group 2 --level 1 --bpm 60 --difficulty easy");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("60.00 BPM (from --bpm)"), std::string::npos) << run.output;
    auto beats = nlohmann::json::parse(slurp(overlay / "Songs/2/1.beats.json"))["beats"];
    ASSERT_GT(beats.size(), 10u);
    // Every other click, still on the clicks.
    for (auto& b : beats) EXPECT_LE(BeatCheck::offBeat(b.get<double>(), song.beats), 0.01);
    EXPECT_NEAR(beats[1].get<double>() - beats[0].get<double>(), 1.0, 0.003);

    // A quarter of a beat later: every beat between two clicks.
    run = autotrack(song.file + " --group 2 --level 1 --phase 125");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Every beat moved +125 ms (from --phase)"), std::string::npos) << run.output;
    beats = nlohmann::json::parse(slurp(overlay / "Songs/2/1.beats.json"))["beats"];
    ASSERT_GT(beats.size(), 10u);
    for (auto& b : beats) EXPECT_LE(BeatCheck::offBeat(b.get<double>() - 0.125, song.beats), 0.01) << b;
}

TEST_F(AutotrackTest, ASongInAFormatTheGameDoesNotLookForIsKeptAsFlac) {
    // A Sun/NeXT .au file of 32-bit float samples, written by hand: big-endian header and body.
    TestSong song = clickTrack(dir.path() + "/click.wav", 110, 25, 0.4);
    const std::string au = dir.path() + "/click.au";
    {
        std::ofstream out(au, std::ios::binary);
        auto word = [&out](uint32_t v) {
            const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
            out.write(b, 4);
        };
        std::vector<float> samples = readMono(song.file);
        for (uint32_t v : {0x2e736e64u, 24u, static_cast<uint32_t>(4 * samples.size()), 6u, 44100u, 1u}) word(v);
        for (float f : samples) {
            uint32_t bits;
            std::memcpy(&bits, &f, 4);
            word(bits);
        }
    }
    Outcome run = autotrack(au + " --group 1 --level 7");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::is_regular_file(overlay / "Songs/1/7.flac"));
    EXPECT_FALSE(fs::exists(overlay / "Songs/1/7.au"));
    std::string error;
    auto kept = engine::OnsetAnalyser::analyse((overlay / "Songs/1/7.flac").string(), error);
    ASSERT_TRUE(kept) << error;
    EXPECT_NEAR(kept->seconds, 25, 0.01);
}

TEST_F(AutotrackTest, SongsWithNothingToFollowAreRefusedAndNothingIsWritten) {
    struct Case {
        const char* name;
        std::vector<float> samples;
        const char* message;
    };
    // The silent song lasts 30 seconds, so its length cannot be the reason for its refusal.
    std::vector<Case> cases = {
        {"silent", std::vector<float>(44100 * 30, 0.0f), "too quiet"},
        {"two seconds", {}, "too short"},
    };
    // Four loud clicks half a second apart, so that the length and not the loudness is what gets
    // refused.
    cases[1].samples = [] {
        std::vector<float> s(44100 * 2, 0.0f);
        for (size_t i = 0; i < s.size(); i += 22050) s[i] = 0.9f;
        return s;
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.path() + "/song.wav";
        writeWav(file, c.samples);
        Outcome run = autotrack(file + " --group 1 --level 1");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    const std::string corrupt = dir.path() + "/corrupt.mp3";
    std::ofstream(corrupt) << "ID3 and then nothing a decoder could use";
    Outcome run = autotrack(corrupt + " --group 1 --level 1");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("will not decode"), std::string::npos) << run.output;
    // The data directory is fresh, so an overlay could only have come from one of the refused
    // runs.
    EXPECT_FALSE(fs::exists(overlay));
}

TEST_F(AutotrackTest, TwoRunsAtOnceOnOneGroupKeepBothLevels) {
    TestSong slow = clickTrack(dir.path() + "/Slow.wav", 100, 30, 0.2);
    TestSong fast = clickTrack(dir.path() + "/Fast.wav", 140, 30, 0.3);
    Outcome first, second;
    std::thread a([&] { first = autotrack(slow.file + " --group 1 --level 3"); });
    std::thread b([&] { second = autotrack(fast.file + " --group 1 --level 5"); });
    a.join();
    b.join();
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(level(1, 3)["name"], "Slow");
    EXPECT_EQ(level(1, 5)["name"], "Fast");
    expectPlayableOnTheBeat(slow, 1, 3);
    expectPlayableOnTheBeat(fast, 1, 5);
}

// What an interrupted run left (its staging folder with a copy of the song, an old file kept
// aside) goes with the next run; the staging folder of a run still going stays.
TEST_F(AutotrackTest, TheNextRunRemovesWhatAnInterruptedRunLeftAndSparesARunStillGoing) {
    const fs::path abandoned = dataDir / ".autotrack-Ab12Cd", live = dataDir / ".autotrack-Ef34Gh";
    fs::create_directories(abandoned / "overlay/Songs/1");
    std::ofstream(abandoned / "overlay/Songs/1/3.wav") << "a whole song";
    fs::create_directories(live);
    engine::FileLock running;
    ASSERT_EQ(running.take((live / ".lock").string(), false), engine::FileLock::Outcome::Taken);
    fs::create_directories(overlay / "Map/2");
    std::ofstream(overlay / "Map/2/4.json.replaced") << "an old map";
    TestSong song = clickTrack(dir.path() + "/click.wav", 120, 30, 0.37);
    Outcome run = autotrack(song.file + " --group 1 --level 3");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_FALSE(fs::exists(overlay / "Map/2/4.json.replaced"));
}

// A journal planted in the overlay that names a file outside it: the run is refused, naming the
// journal, before it changes anything, and the file outside is untouched.
TEST_F(AutotrackTest, APlantedJournalNamingAFileOutsideTheOverlayIsRefused) {
    const fs::path thesis = fs::path(dir.path()) / "thesis.odt";
    std::ofstream(thesis) << "my thesis";
    fs::create_directories(overlay);
    std::ofstream(overlay / ".commit-journal") << "new ../../thesis.odt\n";
    TestSong song = clickTrack(dir.path() + "/click.wav", 120, 30, 0.37);
    Outcome run = autotrack(song.file + " --group 1 --level 3");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find((overlay / ".commit-journal").string() + " names a file outside the overlay"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(slurp(thesis), "my thesis");
    EXPECT_FALSE(fs::exists(overlay / "Levels/1.json"));
}

// Ctrl-C during the run: it stops at its next step, leaves no staging folder and the overlay as
// it was, and ends by the signal.
TEST_F(AutotrackTest, CtrlCStopsTheRunAndLeavesNothingBehind) {
    TestSong song = clickTrack(dir.path() + "/click.wav", 120, 60, 0.37);
    const fs::path output = fs::path(dir.path()) / "run.out";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!std::freopen(output.c_str(), "w", stderr)) ::_exit(126);
        ::execl(TAPLINE_BINARY, TAPLINE_BINARY, "autotrack", "--data-dir", dataDir.c_str(), song.file.c_str(), "--group",
                "1", "--level", "3", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Once the staging folder exists, the song is being copied and the track built.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto staging = [&] {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dataDir, ec))
            if (entry.path().filename().string().starts_with(".autotrack-")) return true;
        return false;
    };
    while (!staging() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ::kill(child, SIGINT);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << slurp(output);
    EXPECT_NE(slurp(output).find("stopped by SIGINT; nothing was changed"), std::string::npos) << slurp(output);
    EXPECT_FALSE(staging());
    EXPECT_FALSE(fs::exists(overlay / "Levels/1.json"));
}

TEST_F(AutotrackTest, PlacesOutsideTheGameAreRefused) {
    TestSong song = clickTrack(dir.path() + "/click.wav", 120, 20, 0.37);
    for (const char* args : {"--group 0 --level 1", "--group 6 --level 1", "--group 1 --level 0", "--group 1 --level 21",
                             "--group 1 --level 1 --difficulty insane", "--group 1 --level 1 --bpm 0",
                             "--group 1 --level 1 --phase 5000"}) {
        Outcome run = autotrack(song.file + " " + args);
        EXPECT_EQ(run.status, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find("must be"), std::string::npos) << run.output;
    }
    EXPECT_FALSE(fs::exists(overlay));
}

TEST_F(AutotrackTest, AChangeThatFailsHalfWayLeavesTheCatalogueAndMapsAsTheyWere) {
    TestSong first = clickTrack(dir.path() + "/first.wav", 100, 30, 0.2);
    ASSERT_EQ(autotrack(first.file + " --group 3 --level 2").status, 0);
    const std::string catalogue = slurp(overlay / "Levels/3.json");
    const std::string map = slurp(overlay / "Map/3/2.json");
    // The catalogue, moved in last, cannot keep its old version aside while it is replaced.
    fs::create_directories(overlay / "Levels/3.json.replaced/inside");
    // The tempo differs from the first song's, so a map left over from this attempt would not
    // equal the old one.
    TestSong second = clickTrack(dir.path() + "/second.flac.wav", 140, 30, 0.3);
    // The catalogue goes in last, so the new song and map are already in place when it fails. The
    // command has to put the old ones back for the comparisons below to hold.
    Outcome run = autotrack(second.file + " --group 3 --level 2");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("nothing was changed"), std::string::npos) << run.output;
    EXPECT_EQ(slurp(overlay / "Levels/3.json"), catalogue);
    EXPECT_EQ(slurp(overlay / "Map/3/2.json"), map);
    EXPECT_EQ(slurp(overlay / "Songs/3/2.wav"), slurp(first.file));
    // Nothing of the attempt is left in the data directory.
    for (const auto& entry : fs::directory_iterator(dataDir))
        EXPECT_EQ(entry.path().filename().string().rfind(".autotrack-", 0), std::string::npos) << entry.path();
}
