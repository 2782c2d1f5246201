// Greedy line breaking, shrinking and the ellipsis.
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/format/Utf8.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {

// Turns a label's text into drawn lines. layOutText() caps the text, then has wrap() break it at
// falling pixel sizes until fits() accepts the line count or the smallest size is reached. If
// there are still too many lines, the surplus is folded into the last permitted one and
// ellipsize() cuts that. Widths are measured at the size being tried, and cuts fall between UTF-8
// characters.
const std::string kEllipsis = "\u2026";

// Bytes of the UTF-8 character that starts at s[i].
size_t charLength(const std::string& s, size_t i) {
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// The longest head of word (whole characters, at least one) that fits the width.
size_t fittingHead(const std::string& word, float width, int px, TextMetrics& m) {
    // The first character is taken unmeasured, so the caller's loop always shortens its word and
    // ends.
    size_t end = charLength(word, 0);
    while (end < word.size()) {
        size_t next = end + charLength(word, end);
        if (m.width(word.substr(0, next), px) > width) break;
        end = next;
    }
    return end;
}

std::vector<std::string> wrap(const std::string& text, float width, int px, TextMetrics& m) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t stop = text.find('\n', start);
        std::string paragraph = text.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
        std::string line;
        size_t i = 0;
        while (i < paragraph.size()) {
            size_t space = paragraph.find(' ', i);
            std::string word = paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
            i = space == std::string::npos ? paragraph.size() : space + 1;
            // Runs of spaces give empty words, so "a  b" comes out as "a b" and leading spaces
            // vanish.
            if (word.empty()) continue;
            std::string joined = line.empty() ? word : line + " " + word;
            // A width of 0 or less accepts every word, so the splitting below runs only with a
            // positive width.
            if (width <= 0 || m.width(joined, px) <= width) {
                line = joined;
                continue;
            }
            if (!line.empty()) lines.push_back(line);
            // A word wider than the box alone goes over as many lines as it needs.
            while (m.width(word, px) > width) {
                size_t head = fittingHead(word, width, px, m);
                lines.push_back(word.substr(0, head));
                word = word.substr(head);
            }
            line = word;
        }
        // Pushed even when empty: "a\n\nb" gives three lines and an empty text gives one, so the
        // result always has a first line.
        lines.push_back(line);
        if (stop == std::string::npos) break;
        start = stop + 1;
    }
    return lines;
}

// The line cut, whole characters from its end, until it and the ellipsis fit the width.
std::string ellipsize(std::string line, float width, int px, TextMetrics& m) {
    // The ellipsis is measured with the line; if nothing fits beside it, the ellipsis alone
    // remains.
    while (width > 0 && !line.empty() && m.width(line + kEllipsis, px) > width) {
        // Steps back over continuation bytes to the character's lead byte, so a two-byte character
        // goes as a whole.
        size_t last = line.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(line[last]) & 0xC0) == 0x80) --last;
        line.erase(last);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + kEllipsis;
}

bool fits(const std::vector<std::string>& lines, const TextFit& fit) {
    return fit.maxLines <= 0 || static_cast<int>(lines.size()) <= fit.maxLines;
}

}  // namespace

TextLayout layOutText(const std::string& whole, const TextFit& fit, TextMetrics& metrics) {
    std::string text(firstCharacters(whole, kMostLabelCharacters));
    int largest = std::max(1, static_cast<int>(std::lround(fit.fontSize)));
    // With fontSize 40, a minimum of 24 allows sizes 40 down to 24, while a minimum of 60 is
    // clamped to 40 and nothing shrinks.
    int smallest = fit.minFontSize > 0 ? std::clamp(static_cast<int>(std::lround(fit.minFontSize)), 1, largest) : largest;
    TextLayout out;
    for (int px = largest;; --px) {
        out.fontSize = px;
        // Wrapped afresh at each size, since smaller glyphs move the breaks.
        out.lines = wrap(text, fit.boxWidth, px, metrics);
        if (fits(out.lines, fit) || px == smallest) break;
    }
    if (!fits(out.lines, fit)) {
        std::string rest = out.lines[static_cast<size_t>(fit.maxLines) - 1];
        for (size_t i = static_cast<size_t>(fit.maxLines); i < out.lines.size(); ++i) rest += " " + out.lines[i];
        out.lines.resize(static_cast<size_t>(fit.maxLines));
        out.lines.back() = ellipsize(rest, fit.boxWidth, out.fontSize, metrics);
    }
    out.lineHeight = metrics.lineHeight(out.fontSize);
    for (const std::string& line : out.lines) {
        out.width = std::max(out.width, metrics.width(line, out.fontSize));
        // Compares addresses, not text, so a blank first line still gets its break.
        if (&line != &out.lines.front()) out.joined += '\n';
        out.joined += line;
    }
    return out;
}

}  // namespace engine
