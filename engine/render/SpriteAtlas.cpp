// Reading the atlas description.
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The atlas image's largest side that any texture takes.
constexpr int64_t kMostPixels = 8192;

// A whole number from lo to hi, or nothing (also for a member that is not there, v null).
std::optional<int> wholeIn(const nlohmann::json* v, int64_t lo, int64_t hi) {
    // A number written with a fraction, such as 3.0, is refused too.
    if (!v || !v->is_number_integer()) return std::nullopt;
    // An unsigned value above INT64_MAX would turn negative in the cast. Clamped first, it stays
    // huge and fails the range test below.
    int64_t n = v->is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v->get<uint64_t>(), INT64_MAX))
                                        : v->get<int64_t>();
    if (n < lo || n > hi) return std::nullopt;
    return static_cast<int>(n);
}

// The pointer leads into `object` and is good only while that JSON value lives.
const nlohmann::json* member(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

// Entries are gathered in a local map and stored only after every sprite has passed. As entries_
// is emptied first, a fault in the last sprite still leaves find() with nothing to return.
std::optional<std::string> SpriteAtlas::parse(const std::string& text) {
    entries_.clear();
    // The last argument turns exceptions off: bad text gives a discarded value, tested next.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return "the atlas description is not JSON";
    const nlohmann::json* format = member(json, "format");
    const nlohmann::json* version = member(json, "version");
    if (!format || *format != "tapline-atlas" || !version || *version != 1)
        return "the atlas description is not a version 1 tapline atlas";
    const nlohmann::json *width = member(json, "width"), *height = member(json, "height");
    const nlohmann::json *image = member(json, "image"), *sprites = member(json, "sprites");
    std::optional<int> w = wholeIn(width, 1, kMostPixels);
    std::optional<int> h = wholeIn(height, 1, kMostPixels);
    if (!w || !h || !image || !image->is_string() || !sprites || !sprites->is_object())
        return "the atlas description lacks its image, size (1 to " + std::to_string(kMostPixels) +
               " pixels) or sprites";
    std::map<std::string, Entry> entries;
    for (const auto& [name, value] : sprites->items()) {
        const nlohmann::json* rect = value.is_object() ? member(value, "rect") : nullptr;
        if (!rect || !rect->is_array() || rect->size() != 4) return "sprite " + name + " has no rect [x, y, w, h]";
        std::optional<int> r[4];
        // A width or height of 0 gets through here and is refused by the bounds check further
        // down.
        for (size_t i = 0; i < 4; ++i) r[i] = wholeIn(&(*rect)[i], 0, kMostPixels);
        if (!r[0] || !r[1] || !r[2] || !r[3])
            return "sprite " + name + " has a rect that is not whole pixels within the atlas";
        Entry e{*r[0], *r[1], *r[2], *r[3]};
        const nlohmann::json* bleed = member(value, "bleed");
        const nlohmann::json* slice = member(value, "slice");
        if (bleed && !(bleed->is_number() && bleed->get<double>() >= 0 && bleed->get<double>() <= 1))
            return "sprite " + name + " has a bleed that is not a number from 0 to 1";
        // A missing slice means 0, while one that is present but invalid gives nothing and so a
        // fault.
        std::optional<int> sliceValue = slice ? wholeIn(slice, 0, kMostPixels) : 0;
        if (!sliceValue) return "sprite " + name + " has a slice that is not whole pixels";
        e.bleed = bleed ? bleed->get<float>() : 0.0f;
        // The slice must leave at least one pixel between opposite corners. In a 20 x 12 sprite a
        // slice of 5 takes 10 of the 12 pixels and passes; 6 takes all 12 and is refused.
        e.slice = *sliceValue;
        // Each part is at most kMostPixels, so these sums cannot overflow.
        if (e.w <= 0 || e.h <= 0 || e.x + e.w > *w || e.y + e.h > *h || 2 * e.slice >= std::min(e.w, e.h))
            return "sprite " + name + " lies outside the atlas image or its slice does not fit it";
        entries[name] = e;
    }
    width_ = *w;
    height_ = *h;
    image_ = image->get<std::string>();
    entries_ = std::move(entries);
    return std::nullopt;
}

// The pointer stays good until the next parse(), which empties the map; findOpaque changes entries
// in place.
const SpriteAtlas::Entry* SpriteAtlas::find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

// To be run after parse(), which makes new entries with `opaque` false.
void SpriteAtlas::findOpaque(const Image& image) {
    for (auto& [name, e] : entries_) {
        // The image's real size may differ from the one in the description, so the rectangle is
        // checked again before pixels are read. With an image 100 wide and a sprite 40 wide, x =
        // 60 fits and 61 does not. An entry that does not fit counts as not opaque, and the loops
        // are skipped.
        e.opaque = e.w > 0 && e.h > 0 && e.x >= 0 && e.y >= 0 && e.x <= image.width - e.w && e.y <= image.height - e.h;
        // `opaque` is also the condition of both loops, so the first pixel with alpha below 255
        // ends the search.
        for (int y = e.y; e.opaque && y < e.y + e.h; ++y)
            for (int x = e.x; e.opaque && x < e.x + e.w; ++x) e.opaque = image.pixel(x, y)[3] == 255;
    }
}

}  // namespace engine
