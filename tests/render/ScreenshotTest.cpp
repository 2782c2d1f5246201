// Screens of the real game rendered headless through `tapline sim`'s shot, compared with the
// stored pictures in tests/render/reference/ within a tolerance (fonts and rounding may move a
// few pixels). A failing comparison writes the shot and a difference picture into
// screenshot-diffs/ of the working directory. TAPLINE_UPDATE_SHOTS=1 stores new references.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "tests/tools/TaplineBinary.h"
#include "tools/sim/TempDir.h"
#include "Screens.h"

namespace fs = std::filesystem;

namespace {

// Fractions of pixels allowed to differ noticeably, and what counts as noticeable.
constexpr double kAllowedDifferent = 0.01;
// On the 0 to 255 scale of one channel: a difference of 48 is still ignored, 49 counts.
constexpr int kNoticeable = 48;

}  // namespace

class ScreenshotTest : public testing::TestWithParam<Screen> {};

TEST_P(ScreenshotTest, MatchesItsReference) {
    const Screen& screen = GetParam();
    TempDir dir("tapline-shots");
    std::string shot = (fs::path(dir.path()) / "shot.png").string();
    TaplineResult r = runTapline(dir.path(), "sim " + std::string(screen.args) + " --data-dir " + dir.path() + "/data -",
                                 replaceShot(screen.script, shot), "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null");
    ASSERT_EQ(r.status, 0) << r.err;
    auto actual = engine::loadImage(shot);
    ASSERT_TRUE(actual) << "no shot was written";

    fs::path reference = fs::path(TAPLINE_SOURCE_DIR) / "tests/render/reference" / (std::string(screen.name) + ".png");
    if (const char* update = std::getenv("TAPLINE_UPDATE_SHOTS"); update && std::string(update) == "1") {
        fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "stored a new reference " << reference;
    }
    auto expected = engine::loadImage(reference.string());
    ASSERT_TRUE(expected) << "no reference picture " << reference << " (run with TAPLINE_UPDATE_SHOTS=1)";
    ASSERT_EQ(actual->width, expected->width);
    ASSERT_EQ(actual->height, expected->height);

    engine::Image diff(actual->width, actual->height);
    size_t different = 0;
    for (int y = 0; y < actual->height; ++y)
        for (int x = 0; x < actual->width; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(actual->pixel(x, y)[c] - expected->pixel(x, y)[c]));
            uint8_t* d = diff.pixel(x, y);
            d[0] = static_cast<uint8_t>(std::min(255, worst * 4));
            d[1] = d[2] = static_cast<uint8_t>(expected->pixel(x, y)[1] / 4);
            d[3] = 255;
            if (worst > kNoticeable) ++different;
        }
    double fraction = static_cast<double>(different) / (static_cast<double>(actual->width) * actual->height);
    if (fraction > kAllowedDifferent) {
        fs::create_directories("screenshot-diffs");
        std::string base = (fs::path("screenshot-diffs") / screen.name).string();
        fs::copy_file(shot, base + ".png", fs::copy_options::overwrite_existing);
        engine::savePng(diff, base + ".diff.png");
        ADD_FAILURE() << screen.name << ": " << fraction * 100 << "% of the pixels differ; see "
                      << fs::absolute(base + ".diff.png");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenshotTest, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });
