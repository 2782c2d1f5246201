// Builds the flow's small asset root through the real binary.
#include "flow/FlowAssets.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tests/tools/TaplineBinary.h"
#include "tools/sim/TempDir.h"

namespace fs = std::filesystem;

namespace flowtest {
namespace {

int runSimIn(const std::string& root, const std::string& args, const std::string& script, std::string& out) {
    static TempDir scratch("tapline-flow-run");
    TaplineResult r = runTapline(scratch.path(), "sim --assets '" + root + "' " + args + " -", script,
                                 "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null");
    out = r.out + r.err;
    return r.status;
}

nlohmann::json level(int id, const std::string& name, int type, const std::string& line) {
    return {{"id", id}, {"name", name}, {"singer", "Test"}, {"speed", 900}, {"type", type}, {"line1", line}};
}

void writeCatalogues(const fs::path& root) {
    fs::create_directories(root / "Levels");
    nlohmann::json groups[5];
    groups[0]["Level"] = {level(1, "Nine Notes", 0, "0121212121"), level(2, "Paid Open", 2, "0121"),
                          level(3, "Free Closed", 0, "0121"), level(4, "Paid Locked", 2, "0121"),
                          level(5, "Video Locked", 1, "0121"), level(6, "Paid Locked Too", 3, "0121")};
    for (int i = 1; i <= 7; ++i) groups[1]["Level"].push_back(level(i, "Second " + std::to_string(i), 0, "0121"));
    for (int i = 1; i <= 3; ++i) groups[2]["Level"].push_back(level(i, "Third " + std::to_string(i), 0, "0121"));
    groups[3]["Level"] = {level(1, "No Notes", 0, "0121")};
    groups[4]["Level"] = {level(1, "Fifth", 0, "0121")};
    // File names count from 1, so groups[0] becomes Levels/1.json and groups[4] becomes
    // Levels/5.json.
    for (int g = 0; g < 5; ++g) std::ofstream(root / "Levels" / (std::to_string(g + 1) + ".json")) << groups[g].dump(1);
}

// Taps every 30 frames, then the end piece 30 frames after the last tap, and saves.
std::string authorScript(int taps) {
    // For taps = 2 this gives tap, wait 29, tap, wait 29, key E, save.
    std::string s = "tap\n";
    for (int i = 1; i < taps; ++i) s += "wait 29\ntap\n";
    return s + "wait 29\nkey E\nsave\n";
}

void author(const std::string& root, const std::string& level, int taps) {
    std::string out;
    if (runSimIn(root, "--ads off --author " + level, authorScript(taps), out) != 0)
        throw std::runtime_error("authoring " + level + " failed: " + out);
}

// A copy of a map whose line container says it has no notes.
void writeMapWithoutNotes(const fs::path& root) {
    std::ifstream in(root / "Map/1/3.json");
    nlohmann::json map = nlohmann::json::parse(in);
    for (auto& b : map["object"]["children"][0]["behaviours"])
        if (b["type"] == "MapManager") b["fields"]["countNote"] = 0;
    // This is the place of group 4's only level, "No Notes".
    fs::create_directories(root / "Map/4");
    std::ofstream(root / "Map/4/1.json") << map.dump();
}

// One song, for level 1:3 only (a shipped sound will do), so that the loading screen's song
// step shows in the dump while the other levels' previews find nothing. Written after the
// authoring, which then ran without it.
void writeSong(const fs::path& root) {
    fs::create_directories(root / "Songs/1");
    fs::copy_file(fs::path(TAPLINE_DEFAULT_ASSETS) / "Sounds/play.wav", root / "Songs/1/3.wav");
}

struct Root {
    TempDir dir{"tapline-flow-assets"};
    Root() {
        fs::path root = dir.path();
        fs::path shipped = TAPLINE_DEFAULT_ASSETS;
        for (const char* part : {"Pieces", "Sounds"})
            fs::copy(shipped / part, root / part, fs::copy_options::recursive);
        writeCatalogues(root);
    }
    void authorMaps() {
        // The tap counts equal the lengths of the levels' line1: ten for "0121212121", four for
        // "0121".
        author(dir.path(), "1:0", 10);
        author(dir.path(), "1:2", 4);
        writeMapWithoutNotes(dir.path());
        writeSong(dir.path());
    }
};

}  // namespace

const std::string& assets() {
    static Root root;
    // The comma expression runs the authoring once. If it throws, the variable stays uninitialised
    // and the next call authors again in the same root.
    static bool authored = (root.authorMaps(), true);
    (void)authored;
    return root.dir.path();
}

int runSim(const std::string& args, const std::string& script, std::string& out) {
    return runSimIn(assets(), args, script, out);
}

}  // namespace flowtest
