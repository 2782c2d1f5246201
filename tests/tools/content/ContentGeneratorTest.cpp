// The game's hundred levels as the generator makes them: songs, taps on their beats, clear
// tracks, a difficulty curve, catalogues the game reads, and the same files for the same seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

#include "engine/base/Log.h"
#include "game/data/GetData.h"
#include "tools/content/ContentGenerator.h"
#include "tools/content/MidiReader.h"
#include "tools/content/MidiWriter.h"
#include "tools/content/TrackPlanner.h"

using namespace content;
namespace fs = std::filesystem;

namespace {

// Checks the generated levels both in memory and as written files. The suite designs all levels
// once with seed 1, and the tests share that result read-only; it is ordered by group and then by
// number, which the index arithmetic below relies on. Tests that need files write them into
// temporary directories of their own and read them back as text, through the game's catalogue
// reader or through the MIDI reader. The last test holds the shipped assets to the same output, so
// a change in what the generator makes also means generating those assets again.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    // A file that cannot be opened adds nothing here, so it reads as empty text and shows up as a
    // difference in the comparisons.
    s << in.rdbuf();
    return s.str();
}

/// Every file below root, by its path relative to root.
std::map<std::string, std::string> filesBelow(const fs::path& root) {
    std::map<std::string, std::string> out;
    // Directories are walked but not recorded. Keys are relative to root, so two trees in
    // different places compare equal when their file names and bytes agree.
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = readText(e.path());
    return out;
}

// Holds the geometry and the designed levels for the whole suite, and for each test the list of
// directories to delete.
class ContentGeneratorTest : public ::testing::Test {
protected:
    // Runs once before the first test, since designing every level for each test would repeat the
    // same work. The geometry must be loaded first, as the design takes it.
    static void SetUpTestSuite() {
        std::string error;
        auto g = PieceGeometry::load(TAPLINE_DEFAULT_ASSETS, error);
        ASSERT_TRUE(g) << error;
        pieces_ = new PieceGeometry(*g);
        // The seed has to stay 1: the last test compares these levels with the shipped files,
        // which are made with `--seed 1`.
        auto designed = ContentGenerator::design(1, *pieces_, error);
        ASSERT_TRUE(designed) << error;
        levels_ = new std::vector<LevelContent>(std::move(*designed));
    }
    // Deleting a null pointer does nothing, so this also works when the set-up stopped early.
    static void TearDownTestSuite() {
        delete levels_;
        delete pieces_;
    }
    // Returns a path that does not exist yet and leaves creating it to the writer. The process id
    // keeps test programs running side by side apart, and remove_all clears what an earlier
    // process with the same id may have left.
    fs::path tempDir(const std::string& name) {
        fs::path d = fs::temp_directory_path() / ("tapline-content-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(d);
        dirs_.push_back(d);
        return d;
    }
    // Runs after a fatal assertion too, so a failed test does not leave its directories behind.
    void TearDown() override {
        for (const auto& d : dirs_) fs::remove_all(d);
    }

    static PieceGeometry* pieces_;
    static std::vector<LevelContent>* levels_;
    std::vector<fs::path> dirs_;
};

PieceGeometry* ContentGeneratorTest::pieces_ = nullptr;
std::vector<LevelContent>* ContentGeneratorTest::levels_ = nullptr;

}  // namespace

TEST_F(ContentGeneratorTest, EveryLevelTapsOnBeatsOfItsSongAlongATrackThatNeverTouchesItself) {
    ASSERT_EQ(levels_->size(), 100u);
    for (const LevelContent& l : *levels_) {
        SCOPED_TRACE("level " + std::to_string(l.group) + "/" + std::to_string(l.id));
        // The line has one character for the start and one for each tap: 3 taps give 4 characters,
        // the first of them '0'.
        ASSERT_EQ(l.line.size(), l.tapBeats.size() + 1);
        EXPECT_EQ(l.line[0], '0');
        // The search starts at index 1, so '0' is allowed only as the first character.
        EXPECT_EQ(l.line.find_first_not_of("123", 1), std::string::npos);
        ASSERT_FALSE(l.tapBeats.empty());
        EXPECT_GE(l.tapBeats.front(), l.song.firstPlayBeat) << "a tap in the count-in";
        EXPECT_LT(l.tapBeats.back(), l.endBeat);
        // endBeat is used as an index into the beats below, so it has to lie inside them.
        EXPECT_LT(l.endBeat, static_cast<int>(l.song.beats.size()));
        std::vector<double> times;
        for (int b : l.tapBeats) times.push_back(l.song.beats[static_cast<size_t>(b)]);
        // Speed times the interval is the distance travelled between two taps: at speed 4, taps
        // 0.5 s apart are 2 units apart. The 1e-6 forgives rounding for taps that sit exactly at
        // the minimum.
        for (size_t i = 1; i < times.size(); ++i)
            EXPECT_GE(l.difficulty.speed * (times[i] - times[i - 1]), TrackPlanner::minimumSpacing(*pieces_) - 1e-6);
        // The path runs on past the last tap to the end beat, so the closing stretch is checked
        // for conflicts as well.
        auto path = TrackPlanner::path(l.line, times, l.song.beats[static_cast<size_t>(l.endBeat)], l.difficulty.speed);
        EXPECT_EQ(TrackPlanner::firstConflict(path, TrackPlanner::clearance(*pieces_)), std::nullopt);
    }
}

