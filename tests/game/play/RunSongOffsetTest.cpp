// A run with an audio offset: the song is moved against the run while the run's clock, its
// movement and its judgement stay exactly as they are.
#include "RunFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/audio/SongManager.h"

namespace {

// A minute-long song that the silent device never opens.
struct MinuteClip : engine::AudioClip {
    MinuteClip() {
        path_ = "Songs/1/1";
        length_ = 60;
    }
    std::unique_ptr<engine::SampleStream> open() const override { return nullptr; }
};

struct Heard {
    double afterStart;   // playback position once the start tap's frame has run
    double atNode;       // playback position once the node's tap has run
    double runClock;     // seconds from the start tap's frame to the node tap's frame
    int perfect;
    std::string label;
};

// A run at speed 600 over a tap node 300 units ahead, tapped when the head is on it, with the
// song player given `offsetMs` for this launch.
Heard runWithOffset(int offsetMs) {
    RunFixture f;
    engine::SceneObject* player = f.scene().create("SongManager");
    player->add<engine::AudioSource>();
    SongManager* song = player->add<SongManager>();
    song->audioOffsetLaunch = offsetMs;
    f.frames(1);
    song->SongPlay = std::make_shared<MinuteClip>();
    f.ground();
    f.place("Dot_Tap", {0, 300});
    f.ready("01", 600);
    f.tap();
    Heard h;
    h.afterStart = song->playbackPosition();
    double start = f.engine.time().time();
    f.frames(29);  // 10 units a frame: the head is on the node
    f.tap();
    h.atNode = song->playbackPosition();
    h.runClock = f.engine.time().time() - start;
    h.perfect = GameManager::countPer;
    h.label = f.player->txtStatusTap->text;
    return h;
}

}  // namespace

TEST(RunSongOffset, SongIsAheadByTheOffsetAtTheNodeAndTheTapIsJudgedTheSame) {
    Heard plain = runWithOffset(0);
    Heard shifted = runWithOffset(40);
    EXPECT_EQ(plain.perfect, 1);
    EXPECT_EQ(plain.label, "PERFECT");
    EXPECT_NEAR(shifted.atNode - plain.atNode, 0.040, 1e-9) << "40 ms ahead of where the run is";
    EXPECT_DOUBLE_EQ(shifted.runClock, plain.runClock) << "the run's clock does not move";
    EXPECT_EQ(shifted.perfect, plain.perfect);
    EXPECT_EQ(shifted.label, plain.label);
}

TEST(RunSongOffset, ANegativeOffsetStartsTheSongAfterTheFirstTap) {
    Heard plain = runWithOffset(0);
    Heard late = runWithOffset(-40);
    EXPECT_GT(plain.afterStart, 0);
    EXPECT_LT(late.afterStart, 0) << "still in the 40 ms of silence before the song";
    EXPECT_NEAR(plain.atNode - late.atNode, 0.040, 1e-9);
    EXPECT_EQ(late.perfect, plain.perfect);
    EXPECT_EQ(late.label, "PERFECT");
}
