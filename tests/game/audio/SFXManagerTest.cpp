// The sound-effect player: the six effects as overlapping one-shots, and the sound switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioGameFixture.h"
#include "engine/audio/AudioClip.h"

namespace {

// Calls the effect operations on a started player and checks the names handed out by takePlayed()
// together with the state of the one audio source. The table ties each operation's name to its
// method, its clip field and its asset path, so a test can loop over the effects. Time passes only
// through frames(), at 60 frames a second, so the fixture's 0.3 s effects last 18 frames.
struct Effect {
    const char* operation;
    void (SFXManager::*play)();
    engine::ClipRef SFXManager::*clip;
    const char* path;
};
const Effect kEffects[] = {
    {"ClipDie", &SFXManager::ClipDie, &SFXManager::clipDie, "Sounds/die"},
    {"ClipWin", &SFXManager::ClipWin, &SFXManager::clipWin, "Sounds/win"},
    {"ClipEndGame", &SFXManager::ClipEndGame, &SFXManager::clipEndGame, "Sounds/endgame"},
    {"ClipClick", &SFXManager::ClipClick, &SFXManager::clipClick, "Sounds/click"},
    {"ClipPlay", &SFXManager::ClipPlay, &SFXManager::clipPlay, "Sounds/play"},
    {"ClipBuySong", &SFXManager::ClipBuySong, &SFXManager::clipBuySong, "Sounds/buysong"},
};

}  // namespace

TEST(SFXManagerTest, EachOperationPlaysItsOwnClipOnce) {
    AudioGameFixture f;
    ASSERT_TRUE(f.sfx);
    EXPECT_TRUE(SFXManager::isVolumeOn);
    for (const Effect& e : kEffects) {
        ASSERT_TRUE(f.sfx->*e.clip) << e.path;
        (f.sfx->*e.play)();
        EXPECT_EQ(f.sfx->aSource->clip(), (f.sfx->*e.clip).clip) << e.operation;
        EXPECT_EQ(f.sfx->aSource->clip()->path(), e.path);
        // One name on each pass also shows that takePlayed() empties the list; otherwise the
        // second pass would return two.
        EXPECT_EQ(f.sfx->takePlayed(), std::vector<std::string>{e.operation});
    }
}

TEST(SFXManagerTest, EffectsOverlapWithoutCuttingEachOtherOff) {
    AudioGameFixture f;
    f.sfx->ClipWin();
    // The win starts at frame 0 and the clicks at frames 5 and 15, so they end near frames 18, 23
    // and 33. The checks fall at frames 15 and 25.
    f.frames(5);
    f.sfx->ClipClick();
    f.frames(10);  // the click (0.3 s here) is still on, and so is the win
    f.sfx->ClipClick();
    EXPECT_EQ(f.sfx->takePlayed(), (std::vector<std::string>{"ClipWin", "ClipClick", "ClipClick"}));
    EXPECT_TRUE(f.sfx->aSource->isPlaying());
    f.frames(10);  // the win and the first click are over
    EXPECT_TRUE(f.sfx->aSource->isPlaying()) << "the second click still sounds";
}

TEST(SFXManagerTest, TheSoundSwitchMutesEveryEffectAndChangesNothing) {
    AudioGameFixture f;
    // The switch is static and outlives the test; the next fixture's start-up turns it on again.
    SFXManager::isVolumeOn = false;
    for (const Effect& e : kEffects) (f.sfx->*e.play)();
    EXPECT_TRUE(f.sfx->takePlayed().empty());
    EXPECT_FALSE(f.sfx->aSource->isPlaying());
    // The source is new and has never had a clip, so an empty one shows that a muted effect does
    // not even assign it.
    EXPECT_FALSE(f.sfx->aSource->clip());
}

TEST(SFXManagerTest, SwitchingSoundOffLetsEffectsUnderWayFinish) {
    AudioGameFixture f;
    f.sfx->ClipWin();
    SFXManager::isVolumeOn = false;
    f.sfx->ClipClick();
    // Five frames are well within the win's 18, so the source is still playing because of the win;
    // the click was dropped.
    f.frames(5);
    EXPECT_TRUE(f.sfx->aSource->isPlaying());
    EXPECT_EQ(f.sfx->takePlayed(), std::vector<std::string>{"ClipWin"});
}

TEST(SFXManagerTest, SwitchingSoundOnClicksOnceAndOffNotAtAll) {
    // What the sound button does: the switch first, then the click.
    AudioGameFixture f;
    SFXManager::isVolumeOn = false;
    f.sfx->ClipClick();
    // A muted click is not queued either, so the list below can hold only the click made after
    // switching on.
    EXPECT_TRUE(f.sfx->takePlayed().empty());
    SFXManager::isVolumeOn = true;
    f.sfx->ClipClick();
    EXPECT_EQ(f.sfx->takePlayed(), std::vector<std::string>{"ClipClick"});
}
