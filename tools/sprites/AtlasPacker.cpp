// Shelf packing and the atlas files.
#include "tools/sprites/AtlasPacker.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <numeric>

#include <nlohmann/json.hpp>

#include "engine/store/AtomicFile.h"

namespace {
// Fixed for every atlas; just the height grows with the content.
constexpr int kWidth = 2048;
constexpr int kGap = 2;
}  // namespace

// Places the sprites by index, so `spots` and the JSON entries keep the caller's order although
// the packing goes by height. Two sprites with one name would both be drawn, but the later entry
// would replace the earlier.
std::optional<std::string> writeAtlas(const std::vector<SpriteArt>& sprites, const std::string& dir) {
    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sprites[a].image.height > sprites[b].image.height; });
    struct Spot {
        int x, y;
    };
    std::vector<Spot> spots(sprites.size());
    int x = kGap, y = kGap, shelf = 0;
    for (size_t i : order) {
        const engine::Image& img = sprites[i].image;
        // A gap is kept on both sides, so the widest sprite that fits is 2044 pixels.
        if (img.width + 2 * kGap > kWidth) return "sprite " + sprites[i].name + " is wider than the atlas";
        // Starts a new shelf when the right-hand gap would not fit: with sprites 600 wide, x runs
        // 2, 604, 1206, and the fourth, at 1808, wraps.
        if (x + img.width + kGap > kWidth) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        spots[i] = {x, y};
        x += img.width + kGap;
        shelf = std::max(shelf, img.height);
    }
    // An empty list still gives a height of 4: the top and bottom gaps.
    int height = y + shelf + kGap;
    engine::Image atlas(kWidth, height);
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteArt& s = sprites[i];
        for (int row = 0; row < s.image.height; ++row)
            std::memcpy(atlas.pixel(spots[i].x, spots[i].y + row), s.image.pixel(0, row), s.image.width * 4);
        nlohmann::ordered_json e;
        e["rect"] = {spots[i].x, spots[i].y, s.image.width, s.image.height};
        // Zero is left out, so a reader must take a missing key as 0.
        if (s.bleed > 0) e["bleed"] = s.bleed;
        if (s.slice > 0) e["slice"] = s.slice;
        entries[s.name] = e;
    }
    nlohmann::ordered_json doc;
    doc["format"] = "tapline-atlas";
    doc["version"] = 1;
    doc["image"] = "atlas.png";
    doc["width"] = kWidth;
    doc["height"] = height;
    doc["sprites"] = entries;

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot make " + dir + ": " + ec.message();
    std::string png = (std::filesystem::path(dir) / "atlas.png").string();
    // The picture goes first: if it fails, the JSON is not touched.
    if (auto fault = engine::savePng(atlas, png)) return fault;
    std::string json = (std::filesystem::path(dir) / "atlas.json").string();
    std::string error;
    if (!engine::writeFileAtomic(json, doc.dump(1) + "\n", false, error)) return error;
    return std::nullopt;
}
