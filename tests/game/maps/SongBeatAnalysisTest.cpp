// The search for a song's beats on a worker thread: a click track's beats found while the caller
// polls, the reasons a file yields none, and a search stopped part-way.
#include <chrono>
#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include "autotrack/TestSongs.h"
#include "game/maps/SongBeatAnalysis.h"
#include "tools/sim/TempDir.h"

namespace {

// Polls every 10 ms for at most 3000 rounds, so a search that hangs fails after about thirty
// seconds instead of blocking the run. The helper returns void because a fatal gtest assertion may
// only be used in a function that does.
void waitFor(const SongBeatAnalysis& analysis) {
    for (int i = 0; i < 3000 && !analysis.finished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(analysis.finished());
}

}  // namespace

TEST(SongBeatAnalysis, FindsAClickTracksBeatsWhileTheCallerPolls) {
    TempDir dir{"tapline-song-beats"};
    TestSong song = clickTrack(dir.path() + "/clicks.wav", 120, 16, 0.3);
    SongBeatAnalysis analysis(song.file);
    waitFor(analysis);
    EXPECT_EQ(analysis.share(), 1);
    ASSERT_TRUE(analysis.beats()) << analysis.error();
    const std::vector<double>& beats = *analysis.beats();
    // Up to two clicks may go unfound. This lower bound is needed because the loop below only
    // checks beats that were found, and an empty list would pass it.
    ASSERT_GE(beats.size(), song.beats.size() - 2);
    // Every beat found is a click of the track, to within a few milliseconds.
    for (double b : beats) {
        double nearest = 1e9;
        for (double t : song.beats) nearest = std::min(nearest, std::fabs(t - b));
        EXPECT_LT(nearest, 0.005) << "beat at " << b;
    }
}

TEST(SongBeatAnalysis, AFileWithNoBeatsToFindSaysWhy) {
    TempDir dir{"tapline-song-beats"};
    const std::string silent = dir.path() + "/silent.wav";
    writeWav(silent, std::vector<float>(44100 * 4, 0.0f));
    const std::string garbage = dir.path() + "/garbage.wav";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the analysis opens it.
    std::ofstream(garbage) << "no sound here";
    struct Case {
        std::string file, why;
    };
    // The third file is never written, so a missing file and an undecodable one must give the same
    // reason.
    for (const Case& c : {Case{silent, "too quiet"}, Case{garbage, "will not decode"},
                          Case{dir.path() + "/missing.wav", "will not decode"}}) {
        SCOPED_TRACE(c.file);
        SongBeatAnalysis analysis(c.file);
        analysis.wait();
        EXPECT_TRUE(analysis.finished());
        EXPECT_FALSE(analysis.beats());
        EXPECT_NE(analysis.error().find(c.why), std::string::npos) << analysis.error();
    }
}

TEST(SongBeatAnalysis, StoppingPartWayEndsTheSearchWhereItIs) {
    TempDir dir{"tapline-song-beats"};
    TestSong song = clickTrack(dir.path() + "/long.wav", 120, 300, 0.3);
    SongBeatAnalysis analysis(song.file);
    // Waits for the first progress, since stopping at share 0 would not test a search that is
    // under way. It also leaves the loop if the search ends early.
    for (int i = 0; i < 3000 && analysis.share() == 0 && !analysis.finished(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(analysis.share(), 0);
    analysis.stop();
    // Checked with no wait in between: stop() must return only once the search has ended.
    EXPECT_TRUE(analysis.finished());
    EXPECT_LT(analysis.share(), 1);
    EXPECT_FALSE(analysis.beats());
    EXPECT_NE(analysis.error().find("stopped"), std::string::npos) << analysis.error();
}
