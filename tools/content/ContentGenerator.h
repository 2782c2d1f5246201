// Makes the game's content from a seed: for each of the five groups and twenty levels a song
// (Songs/<group>/<id>.mid), its beats and the level's taps beside it (Songs/<group>/<id>.beats.json,
// what the track builder and the beat check read), the five catalogues (Levels/<group>.json), and
// each level's track (Map/<group>/<id>.json), built by the game's own line builder.
// The same seed always gives byte-identical files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/content/LevelDesigner.h"

namespace content {

class ContentGenerator {
public:
    static constexpr int kGroups = 5;
    static constexpr int kLevelsPerGroup = 20;

    /// Called after each level is designed (or its track built), with the count done so far.
    using Progress = std::function<void(int done, int total, const LevelContent& level)>;

    /// Every level, group by group, or nothing with error set.
    static std::optional<std::vector<LevelContent>> design(uint32_t seed, const PieceGeometry& pieces,
                                                           std::string& error, const Progress& progress = {});
    /// Writes every song, beats file and catalogue under assetRoot (directories are created).
    static bool write(const std::vector<LevelContent>& levels, const std::string& assetRoot, std::string& error);

    /// Builds every level's track with the game's line builder, tapping on the level's beats,
    /// and saves it as Map/<group>/<id>.json under assetRoot; the songs and catalogues must be
    /// written first. Stops at the first level that fails, with error naming it.
    static bool buildMaps(const std::vector<LevelContent>& levels, const std::string& assetRoot, std::string& error,
                          const Progress& progress = {});

    /// The catalogue of one group's levels, in the catalogue file format.
    static nlohmann::ordered_json catalogue(const std::vector<LevelContent>& levels, int group);
    /// A level's beats file: tempo, every beat's time, the taps' and the end piece's beats.
    static nlohmann::ordered_json beatsFile(const LevelContent& level);
};

}  // namespace content
