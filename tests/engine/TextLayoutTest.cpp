// Laying a label out in the font: wrapping at spaces (and inside a word too wide for the box),
// shrinking to fit a number of lines, the ellipsis at the smallest size, and the height taken
// from the font's line height.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Resources.h"
#include "engine/render/FontFile.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMetrics.h"

namespace {

const std::string kEllipsis = "\u2026";

// The game's own font.
engine::TextMetrics& metrics() {
    // The three statics are built once, on the first call, and in this order, since each is made
    // from the one before: the log, then the resources, then the metrics of the font found through
    // them. All tests share the result.
    static engine::Log log;
    static engine::Resources resources = [] {
        engine::Resources r(log);
        r.setRoots({TAPLINE_DEFAULT_ASSETS});
        return r;
    }();
    static engine::TextMetrics m(engine::findFontFile(resources));
    return m;
}

// The size check comes first because the sizes are unsigned: a tail longer than s would make the
// subtraction wrap around.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct LayoutCase {
    const char* what;
    std::string text;
    engine::TextFit fit;
    size_t lines;        // lines drawn
    bool shrunk, cut;    // drawn smaller than fontSize; last line ends with the ellipsis
};

// GoogleTest finds this by argument-dependent lookup to name a case in failure messages, so it
// must stay in the namespace of LayoutCase.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.what; }

class TextLayoutCase : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutCase, EveryLineFitsTheBox) {
    const LayoutCase& c = GetParam();
    engine::TextLayout drawn = engine::layOutText(c.text, c.fit, metrics());
    // Fatal on a mismatch, since lines.back() below needs at least one line.
    ASSERT_EQ(drawn.lines.size(), c.lines);
    EXPECT_EQ(drawn.fontSize < static_cast<int>(c.fit.fontSize), c.shrunk);
    EXPECT_EQ(endsWith(drawn.lines.back(), kEllipsis), c.cut);
    // A minimum of 0 goes with the cases that only wrap, so there is no lower bound to hold them
    // to.
    if (c.fit.minFontSize > 0) {
        EXPECT_GE(drawn.fontSize, static_cast<int>(c.fit.minFontSize));
    }
    for (const std::string& line : drawn.lines) EXPECT_LE(metrics().width(line, drawn.fontSize), c.fit.boxWidth) << line;
    EXPECT_FLOAT_EQ(drawn.lineHeight, metrics().lineHeight(drawn.fontSize));
    EXPECT_FLOAT_EQ(drawn.height(), drawn.lineHeight * static_cast<float>(c.lines));
    if (c.shrunk && !c.cut) {
        // The largest size that fits: one pixel more would not.
        engine::TextFit larger = c.fit;
        // Equal minimum and starting sizes pin the font, so the layout can only cut. Had the label
        // come out at 31, it is laid out again at exactly 32 and must end in the ellipsis.
        larger.minFontSize = larger.fontSize = static_cast<float>(drawn.fontSize + 1);
        EXPECT_TRUE(endsWith(engine::layOutText(c.text, larger, metrics()).lines.back(), kEllipsis));
    }
}

const std::string kSentence = "Tap right on the dots for PERFECT: one diamond for every percent.";

INSTANTIATE_TEST_SUITE_P(
    Labels, TextLayoutCase,
    ::testing::Values(LayoutCase{"fits as it is", "GROUP 1", {40, 470, 26, 1}, 1, false, false},
                      LayoutCase{"wraps with no limit", kSentence, {32, 300, 0, 0}, 5, false, false},
                      LayoutCase{"shrinks onto one line", "Tangerine Windmill Kite", {40, 400, 20, 1}, 1, true, false},
                      LayoutCase{"cut at the smallest size", kSentence, {40, 400, 26, 1}, 1, true, true},
                      LayoutCase{"two lines at most", kSentence + " " + kSentence, {52, 640, 36, 2}, 2, true, true},
                      LayoutCase{"a word wider than the box breaks", "abcdefghijklmnopqrstuvwxyz0123456789", {40, 300, 0, 0},
                           4, false, false},
                      LayoutCase{"a file name is cut", "my_own_song_recorded_at_home_final_v2.ogg", {40, 400, 26, 1}, 1,
                           true, true}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores here, and names must be unique.
        // "fits as it is" becomes "fits_as_it_is"; a description with other punctuation would be
        // refused.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(TextLayout, WrappingKeepsEveryWordInOrderAndLineBreaksStartLines) {
    engine::TextLayout drawn = engine::layOutText("one two three\nfour", {40, 220, 0, 0}, metrics());
    // The first three words must take at least two lines and "four" one more. Where exactly they
    // wrap depends on the font, so only a lower bound is set.
    ASSERT_GE(drawn.lines.size(), 3u);
    std::string joined = drawn.joined;
    EXPECT_EQ(drawn.lines.back(), "four");
    for (char& ch : joined)
        if (ch == '\n') ch = ' ';
    // With each break read as one space, a lost or repeated word shows up here, and so does a
    // space kept beside a break.
    EXPECT_EQ(joined, "one two three four");
}

}  // namespace
