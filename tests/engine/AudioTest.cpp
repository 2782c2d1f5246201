// Engine audio: clips by resource path in every format, audio sources on a silent device and on
// OpenAL Soft's loopback device, where the rendered samples are measured.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <algorithm>
#include <fstream>

#include "EngineFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MidiClip.h"
#include "engine/audio/MidiFile.h"
#include "engine/audio/OpenALDevice.h"
#include "engine/audio/ShortOutputBuffer.h"
#include "engine/audio/SoundFileClip.h"
#include "engine/audio/SynthPool.h"
#include "AudioFiles.h"

using audiofiles::AssetDir;
using namespace std::string_literals;

namespace {

// Reads a whole stream (as the device does) and returns its frames and level.
struct Decoded {
    // Counted in stereo frames, so one frame stands for two floats in the block.
    size_t frames = 0;
    double level = 0;
};
// Spins until the stream is ready, as a MIDI stream may still be waiting for its synthesiser, then
// reads until `read` returns 0. Blocks are laid out as two interleaved channels, so the clip must
// open as stereo.
Decoded decodeAll(const engine::AudioClip& clip) {
    auto stream = clip.open();
    while (!stream->ready()) {}
    Decoded d;
    std::vector<float> block(2 * 4096);
    std::vector<float> all;
    while (size_t n = stream->read(block.data(), 4096)) {
        d.frames += n;
        // The level comes from the opening of the clip, which keeps `all` small for long songs.
        // The size is checked before the append, so the last block goes in whole: with full blocks
        // of 8192 floats, the eleventh takes it from 81920 past the limit of 88200 to 90112.
        if (all.size() < 44100 * 2) all.insert(all.end(), block.begin(), block.begin() + 2 * n);
    }
    d.level = audiofiles::rms(all);
    return d;
}

// Declare the `AssetDir` before the fixture. Locals are destroyed in reverse order, so the engine
// is then gone before the directory is removed.
struct AudioFixture : EngineFixture {
    explicit AudioFixture(const AssetDir& dir) : EngineFixture(60, dir.path.string()) {
        source = scene().create("Speaker")->add<engine::AudioSource>();
    }
    engine::AudioSource* source;
};

}  // namespace

TEST(AudioTest, SourcePlaysAClipUntilItsEndByTheFrameClock) {
    AssetDir dir;
    std::string error;
    ASSERT_TRUE(audiofiles::writeTone(dir.file("Sounds/beep.wav"), audiofiles::formats()[0], 0.5, error)) << error;
    AudioFixture f(dir);
    // Resource paths carry no extension: `Sounds/beep.wav` on disk is loaded as `Sounds/beep`.
    auto clip = f.engine.resources().loadClip("Sounds/beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->path(), "Sounds/beep");
    EXPECT_NEAR(clip->length(), 0.5, 1e-6);

    f.source->playOneShot(clip);
    EXPECT_TRUE(f.source->isPlaying());
    EXPECT_EQ(f.source->clip(), clip);
    // The fixture runs at 60 frames a second, so 20 frames put the clip at 0.333 s. The later
    // check is made at frame 31 (0.517 s), since frame 30 would land on the end itself, where
    // rounding could decide.
    f.frames(20);
    EXPECT_TRUE(f.source->isPlaying());
    EXPECT_NEAR(f.source->playbackPosition(), 20.0 / 60, 1e-4);
    f.frames(11);  // 31 frames: past 0.5 s
    EXPECT_FALSE(f.source->isPlaying());
    EXPECT_EQ(f.source->clip(), clip) << "the clip started last stays readable";
}

TEST(AudioTest, PauseHoldsThePositionAndPlayResumes) {
    AssetDir dir;
    std::string error;
    ASSERT_TRUE(audiofiles::writeTone(dir.file("Songs/1/1.wav"), audiofiles::formats()[0], 1.0, error)) << error;
    AudioFixture f(dir);
    f.source->playOneShot(f.engine.resources().loadClip("Songs/1/1"));
    // 6 frames are 0.1 s. The 30 paused frames must add nothing, so the 6 after resuming bring the
    // position to 0.2 s, neither back at 0.1 s nor on at 0.7 s.
    f.frames(6);
    f.source->pause();
    EXPECT_FALSE(f.source->isPlaying());
    f.frames(30);
    EXPECT_NEAR(f.source->playbackPosition(), 0.1, 1e-4);
    f.source->play();
    EXPECT_TRUE(f.source->isPlaying());
    f.frames(6);
    EXPECT_NEAR(f.source->playbackPosition(), 0.2, 1e-4);
    f.source->stop();
    EXPECT_FALSE(f.source->isPlaying());
}

TEST(AudioTest, PitchScalesTheClockAndAtOrBelowZeroHoldsIt) {
    AssetDir dir;
    std::string error;
    ASSERT_TRUE(audiofiles::writeTone(dir.file("Songs/1/1.wav"), audiofiles::formats()[0], 2.0, error)) << error;
    AudioFixture f(dir);
    f.source->playOneShot(f.engine.resources().loadClip("Songs/1/1"));
    f.source->setPitch(0.5f);
    // 12 frames are 0.2 s of game time, and at pitch 0.5 that moves the clip by 0.1 s.
    f.frames(12);
    EXPECT_NEAR(f.source->playbackPosition(), 0.1, 1e-4);
    // A negative pitch must not run the clip backwards: it holds the position as 0 does, while the
    // getter still returns the number that was set.
    for (float held : {0.0f, -0.025f}) {
        f.source->setPitch(held);
        f.frames(12);
        EXPECT_NEAR(f.source->playbackPosition(), 0.1, 1e-4) << held;
        EXPECT_FLOAT_EQ(f.source->pitch(), held) << "the value set is kept";
    }
    f.source->setPitch(1);
    f.frames(6);
    EXPECT_NEAR(f.source->playbackPosition(), 0.2, 1e-4);
}

TEST(AudioTest, OneShotsOverlapAndStopEndsThemAll) {
    AssetDir dir;
    std::string error;
    ASSERT_TRUE(audiofiles::writeTone(dir.file("Sounds/long.wav"), audiofiles::formats()[0], 1.0, error)) << error;
    ASSERT_TRUE(audiofiles::writeTone(dir.file("Sounds/short.wav"), audiofiles::formats()[0], 0.1, error)) << error;
    AudioFixture f(dir);
    auto longClip = f.engine.resources().loadClip("Sounds/long");
    f.source->playOneShot(longClip);
    f.frames(3);
    f.source->playOneShot(f.engine.resources().loadClip("Sounds/short"));
    // The short clip starts at frame 3 and lasts 6 frames, so it is over by frame 9. The check at
    // frame 13 finds the long clip at about 0.22 s of its 1 s.
    f.frames(10);
    EXPECT_TRUE(f.source->isPlaying()) << "the short one is over, the long one still sounds";
    f.source->stop();
    EXPECT_FALSE(f.source->isPlaying());
}

TEST(AudioTest, ANullClipPlaysNothing) {
    AssetDir dir;
    AudioFixture f(dir);
    // Nothing was written to this directory, so the load gives a null clip, which the source must
    // accept without playing or keeping it.
    auto clip = f.engine.resources().loadClip("Songs/9/9");
    EXPECT_FALSE(clip);
    f.source->playOneShot(clip);
    EXPECT_FALSE(f.source->isPlaying());
    EXPECT_FALSE(f.source->clip());
}

TEST(AudioTest, EverySupportedFormatDecodesByResourcePath) {
    AssetDir dir;
    std::string error;
    for (size_t i = 0; i < audiofiles::formats().size(); ++i) {
        const auto& fmt = audiofiles::formats()[i];
        // Each format gets its own number as file name. `loadClip` sees no extension, so files
        // sharing a name would compete for one path and some formats would go untested.
        ASSERT_TRUE(audiofiles::writeTone(dir.file("Songs/1/" + std::to_string(i) + fmt.extension), fmt, 1.5, error))
            << fmt.extension << ": " << error;
    }
    audiofiles::writeMidi(dir.file("Songs/1/midi.mid"), 3.0);
    AudioFixture f(dir);
    // Runs one step past the table; that last index stands for the MIDI song.
    for (size_t i = 0; i <= audiofiles::formats().size(); ++i) {
        bool midi = i == audiofiles::formats().size();
        std::string path = midi ? "Songs/1/midi" : "Songs/1/" + std::to_string(i);
        auto clip = f.engine.resources().loadClip(path);
        ASSERT_TRUE(clip) << path;
        double seconds = midi ? 3.0 : 1.5;
        // MP3 and Opus carry encoder padding at the ends.
        EXPECT_NEAR(clip->length(), seconds, 0.08) << path;
        Decoded d = decodeAll(*clip);
        // Divides by the stream's own rate because the formats differ: Opus is written at 48000,
        // the others at 44100.
        double decoded = static_cast<double>(d.frames) / clip->open()->rate();
        if (midi) {
            // The synthesiser lets the last notes ring out after the last event.
            EXPECT_GE(decoded, seconds) << path;
            EXPECT_LT(decoded, seconds + 4) << path;
        } else {
            EXPECT_NEAR(decoded, seconds, 0.1) << path;
        }
        // The written tone has a level of 0.5 / √2, about 0.35. The bound is far lower so that the
        // quieter synthesised piano passes too, while silence fails.
        EXPECT_GT(d.level, 0.02) << path << " decodes to sound";
    }
}

TEST(AudioTest, ASoundFileTakesPrecedenceOverMidiAtTheSamePath) {
    AssetDir dir;
    std::string error;
    ASSERT_TRUE(audiofiles::writeTone(dir.file("Songs/2/5.ogg"), audiofiles::formats()[2], 0.5, error)) << error;
    audiofiles::writeMidi(dir.file("Songs/2/5.mid"), 2.0);
    audiofiles::writeMidi(dir.file("Songs/2/6.mid"), 2.0);
    AudioFixture f(dir);
    // The type of the clip tells which of the two files was chosen.
    EXPECT_TRUE(std::dynamic_pointer_cast<const engine::SoundFileClip>(f.engine.resources().loadClip("Songs/2/5")));
    EXPECT_TRUE(std::dynamic_pointer_cast<const engine::MidiClip>(f.engine.resources().loadClip("Songs/2/6")));
}

TEST(AudioTest, AFileThatWillNotDecodeIsLoggedOnceAndIsMissing) {
    struct Case {
        const char* file;
        // A `std::string` with `s` literals, because some cases contain zero bytes; built from a
        // plain `const char*`, they would be cut off at the first one.
        std::string bytes;
    };
    const Case cases[] = {
        {"Songs/1/1.ogg", "OggS this is not a vorbis stream at all"s},
        {"Songs/1/2.wav", "RIFF\x24\x00\x00\x00WAVEjunkjunkjunk"s},
        {"Songs/1/3.mp3", std::string(64, '\x13')},
        {"Songs/1/4.mid", "MThd\x00\x00\x00\x06\x00\x01\x00\x01\x01\xe0MTrk\x00\x00\x10\x00\x00\x90"s},
    };
    AssetDir dir;
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // anything loads them.
    for (const Case& c : cases) std::ofstream(dir.file(c.file), std::ios::binary) << c.bytes;
    // A broken sound file is not passed over for a MIDI file beside it.
    audiofiles::writeMidi(dir.file("Songs/1/1.mid"), 1.0);
    AudioFixture f(dir);
    for (const Case& c : cases) {
        std::string path = std::string(c.file).substr(0, std::string(c.file).rfind('.'));
        // Empties the log, so that the count below covers just the two loads of this path. Two
        // failed loads must leave a single line naming the file.
        f.engine.log().takeNew();
        EXPECT_FALSE(f.engine.resources().loadClip(path)) << c.file;
        EXPECT_FALSE(f.engine.resources().loadClip(path)) << c.file;
        auto lines = f.engine.log().takeNew();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(c.file) != std::string::npos; }),
                  1)
            << c.file;
        f.source->playOneShot(f.engine.resources().loadClip(path));
        EXPECT_FALSE(f.source->isPlaying());
    }
}

