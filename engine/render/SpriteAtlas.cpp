// Reading the atlas description.
#include "engine/render/SpriteAtlas.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

// Turns the JSON description into a map of checked sprite rectangles, and marks the opaque ones
// from the image itself. findOpaque() has to run again after a parse(), which builds new entries
// with the flag off. A pointer from find() points into the map and is no longer valid after the
// next parse().
std::optional<std::string> SpriteAtlas::parse(const std::string& text) {
    entries_.clear();
    // With exceptions off, a syntax error comes back as a discarded value.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return "the atlas description is not JSON";
    if (json.value("format", "") != "tapline-atlas" || json.value("version", 0) != 1)
        return "the atlas description is not a version 1 tapline atlas";
    // On a non-const object, [] adds a missing key as null, so the type checks below also catch
    // absent keys.
    const auto& sprites = json["sprites"];
    if (!json["width"].is_number_integer() || !json["height"].is_number_integer() || !json["image"].is_string() ||
        !sprites.is_object())
        return "the atlas description lacks its image, size or sprites";
    width_ = json["width"];
    height_ = json["height"];
    image_ = json["image"];
    std::map<std::string, Entry> entries;
    for (const auto& [name, value] : sprites.items()) {
        const auto& rect = value["rect"];
        if (!rect.is_array() || rect.size() != 4) return "sprite " + name + " has no rect [x, y, w, h]";
        for (const auto& n : rect)
            if (!n.is_number_integer()) return "sprite " + name + " has a rect that is not whole pixels";
        Entry e{rect[0], rect[1], rect[2], rect[3], value.value("bleed", 0.0f), value.value("slice", 0)};
        // A slice must leave a middle: in a 20 x 30 sprite, 9 passes (18 < 20) and 10 does not.
        if (e.x < 0 || e.y < 0 || e.w <= 0 || e.h <= 0 || e.x + e.w > width_ || e.y + e.h > height_ ||
            e.slice < 0 || 2 * e.slice >= std::min(e.w, e.h))
            return "sprite " + name + " lies outside the atlas image or its slice does not fit it";
        entries[name] = e;
    }
    // Stored only once all sprites have passed; a bad one leaves entries_ empty.
    entries_ = std::move(entries);
    return std::nullopt;
}

const SpriteAtlas::Entry* SpriteAtlas::find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

void SpriteAtlas::findOpaque(const Image& image) {
    for (auto& [name, e] : entries_) {
        // A rectangle reaching beyond the image counts as not opaque, which also keeps pixel()
        // within bounds.
        e.opaque = e.w > 0 && e.h > 0 && e.x + e.w <= image.width && e.y + e.h <= image.height;
        for (int y = e.y; e.opaque && y < e.y + e.h; ++y)
            for (int x = e.x; e.opaque && x < e.x + e.w; ++x) e.opaque = image.pixel(x, y)[3] == 255;
    }
}

}  // namespace engine
