// The song player heard through OpenAL Soft's loopback device: each frame's output is rendered
// into memory and its level measured through the fade-in, the fade-out and the slow-down.
#include <gtest/gtest.h>

#include <vector>

#include "AudioGameFixture.h"
#include "engine/audio/OpenALDevice.h"

namespace {

struct HeardFixture : AudioGameFixture {
    HeardFixture() {
        auto device = engine::OpenALDevice::openLoopback(engine.log());
        loopback = device.get();
        if (device) engine.setAudio(std::move(device));
        song->LoadsongMap(1);
    }
    /// The level of each of the next n frames, rendered as the frames run.
    std::vector<double> levels(int n) {
        std::vector<double> out;
        std::vector<float> samples(735 * 2);
        for (int i = 0; i < n; ++i) {
            frames(1);
            loopback->render(samples.data(), 735);
            out.push_back(audiofiles::rms(samples));
        }
        return out;
    }
    engine::OpenALDevice* loopback = nullptr;
};

}  // namespace

TEST(SongThroughDeviceTest, FadeInRisesToFullThenFadeOutFallsToSilence) {
    HeardFixture f;
    ASSERT_TRUE(f.loopback);
    f.song->PlaySong();
    std::vector<double> in = f.levels(50);
    double full = in.back();
    EXPECT_GT(full, 0.1);
    EXPECT_LT(in[2], full * 0.15) << "it starts from silence";
    EXPECT_NEAR(in[20], full * 0.5, full * 0.1) << "halfway up after about 20 steps";
    for (int i = 3; i < 40; ++i) EXPECT_GT(in[i], in[i - 1]) << "rising at frame " << i;
    EXPECT_NEAR(in[45], full, full * 0.02) << "the step above 1 was heard as 1";

    f.song->HideSong();
    std::vector<double> out = f.levels(50);
    EXPECT_NEAR(out[20], full * 0.5, full * 0.1);
    for (int i = 2; i < 38; ++i) EXPECT_LT(out[i], out[i - 1]) << "falling at frame " << i;
    EXPECT_LT(out[44], 1e-4) << "stopped at the bound";
    EXPECT_FALSE(f.song->playing());
}

TEST(SongThroughDeviceTest, SlowDownKeepsSoundingUntilItStops) {
    HeardFixture f;
    ASSERT_TRUE(f.loopback);
    f.song->PlaySong();
    double full = f.levels(50).back();
    f.song->SongDie();
    std::vector<double> die = f.levels(50);
    // The tone falls in pitch, not in level, until the pitch reaches 0.
    EXPECT_NEAR(die[10], full, full * 0.1);
    EXPECT_GT(die[30], 0.01);
    EXPECT_LT(die[45], 1e-4);
    EXPECT_FALSE(f.song->playing());

    f.song->PlaySong();
    EXPECT_GT(f.levels(50).back(), full * 0.9) << "the next song plays at full speed and level";
}
