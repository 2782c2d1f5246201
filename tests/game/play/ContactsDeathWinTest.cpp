// Contacts with the track: what counts as track, the reveal ahead, the stars, the death spin,
// the win's steps and the reset between runs.
#include <algorithm>
#include <cmath>

#include "RunFixture.h"

#include "engine/ui/Effects.h"
#include "engine/ui/Sprite.h"
#include "game/play/dotFlyTaped.h"
#include "game/play/nodeTap.h"

namespace {

// The run has handed its level (id 1, "Song") and its tap count to the results step.
bool resultsAsked(int countTap) {
    // The instance is tested first, so a scene without a GameManager answers false instead of
    // crashing.
    const GameManager* gm = GameManager::instance;
    return gm && gm->idEG == 1 && gm->nameSongEG == "Song" && gm->countTapEG == countTap;
}

// Hidden stand-ins for a map's pieces or nodes, to watch the reveal.
std::vector<engine::SceneObject*> hiddenItems(RunFixture& f, int n) {
    // Hidden from the start, so an item found active later was switched on by the run.
    std::vector<engine::SceneObject*> items;
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* o = f.scene().create("item" + std::to_string(i));
        o->setActive(false);
        items.push_back(o);
    }
    return items;
}

// Makes a star node out of an ordinary Dot_Tap copy by setting both the tag and the isStar flag.
engine::SceneObject* starNode(RunFixture& f, engine::Vec2 at) {
    engine::SceneObject* node = f.place("Dot_Tap", at);
    node->setTag("nodestar");
    node->get<nodeTap>()->isStar = true;
    return node;
}

float alphaOfStar(RunFixture& f, size_t i) { return f.player->LINESTAR->child(i)->get<engine::Sprite>()->color.a; }

}  // namespace

// A row of nodes starts under the head, yet the first tap is fatal: with a count of zero the line
// has no track beneath it.
TEST(RunContacts, NodeContactsDoNotCountAsTrack) {
    RunFixture f;
    for (int i = 0; i < 10; ++i) f.place("Dot_Tap", {0, float(i) * 40});
    f.ready("0");
    f.frames(1);
    EXPECT_EQ(f.player->countCollider, 0);
    f.tap();
    EXPECT_TRUE(GameManager::isLose);
}

TEST(RunContacts, LinePiecesAndCornersCountWhileTouched) {
    RunFixture f;
    // Both pieces touch the head at its starting place, so the count is the number of contacts and
    // not just a yes or no.
    f.place("Line_Start_Pre", {0, 0});
    f.place("Line_Conner_Left_Pre", {0, 85});
    f.frames(1);
    EXPECT_EQ(f.player->countCollider, 2);
}

TEST(RunContacts, NodeContactRevealsTheNodeFiveAheadAndSetsTheJudgementReference) {
    struct Case {
        int nodes;
        int revealed;   // index made visible, -1 for none
    };
    // The first contact is with node 0, so the one to reveal is index 5. A list of three has no
    // such index: nothing is revealed, but the contact is still counted.
    for (Case c : {Case{3, -1}, Case{10, 5}}) {
        RunFixture f;
        PlayerController::listDotTapTap = hiddenItems(f, c.nodes);
        engine::SceneObject* node = f.place("Dot_Tap", {0, 0});
        f.frames(1);
        EXPECT_EQ(f.player->countShowNode, 1);
        EXPECT_EQ(f.player->vtTap, node->position());
        for (int i = 0; i < c.nodes; ++i)
            EXPECT_EQ(PlayerController::listDotTapTap[i]->activeSelf(), i == c.revealed) << c.nodes << " nodes, " << i;
    }
}

TEST(RunContacts, LeavingAPieceRevealsThePieceEightAhead) {
    RunFixture f;
    f.place("Line_Start_Pre", {0, 0});
    // The segment begins at 80, where the start piece still carries the line, and gives it track
    // to stand on once that piece is left behind.
    f.segment({0, 80, 0}, 2000);
    PlayerController::listLine = hiddenItems(f, 12);
    f.ready("0");
    f.frames(1);
    f.tap();
    // With the tap's own frame this makes 13 frames of 10 units, so the head is at 130.
    f.frames(12);  // off the start piece, still on the segment
    EXPECT_EQ(f.player->countShowLine, 1);
    EXPECT_TRUE(PlayerController::listLine[8]->activeSelf());
    EXPECT_FALSE(GameManager::isLose);
}

