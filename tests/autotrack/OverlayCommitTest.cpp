// Moving staged files into the overlay: all of them, or none, whatever step a crash stops it at;
// and never outside the overlay, whatever a planted journal or link says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/OverlayCommit.h"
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

struct OverlayCommitTest : ::testing::Test {
    TempDir dir{"autotrack-commit"};
    fs::path staged = fs::path(dir.path()) / "staged";
    fs::path overlay = fs::path(dir.path()) / "overlay";
    engine::OverlayCommit commit{staged.string(), overlay.string()};

    void SetUp() override { prepare(commit); }

    // A new song, map and catalogue staged for level 1-3, over an overlay with an old map and
    // an old song of another format.
    void prepare(engine::OverlayCommit& change) {
        put(staged / "Songs/1/3.wav", "new song");
        put(staged / "Map/1/3.json", "new map");
        put(staged / "Levels/1.json", "new catalogue");
        for (const char* f : {"Songs/1/3.wav", "Map/1/3.json", "Levels/1.json"}) change.add(f);
        put(overlay / "Map/1/3.json", "old map");
        put(overlay / "Songs/1/3.mp3", "old song of another format");
        change.remove("Songs/1/3.mp3");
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
    { std::string error; ASSERT_TRUE(engine::OverlayCommit::recover(overlay.string(), error)) << error; }
    EXPECT_FALSE(fs::exists(overlay / "Songs/1/3.wav"));
    EXPECT_EQ(get(overlay / "Map/1/3.json"), "old map");
    EXPECT_FALSE(fs::exists(overlay / "Map/1/3.json.replaced"));
    EXPECT_FALSE(fs::exists(overlay / "Levels/1.json"));
    EXPECT_FALSE(fs::exists(overlay / ".commit-journal"));
    EXPECT_EQ(get(overlay / "Songs/1/3.mp3"), "old song of another format");
}

TEST_F(OverlayCommitTest, ACommitLeavesNoJournalAndRecoveryThenChangesNothing) {
    std::string error;
    ASSERT_TRUE(commit.commit(error)) << error;
    EXPECT_FALSE(fs::exists(overlay / ".commit-journal"));
    { std::string error; ASSERT_TRUE(engine::OverlayCommit::recover(overlay.string(), error)) << error; }
    EXPECT_EQ(get(overlay / "Songs/1/3.wav"), "new song");
    EXPECT_EQ(get(overlay / "Map/1/3.json"), "new map");
    EXPECT_EQ(get(overlay / "Levels/1.json"), "new catalogue");
}

namespace {

// The overlay is wholly as it was, or wholly changed, with nothing kept aside left over.
void expectWhole(const fs::path& overlay, bool changed) {
    EXPECT_EQ(get(overlay / "Songs/1/3.wav"), changed ? "new song" : "");
    EXPECT_EQ(fs::exists(overlay / "Songs/1/3.mp3"), !changed) << "the old song of another format would shadow the new";
    EXPECT_EQ(get(overlay / "Map/1/3.json"), changed ? "new map" : "old map");
    EXPECT_EQ(get(overlay / "Levels/1.json"), changed ? "new catalogue" : "");
    EXPECT_FALSE(fs::exists(overlay / ".commit-journal"));
    for (const auto& entry : fs::recursive_directory_iterator(overlay))
        EXPECT_FALSE(entry.path().string().ends_with(".replaced")) << entry.path();
}

}  // namespace

// A crash after each step in turn (forked, so that the change really stops there): the next
// recovery leaves the overlay whole, old before the journal goes and new after.
TEST_F(OverlayCommitTest, ACrashAtAnyStepLeavesTheOverlayWholeAfterRecovery) {
    for (int stopAt = 1;; ++stopAt) {
        SCOPED_TRACE("a crash after step " + std::to_string(stopAt));
        fs::remove_all(overlay);
        fs::remove_all(staged);
        engine::OverlayCommit change(staged.string(), overlay.string());
        prepare(change);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int steps = 0;
            change.afterEachStep = [&] {
                if (++steps == stopAt) ::_exit(3);
            };
            std::string error;
            ::_exit(change.commit(error) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        // The journal's removal is the moment the change is made.
        const bool made = !fs::exists(overlay / ".commit-journal");
        std::string error;
        ASSERT_TRUE(engine::OverlayCommit::recover(overlay.string(), error)) << error;
        if (WEXITSTATUS(status) == 0) {
            expectWhole(overlay, true);
            break;
        }
        ASSERT_EQ(WEXITSTATUS(status), 3);
        expectWhole(overlay, made);
        ASSERT_LT(stopAt, 20) << "the change never ended";
    }
}

struct HostileJournal {
    const char* what;
    std::string journal;
};

// A journal planted in the overlay (from an archive, say) that would reach files outside it:
// refused with the journal named, and nothing inside or outside is touched.
TEST_F(OverlayCommitTest, AJournalNamingFilesOutsideTheOverlayIsRefusedAndTouchesNothing) {
    const fs::path home = fs::path(dir.path()) / "home";
    put(home / "thesis.odt", "my thesis");
    put(home / "x", "precious");
    put(home / "x.replaced", "attacker's");
    put(home / "music/3.wav", "my music");
    const HostileJournal cases[] = {
        {"a new file up and out", "new ../home/thesis.odt\n"},
        {"a replaced file up and out", "replaced ../home/x\n"},
        {"a removed file by an absolute path", "stale " + (home / "x").string() + "\n"},
        {"a path that climbs out half-way", "new Songs/../../home/thesis.odt\n"},
        {"a path through a link to a folder outside", "new Songs/1/3.wav\nnew linked/3.wav\n"},
        {"a line that is not ours", "delete Songs/1/3.mp3\n"},
    };
    fs::create_directory_symlink(home / "music", overlay / "linked");
    for (const HostileJournal& c : cases) {
        SCOPED_TRACE(c.what);
        put(overlay / ".commit-journal", c.journal);
        std::string error;
        EXPECT_FALSE(engine::OverlayCommit::recover(overlay.string(), error));
        EXPECT_NE(error.find((overlay / ".commit-journal").string()), std::string::npos) << error;
        EXPECT_EQ(get(home / "thesis.odt"), "my thesis");
        EXPECT_EQ(get(home / "x"), "precious");
        EXPECT_EQ(get(home / "music/3.wav"), "my music");
        EXPECT_EQ(get(overlay / "Map/1/3.json"), "old map");
        EXPECT_EQ(get(overlay / "Songs/1/3.mp3"), "old song of another format");
    }
}

// A folder of the overlay that is a link to a folder elsewhere (a music folder): the change is
// refused before anything moves, naming the link, and the folder it points at keeps its files.
TEST_F(OverlayCommitTest, AChangeThroughALinkedFolderIsRefusedAndTheFolderKeepsItsFiles) {
    const fs::path music = fs::path(dir.path()) / "music";
    put(music / "3.wav", "my wav");
    put(music / "3.mp3", "my mp3");
    fs::remove_all(overlay / "Songs/1");
    fs::create_directory_symlink(music, overlay / "Songs/1");
    std::string error;
    EXPECT_FALSE(commit.commit(error));
    EXPECT_NE(error.find((overlay / "Songs/1").string() + " is a symbolic link"), std::string::npos) << error;
    EXPECT_EQ(get(music / "3.wav"), "my wav");
    EXPECT_EQ(get(music / "3.mp3"), "my mp3");
    EXPECT_EQ(get(overlay / "Map/1/3.json"), "old map");
    EXPECT_FALSE(fs::exists(overlay / ".commit-journal"));
}
