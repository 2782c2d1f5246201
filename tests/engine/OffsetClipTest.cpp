// Clips heard from a chosen start: the frames an offset stream hands over, the source's position
// through a start into the clip and through a lead-in, and the lead-in heard as silence.
#include <gtest/gtest.h>

#include <vector>

#include "AudioFiles.h"
#include "EngineFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OffsetClip.h"
#include "engine/audio/OpenALDevice.h"

namespace {

// A clip of `frames` frames at 1000 frames a second whose frame i holds the value i + 1 on both
// channels, so that what comes out shows which frames were kept.
class CountingClip : public engine::AudioClip {
public:
    explicit CountingClip(size_t frames) : frames_(frames) {
        path_ = "Songs/1/1";
        length_ = static_cast<double>(frames) / 1000;
    }
    std::unique_ptr<engine::SampleStream> open() const override { return std::make_unique<Stream>(frames_); }

private:
    struct Stream : engine::SampleStream {
        explicit Stream(size_t frames) : left(frames) {}
        int rate() const override { return 1000; }
        size_t read(float* out, size_t frames) override {
            size_t n = std::min(frames, left);
            for (size_t i = 0; i < n; ++i) out[2 * i] = out[2 * i + 1] = static_cast<float>(++next);
            left -= n;
            return n;
        }
        size_t left;
        size_t next = 0;
    };
    size_t frames_;
};

// Every frame's left value, read in blocks of 7 frames so that skips and lead-ins span reads.
std::vector<float> readAll(const engine::AudioClip& clip) {
    auto stream = clip.open();
    std::vector<float> block(2 * 7), values;
    while (size_t n = stream->read(block.data(), 7))
        for (size_t i = 0; i < n; ++i) values.push_back(block[2 * i]);
    return values;
}

}  // namespace

TEST(OffsetClipTest, AStartSkipsIntoTheClipAndANegativeOneLeadsInWithSilence) {
    auto inner = std::make_shared<CountingClip>(500);
    struct Case {
        double start;
        size_t frames;
        float first;           // the first value heard after any lead-in
        size_t silentFrames;   // the lead-in
    };
    for (Case c : {Case{0.04, 460, 41, 0}, Case{-0.04, 540, 1, 40}, Case{0.0005, 499, 2, 0}, Case{-0.1, 600, 1, 100},
                   Case{0.5, 0, 0, 0}, Case{2.0, 0, 0, 0}}) {
        engine::OffsetClip clip(inner, c.start);
        EXPECT_EQ(clip.path(), "Songs/1/1");
        std::vector<float> values = readAll(clip);
        ASSERT_EQ(values.size(), c.frames) << c.start;
        if (c.frames == 0) continue;
        for (size_t i = 0; i < c.silentFrames; ++i) ASSERT_EQ(values[i], 0.0f) << c.start << " frame " << i;
        EXPECT_EQ(values[c.silentFrames], c.first) << c.start;
        EXPECT_EQ(values.back(), 500.0f) << c.start << ": heard to the clip's end";
    }
    EXPECT_DOUBLE_EQ(engine::OffsetClip(inner, 0.04).length(), 0.46);
    EXPECT_DOUBLE_EQ(engine::OffsetClip(inner, -0.04).length(), 0.54);
}

TEST(OffsetClipTest, SourcePositionStartsAtTheStartAndCountsUpThroughALeadIn) {
    EngineFixture f;
    auto* source = f.scene().create("Speaker")->add<engine::AudioSource>();
    f.frames(1);
    auto clip = std::make_shared<CountingClip>(500);

    source->playOneShot(clip, 0.04);
    EXPECT_DOUBLE_EQ(source->playbackPosition(), 0.04);
    EXPECT_EQ(source->clip(), clip) << "the clip itself, not a wrapper, is the source's clip";
    f.frames(6);
    EXPECT_NEAR(source->playbackPosition(), 0.14, 1e-6);

    source->stop();
    source->playOneShot(clip, -0.04);
    EXPECT_DOUBLE_EQ(source->playbackPosition(), -0.04);
    EXPECT_TRUE(source->isPlaying()) << "the lead-in is part of what plays";
    f.frames(3);
    EXPECT_NEAR(source->playbackPosition(), 0.01, 1e-6);

    source->stop();
    source->playOneShot(clip, 0.4);
    f.frames(5);
    EXPECT_TRUE(source->isPlaying());
    f.frames(2);
    EXPECT_FALSE(source->isPlaying()) << "it ends at the clip's end, 0.1 s after a start at 0.4 s";
}

TEST(OffsetClipTest, LoopbackHearsALeadInAsSilenceBeforeTheClip) {
    audiofiles::AssetDir dir;
    std::string error;
    ASSERT_TRUE(audiofiles::writeTone(dir.file("Songs/1/1.wav"), audiofiles::formats()[0], 1.0, error)) << error;
    EngineFixture f(60, dir.path.string());
    auto device = engine::OpenALDevice::openLoopback(f.engine.log());
    ASSERT_TRUE(device);
    engine::OpenALDevice* loopback = device.get();
    f.engine.setAudio(std::move(device));
    auto* source = f.scene().create("Speaker")->add<engine::AudioSource>();
    f.frames(1);

    // 0.1 s at 44100 frames a second, rendered in two halves and then once more.
    std::vector<float> samples(2205 * 2);
    auto level = [&] {
        loopback->render(samples.data(), 2205);
        return audiofiles::rms(samples);
    };
    source->playOneShot(f.engine.resources().loadClip("Songs/1/1"), -0.1);
    EXPECT_LT(level(), 1e-4);
    EXPECT_LT(level(), 1e-4);
    EXPECT_GT(level(), 0.1) << "the tone begins after the lead-in";
}