TEST(RunContacts, NodeLaunchesAFlyAwayDotThatLandsBackInItsHolder) {
    RunFixture f;
    f.ground();
    f.place("Dot_Tap", {0, 0});
    engine::SceneObject* holder = f.player->TAPTED;
    // Remembered before the launch, because the dot leaves the holder while it flies and child 0
    // is then another one.
    engine::SceneObject* dot = holder->child(0);
    f.ready("0");
    f.tap();  // the time line's dot is shown: the flight can land
    f.frames(1);
    ASSERT_TRUE(dot->activeSelf());
    EXPECT_TRUE(dot->get<dotFlyTaped>()->isFly);
    EXPECT_NE(dot->parent(), holder) << "out of its holder while it flies";
    EXPECT_NE(holder->child(0), dot) << "the next launch takes another dot";
    // The limit of 300 frames, five seconds, turns a flight that never lands into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 300 && dot->activeSelf(); ++i) f.frames(1);
    EXPECT_FALSE(dot->activeSelf());
    EXPECT_EQ(dot->parent(), holder);
    // The dot comes back as the last child while launches take the first, so the holder works as a
    // queue and the dots are used in turn.
    EXPECT_EQ(holder->child(holder->childCount() - 1), dot);
}

TEST(RunStars, TwoStarNodesAndTheEndGiveThreeStars) {
    RunFixture f;
    f.ground();
    starNode(f, {0, 200});
    starNode(f, {0, 400});
    f.place("Line_End_Pre", {0, 700});
    f.ready("0");
    f.tap();
    // At 10 units a frame, the tap's frame and these 25 bring the head to 260, past the star at
    // 200 and short of the one at 400. The next 20 frames take it to 460, still well before the
    // end piece at 700.
    f.frames(25);
    EXPECT_EQ(GameManager::iStar, 1);
    EXPECT_FLOAT_EQ(alphaOfStar(f, 0), 1);
    EXPECT_FLOAT_EQ(alphaOfStar(f, 1), 0.25f);
    EXPECT_TRUE(f.player->dotStar->activeSelf()) << "the star flies to its icon";
    f.frames(20);
    EXPECT_EQ(GameManager::iStar, 2);
    EXPECT_FLOAT_EQ(alphaOfStar(f, 1), 1);
    // The third star stays hidden until the end piece is reached, since the end itself earns it
    // and not a node.
    EXPECT_FALSE(f.player->LINESTAR->child(2)->activeSelf());
    for (int i = 0; i < 60 && !GameManager::isWin; ++i) f.frames(1);
    ASSERT_TRUE(GameManager::isWin);
    EXPECT_EQ(GameManager::iStar, 3);
    EXPECT_TRUE(f.player->LINESTAR->child(2)->activeSelf());
    EXPECT_FALSE(CameraManager::isFollowMe);
}

TEST(RunStars, DeathAfterOneStarNodeEndsWithOneStar) {
    RunFixture f;
    f.place("Line_Start_Pre", {0, 0});
    // The track stops at 280, beyond the star at 200, so the star is collected before the line
    // runs out of track.
    f.segment({0, 80, 0}, 200);
    starNode(f, {0, 200});
    f.ready("0");
    f.frames(1);
    f.tap();
    for (int i = 0; i < 60 && !GameManager::isLose; ++i) f.frames(1);
    EXPECT_TRUE(GameManager::isLose);
    EXPECT_EQ(GameManager::iStar, 1);
}

TEST(RunStars, AStarNodeTouchedAgainInTheSameRunCountsOnce) {
    RunFixture f;
    f.ground();
    engine::SceneObject* node = starNode(f, {0, 100});
    f.ready("0");
    f.tap();
    for (int i = 0; i < 30 && GameManager::iStar == 0; ++i) f.frames(1);
    ASSERT_EQ(GameManager::iStar, 1);
    int shown = f.player->countShowNode;
    // The head meets the swelling node again (here: the node is shown afresh around it).
    node->setActive(false);
    // Switching the node off and on makes a new contact with the same node, which must add neither
    // a star nor a step of the reveal.
    node->setActive(true);
    f.frames(2);
    EXPECT_EQ(GameManager::iStar, 1);
    EXPECT_EQ(f.player->countShowNode, shown);
    // A new run counts it again.
    f.player->ResetPlay();
    EXPECT_TRUE(GameManager::iStar == 0);
}

TEST(RunContacts, LeavingAPieceAfterTheWinDoesNotLowerTheCount) {
    RunFixture f;
    f.place("Line_Start_Pre", {0, 0});
    f.place("Line_End_Pre", {0, 120});
    f.ready("0");
    f.frames(1);
    f.tap();
    for (int i = 0; i < 30 && !GameManager::isWin; ++i) f.frames(1);
    ASSERT_TRUE(GameManager::isWin);
    int count = f.player->countCollider;
    f.frames(60);  // the glide carries the line off the start piece
    EXPECT_EQ(f.player->countCollider, count);
    // Shows that a piece really was left during the glide; without this, an unchanged count could
    // just mean that the line had not moved off anything.
    EXPECT_GE(f.player->countShowLine, 1);
}

