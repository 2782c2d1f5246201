// Authoring a song that comes without a beats file: its grid is found on entry by the analysis
// `tapline autotrack` uses, taps a few frames off snap onto it, and a song that cannot be
// analysed leaves snapping off with "no beat grid" while the track is built as before.
#include <filesystem>

#include "AuthoringSimFixture.h"
#include "autotrack/TestSongs.h"
#include "tools/verify/BeatCheck.h"

namespace {

// Waits for the search for the song's beats to end, then presses N once: 1 beat.
const std::string kAnalysedOpening =
    "until PlayCreateLine.isTapRunGame == false max 5\nwait 1\n"
    "until PlayCreateLine.isBeatsAnalysing == false max 3000\nkey N\n";

}  // namespace

TEST_F(AuthoringSim, ASongWithoutBeatsIsAnalysedOnEntryAndTapsSnapToTheBeatsAutotrackFinds) {
    std::filesystem::remove(assets + "/Songs/1/1.beats.json");
    const std::string song = assets + "/Songs/1/1.wav";
    clickTrack(song, 96, 20, 0.25);

    // The beats the autotrack command finds in the same file.
    std::string report = dir.path() + "/report.json";
    std::string command = std::string(TAPLINE_BINARY) + " autotrack --analyse-only --group 1 --level 1 --data-dir " +
                          dir.path() + "/data " + song + " >" + report + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<double> beats = nlohmann::json::parse(read(report))["beats"].get<std::vector<double>>();
    ASSERT_GE(beats.size(), 12u);

    // The start on the song's start, then nine taps on beats 1 to 9, 3 frames early and late.
    std::vector<int> frames{0};
    for (int k = 1; k <= 9; ++k) frames.push_back(frameOf(beats[static_cast<size_t>(k)]) + (k % 2 ? -3 : 3));
    std::string script = kAnalysedOpening + "expect objects.txtSnap.text == \"N: snap to the beat: 1 beat\"\n" +
                         tapsAt(frames) + "wait 30\nkey E\n";
    std::string text = authorAndSave(script, "analysed.json");
    std::string error;
    auto times = BeatCheck::nodeTimes(nlohmann::json::parse(text, nullptr, false), kSpeed, error);
    ASSERT_TRUE(times) << error;
    ASSERT_EQ(times->size(), 9u);
    for (size_t i = 0; i < times->size(); ++i) EXPECT_NEAR((*times)[i], beats[i + 1], 0.001) << "node " << i;
}

TEST_F(AuthoringSim, ASongThatCannotBeAnalysedHasNoBeatGridAndBuildsAsWithSnappingOff) {
    struct Case {
        const char* name;
        const char* songBytes;   ///< written as Songs/1/1.wav; nullptr: no song file at all
    };
    const Case cases[] = {
        {"a file that will not decode", "this is no sound file"},
        {"no song file", nullptr},
    };
    const std::vector<int> taps = {0, 33, 50, 90, 110, 150, 170, 200, 222, 260};
    const std::string plain = authorAndSave(opening() + tapsAt(taps) + "wait 30\nkey E\n", "plain.json");
    ASSERT_FALSE(plain.empty());
    std::filesystem::remove(assets + "/Songs/1/1.beats.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(assets + "/Songs/1/1.wav");
        if (c.songBytes) std::ofstream(assets + "/Songs/1/1.wav") << c.songBytes;
        std::string script = kAnalysedOpening +
                             "expect objects.txtSnap.text == \"N: snap to the beat: no beat grid\"\n"
                             "expect PlayCreateLine.snapDivision == 0\n" +
                             tapsAt(taps) + "wait 30\nkey E\n";
        EXPECT_TRUE(authorAndSave(script, "unanalysed.json") == plain);
    }
}
