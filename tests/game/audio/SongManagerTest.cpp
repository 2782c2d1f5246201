// The song player: loading by group and level, the fade-in, fade-out and slow-down chains step
// by step in single precision, the music switch, chains side by side.
#include <gtest/gtest.h>

#include <vector>

#include "AudioGameFixture.h"
#include "engine/audio/AudioClip.h"

namespace {

// The source's volume (or pitch) after each of the next n frames.
std::vector<float> volumes(AudioGameFixture& f, int n) {
    // Element i is read after frame i + 1, so v[0] belongs to the first step of a chain started
    // just before, and v[40] to the 41st.
    std::vector<float> v;
    for (int i = 0; i < n; ++i) {
        f.frames(1);
        v.push_back(f.song->volume());
    }
    return v;
}
// Indexed like volumes(): p[39] is the pitch after the 40th step.
std::vector<float> pitches(AudioGameFixture& f, int n) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) {
        f.frames(1);
        v.push_back(f.song->pitch());
    }
    return v;
}

}  // namespace

TEST(SongManagerTest, StartingTakesTheSourceAndSwitchesMusicOn) {
    AudioGameFixture f;
    ASSERT_TRUE(f.song);
    EXPECT_TRUE(f.song->aSource);
    EXPECT_TRUE(SongManager::isVolumeOn);
    // fPitch and fVolume are the levels from which the slow-down and the fade-out count down, so
    // both have to start at 1.
    EXPECT_FLOAT_EQ(f.song->fPitch, 1);
    EXPECT_FLOAT_EQ(f.song->fVolume, 1);
    EXPECT_FALSE(f.song->clipPath());
}

TEST(SongManagerTest, LoadsTheSongOfTheCurrentGroup) {
    AudioGameFixture f;
    GameManager::idGroup = 3;
    // Pitch and volume are moved off 1 first, so that the checks below show LoadsongMap()
    // resetting them.
    f.song->aSource->setPitch(0.4f);
    f.song->aSource->setVolume(0.3f);
    f.song->LoadsongMap(12);
    EXPECT_EQ(f.song->clipPath(), "Songs/3/12");
    EXPECT_FLOAT_EQ(f.song->pitch(), 1);
    EXPECT_FLOAT_EQ(f.song->volume(), 1);
    EXPECT_FALSE(f.song->playing()) << "loading stops the source";
}

TEST(SongManagerTest, FadeInRisesOneStepAFrameFor41StepsThenCloses) {
    AudioGameFixture f;
    f.song->LoadsongMap(1);
    f.song->PlaySong();
    // The volume is 0 before any frame has run, so the song is not heard at the full level that
    // loading had set.
    EXPECT_FLOAT_EQ(f.song->volume(), 0);
    EXPECT_FLOAT_EQ(f.song->fVolumeShow, 0);
    EXPECT_TRUE(f.song->playing());
    EXPECT_EQ(f.song->clipPath(), "Songs/1/1");

    // 43 frames cover the 41 rising steps, the closing step and one more that shows the volume
    // staying put.
    std::vector<float> v = volumes(f, 43);
    EXPECT_EQ(v[0], 0.025f);
    EXPECT_EQ(v[1], 0.05f);
    // Forty steps of 0.025 would make exactly 1, but the single-precision sum stops just short of
    // it, so the chain takes one more step before it closes.
    EXPECT_FLOAT_EQ(v[39], 0.9999996f);
    EXPECT_FLOAT_EQ(v[40], 1.0249996f) << "the 41st step hands the source a volume above 1";
    EXPECT_EQ(v[41], 1.0f) << "the closing step";
    EXPECT_EQ(v[42], 1.0f);
    // The loop ends before v[41], because the closing step brings the volume down from 1.0249996
    // to 1.
    for (int i = 1; i < 41; ++i) EXPECT_GT(v[i], v[i - 1]) << i;
    EXPECT_EQ(f.song->fVolumeShow, 1.0f);
    EXPECT_EQ(f.engine.scheduler().pendingRoutines(), 0u) << "the chain has ended";
}

