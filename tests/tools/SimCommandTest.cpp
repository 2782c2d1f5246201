// `tapline sim` and the executable's command line, run as the real binary: exit status 2 for
// bad options, the script from standard input, what a data directory keeps between runs and
// what a run without one leaves behind, and play opening its window for a few frames.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/tools/TaplineBinary.h"
#include "tools/sim/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Result = TaplineResult;

// Each test runs the built binary as a separate process and judges it by its exit status, standard
// output and standard error. The calls to tapline() in a test share one scratch directory, where
// stdin, out and err are rewritten by each call, while a data directory named below it stays, so a
// later call sees what an earlier one stored. Scripts mostly do the checking themselves: a failed
// `expect` ends the run with status 1, and bad options end it with 2. The signal test forks the
// binary itself, because it needs the child's process id and its raw wait status.
class SimCommand : public TaplineBinary {
protected:
    SimCommand() : TaplineBinary("tapline-simcommand") {}
};

}  // namespace

TEST_F(SimCommand, BadOptionsExitTwoWithAMessage) {
    struct Case {
        const char* args;
        const char* message;
    };
    // Each row spells out Case because a loop over a braced list takes its element type from the
    // elements. Rows give the full message where the wording matters and only the option's name
    // elsewhere.
    for (const Case& c : {
             Case{"sim --fps 0", "--fps: Value 0 not in range 1 to 1000"},
             Case{"sim --fps many", "--fps"},
             Case{"sim --seed -1", "--seed"},
             Case{"sim --ads sometimes", "--ads"},
             Case{"sim --ad-delay -3", "--ad-delay"},
             Case{"sim --audio-offset 1001", "--audio-offset: Value 1001 not in range -1000 to 1000"},
             Case{"sim --audio-offset soon", "--audio-offset"},
             Case{"sim --author 9:0", "--author: '9:0' is not GROUP:NUMBER with GROUP 1 to 5"},
             Case{"sim --play 1", "--play: '1' is not GROUP:NUMBER with GROUP 1 to 5"},
             Case{"sim --author 1:0 --play 1:0", "excludes"},
             Case{"sim --record r.replay", "--record requires --play"},
             Case{"sim --replay r.replay --play 1:1", "excludes"},
             Case{"sim --replay r.replay --record s.replay", "--record requires --play"},
             Case{"sim --frame-times 16,0", "--frame-times"},
             Case{"sim --frame-times 16,soon", "--frame-times"},
             Case{"sim --assets /no/such/dir", "--assets: /no/such/dir is not a directory"},
             Case{"sim /no/such/script.sim", "cannot read the script /no/such/script.sim"},
             Case{"sim /", "cannot read the script /: it is a directory"},
             Case{"author 1:0 /", "cannot read the script /: it is a directory"},
             Case{"sim --no-such-option", "--no-such-option"},
             Case{"sim a.sim b.sim", "b.sim"},
             Case{"no-such-command", "no-such-command"},
             Case{"author", "level is required"},
             Case{"author 1-0", "'1-0' is not GROUP:INDEX"},
         }) {
        // The script on standard input is valid, so a status other than 0 comes from the
        // arguments. Status 2 also keeps these cases apart from a script that fails, which gives
        // 1.
        Result r = tapline(c.args, "wait 1\n");
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        // A refused command line must print nothing on standard output, where a caller expects
        // only dumps.
        EXPECT_EQ(r.out, "") << c.args;
    }
}

