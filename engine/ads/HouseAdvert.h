// What the local provider shows: one of the game's own adverts, read from the asset file
// "Ads/house.json":  {"adverts": [{"title": "...", "caption": "...", "picture": "sprite"}, ...]}
#pragma once

#include <string>
#include <vector>

namespace engine {

class Resources;

struct HouseAdvert {
    std::string title;
    std::string caption;
    std::string picture;   ///< a sprite's name

    /// The adverts of the file, in order. A missing or malformed file is said in the log and
    /// gives one plain advert, so that something can always be shown.
    static std::vector<HouseAdvert> read(Resources& resources);
};

}  // namespace engine