TEST(RunDeath, SpinTakesFortyOneStepsThenShakesBurstsAndShowsTheResults) {
    RunFixture f;
    // A patch reaching only 50 units from the centre, so the line soon runs off it.
    f.ground(100);
    f.ready("01");
    f.tap();
    f.tap();  // heading 45
    for (int i = 0; i < 60 && !GameManager::isLose; ++i) f.frames(1);
    ASSERT_TRUE(GameManager::isLose);
    EXPECT_FLOAT_EQ(f.player->angleDie, 45);
    engine::Vec3 deathPlace = f.head().position();

    // 59 frames and one more make 60, a second at this frame rate; checking on both sides pins the
    // spin's start to one frame.
    f.frames(59);
    EXPECT_TRUE(f.player->Trail->activeSelf()) << "the spin waits a second";
    f.frames(1);
    EXPECT_FALSE(f.player->Trail->activeSelf());

    int steps = 0;
    float last = f.head().scale();
    // 100 frames leave ample room for the spin, so 41 changes means that it has stopped by itself
    // and not that the watching ended.
    for (int i = 0; i < 100; ++i) {
        f.frames(1);
        if (f.head().scale() != last) ++steps;
        last = f.head().scale();
    }
    EXPECT_EQ(steps, 41);
    // From 1 down to -0.025 over 41 steps is 0.025 a step, and the 820 degrees below are 20 a
    // step. The scale ends just under zero, not at it.
    EXPECT_NEAR(f.head().scale(), -0.025f, 1e-5);
    EXPECT_FLOAT_EQ(f.player->angleDie, 45 - 820);
    EXPECT_EQ(f.head().position(), deathPlace) << "the line stops where it died";
    EXPECT_TRUE(f.player->parDie->isPlaying());
    EXPECT_EQ(f.player->parDie->object().position(), deathPlace);

    EXPECT_FALSE(resultsAsked(2));
    f.frames(125);  // two seconds after the spin's end
    EXPECT_TRUE(resultsAsked(2));
}

TEST(RunWin, BurstAfterOneAndAHalfSecondsAndResultsThreeAndAHalfLater) {
    RunFixture f;
    f.ground();
    f.place("Line_End_Pre", {0, 300});
    f.ready("0");
    f.tap();
    for (int i = 0; i < 60 && !GameManager::isWin; ++i) f.frames(1);
    ASSERT_TRUE(GameManager::isWin);
    // 90 frames are the 1.5 seconds to the burst, and the 210 after it the 3.5 seconds to the
    // results. Each wait is split one frame short of its end to catch an early step as well as a
    // late one.
    f.frames(89);
    EXPECT_FALSE(f.player->parWin->isPlaying());
    f.frames(1);
    EXPECT_TRUE(f.player->parWin->isPlaying());
    f.frames(209);
    EXPECT_FALSE(resultsAsked(1));
    f.frames(1);
    EXPECT_TRUE(resultsAsked(1));
}

TEST(RunReset, ResetPlayPutsTheLineBackForANewRun) {
    RunFixture f;
    GameManager::countNote = 4;
    f.ground(100);
    starNode(f, {0, 0});
    // The codes start the line, turn it and make it jump, so the heading, the tap count and the
    // jump's scale have all moved before the reset.
    f.ready("013", 600, "Tune");
    f.tap();
    f.tap();
    f.tap();
    // Waits for the die scale to run out, so the reset is applied after the whole spin and not in
    // the middle of it.
    for (int i = 0; i < 400 && f.player->fScaleDie > 0; ++i) f.frames(1);
    ASSERT_TRUE(GameManager::isLose);
    // Read before the reset, because this value is expected to survive it.
    float jumpScale = f.player->fScaleJump;

    f.player->ResetPlay();
    EXPECT_TRUE(f.player->Trail->activeSelf());
    EXPECT_FALSE(PlayerController::isTapFirt);
    EXPECT_EQ(f.head().position(), (engine::Vec3{0, 0, -2}));
    EXPECT_EQ(f.head().rotation(), 0);
    EXPECT_EQ(f.head().scale(), 1);
    for (int v : {f.player->countTap, f.player->angleRosMove, f.player->countCollider, f.player->countShowNode,
                  f.player->countShowLine, f.player->xPer, f.player->xGre, f.player->xGoo, GameManager::iStar})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(f.player->countTimeJump, 0);
    EXPECT_EQ(f.player->fScaleDie, 1);
    EXPECT_EQ(f.player->txtStatusTap->text, "Tune!");
    EXPECT_EQ(f.player->time_line_on->clip, (engine::Vec2{0, 1}));
    EXPECT_EQ(f.player->DotLine->localPosition().x, -200);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(alphaOfStar(f, i), 0.25f) << i;
    EXPECT_EQ(f.player->fScaleJump, jumpScale) << "kept";
    EXPECT_EQ(PlayerController::countDie, 1) << "kept";
}
