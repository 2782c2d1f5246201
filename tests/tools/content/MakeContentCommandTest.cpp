// `tapline make-content` through the real binary: it rewrites the shipped songs, catalogues and
// tracks byte for byte, and fails clearly when the asset root lacks the piece templates.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tools/TaplineBinary.h"
#include "tools/sim/TempDir.h"

namespace fs = std::filesystem;

// Runs the command on a copy of the asset root without its output folders, then compares each file
// it writes with the shipped one. Seed 1 is the seed that has to give the shipped content.
TEST(MakeContentCommand, RegeneratesTheShippedSongsCataloguesAndTracksExactly) {
    TempDir scratch("tapline-make-content");
    const fs::path dir = fs::path(scratch.path()) / "assets";
    fs::create_directories(dir);
    // Everything the game needs to run, but not what make-content writes.
    for (const auto& e : fs::directory_iterator(TAPLINE_DEFAULT_ASSETS)) {
        std::string name = e.path().filename().string();
        // With these three folders left out, any file found in them later was written by the
        // command and not copied.
        if (name != "Levels" && name != "Songs" && name != "Map")
            fs::copy(e.path(), dir / name, fs::copy_options::recursive);
    }
    TaplineResult r = runTapline(scratch.path(), "make-content --seed 1 --assets " + dir.string());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string& progress = r.err;
    EXPECT_NE(progress.find("songs  [##############################] 100/100"), std::string::npos) << progress;
    EXPECT_NE(progress.find("tracks [##############################] 100/100"), std::string::npos) << progress;
    int compared = 0;
    for (const char* sub : {"Levels", "Songs", "Map"})
        for (const auto& e : fs::recursive_directory_iterator(dir / sub)) {
            if (!e.is_regular_file()) continue;
            fs::path rel = fs::relative(e.path(), dir);
            // Compared inside EXPECT_TRUE so that a mismatch prints the relative path, not two
            // whole files.
            EXPECT_TRUE(readFileText(e.path()) == readFileText(fs::path(TAPLINE_DEFAULT_ASSETS) / rel)) << rel;
            ++compared;
        }
    // The loop walks only what was written, so a missing file would go unnoticed without this
    // count.
    EXPECT_EQ(compared, 305);
}

TEST(MakeContentCommand, AnAssetRootWithoutPiecesFailsWithTheFileNamed) {
    TempDir scratch("tapline-make-content-empty");
    const fs::path dir = fs::path(scratch.path()) / "assets";
    fs::create_directories(dir);
    TaplineResult r = runTapline(scratch.path(), "make-content --assets " + dir.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Line_Center_Pre.json: cannot be read"), std::string::npos) << r.err;
    // No Levels folder shows that the missing template stops the command before any catalogue is
    // written.
    EXPECT_FALSE(fs::exists(dir / "Levels"));
}
