// `tapline make-content` through the real binary: it rewrites the shipped songs, catalogues and
// tracks byte for byte, and fails clearly when the asset root lacks the piece templates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the built binary through the shell against a temporary asset root and judges it by its exit
// code, its stderr text and the files it leaves. The first test copies the shipped assets without
// the generated folders, regenerates those and compares them with the shipped ones. The second
// gives it an empty root and expects a failure. Both name their folder by process id and clear it
// before and after.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int runTapline(const std::string& args, const fs::path& errFile) {
    std::string cmd = std::string(TAPLINE_BINARY) + " " + args + " 2>" + errFile.string() + " >/dev/null";
    int status = std::system(cmd.c_str());
    // std::system gives a wait status, not an exit code. -1 marks an abnormal end, so it can match
    // neither the 0 nor the 1 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(MakeContentCommand, RegeneratesTheShippedSongsCataloguesAndTracksExactly) {
    fs::path dir = fs::temp_directory_path() / ("tapline-make-content-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Everything the game needs to run, but not what make-content writes.
    for (const auto& e : fs::directory_iterator(TAPLINE_DEFAULT_ASSETS)) {
        std::string name = e.path().filename().string();
        if (name != "Levels" && name != "Songs" && name != "Map")
            fs::copy(e.path(), dir / name, fs::copy_options::recursive);
    }
    ASSERT_EQ(runTapline("make-content --seed 1 --assets " + dir.string(), dir / "err.txt"), 0) << readText(dir / "err.txt");
    std::string progress = readText(dir / "err.txt");
    EXPECT_NE(progress.find("songs  [##############################] 100/100"), std::string::npos) << progress;
    EXPECT_NE(progress.find("tracks [##############################] 100/100"), std::string::npos) << progress;
    int compared = 0;
    for (const char* sub : {"Levels", "Songs", "Map"})
        for (const auto& e : fs::recursive_directory_iterator(dir / sub)) {
            // The walk yields folders too, which would spoil the count below.
            if (!e.is_regular_file()) continue;
            fs::path rel = fs::relative(e.path(), dir);
            // Comparing inside EXPECT_TRUE makes a mismatch print the path instead of two whole
            // files.
            EXPECT_TRUE(readText(e.path()) == readText(fs::path(TAPLINE_DEFAULT_ASSETS) / rel)) << rel;
            ++compared;
        }
    // The loop walks the output, so a file that was never written is noticed only through this
    // count.
    EXPECT_EQ(compared, 305);
    fs::remove_all(dir);
}

TEST(MakeContentCommand, AnAssetRootWithoutPiecesFailsWithTheFileNamed) {
    fs::path dir = fs::temp_directory_path() / ("tapline-make-content-empty-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    EXPECT_EQ(runTapline("make-content --assets " + dir.string(), dir / "err.txt"), 1);
    EXPECT_NE(readText(dir / "err.txt").find("Line_Center_Pre.json: cannot be read"), std::string::npos)
        << readText(dir / "err.txt");
    // The failure has to come before any output folder is made.
    EXPECT_FALSE(fs::exists(dir / "Levels"));
    fs::remove_all(dir);
}
