// `tapline make-content` through the real binary: it rewrites the shipped content byte for byte,
// and fails clearly when the asset root lacks the piece templates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int runTapline(const std::string& args, const fs::path& errFile) {
    std::string cmd = std::string(TAPLINE_BINARY) + " " + args + " 2>" + errFile.string() + " >/dev/null";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(MakeContentCommand, RegeneratesTheShippedSongsAndCataloguesExactly) {
    fs::path dir = fs::temp_directory_path() / ("tapline-make-content-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(TAPLINE_DEFAULT_ASSETS) / "Pieces", dir / "Pieces", fs::copy_options::recursive);
    ASSERT_EQ(runTapline("make-content --seed 1 --assets " + dir.string(), dir / "err.txt"), 0) << readText(dir / "err.txt");
    EXPECT_NE(readText(dir / "err.txt").find("100/100"), std::string::npos) << "the progress bar reaches its end";
    int compared = 0;
    for (const char* sub : {"Levels", "Songs"})
        for (const auto& e : fs::recursive_directory_iterator(dir / sub)) {
            if (!e.is_regular_file()) continue;
            fs::path rel = fs::relative(e.path(), dir);
            EXPECT_TRUE(readText(e.path()) == readText(fs::path(TAPLINE_DEFAULT_ASSETS) / rel)) << rel;
            ++compared;
        }
    EXPECT_EQ(compared, 205);
    fs::remove_all(dir);
}

TEST(MakeContentCommand, AnAssetRootWithoutPiecesFailsWithTheFileNamed) {
    fs::path dir = fs::temp_directory_path() / ("tapline-make-content-empty-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    EXPECT_EQ(runTapline("make-content --assets " + dir.string(), dir / "err.txt"), 1);
    EXPECT_NE(readText(dir / "err.txt").find("Line_Center_Pre.json: cannot be read"), std::string::npos)
        << readText(dir / "err.txt");
    EXPECT_FALSE(fs::exists(dir / "Levels"));
    fs::remove_all(dir);
}
