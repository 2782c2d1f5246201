// Moving staged files into the overlay: all of them, or none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/autotrack/OverlayCommit.h"
#include "tools/sim/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The parent folders are made first because an ofstream does not create them. The unnamed stream
// closes at the end of its statement, so the text is written out before a later step moves or
// reads the file.
void put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A missing file reads as an empty string, so comparing with a non-empty text also proves that the
// file is there.
std::string get(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Members are built in the order they are declared: the paths need dir, and commit needs both
// paths.
struct OverlayCommitTest : ::testing::Test {
    TempDir dir{"autotrack-commit"};
    fs::path staged = fs::path(dir.path()) / "staged";
    fs::path overlay = fs::path(dir.path()) / "overlay";
    autotrack::OverlayCommit commit{staged.string(), overlay.string()};

    // The map has an older version at the very path it moves to. The old song differs in its
    // extension, so no move replaces it and it has to be named for removal.
    void SetUp() override {
        put(staged / "Songs/1/3.wav", "new song");
        put(staged / "Map/1/3.json", "new map");
        put(staged / "Levels/1.json", "new catalogue");
        for (const char* f : {"Songs/1/3.wav", "Map/1/3.json", "Levels/1.json"}) commit.add(f);
        put(overlay / "Map/1/3.json", "old map");
        put(overlay / "Songs/1/3.mp3", "old song of another format");
        commit.removeAfter("Songs/1/3.mp3");
    }
};

}  // namespace

TEST_F(OverlayCommitTest, EveryFileMovesInAndTheShadowingOldSongGoes) {
    std::string error;
    ASSERT_TRUE(commit.commit(error)) << error;
    EXPECT_EQ(get(overlay / "Songs/1/3.wav"), "new song");
    EXPECT_EQ(get(overlay / "Map/1/3.json"), "new map");
    EXPECT_EQ(get(overlay / "Levels/1.json"), "new catalogue");
    EXPECT_FALSE(fs::exists(overlay / "Songs/1/3.mp3"));
    EXPECT_FALSE(fs::exists(overlay / "Map/1/3.json.replaced"));
}

TEST_F(OverlayCommitTest, AMoveThatFailsHalfWayPutsBackEveryFileAlreadyMoved) {
    // The catalogue, moved last, cannot replace a folder in its place.
    fs::create_directories(overlay / "Levels/1.json/inside");
    std::string error;
    // The song and the map have moved by the time the catalogue fails, so the rollback has one new
    // file to delete and one replaced file to restore.
    EXPECT_FALSE(commit.commit(error));
    EXPECT_NE(error.find("Levels/1.json"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(overlay / "Songs/1/3.wav"));
    EXPECT_EQ(get(overlay / "Map/1/3.json"), "old map");
    // The old song may go only once the moves have succeeded.
    EXPECT_EQ(get(overlay / "Songs/1/3.mp3"), "old song of another format");
    EXPECT_FALSE(fs::exists(overlay / "Map/1/3.json.replaced"));
    EXPECT_TRUE(fs::is_directory(overlay / "Levels/1.json"));
    EXPECT_FALSE(fs::exists(overlay / ".commit-journal"));
}

TEST_F(OverlayCommitTest, AChangeCutShortByACrashIsUndoneByTheNextRecovery) {
    // What a kill after the song's and the map's moves leaves: its journal, the new song, the
    // new map with the old one kept beside it, and the catalogue not yet moved.
    put(overlay / ".commit-journal", "new Songs/1/3.wav\nreplaced Map/1/3.json\nnew Levels/1.json\n");
    put(overlay / "Songs/1/3.wav", "new song");
    fs::rename(overlay / "Map/1/3.json", overlay / "Map/1/3.json.replaced");
    put(overlay / "Map/1/3.json", "new map");
    // Recovery gets just the overlay's path, as after a restart: what to undo comes from the
    // journal, not from the fixture's commit object.
    autotrack::OverlayCommit::recover(overlay.string());
    EXPECT_FALSE(fs::exists(overlay / "Songs/1/3.wav"));
    EXPECT_EQ(get(overlay / "Map/1/3.json"), "old map");
    EXPECT_FALSE(fs::exists(overlay / "Map/1/3.json.replaced"));
    // The journal lists the catalogue although it never moved, so recovery has to cope with a
    // listed file that is absent.
    EXPECT_FALSE(fs::exists(overlay / "Levels/1.json"));
    EXPECT_FALSE(fs::exists(overlay / ".commit-journal"));
    EXPECT_EQ(get(overlay / "Songs/1/3.mp3"), "old song of another format");
}

TEST_F(OverlayCommitTest, ACommitLeavesNoJournalAndRecoveryThenChangesNothing) {
    std::string error;
    ASSERT_TRUE(commit.commit(error)) << error;
    EXPECT_FALSE(fs::exists(overlay / ".commit-journal"));
    // A journal left behind would name the files just committed as new, and this call would then
    // undo them.
    autotrack::OverlayCommit::recover(overlay.string());
    EXPECT_EQ(get(overlay / "Songs/1/3.wav"), "new song");
    EXPECT_EQ(get(overlay / "Map/1/3.json"), "new map");
    EXPECT_EQ(get(overlay / "Levels/1.json"), "new catalogue");
}
