// Rendered text labels, cached per text: each distinct (text, pixel size, wrap width, alignment)
// is rendered once with SDL2_ttf, in white, into a band of the renderer's one texture, so that
// labels draw in the same batch as sprites (their colour is a vertex tint). When the band is
// full it is emptied and labels are rendered again as they are drawn.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;
class RenderBackend;

class TextCache {
public:
    struct Entry {
        int x = 0, y = 0, w = 0, h = 0;   ///< pixels of the texture
    };

    /// The band is rows [top, top + height) of the backend's texture, `width` pixels wide. With no font
    /// file, every label draws as nothing (said once in the log).
    TextCache(RenderBackend& backend, int top, int width, int height, std::optional<std::string> fontFile, Log& log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Runs before the band is emptied: whatever still refers to old entries must be drawn.
    std::function<void()> beforeEmpty;

    /// The label's pixels (rendered now if needed); nullptr for an empty text, no font, or a
    /// label larger than the band. wrapWidth: lines break to fit it (0: no wrapping). A text
    /// longer than 2 000 characters draws its first 2 000.
    const Entry* get(const std::string& text, int pixelSize, int wrapWidth, int align);
    size_t size() const { return entries_.size(); }

private:
    using Key = std::tuple<std::string, int, int, int>;
    TTF_Font* font(int pixelSize);
    std::optional<Entry> place(int w, int h);

    RenderBackend* backend_;
    int top_, width_, height_;
    std::optional<std::string> fontFile_;
    Log* log_;
    bool ttfStarted_ = false;
    bool reportedNoFont_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
