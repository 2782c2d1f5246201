// Authoring through the real binary on a small level of a test's own: a catalogue of one group,
// the shipped piece templates, and a beats file with a known grid, so that scripts of taps at
// chosen frames build tracks whose saved files can be read back and compared.
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/tools/TaplineBinary.h"
#include "tools/sim/TempDir.h"


class AuthoringSim : public ::testing::Test {
protected:
    static constexpr float kSpeed = 500;
    static constexpr double kBeat = 60.0 / 101;  // between the frames of a 60 Hz clock
    inline static const std::string kLine = "0121212121";

    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        assets = dir.path() + "/assets";
        namespace fs = std::filesystem;
        fs::create_directories(assets + "/Levels");
        fs::create_directories(assets + "/Songs/1");
        fs::copy(std::string(TAPLINE_DEFAULT_ASSETS) + "/Pieces", assets + "/Pieces", fs::copy_options::recursive);
        nlohmann::json catalogue;
        catalogue["Level"].push_back({{"id", 1}, {"name", "Level 1"}, {"singer", "Test"}, {"speed", kSpeed},
                                      {"type", 0}, {"line1", kLine}});
        std::ofstream(assets + "/Levels/1.json") << catalogue.dump();
        nlohmann::json beats;
        for (int k = 0; k < 60; ++k) beats["beats"].push_back(k * kBeat);
        std::ofstream(assets + "/Songs/1/1.beats.json") << beats.dump();
    }

    TaplineResult sim(const std::string& options, const std::string& script) {
        return runTapline(dir.path(), "sim --assets " + assets + " " + options + " -", script);
    }

    static std::string read(const std::string& path) { return readFileText(path); }

    /// The start of an authoring script: the level open, `before` (keys such as N) done.
    static std::string opening(const std::string& before = "") {
        return "until PlayCreateLine.isTapRunGame == false max 5\nwait 1\n" + before;
    }
    /// Taps at these frames after the first (the first tap itself at frame 0 is included).
    static std::string tapsAt(const std::vector<int>& frames) {
        std::string s = "tap\n";
        for (size_t i = 1; i < frames.size(); ++i) s += "wait " + std::to_string(frames[i] - frames[i - 1] - 1) + "\ntap\n";
        return s;
    }
    /// The frame nearest song time t.
    static int frameOf(double t) { return static_cast<int>(std::lround(t * 60)); }

    /// Authors with the script and saves to `file` in the test's directory; its text.
    std::string authorAndSave(const std::string& script, const std::string& file) {
        TaplineResult r = sim("--author 1:0", script + "save " + dir.path() + "/" + file + "\n");
        EXPECT_EQ(r.status, 0) << r.err;
        return read(dir.path() + "/" + file);
    }

    TempDir dir{"tapline-authoring"};
    std::string assets;
};
