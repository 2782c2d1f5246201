// Beat tracking and the beat grid on sound files whose beats are known: click tracks at several
// tempos, and composed songs with drums, bass and chords rendered by FluidSynth.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSongs.h"
#include "engine/audio/BeatTracker.h"
#include "tools/autotrack/BeatGrid.h"
#include "tools/sim/TempDir.h"

namespace {

// The grid's beats from the third bar on, each against the nearest true beat.
void expectOnTheBeat(const TestSong& song) {
    std::string error;
    auto analysis = engine::BeatTracker::analyse(song.file, error);
    ASSERT_TRUE(analysis) << error;
    auto [start, end] = autotrack::BeatGrid::musicSpan(*analysis);
    auto grid = autotrack::BeatGrid::fit(*analysis, start, end);
    ASSERT_TRUE(grid);
    EXPECT_NEAR(grid->bpm(), song.bpm, 0.5);
    const std::vector<double> found = grid->beats(song.beats[8] - 0.1, end);
    // Most of the song: a closing chord fading out may have no beat worth a tap.
    ASSERT_GE(static_cast<double>(found.size()), 0.8 * static_cast<double>(song.beats.size() - 8));
    for (double t : found) {
        double nearest = *std::min_element(song.beats.begin(), song.beats.end(),
                                           [t](double a, double b) { return std::fabs(a - t) < std::fabs(b - t); });
        EXPECT_NEAR(t, nearest, 0.010) << "a beat found at " << t << " s";
    }
}

}  // namespace

TEST(BeatTracker, ClickTracksAreFoundOnTheirBeatsAtTheirTempo) {
    TempDir dir("autotrack-clicks");
    for (double seconds : {30.0, 40.0, 90.0})
        for (double bpm : {72.0, 90.0, 120.0, 128.0, 150.0, 174.0}) {
            SCOPED_TRACE(std::to_string(bpm) + " BPM for " + std::to_string(seconds) + " s");
            expectOnTheBeat(clickTrack(dir.path() + "/click.wav", bpm, seconds, 0.37));
        }
}

TEST(BeatTracker, ComposedSongsOfEveryGroupAreFoundOnTheirBeats) {
    TempDir dir("autotrack-songs");
    for (uint32_t seed : {7u, 23u})
        for (int group = 1; group <= 5; ++group) {
            SCOPED_TRACE("group " + std::to_string(group) + " seed " + std::to_string(seed));
            expectOnTheBeat(composedSong(dir.path(), group, 40 + 10 * group, seed));
        }
}

TEST(BeatTracker, AFileThatIsNotSoundIsRefusedWithItsName) {
    TempDir dir("autotrack-corrupt");
    const std::string file = dir.path() + "/broken.wav";
    std::ofstream(file) << "RIFF, but nothing after it";
    std::string error;
    EXPECT_FALSE(engine::BeatTracker::analyse(file, error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
}

TEST(BeatGrid, AnOverriddenTempoKeepsTheBeatFound) {
    autotrack::BeatGrid grid{0.5, 10.02, 0};
    autotrack::BeatGrid slower = grid.withBpm(100);
    EXPECT_DOUBLE_EQ(slower.period, 0.6);
    std::vector<double> beats = slower.beats(9.0, 11.0);
    ASSERT_EQ(beats.size(), 3u);
    EXPECT_NEAR(beats[1], 10.02, 1e-9);
    EXPECT_NEAR(beats[0], 9.42, 1e-9);
}

TEST(BeatGrid, TheMusicSpanLeavesOutSilenceAroundIt) {
    engine::BeatAnalysis a;
    a.envelopeStep = 0.001;
    a.envelope.assign(5000, 0.0f);
    std::fill(a.envelope.begin() + 1000, a.envelope.begin() + 4000, 0.5f);
    auto [start, end] = autotrack::BeatGrid::musicSpan(a);
    EXPECT_NEAR(start, 1.0, 1e-9);
    EXPECT_NEAR(end, 4.0, 1e-9);
}
