/*
 * Checks, repairs and cuts text by walking it one sequence at a time. sequenceAt() alone decides
 * what is well formed, and the three functions that walk the text differ only in what they do when
 * it returns 0: report the place, substitute a character or count one byte. lineAndColumn() stands
 * apart and works on bytes.
 */
#include "engine/format/Utf8.h"

#include <algorithm>

namespace engine {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed sequence at text[i], or 0 when there is none.
size_t sequenceAt(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t length;
    unsigned char low = 0x80, high = 0xBF;   // the second byte's range
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;           // overlong
        if (c == 0xED) high = 0x9F;          // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;           // overlong
        if (c == 0xF4) high = 0x8F;          // past U+10FFFF
    } else {
        return 0;
    }
    // The bounds test comes first, so a sequence cut short by the end of the text counts as
    // ill-formed and is never read past.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (!continuation(byte(i + k))) return 0;
    return length;
}

}  // namespace

size_t firstBadUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = sequenceAt(text, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

std::string repairUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t n = sequenceAt(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so E2 82 followed by "A" gives two replacement characters
            // and then the A.
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string_view firstCharacters(std::string_view text, size_t most) {
    size_t i = 0;
    // The max keeps the walk moving over a bad byte, where sequenceAt() gives 0.
    for (size_t count = 0; i < text.size() && count < most; ++count) i += std::max<size_t>(1, sequenceAt(text, i));
    return text.substr(0, i);
}

std::string lineAndColumn(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    std::string_view before = text.substr(0, offset);
    size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    size_t lineStart = before.rfind('\n');
    // For offset 4 in "ab\ncd" the last newline is at 2, so the column is 4 - 3 + 1 = 2.
    size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace engine
