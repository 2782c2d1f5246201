// A label's lines as drawn: its text broken into lines that fit its box's width, at the size it
// is drawn at. A label that limits its lines shrinks its font step by step down to its minimum
// until the text fits in them, and at the minimum cuts the last line with an ellipsis.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class TextMetrics;

/// A label lays out and draws at most this many characters: SDL_ttf's time grows faster than a
/// text's length (100 000 characters took 36 s) and a long enough one crashes it; no label of the
/// game comes near.
inline constexpr size_t kMostLabelCharacters = 2000;

struct TextLayout {
    std::vector<std::string> lines;
    int fontSize = 0;          ///< pixel size drawn at
    float lineHeight = 0;      ///< pixels from one line's top to the next one's
    float width = 0;           ///< the widest line
    std::string joined;        ///< the lines joined by line breaks, as drawn
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

struct TextFit {
    float fontSize = 40;
    float boxWidth = 0;        ///< 0: no wrapping, one line for each line break
    float minFontSize = 0;     ///< 0 or above fontSize: never shrinks
    int maxLines = 0;          ///< 0: as many as wrapping gives
};

/// Breaks at spaces and line breaks; a word wider than the box breaks between its characters.
/// Only the first kMostLabelCharacters characters are laid out.
TextLayout layOutText(const std::string& text, const TextFit& fit, TextMetrics& metrics);

}  // namespace engine