TEST(SongManagerTest, FadeOutFallsFromItsOwnLevelAndStopsAtTheBound) {
    AudioGameFixture f;
    f.song->LoadsongMap(1);
    f.song->PlaySong();
    f.frames(5);  // the fade-in is part way: the volume is 0.125
    f.song->HideSong();
    f.frames(50);  // both chains are over
    f.song->PlaySong();
    // 45 frames let the fade-in finish its 42, so from here only the fade-out writes the volume.
    f.frames(45);
    f.song->setVolume(0);
    f.song->HideSong();
    std::vector<float> v = volumes(f, 42);
    EXPECT_FLOAT_EQ(v[0], 0.975f) << "from fVolume, whatever the volume was";
    // Single precision leaves the 40th step just above 0, so a 41st runs below it.
    EXPECT_GT(v[39], 0.0f);
    EXPECT_NEAR(v[39], 0.0000004f, 1e-7);
    EXPECT_NEAR(v[40], -0.0249996f, 1e-7);
    EXPECT_FALSE(f.song->playing());
    // fVolume is back at 1 although the source keeps its last volume, so the next fade-out starts
    // from the full level again.
    EXPECT_EQ(f.song->fVolume, 1.0f);
    EXPECT_EQ(f.song->volume(), v[40]) << "the stop leaves the last step's volume";
}

TEST(SongManagerTest, SlowDownLowersThePitchToAStopAndTheNextSongPlaysAtPitchOne) {
    AudioGameFixture f;
    f.song->LoadsongMap(1);
    f.song->PlaySong();
    // The fade-in is over well before this, so the slow-down runs alone.
    f.frames(60);
    f.song->SongDie();
    std::vector<float> p = pitches(f, 42);
    EXPECT_FLOAT_EQ(p[0], 0.975f);
    EXPECT_FLOAT_EQ(p[1], 0.95f);
    // Single precision leaves the 40th step just above 0, so a 41st runs below it.
    EXPECT_GT(p[39], 0.0f);
    EXPECT_NEAR(p[39], 0.0000004f, 1e-7);
    EXPECT_NEAR(p[40], -0.0249996f, 1e-7);
    EXPECT_FALSE(f.song->playing());
    EXPECT_EQ(f.song->fPitch, 1.0f);

    // No LoadsongMap() comes in between, so the pitch has to be back at 1 without a new load.
    f.song->PlaySong();
    EXPECT_FLOAT_EQ(f.song->pitch(), 1);
    EXPECT_TRUE(f.song->playing());
}

TEST(SongManagerTest, WithMusicOffGatedOperationsDoNothing) {
    AudioGameFixture f;
    f.song->LoadsongMap(1);
    SongManager::isVolumeOn = false;
    // Loading would set the volume to 1 and playing would set it to 0, so 0.5 reveals either one
    // getting past the switch.
    f.song->aSource->setVolume(0.5f);
    // Song 2 exists in the fixture, so the old clip stays because of the switch and not because a
    // file is missing.
    f.song->LoadsongMap(2);
    f.song->PlaySong();
    f.song->HideSong();
    f.song->SongDie();
    EXPECT_EQ(f.song->clipPath(), "Songs/1/1") << "the clip loaded before stays";
    EXPECT_FALSE(f.song->playing());
    EXPECT_FLOAT_EQ(f.song->volume(), 0.5f);
    EXPECT_EQ(f.engine.scheduler().pendingRoutines(), 0u);
    // 60 frames outlast any of the chains, so one that had been started would show in the volume
    // or the pitch.
    f.frames(60);
    EXPECT_FLOAT_EQ(f.song->volume(), 0.5f);
    EXPECT_FLOAT_EQ(f.song->pitch(), 1);

    SongManager::isVolumeOn = true;
    f.frames(5);
    EXPECT_FALSE(f.song->playing()) << "switching music on starts nothing by itself";
    f.song->PlaySong();
    EXPECT_TRUE(f.song->playing());
    EXPECT_EQ(f.song->clipPath(), "Songs/1/1");
}

TEST(SongManagerTest, UngatedOperationsWorkWhateverTheSwitch) {
    for (bool on : {true, false}) {
        AudioGameFixture f;
        f.song->LoadsongMap(1);
        f.song->PlaySong();
        f.frames(50);
        // The switch is set only now: with music off, LoadsongMap() and PlaySong() would do
        // nothing, and there would be no playing song to pause or stop.
        SongManager::isVolumeOn = on;
        f.song->setVolume(0);
        EXPECT_FLOAT_EQ(f.song->volume(), 0) << on;
        f.song->setVolume(1);
        EXPECT_FLOAT_EQ(f.song->volume(), 1) << on;
        f.song->PauseSong();
        EXPECT_FALSE(f.song->playing()) << on;
        f.song->RePauseSong();
        EXPECT_TRUE(f.song->playing()) << on;
        f.song->StopSong();
        EXPECT_FALSE(f.song->playing()) << on;
    }
}

TEST(SongManagerTest, AChainUnderWayRunsOnAfterMusicIsSwitchedOff) {
    AudioGameFixture f;
    f.song->LoadsongMap(1);
    f.song->PlaySong();
    f.frames(10);
    // After 10 steps the volume is 0.25 and 32 frames of the chain remain, which the next 40
    // cover. The switch is looked at when an operation is called, not at each step.
    SongManager::isVolumeOn = false;
    f.frames(40);
    EXPECT_FLOAT_EQ(f.song->volume(), 1);
    EXPECT_EQ(f.song->fVolumeShow, 1.0f);
}

TEST(SongManagerTest, ChainsRunSideBySideAndAreNeverCancelled) {
    AudioGameFixture f;
    f.song->LoadsongMap(1);
    f.song->PlaySong();
    f.song->PlaySong();  // a second fade-in next to the first
    f.frames(1);
    // Both chains add 0.025 to the same field, so it rises by 0.05 a frame.
    EXPECT_FLOAT_EQ(f.song->fVolumeShow, 0.05f) << "two steps a frame";
    // At that rate the bound comes after about 20 frames, about half the time of a single fade-in;
    // 26 have run by the end of this line.
    f.frames(25);
    EXPECT_EQ(f.song->fVolumeShow, 1.0f);

    // A fade-out under way stops the source at its bound, whatever was started meanwhile.
    f.song->HideSong();
    // The fade-out is now 20 steps into its 41, so the song started next overlaps with its second
    // half.
    f.frames(20);
    f.song->PlaySong();
    EXPECT_TRUE(f.song->playing());
    f.frames(1);
    // PlaySong() put fVolumeShow back to 0, so this is the new chain's first step.
    EXPECT_FLOAT_EQ(f.song->fVolumeShow, 0.025f);
    // This makes 42 frames since HideSong(), just past the fade-out's last step, while the new
    // fade-in has done only 22.
    f.frames(21);
    EXPECT_FALSE(f.song->playing());
    EXPECT_EQ(f.song->fVolume, 1.0f);
    // The fade-in goes on setting the volume to its end.
    f.frames(25);
    EXPECT_FLOAT_EQ(f.song->volume(), 1);
}

TEST(SongManagerTest, AMissingSongPlaysNothingButTheFadeInStillRuns) {
    AudioGameFixture f;
    // A song that exists is loaded first, to show that a failed load clears the old clip. With
    // music off, by contrast, the old clip stays.
    f.song->LoadsongMap(1);
    f.song->LoadsongMap(99);
    EXPECT_FALSE(f.song->SongPlay);
    EXPECT_FALSE(f.song->clipPath());
    f.song->PlaySong();
    EXPECT_FALSE(f.song->playing());
    // 41 rising steps and the closing one; the chain counts frames and does not depend on a clip.
    f.frames(42);
    EXPECT_FLOAT_EQ(f.song->volume(), 1);
    EXPECT_EQ(f.song->fVolumeShow, 1.0f);
}

TEST(SongManagerTest, TheSongEndsWithItsClipAndIsNotLooped) {
    AudioGameFixture f;
    // The file is written after the fixture was built but before LoadsongMap(7) looks for it. At
    // 60 frames a second its one second lasts 60 frames, hence the checks at frames 59 and 61.
    AudioGameFixture::writeSong(f.dir, 1, 7, 1.0);
    f.song->LoadsongMap(7);
    f.song->PlaySong();
    f.frames(59);
    EXPECT_TRUE(f.song->playing());
    f.frames(2);
    EXPECT_FALSE(f.song->playing());
    // Two more song lengths: a looped song would be playing again here.
    f.frames(120);
    EXPECT_FALSE(f.song->playing());
}
