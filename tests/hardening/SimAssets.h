// What the hardening tests share: `tapline sim` runs of the real binary, and an asset root of
// their own (the shipped assets, plus maps authored through `--author` where none is shipped).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/tools/TaplineBinary.h"
#include "tools/sim/TempDir.h"

namespace hardening {

namespace fs = std::filesystem;
using nlohmann::json;

// NOTE: under AddressSanitizer freed memory waits in its quarantine (up to 256 MB), so resident
// memory only means something in the plain build.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
// How far resident memory may still settle after the first runs (allocator pools, caches).
inline constexpr long kRssMarginKb = 4096;

struct Level {
    int group;
    int index;  // list position in the group's catalogue
};

// Runs `tapline sim ARGS` on a script (adverts off unless ARGS says otherwise); its exit
// status, with its standard output and error in out.
inline int sim(const std::string& args, const std::string& script, const fs::path& dir, std::string& out) {
    std::string ads = args.find("--ads ") == std::string::npos ? "--ads off " : "";
    TaplineResult r = runTapline(dir, "sim " + ads + args + " -", script, "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null");
    out = r.out + r.err;
    return r.status;
}

inline std::string lineString(const json& level) {
    std::string s;
    for (int i = 1; i <= 10; ++i)
        if (auto it = level.find("line" + std::to_string(i)); it != level.end() && it->is_string()) s += *it;
    return s;
}

// The shipped assets in a directory of their own, with a map authored through `--author` for
// every level asked for that has none shipped: one tap a code, 24 frames apart, then the end
// piece and the save.
struct SimAssets {
    explicit SimAssets(const std::vector<Level>& levels) : dir("tapline-sim-assets") {
        fs::copy(TAPLINE_DEFAULT_ASSETS, dir.path(), fs::copy_options::recursive);
        for (const Level& l : levels) {
            json catalogue = json::parse(std::ifstream(fs::path(dir.path()) / "Levels" / (std::to_string(l.group) + ".json")));
            const json& level = catalogue["Level"][l.index];
            ids.push_back(level["id"].get<int>());
            if (fs::exists(fs::path(dir.path()) / "Map" / std::to_string(l.group) / (std::to_string(ids.back()) + ".json")))
                continue;
            std::string script = "until PlayCreateLine.strLineSong != \"\" max 3000\nwait 5\n";
            for (size_t i = 0; i < lineString(level).size(); ++i) script += "tap\nwait 24\n";
            script += "key E\nwait 2\nkey S\nwait 2\n";
            std::string out;
            int status = sim("--assets '" + dir.path() + "' --author " + std::to_string(l.group) + ":" +
                                 std::to_string(l.index),
                             script, dir.path(), out);
            if (status != 0) problem += "authoring " + std::to_string(l.group) + ":" + std::to_string(l.index) + ": " + out;
        }
    }
    TempDir dir;
    std::vector<int> ids;
    std::string problem;
};

}  // namespace hardening