TEST(AudioTest, MidiLengthFollowsTheTempoMap) {
    struct Case {
        double seconds, bpm, laterBpm;
    };
    // `writeMidi` rounds to whole beats, so each case is chosen to give a whole number. 8 s at 120
    // then 60 is 8 beats in the first 4 s and 4 in the rest; a reader that ignored the tempo
    // change would get 12 beats at 120, or 6 s.
    const Case cases[] = {{4, 120, 0}, {10, 90, 0}, {8, 120, 60}, {240, 128, 0}};
    AssetDir dir;
    for (const Case& c : cases) {
        std::string file = dir.file("song.mid");
        audiofiles::writeMidi(file, c.seconds, c.bpm, c.laterBpm);
        auto length = engine::midiFileLength(file);
        ASSERT_TRUE(length);
        EXPECT_NEAR(*length, c.seconds, 0.01) << c.bpm << " then " << c.laterBpm;
    }
    std::ofstream(dir.file("text.mid")) << "hello";
    EXPECT_FALSE(engine::midiFileLength(dir.file("text.mid")));
}

// --- through OpenAL Soft's loopback device ---------------------------------------------------

namespace {

// If no loopback device can be opened, the engine keeps the audio it had and `loopback` stays
// null. Tests must assert it before calling `frameLevel`.
struct LoopbackFixture : AudioFixture {
    explicit LoopbackFixture(const AssetDir& dir) : AudioFixture(dir) {
        auto device = engine::OpenALDevice::openLoopback(engine.log());
        // Taken before the move below, which leaves `device` empty. The pointer is valid for as
        // long as the engine keeps this device.
        loopback = device.get();
        if (device) engine.setAudio(std::move(device));
    }
    /// Runs one frame and renders its 735 frames of output; returns their level.
    double frameLevel() {
        frames(1);
        // 735 is 44100 / 60, so the rendered sound advances in step with the game clock; each
        // frame is two floats.
        std::vector<float> out(735 * 2);
        loopback->render(out.data(), 735);
        return audiofiles::rms(out);
    }
    engine::OpenALDevice* loopback = nullptr;
};

}  // namespace

