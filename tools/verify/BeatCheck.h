// Whether a track's taps fall on its song's beats: the line runs from the start piece through
// every tap node in turn at the level's speed, so the time it reaches a node is the path length
// to it over the speed; that time must lie within a tolerance of a beat of the song (the beats
// file beside the song lists them). Measured on the saved map, whoever built it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct BeatReport {
    int nodes = 0;
    double worstSeconds = 0;    ///< the largest distance of a node's time from its nearest beat
    int worstNode = -1;         ///< which node (from 0) that is
};

class BeatCheck {
public:
    /// One frame at 60 frames a second.
    static constexpr double kTolerance = 1.0 / 60.0;

    /// The check of map file against the beats file's "beats"; nothing with error set when a
    /// file cannot be read or is not what it should be.
    static std::optional<BeatReport> check(const std::string& mapFile, const std::string& beatsFile, double speed,
                                           std::string& error);
    /// Seconds from the start until the line reaches each tap node of a map document.
    static std::optional<std::vector<double>> nodeTimes(const nlohmann::json& map, double speed, std::string& error);
    /// The distance from t to the nearest of the increasing beat times.
    static double offBeat(double t, const std::vector<double>& beats);
};
