// The sprite collection: one atlas image and, by sprite name, where each sprite lies in it.
// Written by `tapline make-sprites` as Sprites/atlas.png and Sprites/atlas.json:
//   {"format": "tapline-atlas", "version": 1, "image": "atlas.png", "width": W, "height": H,
//    "sprites": {"dot_white": {"rect": [x, y, w, h], "bleed": 0.0, "slice": 0}, ...}}
// `bleed` is how far the picture reaches beyond the box its sprite is given, as a fraction of
// that box on every side: a corner piece whose joint spills over its neighbours.
// `slice` (pixels) makes a nine-slice sprite: its corners keep their size (in design pixels)
// and its edges and middle stretch, so that one rounded panel serves every size.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class SpriteAtlas {
public:
    struct Entry {
        int x = 0, y = 0, w = 0, h = 0;   ///< pixels of the atlas image
        float bleed = 0;
        int slice = 0;
        bool opaque = false;   ///< every pixel of its rectangle is fully opaque (see findOpaque)
    };

    /// Reads the JSON text; the fault, if any (the atlas is left empty then).
    std::optional<std::string> parse(const std::string& json);

    /// Marks the entries whose rectangle of `image` (the atlas image) has no transparent pixel.
    void findOpaque(const Image& image);

    /// nullptr for a name the atlas does not hold.
    const Entry* find(const std::string& name) const;
    const std::map<std::string, Entry>& entries() const { return entries_; }
    const std::string& imageFile() const { return image_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::map<std::string, Entry> entries_;
    std::string image_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
