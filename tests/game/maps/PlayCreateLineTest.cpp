// The line builder: what each tap and key places, where, under which name and rotation; the
// heading; the star nodes; the diamond trail; the distance between taps.
#include <cmath>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <vector>

#include "MapsFixture.h"
#include "engine/contacts/BoxCollider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TiledSprite.h"
#include "game/play/nodeTap.h"

namespace {

// Compares each component on its own, so a failure names the axis that is off; the tolerance
// applies per axis, not to the distance.
void expectNear(engine::Vec3 actual, engine::Vec3 expected, const std::string& what, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

// A one-second silent song, so that the song player has a clip to start.
std::string silentWav() {
    // One second of 16-bit mono at 8000 samples a second: 8000 samples of 2 bytes make 16000 bytes
    // of data, and the RIFF size field adds the 36 header bytes that follow it, giving 16036.
    const uint32_t rate = 8000, samples = 8000;
    std::string w;
    // WAV numbers are little-endian, so the low byte goes first whatever the machine's own order:
    // 8000 is 0x1F40 and is written 40 1F 00 00.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += char((v >> (8 * i)) & 0xff); };
    auto u16 = [&](uint16_t v) { w += char(v & 0xff); w += char(v >> 8); };
    w += "RIFF"; u32(36 + samples * 2); w += "WAVEfmt "; u32(16); u16(1); u16(1); u32(rate); u32(rate * 2);
    u16(2); u16(16); w += "data"; u32(samples * 2); w += std::string(samples * 2, '\0');
    return w;
}

// The tags of the direct children in child order, which is the order of placement; one comparison
// then checks both which pieces were built and in what sequence.
std::vector<std::string> tags(engine::SceneObject* container) {
    std::vector<std::string> out;
    for (auto* c : container->children()) out.push_back(c->tag());
    return out;
}

// Every marker is gone from a finished track.
bool holdsMarkers(const engine::SceneObject& o) {
    // Searches the whole tree below the object; the object's own name is not looked at.
    for (auto* c : o.children())
        if (c->name() == "In" || c->name() == "Out" || holdsMarkers(*c)) return true;
    return false;
}

// The entry marker of a template, in the template's own space (the pieces' markers are read
// from the shipped templates rather than restated here).
engine::Vec3 templateMarker(MapsFixture& f, const std::string& name, std::vector<size_t> path) {
    // Places a throwaway instance, walks down by child index and reads the marker there: {0} is
    // the first child, {0, 1} the second child of the first. The position is copied out before the
    // instance is destroyed.
    auto tmpl = f.engine.resources().loadTemplate("Pieces/" + name);
    engine::SceneObject* o = f.scene().instantiate(*tmpl);
    engine::SceneObject* m = o;
    for (size_t i : path) m = m->child(i);
    engine::Vec3 p = m->position();
    o->destroy();
    return p;
}

}  // namespace

TEST(PlayCreateLine, WalkthroughStartPieceThenALeftCorner) {
    AssetDir assets;
    assets.write("Songs/1/1.wav", silentWav());
    MapsFixture f(assets);
    f.author("01");
    // Authoring is open but the builder stands still until the first tap.
    EXPECT_EQ(f.builder->speedOnGame, 0);
    EXPECT_FALSE(f.builder->isTapRunGame);

    f.tap();
    ASSERT_EQ(f.lines()->childCount(), 1u) << "the start piece alone; no line segment yet";
    engine::SceneObject* start = f.lines()->child(0);
    EXPECT_EQ(start->name(), "0");
    EXPECT_EQ(start->rotation(), 0);
    expectNear(start->position(), {0, 0, 0}, "start piece at the start point");
    EXPECT_TRUE(f.builder->isTapRunGame);
    EXPECT_EQ(f.builder->speedOnGame, 600);
    ASSERT_TRUE(SongManager::instance);
    EXPECT_TRUE(SongManager::instance->playing());
    EXPECT_EQ(SongManager::instance->clipPath().value_or(""), "Songs/1/1");
    // 600 units a second at 60 frames a second is 10 units a frame.
    expectNear(f.head().position(), {0, 10, 0}, "the builder moves in the frame of its first tap");
    // After a piece is placed, startPos holds its exit marker, which is where the next arriving
    // segment begins.
    expectNear(f.builder->startPos, templateMarker(f, "Line_Start_Pre", {0}), "exit marker of the start");

    f.frames(29);
    // Read before the tap, because the tap's frame places the pieces first and then moves the
    // builder on.
    engine::Vec3 tapAt = f.head().position();
    f.tap();
    ASSERT_EQ(f.nodes()->childCount(), 1u);
    engine::SceneObject* node = f.nodes()->child(0);
    EXPECT_EQ(node->name(), "1");
    EXPECT_EQ(node->tag(), "node");
    EXPECT_EQ(node->rotation(), 0) << "the node takes the heading before the turn";
    expectNear(node->position(), {tapAt.x, tapAt.y, -2}, "node where the builder was");

    // The corner comes before the segment that leads to it, so the segment of a tap is the child
    // after its piece.
    ASSERT_EQ(tags(f.lines()), (std::vector<std::string>{"line", "conner", "line"}));
    engine::SceneObject* corner = f.lines()->child(1);
    engine::SceneObject* segment = f.lines()->child(2);
    EXPECT_EQ(corner->name(), "1");
    EXPECT_EQ(segment->name(), "1") << "a corner and its arriving segment share a name";
    EXPECT_EQ(corner->rotation(), 0);
    EXPECT_EQ(segment->rotation(), 0);
    // The corner is placed at heading 0, so its marker's offset can be added without turning it.
    engine::Vec3 entry = tapAt + templateMarker(f, "Line_Conner_Left_Pre", {0});
    expectNear(segment->position(), templateMarker(f, "Line_Start_Pre", {0}), "segment from the start's exit");
    float length = entry.y - segment->position().y;
    EXPECT_NEAR(segment->get<engine::TiledSprite>()->size.y, length, 1e-3);
    EXPECT_EQ(segment->get<engine::TiledSprite>()->size.x, 160) << "width from the template";
    EXPECT_TRUE(segment->get<engine::TiledSprite>()->colliderOn);
    auto* box = segment->get<engine::BoxCollider>();
    EXPECT_TRUE(box->enabled);
    EXPECT_NEAR(box->size.x, 160, 1e-6);
    EXPECT_NEAR(box->size.y, length, 1e-3);
    // The segment's origin is its lower end, so the collider has to be shifted by half its length
    // to cover the sprite.
    EXPECT_NEAR(box->offset.y, length * 0.5f, 1e-3);
    expectNear(f.builder->endPos, {entry.x, entry.y, entry.z}, "endPos is the corner's entry marker");

    // The turn takes effect only after the pieces are down: node, corner and segment keep rotation
    // 0, while the builder already heads 45.
    EXPECT_EQ(f.builder->angleRosMove, 45);
    EXPECT_EQ(f.builder->angleConner, 0);
    EXPECT_EQ(f.head().rotation(), 45);
    engine::Vec3 before = f.head().position();
    f.frames(1);
    EXPECT_LT(f.head().position().x, before.x) << "heading 45 moves left";
    EXPECT_GT(f.head().position().y, before.y) << "and up";
    // The In and Out markers serve only to find where pieces join and must not stay in the built
    // track.
    EXPECT_FALSE(holdsMarkers(*f.builder->CREATELINE));
}

TEST(PlayCreateLine, TheBuildersSongIsShiftedByTheAudioOffsetAsARunsIs) {
    AssetDir assets;
    assets.write("Songs/1/1.wav", silentWav());
    double heard[2] = {};
    for (int i : {0, 1}) {
        MapsFixture f(assets);
        // Set before the first tap, since that tap starts the song. The two rounds use 0 and 40
        // milliseconds.
        SongManager::instance->SetAudioOffset(i * 40);
        f.author("01");
        f.tap();
        f.frames(10);
        heard[i] = SongManager::instance->playbackPosition();
    }
    // Both rounds run the same number of frames, so the offset is all that can differ between the
    // two positions.
    EXPECT_NEAR(heard[1] - heard[0], 0.040, 1e-9);
}

TEST(PlayCreateLine, TheSpeedLineOfEveryFrameGoesToTheLogButNotToStandardError) {
    AssetDir assets;
    assets.write("Songs/1/1.wav", silentWav());
    MapsFixture f(assets);
    f.engine.log().setEcho(true);  // as in the window
    f.author("01");
    // The result is dropped on purpose: the count below should begin with the frame of the tap.
    f.engine.log().takeNew();
    std::ostringstream echoed;
    std::streambuf* stderrBuffer = std::cerr.rdbuf(echoed.rdbuf());
    f.tap();
    f.frames(9);
    // The real buffer goes back before the checks and before the string stream ends, as std::cerr
    // outlives it and would otherwise write to a destroyed buffer.
    std::cerr.rdbuf(stderrBuffer);
    int speedLines = 0;
    for (const std::string& line : f.engine.log().takeNew()) speedLines += line == "600.0";
    // The frame of the tap and the nine after it.
    EXPECT_EQ(speedLines, 10);
    EXPECT_EQ(echoed.str().find("600.0"), std::string::npos) << echoed.str();
}

TEST(PlayCreateLine, HeadingNeverWraps) {
    struct Case {
        std::string strLine;
        int heading;
    };
    // Code 1 adds 45 degrees, 2 takes 45 away and 3 leaves the heading alone. Eight 1s give 360
    // rather than 0, and three 2s give -135 rather than 225, so code that compares headings must
    // not expect a range of one turn.
    for (const Case& c : {Case{"011111111", 360}, Case{"0222", -135}, Case{"0121", 45}, Case{"0333", 0}}) {
        AssetDir assets;
        MapsFixture f(assets);
        f.author(c.strLine);
        for (size_t i = 0; i < c.strLine.size(); ++i) {
            f.tap();
            f.frames(20);
        }
        EXPECT_EQ(f.builder->angleRosMove, c.heading) << c.strLine;
        EXPECT_EQ(f.head().rotation(), static_cast<float>(c.heading)) << c.strLine;
    }
}

TEST(PlayCreateLine, ALineStringNotStartingWithZeroStillStartsTheBuilder) {
    AssetDir assets;
    MapsFixture f(assets);
    f.author("1");
    f.tap();
    EXPECT_TRUE(f.builder->isTapRunGame);
    EXPECT_EQ(f.builder->speedOnGame, 600);
    EXPECT_EQ(f.nodes()->childCount(), 1u);
    ASSERT_EQ(tags(f.lines()), (std::vector<std::string>{"conner", "line"}));
    // With no start piece there is no exit marker to begin from, so the segment runs from the
    // initial startPos.
    expectNear(f.lines()->child(1)->position(), {0, 0, 0}, "its segment starts at (0, 0, 0)");
}

TEST(PlayCreateLine, ALaterZeroPlacesAnotherStartWithNoSegmentArriving) {
    AssetDir assets;
    MapsFixture f(assets);
    f.author("0103");
    f.tap();
    f.frames(30);
    f.tap();
    f.frames(30);
    engine::Vec3 secondStart = f.head().position();
    f.tap();
    // The second start adds a single child where a corner or jump adds two, so the stretch between
    // the corner and that start gets no segment.
    ASSERT_EQ(f.lines()->childCount(), 4u) << "start, corner, its segment, another start";
    // Pieces are named by the tap's index in the line string, counted from 0: the third code is
    // "2".
    EXPECT_EQ(f.lines()->child(3)->name(), "2");
    expectNear(f.lines()->child(3)->position(), {secondStart.x, secondStart.y, 0}, "second start piece");
    f.frames(30);
    f.tap();
    ASSERT_EQ(f.lines()->childCount(), 6u);
    // The segment arriving at the jump starts at the second start piece's exit marker: 80
    // units along heading 45 from it.
    engine::Vec2 dir = engine::headingDirection(45);
    // The second start was placed at heading 45, so its exit marker's offset has to be turned to
    // that heading before it is added.
    engine::Vec3 expected = secondStart + engine::Vec3{dir.x, dir.y, 0} * templateMarker(f, "Line_Start_Pre", {0}).y;
    expectNear(f.lines()->child(5)->position(), expected, "segment from the later start's exit", 1e-2f);
    EXPECT_TRUE(f.builder->isTapRunGame);
}

TEST(PlayCreateLine, KeysAndATapInOneFramePlaceEndThenSmallThenTheTapsPieces) {
    AssetDir assets;
    MapsFixture f(assets);
    f.author("01");
    f.tap();
    f.frames(30);
    // The order of building is fixed: E, then R, then the tap. The small piece carries the tag
    // "line", as the start piece and segments do, which is why the list shows three in a row.
    f.press({"E", "R"}, true);
    // End piece and its segment, small piece and its segment, then the tap's corner and segment.
    EXPECT_EQ(tags(f.lines()), (std::vector<std::string>{"line", "lineend", "line", "line", "line", "conner", "line"}));
    EXPECT_EQ(f.lines()->child(1)->name(), "1");
    EXPECT_EQ(f.lines()->child(3)->name(), "1") << "a small piece shares the name of the next tap's pieces";
    // Only the tap adds a node; the end and small pieces have none.
    EXPECT_EQ(f.nodes()->childCount(), 1u);
}

TEST(PlayCreateLine, EBeforeTheFirstTapPlacesTheEndAtTheStartPoint) {
    AssetDir assets;
    MapsFixture f(assets);
    f.author("0");
    f.key("E");
    // Unlike a later start piece, an end always gets its arriving segment, even with nothing
    // before it.
    ASSERT_EQ(tags(f.lines()), (std::vector<std::string>{"lineend", "line"}));
    engine::SceneObject* end = f.lines()->child(0);
    engine::SceneObject* segment = f.lines()->child(1);
    EXPECT_EQ(end->name(), "0");
    expectNear(end->position(), {0, 0, 0}, "end piece at the start point, at the start template's depth");
    expectNear(segment->position(), {0, 0, 0}, "segment from (0, 0, 0)");
    float entry = templateMarker(f, "Line_End_Pre", {0}).y;
    // The distance is unsigned, since the entry marker may lie on either side of the segment's
    // start and a size cannot be negative.
    EXPECT_NEAR(segment->get<engine::BoxCollider>()->size.y, std::abs(entry), 1e-3) << "as long as the distance";
    EXPECT_FALSE(f.builder->isTapRunGame) << "keys do not start the builder";
    EXPECT_EQ(f.lines()->get<MapManager>()->countNote, 0);
}

TEST(PlayCreateLine, ETwiceMarksStarsAgainFromTheNodeCountAtTheSecondPress) {
    AssetDir assets;
    MapsFixture f(assets);
    f.author("0121212121");
    f.tap();
    for (int i = 0; i < 4; ++i) {
        f.frames(20);
        f.tap();
    }
    f.key("E");
    engine::Vec3 from = f.builder->startPos;
    auto* record = f.lines()->get<MapManager>();
    EXPECT_EQ(record->countNote, 4);
    // Whole-number division of the node count: 4 / 4 = 1 and 4 / 2 = 2. After four more taps it is
    // 8 / 4 = 2 and 8 / 2 = 4, and the record is overwritten, not added to.
    EXPECT_EQ(record->iStarOne, 1);
    EXPECT_EQ(record->iStarTwo, 2);
    for (int i = 0; i < 4; ++i) {
        f.frames(20);
        f.tap();
    }
    f.frames(20);
    from = f.builder->startPos;
    f.key("E");
    f.key("E");
    size_t n = f.lines()->childCount();
    // Each press adds an end piece and then its segment, so the last two segments are the last
    // child and the one two before it. An end does not move startPos, though the builder travels
    // on between the presses.
    EXPECT_EQ(f.lines()->child(n - 1)->position(), f.lines()->child(n - 3)->position())
        << "both segments start from the same startPos";
    expectNear(f.lines()->child(n - 1)->position(), from, "from startPos");
    EXPECT_EQ(record->countNote, 8);
    EXPECT_EQ(record->iStarOne, 2);
    EXPECT_EQ(record->iStarTwo, 4);
}

TEST(PlayCreateLine, StarNodesAreAQuarterAndHalfOfTheWayThroughTheNodes) {
    struct Case {
        int nodes, one, two;
    };
    // Division rounds down: 10 nodes give 10 / 4 = 2 and 10 / 2 = 5. With a single node both
    // indices are 0, so that track has only one star node.
    for (const Case& c : {Case{1, 0, 0}, Case{2, 0, 1}, Case{4, 1, 2}, Case{10, 2, 5}}) {
        AssetDir assets;
        MapsFixture f(assets);
        // The leading 0 takes one tap and makes no node; each 3 after it makes one, so the nodes
        // equal the count asked for.
        f.author("0" + std::string(c.nodes, '3'));
        f.tap();
        for (int i = 0; i < c.nodes; ++i) {
            f.frames(20);
            f.tap();
        }
        f.key("E");
        auto* record = f.lines()->get<MapManager>();
        EXPECT_EQ(record->countNote, c.nodes);
        EXPECT_EQ(record->iStarOne, c.one) << c.nodes << " nodes";
        EXPECT_EQ(record->iStarTwo, c.two) << c.nodes << " nodes";
        for (int i = 0; i < c.nodes; ++i) {
            engine::SceneObject* node = f.nodes()->child(size_t(i));
            bool star = i == c.one || i == c.two;
            // Tag, flag and sprite must change together for a star node, and the other nodes must
            // keep all three as they were.
            EXPECT_EQ(node->tag(), star ? "nodestar" : "node") << c.nodes << " nodes, node " << i;
            EXPECT_EQ(node->get<nodeTap>()->isStar, star);
            EXPECT_EQ(node->get<engine::Sprite>()->sprite, star ? "dot_star" : "dot_white");
        }
    }
}

TEST(PlayCreateLine, AnEndWithNoTapNodesLeavesTheStarIndicesAsTheyWere) {
    AssetDir assets;
    MapsFixture f(assets);
    auto* record = f.lines()->get<MapManager>();
    // Values that no division of 0 nodes could give, so a write of the indices would show.
    record->iStarOne = 7;
    record->iStarTwo = 9;
    f.author("0");
    f.tap();
    f.frames(10);
    f.key("E");
    EXPECT_EQ(record->countNote, 0);
    EXPECT_EQ(record->iStarOne, 7);
    EXPECT_EQ(record->iStarTwo, 9);
}

TEST(PlayCreateLine, TapsSixtyFramesApartAtSpeed600Leave600UnitsBetweenTheirNodes) {
    AssetDir assets;
    MapsFixture f(assets);
    f.author("0333");
    f.tap();
    f.frames(29);
    f.tap();
    // 59 frames and the frame of the next tap make 60, one second at 600 units a second. The jumps
    // of "0333" do not turn, so the path between the nodes is straight.
    f.frames(59);
    f.tap();
    ASSERT_EQ(f.nodes()->childCount(), 2u);
    EXPECT_NEAR(engine::Vec3::distance(f.nodes()->child(0)->position(), f.nodes()->child(1)->position()), 600, 0.01);
}

TEST(PlayCreateLine, TapsCloseTogetherStillJoinTheMarkersAlongTheHeading) {
    AssetDir assets;
    MapsFixture f(assets);
    f.author("0333");
    f.tap();
    f.frames(29);
    f.tap();
    f.frames(2);  // 30 units on: the next jump's entry lies behind this jump's exit
    f.tap();
    // The start is child 0, the first jump and its segment 1 and 2, the second jump 3 and its
    // segment 4.
    engine::SceneObject* segment = f.lines()->child(4);
    ASSERT_EQ(segment->tag(), "line");
    EXPECT_EQ(segment->rotation(), 0) << "it runs along the heading, not back to its end";
    // startPos has already moved on to the second jump's exit. That jump stands 30 units further
    // up than the first, so 30 less is the first one's exit.
    expectNear(segment->position(), f.builder->startPos - engine::Vec3{0, 30, 0}, "it starts at the first jump's exit",
               1e-2f);
    float entry = templateMarker(f, "Line_Jump_Pre", {0, 0}).y, exit = templateMarker(f, "Line_Jump_Pre", {0, 1}).y;
    // Measured from the first jump, its exit is at exit and the next entry at 30 + entry. The
    // entry lies behind, so the difference is taken this way round to stay positive.
    EXPECT_NEAR(segment->get<engine::BoxCollider>()->size.y, exit - (30 + entry), 1e-2)
        << "as long as the distance between the two markers";
}

TEST(PlayCreateLine, TapsPastTheLineStringChangeNothing) {
    AssetDir assets;
    MapsFixture f(assets);
    f.author("0x");
    f.tap();
    f.frames(5);
    f.tap();
    EXPECT_EQ(f.builder->countTap, 2) << "an unknown code still counts";
    EXPECT_EQ(f.lines()->childCount(), 1u);
    EXPECT_EQ(f.nodes()->childCount(), 0u);
    f.tap();
    // The string has two codes, so the third tap finds none left and is not counted either;
    // countTap stops at the length of the string.
    EXPECT_EQ(f.builder->countTap, 2);
    EXPECT_EQ(f.lines()->childCount(), 1u);
}

TEST(PlayCreateLine, KeyTDropsTenDiamondsOneEveryTenthFrameAndOnlyOnce) {
    AssetDir assets;
    MapsFixture f(assets);
    f.author("0");
    f.tap();
    f.key("T");
    // The frame of the key itself does not count towards the ten, so nine more frames still drop
    // nothing and the next one does.
    f.frames(9);
    EXPECT_EQ(f.builder->DIAMON->childCount(), 0u);
    f.frames(1);
    ASSERT_EQ(f.builder->DIAMON->childCount(), 1u);
    EXPECT_EQ(f.builder->DIAMON->child(0)->position().z, -1);
    EXPECT_NEAR(f.builder->DIAMON->child(0)->position().y, f.head().position().y - 10, 1e-3)
        << "dropped where the builder was before this frame's move";
    // Far more than the 90 frames the other nine diamonds need, so a trail that did not stop at
    // ten would show here.
    f.frames(200);
    EXPECT_EQ(f.builder->DIAMON->childCount(), 10u);
    EXPECT_FALSE(f.builder->isDiamon);
    f.key("T");
    // The key raises the flag again, but the ten already dropped still count, so the flag falls
    // back without adding an eleventh.
    EXPECT_TRUE(f.builder->isDiamon);
    f.frames(50);
    EXPECT_EQ(f.builder->DIAMON->childCount(), 10u);
    EXPECT_FALSE(f.builder->isDiamon);
}

// A press comes some way into the span of time its frame stands for (the window stamps it): the
// builder sets off at the first press's moment and drops each later tap's pieces where it was
// at that press's moment, as the run judges the taps; presses at the span's start (a script's)
// build what they always did.
TEST(PlayCreateLine, TapsArePlacedAtThePresssOwnMomentInItsFrame) {
    struct Case {
        const char* name;
        float first, second, third;   ///< seconds into their frames
    };
    const Case cases[] = {
        {"presses at the frames' start", 0, 0, 0},
        {"the first press late into its frame", 0.010f, 0, 0},
        {"later presses late into theirs", 0, 0.004f, 0.015f},
        {"every press late", 0.016f, 0.008f, 0.002f},
    };
    const float dt = 1.0f / 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetDir assets;
        MapsFixture f(assets);
        f.author("0133", 600);
        // Builds its own input frame, because the fixture's tap gives no press time.
        auto tapAt = [&f](float late) {
            engine::InputFrame in;
            in.pointerDown = in.pointerHeld = true;
            in.pointer = {360, 640};
            in.pressTime = late;
            f.host.step(in);
        };
        tapAt(c.first);
        // With the tap's own frame this makes 60 frames between the first two taps, and 30 between
        // the next two.
        f.frames(59);
        tapAt(c.second);
        f.frames(29);
        tapAt(c.third);
        ASSERT_EQ(f.nodes()->childCount(), 2u);
        // From the start piece, at the start, 600 units a second from the first press; the turn
        // at the second node then heads the line 45 degrees to the left.
        const double second = 60 * dt + c.second - c.first, third = 90 * dt + c.third - c.first;
        engine::Vec3 atSecond = f.nodes()->child(0)->position();
        engine::Vec3 atThird = f.nodes()->child(1)->position();
        EXPECT_NEAR(atSecond.x, 0, 1e-3);
        // A late first press shortens the way and a late second one lengthens it. In the last case
        // the time is 1 + 0.008 - 0.016 = 0.992 seconds, so the node stands at 595.2.
        EXPECT_NEAR(atSecond.y, 600 * second, 0.01);
        EXPECT_NEAR(engine::Vec3::distance(atSecond, atThird), 600 * (third - second), 0.01);
        // Heading 45 splits the distance evenly between left and up, hence the factor sqrt(0.5).
        // In the last case 0.494 seconds give 296.4 units, about 209.6 of them to the left.
        EXPECT_NEAR(atThird.x, -600 * (third - second) * std::sqrt(0.5), 0.01);
    }
}