TEST(AudioTest, LoopbackRendersTheSourceAtTheNearestAcceptedVolume) {
    AssetDir dir;
    std::string error;
    ASSERT_TRUE(audiofiles::writeTone(dir.file("Songs/1/1.flac"), audiofiles::formats()[1], 3.0, error)) << error;
    LoopbackFixture f(dir);
    ASSERT_TRUE(f.loopback);
    EXPECT_TRUE(f.engine.audio().silent());
    f.source->playOneShot(f.engine.resources().loadClip("Songs/1/1"));
    for (int i = 0; i < 5; ++i) f.frameLevel();  // past the start
    double full = f.frameLevel();
    EXPECT_GT(full, 0.1);

    struct Case {
        float volume;
        double ratio;
    };
    // Volumes outside 0 to 1 sound as the nearest end of that range, so 1.025 matches full level
    // and -0.025 is silent, yet the getter returns the value set.
    for (Case c : {Case{0.5f, 0.5}, Case{1.025f, 1.0}, Case{-0.025f, 0.0}, Case{0.0f, 0.0}, Case{1.0f, 1.0}}) {
        f.source->setVolume(c.volume);
        f.frameLevel();  // the device glides to a new gain within a frame
        EXPECT_NEAR(f.frameLevel() / full, c.ratio, 0.05) << c.volume;
        EXPECT_FLOAT_EQ(f.source->volume(), c.volume);
    }

    f.source->setPitch(-0.025f);
    f.frameLevel();
    EXPECT_LT(f.frameLevel(), 1e-4) << "a pitch below 0 pauses output";
    f.source->setPitch(1);
    f.frameLevel();
    EXPECT_NEAR(f.frameLevel() / full, 1.0, 0.05) << "and 1 resumes it";

    // Some 20 frames have run by now, a fraction of the 3 s clip, so the silence below comes from
    // `stop` and not from the clip's end.
    f.source->stop();
    f.frameLevel();
    EXPECT_LT(f.frameLevel(), 1e-4);
}

TEST(AudioTest, LoopbackPlaysAMidiSongThroughTheSynthesiser) {
    AssetDir dir;
    audiofiles::writeMidi(dir.file("Songs/1/1.mid"), 2.0);
    LoopbackFixture f(dir);
    ASSERT_TRUE(f.loopback);
    f.source->playOneShot(f.engine.resources().loadClip("Songs/1/1"));
    // NOTE: the synthesiser renders on the streaming thread, loading samples as notes need them;
    // on a busy machine the first notes can take a while, so wait for them in real time.
    double loudest = 0;
    // Ends at the first audible frame. Otherwise it gives up after 600 tries with a 5 ms sleep
    // each, at least 3 s of real time.
    for (int i = 0; i < 600 && loudest < 0.01; ++i) {
        loudest = std::max(loudest, f.frameLevel());
        if (loudest < 0.01) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(loudest, 0.01);
}

// --- MIDI songs and their synthesisers -------------------------------------------------------

TEST(AudioTest, ASynthesiserOnItsWayBackServesTheNextSongWithoutASecondLoad) {
    // A pool of its own rather than the shared one, so the load counts start from zero whatever
    // other tests did.
    engine::SynthPool pool;
    // A wait of zero seconds polls the future without blocking.
    auto isReady = [](const engine::SynthPool::Claim& c) {
        return c.synth.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    auto stoppedWhileLoading = pool.take();
    EXPECT_EQ(pool.loaded(), 1);
    // `release` returns false while the claim has no synthesiser yet, and the claim's future then
    // yields null. Once a synthesiser was handed out it returns true, and the holder still has to
    // call `giveBack`.
    EXPECT_FALSE(pool.release(stoppedWhileLoading.id)) << "a claim still waiting is withdrawn";
    EXPECT_FALSE(stoppedWhileLoading.synth.get());

    auto playing = pool.take();
    auto synth = playing.synth.get();
    ASSERT_TRUE(synth) << "the load under way serves the next claim";
    EXPECT_EQ(pool.loaded(), 1);

    // Stopped: the synthesiser is still with its song, which hands it back later.
    EXPECT_TRUE(pool.release(playing.id));
    auto replay = pool.take();
    EXPECT_FALSE(isReady(replay));
    // The address is noted before the move, to prove later that the same synthesiser comes round
    // again.
    engine::SynthPool::Synth* handle = synth.get();
    pool.giveBack(std::move(synth));
    ASSERT_TRUE(isReady(replay));
    synth = replay.synth.get();
    EXPECT_EQ(synth.get(), handle);

    EXPECT_TRUE(pool.release(replay.id));
    pool.giveBack(std::move(synth));
    pool.warm();
    auto next = pool.take();
    EXPECT_TRUE(isReady(next)) << "an idle synthesiser is handed out at once";
    // The first `get` takes the synthesiser out of the future, the second reads its address.
    EXPECT_EQ(next.synth.get().get(), handle);
    EXPECT_EQ(pool.loaded(), 1);
}

TEST(AudioTest, AMidiReplayAfterAStopStartsAsTheFirstPlayDidWithNothingLeftRinging) {
    AssetDir dir;
    audiofiles::writeMidi(dir.file("Songs/1/1.mid"), 8.0);
    AudioFixture f(dir);
    auto clip = f.engine.resources().loadClip("Songs/1/1");
    ASSERT_TRUE(clip);
    // NOTE: FluidSynth's reset leaves its reverb's slow modulation where it was, so only the
    // opening, before the reverb's tail builds up, comes out the same.
    auto opening = [](engine::SampleStream& s) {
        while (!s.ready()) std::this_thread::yield();
        std::vector<float> out(2 * 2048);
        for (size_t at = 0; at < 2048;) at += s.read(out.data() + 2 * at, 1024);
        return out;
    };
    auto first = clip->open();
    auto heard = opening(*first);
    ASSERT_GT(audiofiles::rms(heard), 0.01);
    // Into the song, between the start of a note and its end: the note sounds when it stops.
    std::vector<float> block(2 * 1024);
    // With the opening, this makes 2048 + 106 × 1024 = 110592 frames, about 2.51 s at 44100. Notes
    // start every 0.5 s and last 0.25 s, so the one begun at 2.5 s is sounding.
    for (int i = 0; i < 106; ++i) first->read(block.data(), 1024);
    // The shared pool may have served earlier tests, so the count is compared with itself later
    // and not with 1.
    int loaded = engine::SynthPool::shared().loaded();

    // Stopped as a voice is: the replay's stream opens before the device drops this one.
    first->close();
    auto replay = clip->open();
    // Dropping the old stream lets its synthesiser go back to the pool. This must come before
    // `opening(*replay)`, which waits until the replay has one.
    first.reset();
    auto again = opening(*replay);
    std::vector<float> difference(heard.size());
    // Compares sample by sample, since a leftover note could change the sound while barely
    // changing its overall level.
    for (size_t i = 0; i < heard.size(); ++i) difference[i] = again[i] - heard[i];
    EXPECT_LT(audiofiles::rms(difference), 0.01 * audiofiles::rms(heard));
    EXPECT_EQ(engine::SynthPool::shared().loaded(), loaded) << "the replay plays on the same synthesiser";
}

TEST(AudioTest, RestartingAMidiSongManyTimesKeepsToOneSynthesiser) {
    AssetDir dir;
    audiofiles::writeMidi(dir.file("Songs/1/1.mid"), 30.0);
    AudioFixture f(dir);
    // The device's own streaming thread, as in the game: streams end there, not in the test.
    auto device = engine::OpenALDevice::open(f.engine.log());
    ASSERT_TRUE(device);
    engine::OpenALDevice* out = device.get();
    f.engine.setAudio(std::move(device));
    auto clip = f.engine.resources().loadClip("Songs/1/1");
    ASSERT_TRUE(clip);
    auto waitForSamples = [&] {
        // Waits for the queue count to grow, for 600 sleeps of 5 ms at most. It runs no game
        // frames meanwhile.
        uint64_t before = out->framesQueued();
        for (int i = 0; i < 600 && out->framesQueued() == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return out->framesQueued() > before;
    };
    f.source->playOneShot(clip);
    ASSERT_TRUE(waitForSamples());
    // Read once the first play has produced samples, so the load it needed is already counted and
    // any increase comes from the restarts.
    int loaded = engine::SynthPool::shared().loaded();

    // Restarts a frame apart and several in one frame, as fast as a player can tap retry.
    for (int i = 0; i < 40; ++i) {
        f.source->stop();
        f.source->playOneShot(clip);
        // A frame runs after every fourth restart, 10 in all, so most restarts follow the previous
        // one within the same frame.
        if (i % 4 == 0) f.frames(1);
    }
    EXPECT_TRUE(waitForSamples()) << "the last restart plays";
    EXPECT_EQ(engine::SynthPool::shared().loaded(), loaded);
}

TEST(ShortOutputBuffer, ThePlayersOwnBufferSettingIsSeen) {
    // The setting counts with or without a section header, with a section prefix and with blanks
    // around the key. Commented lines and longer names such as `period_sizes` must not match.
    const std::pair<const char*, bool> cases[] = {
        {"[general]\nperiod_size = 512\n", true},
        {"periods=2", true},
        {"  [alsa]\n  period_size\t= 1024\n", true},
        {"alsa/periods = 4\n", true},
        {"# period_size = 512\n#periods = 2\n", false},
        {"[general]\nfrequency = 48000\nperiod_sizes = 2\n", false},
        {"", false},
    };
    for (auto [text, sets] : cases) EXPECT_EQ(engine::ShortOutputBuffer::setsBuffer(text), sets) << text;
}
