// Piece sizes read from the piece templates' markers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "tools/content/PieceGeometry.h"

using namespace content;
namespace fs = std::filesystem;

// Loads piece sizes from an asset root and checks the distances from a piece's origin to its entry
// and exit markers. The shipped templates give the plain case. The other tests build a temporary
// root, where one hand-written template shows how nested transforms combine and broken ones show
// which file the error names. A load yields either a geometry or a message, so the result is
// tested before it is read.
TEST(PieceGeometry, ShippedPiecesGiveTheirMarkerDistances) {
    std::string error;
    auto g = PieceGeometry::load(TAPLINE_DEFAULT_ASSETS, error);
    ASSERT_TRUE(g) << error;
    EXPECT_DOUBLE_EQ(g->halfWidth, 80);
    EXPECT_NEAR(g->cornerBefore, 80, 1e-6);
    EXPECT_NEAR(g->cornerAfter, 80, 1e-6);
    EXPECT_NEAR(g->jumpBefore, 80, 1e-6);    // the holder's -25 and its entry marker's -55
    EXPECT_NEAR(g->jumpAfter, 100, 1e-6);
}

// The load needs all four templates, so the other three are shipped copies and only the jump piece
// differs.
TEST(PieceGeometry, MarkersComposeThroughATurnedAndScaledHolder) {
    fs::path dir = fs::temp_directory_path() / ("tapline-pieces-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Pieces");
    for (const char* copy : {"Line_Center_Pre", "Line_Conner_Left_Pre", "Line_Conner_Right_Pre"})
        fs::copy_file(fs::path(TAPLINE_DEFAULT_ASSETS) / "Pieces" / (std::string(copy) + ".json"),
                      dir / "Pieces" / (std::string(copy) + ".json"), fs::copy_options::overwrite_existing);
    // The holder sits 10 up, turned a half turn and doubled: its markers 30 ahead and 40 behind
    // end up 70 behind and 70 ahead.
    std::ofstream(dir / "Pieces/Line_Jump_Pre.json") << R"({"format": "tapline-object", "version": 1, "object":
        {"name": "J", "children": [{"name": "H", "position": [0, 10, 0], "rotation": 180, "scale": 2,
          "children": [{"name": "In", "position": [0, 40, 0]}, {"name": "Out", "position": [0, -30, 0]}]}]}})";
    std::string error;
    auto g = PieceGeometry::load(dir.string(), error);
    ASSERT_TRUE(g) << error;
    // Scale comes first, then the turn, then the holder's offset: In goes 40, 80, -80, -70 and Out
    // goes -30, -60, 60, 70. Adding the offset first would give -100 and 40 instead.
    EXPECT_NEAR(g->jumpBefore, 70, 1e-9);
    EXPECT_NEAR(g->jumpAfter, 70, 1e-9);
    fs::remove_all(dir);
}

TEST(PieceGeometry, BrokenPieceFilesAreNamedInTheError) {
    struct Case {
        const char* what;
        const char* file;      // written over the shipped copy
        const char* text;      // nullptr: the file is removed
        const char* error;
    };
    // Each of the four templates is broken once, and in a different way: gone, unparsable, valid
    // but without children, and with a child that has no markers of its own.
    const std::vector<Case> cases{
        {"missing segment", "Line_Center_Pre", nullptr, "Line_Center_Pre.json: cannot be read"},
        {"not JSON", "Line_Conner_Left_Pre", "{ nope", "Line_Conner_Left_Pre.json: not an object template"},
        {"corner without markers", "Line_Conner_Right_Pre", R"({"object": {"name": "C"}})",
         "Line_Conner_Right_Pre.json: no entry and exit markers"},
        {"jump without holder", "Line_Jump_Pre", R"({"object": {"name": "J", "children": [{"name": "H"}]}})",
         "Line_Jump_Pre.json: no jump holder"},
    };
    for (const Case& c : cases) {
        fs::path dir = fs::temp_directory_path() / ("tapline-broken-" + std::to_string(::getpid()));
        // The cases share one folder name, so a clean copy each time keeps one case's broken file
        // out of the next.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(TAPLINE_DEFAULT_ASSETS) / "Pieces", dir / "Pieces", fs::copy_options::recursive);
        fs::path file = dir / "Pieces" / (std::string(c.file) + ".json");
        if (c.text) std::ofstream(file, std::ios::trunc) << c.text;
        else fs::remove(file);
        std::string error;
        EXPECT_FALSE(PieceGeometry::load(dir.string(), error)) << c.what;
        // A substring search leaves room for a path before the file name.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        fs::remove_all(dir);
    }
}