TEST_F(ContentGeneratorTest, DifficultyGrowsThroughEachGroupAndFromGroupToGroup) {
    for (int group = 1; group <= 5; ++group) {
        for (int id = 2; id <= 20; ++id) {
            Difficulty before = Difficulty::of(group, id - 1), now = Difficulty::of(group, id);
            // Speed may stay level from one level to the next, while the tap rate and the length
            // must strictly grow.
            EXPECT_GE(now.speed, before.speed) << group << "/" << id;
            EXPECT_GT(now.tapsPerSecond, before.tapsPerSecond) << group << "/" << id;
            EXPECT_GT(now.seconds, before.seconds) << group << "/" << id;
        }
        // Compares only the first levels of neighbouring groups, so a new group may open easier
        // than the previous one ended.
        if (group > 1) {
            EXPECT_GT(Difficulty::of(group, 1).speed, Difficulty::of(group - 1, 1).speed);
            EXPECT_GT(Difficulty::of(group, 1).tapsPerSecond, Difficulty::of(group - 1, 1).tapsPerSecond);
        }
    }
    EXPECT_GE(Difficulty::of(1, 1).seconds, 40);
    EXPECT_LE(Difficulty::of(5, 20).seconds, 120);

    // What the levels came out as: more taps a second at a group's end than at its start, and
    // jumps from the middle of the first group on.
    auto tapsPerSecond = [](const LevelContent& l) {
        // Beat times are seconds from the start of the song, so the time of the end beat is the
        // length played, count-in included.
        return l.tapBeats.size() / l.song.beats[static_cast<size_t>(l.endBeat)];
    };
    for (int group = 1; group <= 5; ++group) {
        // Each group fills 20 places in a row: group 3 runs from index 40 to index 59.
        const LevelContent& first = (*levels_)[static_cast<size_t>((group - 1) * 20)];
        const LevelContent& last = (*levels_)[static_cast<size_t>((group - 1) * 20 + 19)];
        EXPECT_GT(tapsPerSecond(last), tapsPerSecond(first) * 1.3) << "group " << group;
    }
    for (const LevelContent& l : *levels_) {
        bool jumps = l.line.find('3') != std::string::npos;
        // An equality, so it works both ways: levels 1 to 9 of the first group must have no '3' in
        // their line, and every other level must have at least one.
        EXPECT_EQ(jumps, l.group > 1 || l.id >= 10) << l.group << "/" << l.id << ": " << l.line;
    }
}

TEST_F(ContentGeneratorTest, EachGroupMixesFreeAdvertAndDiamondLevelsWithItsFirstTwoFree) {
    for (int group = 1; group <= 5; ++group) {
        std::map<int, int> types;
        for (const LevelContent& l : *levels_)
            if (l.group == group) ++types[l.difficulty.type];
        // operator[] makes a missing type count as 0, which then fails here. Three times four
        // fixes 12 of a group's 20 levels and leaves the mix of the other 8 open.
        EXPECT_GE(types[0], 4) << group;
        EXPECT_GE(types[1], 4) << group;
        EXPECT_GE(types[2], 4) << group;
    }
    for (const LevelContent& l : *levels_) {
        if (l.id <= 2) {
            EXPECT_EQ(l.difficulty.type, 0);
        }
    }
}

TEST_F(ContentGeneratorTest, TitlesAndPerformersAreNeverRepeated) {
    // The sets live outside the loop over all levels, so a name used in one group may not come
    // back in another.
    std::set<std::string> titles, performers;
    for (const LevelContent& l : *levels_) {
        EXPECT_TRUE(titles.insert(l.name).second) << l.name;
        EXPECT_TRUE(performers.insert(l.singer).second) << l.singer;
        EXPECT_FALSE(l.name.empty());
        EXPECT_FALSE(l.singer.empty());
    }
}

TEST_F(ContentGeneratorTest, CataloguesReadBackThroughTheGamesOwnReader) {
    for (int group = 1; group <= 5; ++group) {
        std::string text = ContentGenerator::catalogue(*levels_, group).dump(2);
        std::vector<InfoLevel> list;
        engine::Log log;
        GetData::getJsonDataLevel(text, list, "Levels/" + std::to_string(group) + ".json", log);
        // The front() in the message is evaluated only when the check fails, that is, when there
        // is a line to show.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        ASSERT_EQ(list.size(), 20u);
        for (int id = 1; id <= 20; ++id) {
            // Turns group and number, both counted from 1, into an index: group 2, number 3 is 20
            // + 3 - 1 = 22.
            const LevelContent& l = (*levels_)[static_cast<size_t>((group - 1) * 20 + id - 1)];
            const InfoLevel& r = list[static_cast<size_t>(id - 1)];
            EXPECT_EQ(r.id, id);
            EXPECT_EQ(r.name, l.name);
            EXPECT_EQ(r.singer, l.singer);
            // The level keeps its speed in a wider type than the float compared here. Casting it
            // first makes the exact comparison valid.
            EXPECT_EQ(r.speed, static_cast<float>(l.difficulty.speed));
            EXPECT_EQ(r.type, l.difficulty.type);
            EXPECT_EQ(r.strLine, l.line) << "the line members join to the line string";
        }
        // Ten line members at most.
        const auto doc = nlohmann::json::parse(text);
        for (const auto& level : doc["Level"]) EXPECT_FALSE(level.contains("line11"));
    }
}

