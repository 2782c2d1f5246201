// Measures text in the font the labels are drawn in: the width of a line and the height a line
// takes at a pixel size. With no font file it estimates both from the pixel size, so that layout
// still works where labels draw as nothing.
#pragma once

#include <map>
#include <optional>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextMetrics {
public:
    explicit TextMetrics(std::optional<std::string> fontFile);
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    /// Pixels the line takes across at that pixel size.
    float width(const std::string& line, int pixelSize);
    /// Pixels from one line's top to the next one's (the font's line skip).
    float lineHeight(int pixelSize);

private:
    TTF_Font* font(int pixelSize);

    std::optional<std::string> fontFile_;
    bool ttfStarted_ = false;
    std::map<int, TTF_Font*> fonts_;
};

}  // namespace engine
