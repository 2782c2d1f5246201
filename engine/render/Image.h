// An RGBA image in memory (8 bits a channel, rows top to bottom, not premultiplied): what the
// sprite tool draws into and what PNG files load into.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;   ///< width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Writes a PNG; the fault, if any.
std::optional<std::string> savePng(const Image& image, const std::string& path);
/// Reads a PNG (or any format SDL_image reads); nothing when it cannot.
std::optional<Image> loadImage(const std::string& path);

}  // namespace engine
