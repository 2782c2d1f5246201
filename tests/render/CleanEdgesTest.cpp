// No stray lines on any renderer: the same screens drawn by SDL's OpenGL renderer (Mesa's
// llvmpipe under a virtual X server) and by the game's own software path, at window sizes from
// below to above the design size. Filtering a texture may blend a few texels differently, but a
// pixel of either picture whose colour lies outside the colours of the other picture's pixels
// around it (its 7 x 7 neighbourhood, widened by a small tolerance: thin text, shrunk or grown, samples
// its strokes a pixel or two apart on the two paths) was drawn from texels that
// do not belong there: a neighbouring atlas entry or label bleeding in. A run of them along a
// row or a column is a stray line.
//
// It needs a display: tests/xvfb/clean-edges.sh runs it under Xvfb with TAPLINE_OPENGL_SHOTS=1;
// elsewhere it is skipped.
#include <algorithm>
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

constexpr int kTolerance = 40;
constexpr int kReach = 3;   // pixels either side: the neighbourhood
// Stray pixels in a row or a column that make a line.
constexpr int kLine = 8;
const char* const kSizes[] = {"500x889", "720x1280", "1080x1920", "700x1000"};

// Whether `a`'s pixel at x, y has a colour outside `b`'s neighbourhood of it.
bool stray(const engine::Image& a, const engine::Image& b, int x, int y) {
    for (int c = 0; c < 3; ++c) {
        int lo = 255, hi = 0;
        for (int dy = -kReach; dy <= kReach; ++dy)
            for (int dx = -kReach; dx <= kReach; ++dx) {
                int nx = std::clamp(x + dx, 0, b.width - 1), ny = std::clamp(y + dy, 0, b.height - 1);
                lo = std::min<int>(lo, b.pixel(nx, ny)[c]);
                hi = std::max<int>(hi, b.pixel(nx, ny)[c]);
            }
        int v = a.pixel(x, y)[c];
        if (v < lo - kTolerance || v > hi + kTolerance) return true;
    }
    return false;
}

struct Strays {
    size_t pixels = 0;
    int lines = 0;
    std::string firstLine;
};

// The stray pixels of `a` against `b`, and the lines they make.
Strays findStrays(const engine::Image& a, const engine::Image& b) {
    Strays s;
    std::vector<uint8_t> mark(static_cast<size_t>(a.width) * a.height, 0);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (stray(a, b, x, y)) {
                mark[static_cast<size_t>(y) * a.width + x] = 1;
                ++s.pixels;
            }
    auto at = [&](int x, int y) { return mark[static_cast<size_t>(y) * a.width + x] != 0; };
    auto run = [&](int x, int y, int dx, int dy) {
        int n = 0;
        while (x >= 0 && y >= 0 && x < a.width && y < a.height && at(x, y)) ++n, x += dx, y += dy;
        return n;
    };
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!at(x, y)) continue;
            // Count each line once, from its first pixel.
            bool rowStart = x == 0 || !at(x - 1, y), columnStart = y == 0 || !at(x, y - 1);
            for (auto [dx, dy, starts] : {std::tuple{1, 0, rowStart}, {0, 1, columnStart}})
                if (starts && run(x, y, dx, dy) >= kLine && s.lines++ == 0)
                    s.firstLine = std::to_string(run(x, y, dx, dy)) + " pixels from (" + std::to_string(x) + ", " +
                                  std::to_string(y) + (dx ? ") along the row" : ") down the column");
        }
    return s;
}

std::optional<engine::Image> shoot(const Screen& screen, const std::string& renderer, const std::string& size,
                                   const TempDir& dir) {
    std::string shot = (fs::path(dir.path()) / (renderer + ".png")).string();
    TaplineResult r = runTapline(dir.path(),
                                 "sim " + std::string(screen.args) + " --shot-renderer " + renderer + " --shot-size " + size +
                                     " --data-dir " + dir.path() + "/" + renderer + " -",
                                 replaceShot(screen.script, shot), "ALSOFT_DRIVERS=null");
    if (r.status != 0) return std::nullopt;
    return engine::loadImage(shot);
}

}  // namespace

class CleanEdges : public testing::TestWithParam<Screen> {};

TEST_P(CleanEdges, NoStrayLinesOnEitherRenderer) {
    const char* enabled = std::getenv("TAPLINE_OPENGL_SHOTS");
    if (!enabled || std::string(enabled) != "1") GTEST_SKIP() << "needs a display (tests/xvfb/clean-edges.sh)";
    const Screen& screen = GetParam();
    for (const char* size : kSizes) {
        TempDir dir("tapline-edges");
        auto software = shoot(screen, "software", size, dir);
        auto opengl = shoot(screen, "opengl", size, dir);
        ASSERT_TRUE(software && opengl) << screen.name << " at " << size << ": a shot failed";
        ASSERT_EQ(software->width, opengl->width);
        ASSERT_EQ(software->height, opengl->height);
        for (auto [name, a, b] : {std::tuple{"opengl", &*opengl, &*software}, {"software", &*software, &*opengl}}) {
            Strays s = findStrays(*a, *b);
            EXPECT_EQ(s.lines, 0) << screen.name << " at " << size << ", " << name << ": " << s.lines
                                  << " stray lines (" << s.pixels << " stray pixels), the first " << s.firstLine;
            if (s.lines > 0 && std::getenv("TAPLINE_KEEP_EDGES")) {
                fs::create_directories("edge-shots");
                for (auto [n, img] : {std::pair{"software", &*software}, {"opengl", &*opengl}})
                    engine::savePng(*img, "edge-shots/" + std::string(screen.name) + "-" + size + "-" + n + ".png");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CleanEdges, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });
