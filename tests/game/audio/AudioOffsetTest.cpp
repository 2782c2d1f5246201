// The player's audio offset in the song player: 0 and unwritten until calibrated, read from the
// store at start, kept within bounds, a launch offset that leaves the store alone, and a run's
// song shifted while a song card's preview is not.
#include <gtest/gtest.h>

#include "AudioGameFixture.h"
#include "engine/store/SettingsStore.h"

namespace {

// Rebuilds the scene, as a relaunch on the same store does, and returns the new song player.
SongManager* relaunch(AudioGameFixture& f) {
    f.engine.loadScene("Test");
    f.frames(2);  // the scene is replaced at the end of the first frame, starts in the second
    return SongManager::instance;
}

}  // namespace

TEST(AudioOffsetTest, OffsetIsZeroAndUnwrittenUntilThePlayerSetsIt) {
    AudioGameFixture f;
    EXPECT_EQ(f.song->audioOffsetMs, 0);
    f.song->LoadsongMap(1);
    f.song->PlaySongRun();
    f.frames(3);
    EXPECT_FALSE(f.engine.store().has(SongManager::KEYAUDIOOFFSET)) << "starting and playing write nothing";

    f.song->SetAudioOffset(40);
    EXPECT_EQ(f.engine.store().getInt(SongManager::KEYAUDIOOFFSET), 40);
    EXPECT_EQ(relaunch(f)->audioOffsetMs, 40) << "read back at the next start";
}

TEST(AudioOffsetTest, OffsetsStayWithinASecondEitherWay) {
    AudioGameFixture f;
    for (auto [set, kept] : {std::pair{5000, 1000}, {-5000, -1000}, {1000, 1000}, {-35, -35}}) {
        f.song->SetAudioOffset(set);
        EXPECT_EQ(f.song->audioOffsetMs, kept) << set;
        EXPECT_EQ(f.engine.store().getInt(SongManager::KEYAUDIOOFFSET), kept) << set;
    }
    f.engine.store().setInt(SongManager::KEYAUDIOOFFSET, 99999);
    EXPECT_EQ(relaunch(f)->audioOffsetMs, 1000) << "a stored value out of bounds is read within them";
}

TEST(AudioOffsetTest, ALaunchOffsetIsUsedWithoutTouchingTheStore) {
    AudioGameFixture f;
    f.song->SetAudioOffset(10);
    f.launch.audioOffsetMs = -25;
    SongManager* song = relaunch(f);
    EXPECT_EQ(song->audioOffsetMs, -25);
    EXPECT_EQ(f.engine.store().getInt(SongManager::KEYAUDIOOFFSET), 10);
}

TEST(AudioOffsetTest, ARunsSongIsShiftedAndAPreviewIsNot) {
    AudioGameFixture f;
    f.song->SetAudioOffset(40);
    f.song->LoadsongMap(1);
    f.song->PlaySong();
    EXPECT_DOUBLE_EQ(f.song->playbackPosition(), 0);
    f.song->PlaySongRun();
    EXPECT_DOUBLE_EQ(f.song->playbackPosition(), 0.04);
    EXPECT_EQ(f.song->clipPath(), "Songs/1/1");
    EXPECT_FLOAT_EQ(f.song->volume(), 0) << "and fades in as any song does";

    f.song->SetAudioOffset(-40);
    f.song->PlaySongRun();
    EXPECT_DOUBLE_EQ(f.song->playbackPosition(), -0.04) << "a negative offset starts it later";
    EXPECT_TRUE(f.song->playing());
}
