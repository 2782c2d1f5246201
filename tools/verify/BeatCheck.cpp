// Reading the map's start piece and tap nodes, and the nearest beat of each node's time.
#include "tools/verify/BeatCheck.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using nlohmann::json;

struct Point {
    double x = 0, y = 0;
};

// On failure returns nothing and sets error, which starts with the file's path; on success error
// is left untouched.
std::optional<json> readJson(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    // Read whole first: the parser reads a string several times faster than a stream.
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // The false turns exceptions off, so bad text comes back as a discarded value, tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = file + ": not JSON";
        return std::nullopt;
    }
    return doc;
}

// A missing or malformed position counts as (0, 0), which puts the node exactly on its parent;
// entries past the second are ignored.
Point offset(const json& node) {
    const json* p = node.is_object() && node.contains("position") ? &node["position"] : nullptr;
    if (!p || !p->is_array() || p->size() < 2 || !(*p)[0].is_number() || !(*p)[1].is_number()) return {};
    return {(*p)[0].get<double>(), (*p)[1].get<double>()};
}

// Looks at direct children only, and the first match wins. The result points into node, so it is
// valid only while that document lives unchanged.
const json* childNamed(const json& node, const std::string& name) {
    if (!node.is_object() || !node.contains("children") || !node["children"].is_array()) return nullptr;
    for (const json& c : node["children"])
        if (c.is_object() && c.value("name", "") == name) return &c;
    return nullptr;
}

}  // namespace

std::optional<std::vector<double>> BeatCheck::nodeTimes(const json& map, double speed, std::string& error) {
    // NOTE: positions are added up the containers; the saver writes them unturned and unscaled.
    const json* root = map.is_object() && map.contains("object") ? &map["object"] : nullptr;
    const json* line = root ? childNamed(*root, "CREATELINE") : nullptr;
    const json* nodes = root ? childNamed(*root, "CREATEDOTTAP") : nullptr;
    const json* start = line ? childNamed(*line, "0") : nullptr;
    if (!start || !nodes) {
        error = "the map has no start piece or no node container";
        return std::nullopt;
    }
    if (speed <= 0) {
        error = "the level's speed is not above 0";
        return std::nullopt;
    }
    Point base = offset(*root), lineAt = offset(*line), nodesAt = offset(*nodes), s = offset(*start);
    // Start piece and taps hang under different containers, so both are brought into the root's
    // frame before distances are measured.
    Point here{base.x + lineAt.x + s.x, base.y + lineAt.y + s.y};
    double length = 0;
    std::vector<double> times;
    for (const json& n : (*nodes).value("children", json::array())) {
        Point p = offset(n);
        Point at{base.x + nodesAt.x + p.x, base.y + nodesAt.y + p.y};
        // The length accumulates over the nodes in their stored order. With the start at (0, 0),
        // nodes at (3, 4) and (3, 10) and speed 5, the lengths 5 and 11 give times 1.0 and 2.2.
        length += std::hypot(at.x - here.x, at.y - here.y);
        here = at;
        times.push_back(length / speed);
    }
    return times;
}

double BeatCheck::offBeat(double t, const std::vector<double>& beats) {
    auto after = std::lower_bound(beats.begin(), beats.end(), t);
    double best = after != beats.end() ? *after - t : INFINITY;
    if (after != beats.begin()) best = std::min(best, t - *(after - 1));
    return best;
}

std::optional<BeatReport> BeatCheck::check(const std::string& mapFile, const std::string& beatsFile, double speed,
                                           std::string& error) {
    auto map = readJson(mapFile, error);
    // The beats file is read only once the map has parsed, so error keeps the first failure.
    auto beatsDoc = map ? readJson(beatsFile, error) : std::nullopt;
    if (!beatsDoc) return std::nullopt;
    std::vector<double> beats;
    if (beatsDoc->is_object() && (*beatsDoc)["beats"].is_array())
        for (const json& b : (*beatsDoc)["beats"])
            if (b.is_number()) beats.push_back(b.get<double>());
    // offBeat's binary search needs sorted beats; equal neighbours pass.
    if (beats.empty() || !std::is_sorted(beats.begin(), beats.end())) {
        error = beatsFile + ": no increasing \"beats\" list";
        return std::nullopt;
    }
    auto times = nodeTimes(*map, speed, error);
    if (!times) {
        error = mapFile + ": " + error;
        return std::nullopt;
    }
    BeatReport report;
    report.nodes = static_cast<int>(times->size());
    for (size_t i = 0; i < times->size(); ++i) {
        double off = offBeat((*times)[i], beats);
        // The second test takes the first node even when it is exactly on a beat. Ties keep the
        // earlier node, and a map without nodes leaves worstNode at -1.
        if (off > report.worstSeconds || report.worstNode < 0) {
            report.worstSeconds = off;
            report.worstNode = static_cast<int>(i);
        }
    }
    return report;
}
