// Marker places inside the piece templates, composed through the jump piece's holder.
#include "tools/content/PieceGeometry.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {
namespace {

using nlohmann::json;

// Works out how far the track's pieces reach from the marker positions and sprite size in their
// JSON templates. PieceGeometry::load reads four templates in turn, then takes the line's width
// from a behaviour field and the corner and jump reaches from entry and exit markers. A template
// that cannot be read or a missing marker ends the load with no geometry and a message in error.
struct Place {
    double x = 0, y = 0;
};

// Parsing runs with exceptions off, so malformed text yields a discarded value and takes the same
// error path as a document without an "object" member.
std::optional<json> readObject(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("object") || !doc["object"].is_object()) {
        error = file + ": not an object template";
        return std::nullopt;
    }
    return doc["object"];
}

// A missing or short position counts as the origin, so such an object adds no offset to its
// children.
Place positionOf(const json& o) {
    if (!o.contains("position") || !o["position"].is_array() || o["position"].size() < 2) return {};
    return {o["position"][0].get<double>(), o["position"][1].get<double>()};
}

/// A marker below `root` by child indices, placed in the root's own space: its position goes
/// through each object above it (uniform scale, rotation, position) up to the root.
std::optional<Place> markerPlace(const json& root, std::initializer_list<size_t> path) {
    // Holds the objects from the root's child down to the marker. The root is left out, so its own
    // scale, rotation and position do not affect the result. The path must name at least one
    // index.
    std::vector<const json*> chain;
    const json* node = &root;
    for (size_t index : path) {
        if (!node->contains("children") || !(*node)["children"].is_array() || (*node)["children"].size() <= index)
            return std::nullopt;
        node = &(*node)["children"][index];
        chain.push_back(node);
    }
    Place p = positionOf(*chain.back());
    // Starts at the marker's parent, since the marker's own scale and rotation cannot move it. For
    // a marker at (0, -10) in a holder at (5, 0) with scale 2 and rotation 90, scaling gives (0,
    // -20), turning gives (20, 0) and the offset gives (25, 0).
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        const json& o = **it;
        double scale = o.value("scale", 1.0);
        double r = o.value("rotation", 0.0) * 3.14159265358979323846 / 180.0;
        Place own = positionOf(o);
        double x = p.x * scale, y = p.y * scale;
        p = {own.x + x * std::cos(r) - y * std::sin(r), own.y + x * std::sin(r) + y * std::cos(r)};
    }
    return p;
}

// Returns the first number of the field in the first behaviour of that type that has it, or 0. In
// load the 0 loses to the minimum of 160, so a template without a sprite size still gets a half
// width of 80.
double behaviourWidth(const json& object, const char* type, const char* field) {
    if (!object.contains("behaviours") || !object["behaviours"].is_array()) return 0;
    for (const json& b : object["behaviours"]) {
        if (b.value("type", "") != type || !b.contains("fields")) continue;
        const json& f = b["fields"];
        if (f.contains(field) && f[field].is_array() && !f[field].empty() && f[field][0].is_number())
            return f[field][0].get<double>();
    }
    return 0;
}

}  // namespace

std::optional<PieceGeometry> PieceGeometry::load(const std::string& assetRoot, std::string& error) {
    const std::string dir = assetRoot + "/Pieces/";
    auto segment = readObject(dir + "Line_Center_Pre.json", error);
    // Each read depends on the one before, so the first failure skips the rest and its message
    // stays in error. Testing jump alone then covers all four.
    auto left = segment ? readObject(dir + "Line_Conner_Left_Pre.json", error) : std::nullopt;
    auto right = left ? readObject(dir + "Line_Conner_Right_Pre.json", error) : std::nullopt;
    auto jump = right ? readObject(dir + "Line_Jump_Pre.json", error) : std::nullopt;
    if (!jump) return std::nullopt;

    PieceGeometry g;
    // The builder sets every segment's collider 160 wide; its sprite may be wider.
    g.halfWidth = std::max(160.0, behaviourWidth(*segment, "TiledSprite", "size")) / 2;

    double before = 0, after = 0;
    // Left and right corners share one pair of sizes, the larger of each, so the result holds for
    // either turn.
    for (const json* corner : {&*left, &*right}) {
        auto entry = markerPlace(*corner, {0});
        auto exit = markerPlace(*corner, {1});
        if (!entry || !exit) {
            error = dir + (corner == &*left ? "Line_Conner_Left_Pre" : "Line_Conner_Right_Pre") + ".json: no entry and exit markers";
            return std::nullopt;
        }
        // Behind the tap point is negative y: entries at -40 and -50 give 50. An entry at or above
        // the origin leaves the 0.
        before = std::max(before, -entry->y);
        // The exit lies off to the side after the turn, so its reach is the straight distance:
        // (30, 40) gives 50.
        after = std::max(after, std::hypot(exit->x, exit->y));
    }
    g.cornerBefore = before;
    g.cornerAfter = after;

    // The jump's markers sit one level deeper than a corner's, as children 0 and 1 of the root's
    // first child.
    auto entry = markerPlace(*jump, {0, 0});
    auto exit = markerPlace(*jump, {0, 1});
    if (!entry || !exit) {
        error = dir + "Line_Jump_Pre.json: no jump holder with entry and exit markers";
        return std::nullopt;
    }
    g.jumpBefore = std::max(0.0, -entry->y);
    g.jumpAfter = std::hypot(exit->x, exit->y);
    return g;
}

}  // namespace content
