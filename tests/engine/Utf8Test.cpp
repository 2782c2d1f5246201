// Checking and mending UTF-8 from files the game did not write, and cutting it by characters.
#include <gtest/gtest.h>

#include "engine/format/Utf8.h"

namespace {

// U+FFFD in its three UTF-8 bytes.
const std::string kReplacement = "\xef\xbf\xbd";

// firstBad is a byte offset, or npos when the text is valid, in which case repaired must equal
// text.
struct Utf8Case {
    const char* what;
    std::string text;
    size_t firstBad;
    std::string repaired;
};

}  // namespace

TEST(Utf8, FindsTheFirstBadByteAndReadsEachAsTheReplacementCharacter) {
    const size_t none = std::string::npos;
    // Every bad byte gets a replacement of its own, so a broken sequence of three bytes yields
    // three. The overlong case spells "/" in two bytes and then in three, hence five. ED A0 80
    // would be U+D800, and F4 90 80 80 would be U+110000, one past the last code point. The NUL
    // case passes its length because a plain literal would end at the NUL.
    const Utf8Case cases[] = {
        {"plain", "Kite Hammock", none, "Kite Hammock"},
        {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5", none, "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5"},
        {"Latin-1", "caf\xe9", 3, "caf" + kReplacement},
        {"a lone continuation", "a\x80z", 1, "a" + kReplacement + "z"},
        {"a lead byte cut short at the end", "ab\xe2\x82", 2, "ab" + kReplacement + kReplacement},
        {"a lead byte followed by ASCII", "\xc3(", 0, kReplacement + "("},
        {"overlong", "\xc0\xaf\xe0\x80\xaf", 0, kReplacement + kReplacement + kReplacement + kReplacement + kReplacement},
        {"a surrogate", "x\xed\xa0\x80", 1, "x" + kReplacement + kReplacement + kReplacement},
        {"past U+10FFFF", "\xf4\x90\x80\x80", 0, kReplacement + kReplacement + kReplacement + kReplacement},
        {"the largest code point", "\xf4\x8f\xbf\xbf", none, "\xf4\x8f\xbf\xbf"},
        {"a NUL byte is UTF-8", std::string("a\0b", 3), none, std::string("a\0b", 3)},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(engine::firstBadUtf8(c.text), c.firstBad) << c.what;
        EXPECT_EQ(engine::repairUtf8(c.text), c.repaired) << c.what;
        // Mended text must itself pass the check.
        EXPECT_EQ(engine::firstBadUtf8(engine::repairUtf8(c.text)), none) << c.what;
    }
}

TEST(Utf8, CutsByCharactersNeverInsideOne) {
    struct Cut {
        std::string text;
        size_t most;
        std::string kept;
    };
    // The limit counts characters, not bytes: two of the two-byte letters keep four bytes. A limit
    // beyond the end keeps everything.
    const Cut cuts[] = {
        {"abcdef", 3, "abc"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9"},
        {"\xf0\x9f\x8e\xb5z", 1, "\xf0\x9f\x8e\xb5"},
        {"\xe9\xe9\xe9", 2, "\xe9\xe9"},   // a bad byte counts as one
        {"ab", 5, "ab"},
        {"ab", 0, ""},
    };
    for (const Cut& c : cuts) EXPECT_EQ(engine::firstCharacters(c.text, c.most), c.kept) << c.text << " " << c.most;
}

TEST(Utf8, NamesAByteByLineAndColumn) {
    EXPECT_EQ(engine::lineAndColumn("abc", 0), "line 1, column 1");
    // The lines start at offsets 0, 3 and 6, so offset 7 is the second column of the third line.
    EXPECT_EQ(engine::lineAndColumn("ab\ncd\nef", 7), "line 3, column 2");
    // An offset equal to the length is accepted; after a final newline it names the start of the
    // next line.
    EXPECT_EQ(engine::lineAndColumn("ab\n", 3), "line 2, column 1");
}
