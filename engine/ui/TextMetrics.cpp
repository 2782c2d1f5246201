// Text measured with SDL2_ttf, or estimated without a font.
#include "engine/ui/TextMetrics.h"

#include <SDL_ttf.h>

namespace engine {

namespace {

// Estimates without a font, near DejaVu Sans Bold's.
constexpr float kEstimatedAdvance = 0.65f;   // of the pixel size, per character
constexpr float kEstimatedLineSkip = 1.17f;

size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

TextMetrics::TextMetrics(std::optional<std::string> fontFile) : fontFile_(std::move(fontFile)) {
    ttfStarted_ = fontFile_ && (TTF_WasInit() > 0 || TTF_Init() == 0);
}

TextMetrics::~TextMetrics() {
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    // NOTE: TTF_Quit is left out: the renderers' text caches may still use it.
}

TTF_Font* TextMetrics::font(int pixelSize) {
    if (!ttfStarted_ || pixelSize <= 0) return nullptr;
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile_->c_str(), pixelSize);
    fonts_[pixelSize] = f;  // a font that cannot be opened is not tried again
    return f;
}

float TextMetrics::width(const std::string& line, int pixelSize) {
    if (line.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_Font* f = font(pixelSize); f && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) return static_cast<float>(w);
    return kEstimatedAdvance * static_cast<float>(pixelSize) * static_cast<float>(codePoints(line));
}

float TextMetrics::lineHeight(int pixelSize) {
    if (TTF_Font* f = font(pixelSize)) return static_cast<float>(TTF_FontLineSkip(f));
    return kEstimatedLineSkip * static_cast<float>(pixelSize);
}

}  // namespace engine