TEST_F(SimCommand, HelpListsTheOptionsScriptCommandsAndDumpAndExitsZero) {
    Result r = tapline("sim --help");
    EXPECT_EQ(r.status, 0);
    // The fragments are looked for anywhere in the text and in any order, so the help can be laid
    // out anew as long as each one stays unbroken on its line.
    for (const char* text : {"--data-dir", "--ad-delay", "--stats", "--audio-offset", "until PATH OP VALUE [max N]",
                             "expect PATH OP VALUE", "dump [SEL ...]", "never a click", "quitRequested",
                             "playbackPosition", "audioOffsetMs", "engine (with"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

TEST_F(SimCommand, AuthorsHelpListsEveryKeyAuthoringTakes) {
    Result r = tapline("author --help");
    EXPECT_EQ(r.status, 0);
    for (const char* key : {"Space)", "E the end piece", "R a small piece", "T a trail", "N cycles", "M turns the metronome",
                            "Z (Ctrl+Z) undoes", "Shift+Z (Ctrl+Y, Ctrl+Shift+Z) redoes", "S saves", "P test-plays",
                            "B with your own taps", "(Escape stops it)", "Escape leaves", "Escape again stays", "F11"})
        EXPECT_NE(r.out.find(key), std::string::npos) << key << "\n" << r.out;
}

TEST_F(SimCommand, ReadsTheScriptFromStandardInput) {
    // No script argument and "-" must both mean standard input.
    for (const char* args : {"sim", "sim -"}) {
        Result r = tapline(std::string(args) + " --data-dir " + (dir() / "data").string(), "wait 3\ndump\n");
        EXPECT_EQ(r.status, 0) << r.err;
        // rfind with position 0 can match only at the start, so this is a prefix test: after `wait
        // 3` the first thing printed has to be the dump of frame 3.
        EXPECT_EQ(r.out.rfind("{\"frame\":3,", 0), 0u) << r.out;
    }
    // The options are fine here and the script's second line is not, hence status 1 and "stdin:2".
    // The message is compared whole, so any further line on standard error fails the test.
    Result bad = tapline("sim", "wait 1\nwait x\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "stdin:2: usage: wait FRAMES (a whole number from 0)\n");
}

TEST_F(SimCommand, PrefWritesReachTheStoreAndTheNextRunOnTheSameDataDirReadsThem) {
    // The leading space lets the string be appended straight to "sim".
    std::string data = " --data-dir " + (dir() / "device").string();
    Result first = tapline("sim" + data, "pref \"sumDiamond\" 250\npref unlock11 1\nexpect store.sumDiamond == 250\n");
    // Fatal, because the second run says nothing about persistence unless the first one stored its
    // values.
    ASSERT_EQ(first.status, 0) << first.err;
    Result second = tapline("sim" + data, "expect store.sumDiamond == 250\nexpect store.unlock11 == 1\n");
    EXPECT_EQ(second.status, 0) << second.err;
    // The same expectation has to fail on a directory that never saw the write, which shows that
    // the value came from the first run's store and not from a default.
    Result elsewhere = tapline("sim --data-dir " + (dir() / "other").string(), "expect store.sumDiamond == 250\n");
    EXPECT_EQ(elsewhere.status, 1) << "another device has its own store";
}

TEST_F(SimCommand, TheAudioOffsetSurvivesARelaunchAndALaunchOffsetLeavesTheStoreAlone) {
    std::string data = " --ads off --data-dir " + (dir() / "device").string();
    // The loading object has to appear and then go before the clicks are sent. Waiting only for it
    // to be absent would succeed at once, before it was ever made.
    std::string nudge = "until LOADSTARTGAME.instance == true max 100\nuntil LOADSTARTGAME.instance == false max 4000\n"
                        "click SettingButtonClick\nclick ButtonCalibrate\n";
    // Eight clicks on a fresh store must give 40, so each click adds 5 to an offset that starts
    // from 0.
    for (int i = 0; i < 8; ++i) nudge += "click ButtonOffsetUp\n";
    // The path is quoted because the key contains spaces, which would otherwise split it into
    // several words of the script.
    Result first = tapline("sim" + data, nudge + "expect \"store.KEY AUDIO OFFSET MOXEN\" == 40\n");
    ASSERT_EQ(first.status, 0) << first.err;
    std::string started = "until SongManager.instance == true max 1000\nwait 1\n";  // it starts in the next frame
    Result second = tapline("sim" + data, started + "expect SongManager.audioOffsetMs == 40\n");
    EXPECT_EQ(second.status, 0) << second.err;
    // Both values are checked in one run: -10 is in force while the store still holds the 40 from
    // the first run.
    Result launch = tapline("sim --audio-offset -10" + data,
                            started + "expect SongManager.audioOffsetMs == -10\nexpect \"store.KEY AUDIO OFFSET MOXEN\" == 40\n");
    EXPECT_EQ(launch.status, 0) << launch.err;
    // This run is meant to fail, and at its last line. Status 1 alone could also come from the
    // audioOffsetMs check before it, so the message is tested to name the stored key.
    Result fresh = tapline("sim --audio-offset 25 --data-dir " + (dir() / "other").string(),
                           started + "expect SongManager.audioOffsetMs == 25\nexpect \"store.KEY AUDIO OFFSET MOXEN\" == 25\n");
    EXPECT_EQ(fresh.status, 1) << "a launch offset is never written";
    EXPECT_NE(fresh.err.find("KEY AUDIO OFFSET MOXEN == 25: failed, the value is nowhere"), std::string::npos) << fresh.err;
}

TEST_F(SimCommand, WithoutADataDirTheRunLeavesNothingBehind) {
    fs::create_directory(dir() / "tmp");
    // TMPDIR goes in front of the command, so temporary files of the run land in a directory that
    // is empty beforehand. The script writes a preference and reads it back, so there was a store
    // to clean up.
    Result r = tapline("sim", "pref coins 3\nwait 2\nexpect store.coins == 3\n", "TMPDIR=" + (dir() / "tmp").string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_empty(dir() / "tmp"));
}

TEST_F(SimCommand, ASignalStopsTheRunRemovesItsDataDirectoryAndEndsTheProcessByThatSignal) {
    fs::create_directory(dir() / "tmp");
    const std::string tmp = (dir() / "tmp").string();
    // The stream is a temporary that closes at the end of the statement, so the script is complete
    // on disk before the fork. The long wait keeps the run busy until the signal comes.
    std::ofstream(dir() / "long.sim") << "pref coins 3\nwait 100000000\n";
    // Both rounds use the same tmp directory. The second can tell that its own run has started
    // only because the first has left the directory empty.
    for (int signal : {SIGTERM, SIGINT}) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setenv("TMPDIR", tmp.c_str(), 1);
            // Opening with "w" empties the file, so the second round cannot find the first round's
            // message in it.
            std::freopen((dir() / "err").c_str(), "w", stderr);
            ::execl(TAPLINE_BINARY, TAPLINE_BINARY, "sim", (dir() / "long.sim").c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails. _Exit leaves without running the test program's exit
            // handlers in the child, and 127 is an ordinary exit, which the WIFSIGNALED check
            // below rejects.
            std::_Exit(127);
        }
        // Well into the wait: the data directory is there and holds the store.
        bool running = false;
        // Polls up to 400 times at 25 ms, about 10 seconds, and stops as soon as the store's file
        // shows up.
        for (int i = 0; i < 400 && !running; ++i) {
            for (const auto& entry : fs::directory_iterator(tmp)) running = fs::exists(entry.path() / "progress.db");
            if (!running) ::usleep(25000);
        }
        // Not fatal on purpose: returning here would leave the child running, with nobody to
        // signal it or wait for it.
        EXPECT_TRUE(running) << "the run never made its data directory";
        ::usleep(200000);
        ::kill(child, signal);
        int status = 0;
        // Waiting until the child has ended also makes the directory check below free of races,
        // since the clean-up happens before the process is gone.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The process has to die by the signal itself, as a shell or a script calling it expects,
        // and not turn it into an exit status.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        EXPECT_TRUE(fs::is_empty(tmp)) << "the temporary data directory was left behind";
        std::string name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
        // Where it stopped depends on how far start-up had got when the signal came.
        EXPECT_NE(read("err").find(": stopped by " + name), std::string::npos) << read("err");
    }
}

TEST_F(SimCommand, TheSameSeedGivesTheSameRun) {
    std::string script = "wait 240\ndump BGController\n";
    // Neither run names a data directory, so nothing stored by the first reaches the second. Both
    // write the same out file, but each result holds its text by then.
    Result a = tapline("sim --seed 7", script), b = tapline("sim --seed 7", script);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
}

TEST_F(SimCommand, TheWindowsStandardErrorCarriesNoDiagnosticLines) {
    // 400 frames reach the group list, whose open cards each log their progress count.
    Result r = tapline("play --frames 400 --ads off --data-dir " + (dir() / "data").string(), "",
                       "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.err);
    // A line of digits alone, such as "12", fails; "12 frames" passes because of its space. An
    // empty line needs its own test, as find_first_not_of returns npos for it too.
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.empty() || line.find_first_not_of("0123456789") != std::string::npos)
            << "a bare count on standard error: " << line;
}

TEST_F(SimCommand, PlayOpensTheWindowAndClosesAfterItsFrames) {
    // SDL's dummy driver stands in for a display, OpenAL's null device for a sound card. Forty
    // frames take the first scene (0.4 s) to "PlayGame", whose store opens as it is built.
    for (const char* args : {"", "play"}) {
        // With empty args the command line begins at --frames, which covers the top level opening
        // the window without a sub-command.
        Result r = tapline(std::string(args) + " --frames 40 --stats --data-dir " + (dir() / "data").string(), "",
                           "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("40 frames, CPU per frame median"), std::string::npos) << r.err;
        EXPECT_TRUE(fs::exists(dir() / "data" / "progress.db")) << "the window's run opened no progress store";
    }
}

TEST_F(SimCommand, PlayAsksTheOutputForAShortBufferUnlessThePlayerSetOne) {
    // OpenAL Soft's null device mixes with the buffer a sound card would get, and reports the
    // latency it gives: some 12 ms asked for, 47 ms by OpenAL Soft's default or the player's
    // own configuration of the same. The file that asks is gone once the device is open.
    fs::create_directories(dir() / "home");
    fs::create_directories(dir() / "tmp");
    std::ofstream(dir() / "player.conf") << "[general]\nperiod_size = 1024\nperiods = 3\n";
    // The flag says whether the short buffer is expected: yes with no configuration, no when
    // ALSOFT_CONF names the player's file.
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"ALSOFT_CONF=" + (dir() / "player.conf").string(), false},
    };
    for (const auto& [env, asked] : cases) {
        // HOME points to an empty directory, so an OpenAL Soft configuration in the home of
        // whoever runs the tests cannot change the latency.
        Result r = tapline("play --frames 5 --stats --data-dir " + (dir() / "data").string(), "",
                           "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null HOME=" + (dir() / "home").string() +
                               " TMPDIR=" + (dir() / "tmp").string() + " " + env);
        ASSERT_EQ(r.status, 0) << r.err;
        size_t at = r.err.find("audio output latency ");
        ASSERT_NE(at, std::string::npos) << r.err;
        // 21 is the length of "audio output latency ", so the substring starts at the number; stod
        // stops at the first character that is not part of it.
        double ms = std::stod(r.err.substr(at + 21));
        // The limits lie well apart, 15 and 40, around the expected 12 and 47 ms, so rounding
        // cannot move a run from one side to the other.
        if (asked) EXPECT_LE(ms, 15) << r.err;
        else EXPECT_GT(ms, 40) << r.err;
    }
    EXPECT_TRUE(fs::is_empty(dir() / "tmp"));
}

// Headless authoring's S key reports as `save` does: a save the game refuses or cannot write
// fails the run (exit 1) with the game's reason; a save that is written ends the run as usual.
TEST_F(SimCommand, HeadlessAuthoringsSaveKeyReportsARefusedOrFailedSave) {
    struct Case {
        const char* what;
        std::string keys;
        std::string out;
        int status;
        const char* message;
    };
    // A regular file where a folder is needed makes creating the directory fail for every user,
    // including root, whom permissions would not stop.
    std::ofstream(dir() / "a-file") << "not a folder";
    // Waits for the level's song line to be loaded, then places two taps 24 frames apart, so each
    // case starts from the same short track.
    const std::string start = "until PlayCreateLine.strLineSong != \"\" max 3000\nwait 5\ntap\nwait 24\ntap\nwait 24\n";
    // The order matters: the first and last cases share map.json, and the first one expects it to
    // be absent afterwards. Only the last may create it.
    const Case cases[] = {
        {"no end piece", "key S\nwait 2\n", (dir() / "map.json").string(), 1,
         "Map not saved: the track has no end piece (press E to place one)"},
        {"a folder that cannot be made", "key E\nwait 2\nkey S\nwait 2\n", (dir() / "a-file/map.json").string(), 1,
         "Map not saved: cannot create the directory"},
        {"a save that is written", "key E\nwait 2\nkey S\nwait 2\n", (dir() / "map.json").string(), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Result r = tapline("author 1:0 --data-dir '" + (dir() / "data").string() + "' --out '" + c.out + "' -", start + c.keys,
                           "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null");
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status != 0) {
            // The failure is reported against a place in the script, as for any other failing
            // command.
            EXPECT_NE(r.err.find("stdin:"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
        std::error_code ec;
        // The file must exist exactly when the run succeeded, so a refused save may not leave a
        // partial map. The error_code overload keeps the odd path below a-file from throwing.
        EXPECT_EQ(fs::exists(c.out, ec), c.status == 0);
    }
}
