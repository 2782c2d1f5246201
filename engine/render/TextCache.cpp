// Labels rendered with SDL2_ttf into the shared texture, placed on shelves.
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/format/Utf8.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/TextLayout.h"

namespace engine {

namespace {
// A cleared texel on every side of each label: filtering at its edges reads transparency, never
// a neighbour or what an emptied band still holds there.
constexpr int kBorder = 1;
constexpr int kPadding = 2 * kBorder;
}

TextCache::TextCache(RenderBackend& backend, int top, int width, int height, std::optional<std::string> fontFile,
                     Log& log)
    : backend_(&backend), top_(top), width_(width), height_(height), fontFile_(std::move(fontFile)), log_(&log) {
    ttfStarted_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ttfStarted_) log_->write(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    // NOTE: TTF_Quit is left out: other caches (a screenshot's and the window's) may still use it.
}

TTF_Font* TextCache::font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    if (!ttfStarted_ || !fontFile_) {
        // The flag is shared with the failed open below, so one line is logged per cache however
        // many labels ask.
        if (!reportedNoFont_) log_->write("no font for labels: install fonts-dejavu-core");
        reportedNoFont_ = true;
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(fontFile_->c_str(), pixelSize);
    if (!f) {
        if (!reportedNoFont_) log_->write("cannot open font " + *fontFile_ + ": " + TTF_GetError());
        reportedNoFont_ = true;
        return nullptr;
    }
    fonts_[pixelSize] = f;
    return f;
}

std::optional<TextCache::Entry> TextCache::place(int w, int h) {
    if (w + kPadding > width_ || h + kPadding > height_) return std::nullopt;
    if (shelfX_ + w + kPadding > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > height_) return std::nullopt;
    Entry e{shelfX_ + kBorder, top_ + shelfY_ + kBorder, w, h};
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return e;
}

const TextCache::Entry* TextCache::get(const std::string& text, int pixelSize, int wrapWidth, int align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    Key key{text, pixelSize, wrapWidth, align};
    // A label that would not render (or not fit the band) is kept as empty, not tried every frame.
    if (auto it = entries_.find(key); it != entries_.end()) return it->second.w > 0 ? &it->second : nullptr;
    TTF_Font* f = font(pixelSize);
    if (!f) return nullptr;
    entries_[key] = Entry{};
    std::string shown(firstCharacters(text, kMostLabelCharacters));
    TTF_SetFontWrappedAlign(f, align < 0 ? TTF_WRAPPED_ALIGN_LEFT : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                                              : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(f, shown.c_str(), white, static_cast<Uint32>(wrapWidth));
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    std::optional<Entry> spot = place(rgba->w, rgba->h);
    if (!spot && rgba->w + kPadding <= width_ && rgba->h + kPadding <= height_) {
        // Full: empty the band and start again from its top.
        if (beforeEmpty) beforeEmpty();
        entries_.clear();
        entries_[key] = Entry{};
        shelfX_ = shelfY_ = shelfHeight_ = 0;
        spot = place(rgba->w, rgba->h);
    }
    if (!spot) {
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    // The label with its cleared border, in one upload.
    int bw = spot->w + kPadding, bh = spot->h + kPadding;
    std::vector<uint8_t> block(static_cast<size_t>(bw) * bh * 4, 0);
    for (int row = 0; row < spot->h; ++row)
        std::memcpy(&block[(static_cast<size_t>(row + kBorder) * bw + kBorder) * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(spot->w) * 4);
    backend_->updateTexture(spot->x - kBorder, spot->y - kBorder, bw, bh, block.data(), bw * 4);
    SDL_FreeSurface(rgba);
    return &(entries_[key] = *spot);
}

}  // namespace engine