TEST_F(ContentGeneratorTest, SameSeedWritesByteIdenticalFilesAndAnotherSeedOthers) {
    std::string error;
    fs::path a = tempDir("a"), b = tempDir("b"), c = tempDir("c");
    ASSERT_TRUE(ContentGenerator::write(*levels_, a.string(), error)) << error;
    // Designs again from the same seed instead of writing the suite's levels twice, so the design
    // itself has to be repeatable, not just the writing.
    auto again = ContentGenerator::design(1, *pieces_, error);
    ASSERT_TRUE(again) << error;
    ASSERT_TRUE(ContentGenerator::write(*again, b.string(), error)) << error;
    auto other = ContentGenerator::design(2, *pieces_, error);
    ASSERT_TRUE(other) << error;
    ASSERT_TRUE(ContentGenerator::write(*other, c.string(), error)) << error;

    auto filesA = filesBelow(a);
    // Two files for each of the 100 levels, the song and its beats, and one catalogue for each of
    // the 5 groups: 205.
    EXPECT_EQ(filesA.size(), 100u * 2 + 5);
    // A plain truth check, because EXPECT_EQ would print the contents of every file when the maps
    // differ.
    EXPECT_TRUE(filesA == filesBelow(b));
    auto filesC = filesBelow(c);
    // One catalogue and one song stand for the rest. If both trees lacked the file, operator[]
    // would give two empty strings and the check would fail.
    EXPECT_NE(filesA["Levels/1.json"], filesC["Levels/1.json"]);
    EXPECT_NE(filesA["Songs/3/7.mid"], filesC["Songs/3/7.mid"]);
}

TEST_F(ContentGeneratorTest, WrittenSongsParseAndTheirBeatsFilesMatchTheirTempoMaps) {
    std::string error;
    fs::path dir = tempDir("songs");
    ASSERT_TRUE(ContentGenerator::write(*levels_, dir.string(), error)) << error;
    for (const LevelContent& l : *levels_) {
        const std::string base = "Songs/" + std::to_string(l.group) + "/" + std::to_string(l.id);
        SCOPED_TRACE(base);
        std::string bytes = readText(dir / (base + ".mid"));
        ReadMidi midi = MidiReader::read(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        ASSERT_EQ(midi.error, "");
        EXPECT_EQ(midi.format, 1);
        auto tempo = midi.tempo();
        ASSERT_EQ(tempo.size(), 1u);
        auto beatsFile = nlohmann::json::parse(readText(dir / (base + ".beats.json")));
        // A MIDI tempo is in microseconds per quarter note: with 500000, beat 4 has to lie at 4 *
        // 500000 / 1e6 = 2 seconds.
        auto beats = beatsFile["beats"].get<std::vector<double>>();
        // Beat k of a one-tempo song lasts k whole quarter notes of the stored tempo.
        for (size_t k = 0; k < beats.size(); ++k) EXPECT_NEAR(beats[k], k * tempo[0].second / 1e6, 1e-9);
        EXPECT_EQ(beatsFile["line"], l.line);
        EXPECT_EQ(beatsFile["taps"].get<std::vector<int>>(), l.tapBeats);
        // Ticks divided by the division give quarter notes: 57600 ticks at 480 are 120 quarters,
        // which at 500000 microseconds each last 60 seconds. The cast to double keeps the fraction
        // that an integer division would drop.
        const double seconds = midi.tracks[0].endTick / double(midi.division) * tempo[0].second / 1e6;
        // The limits are the 40 and 120 seconds of the difficulty test with 2 seconds of room on
        // either side, since a song is made of whole beats.
        EXPECT_GE(seconds, 38);
        EXPECT_LE(seconds, 122);
    }
}

TEST_F(ContentGeneratorTest, ShippedSongsAndCataloguesAreWhatTheGeneratorMakes) {
    std::string error;
    fs::path dir = tempDir("shipped");
    ASSERT_TRUE(ContentGenerator::write(*levels_, dir.string(), error)) << error;
    const fs::path shipped(TAPLINE_DEFAULT_ASSETS);
    // Walks the generated files and looks each one up among the assets, so other assets stored
    // beside them play no part. A shipped file that is missing reads as empty and is reported as
    // differing.
    for (const auto& [path, bytes] : filesBelow(dir))
        EXPECT_TRUE(readText(shipped / path) == bytes) << path << " differs: run tapline make-content --seed 1";
}
