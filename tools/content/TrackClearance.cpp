// Pieces and their world boxes from the scene, and the pairwise gap test.
#include "tools/content/TrackClearance.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/contacts/BoxCollider.h"
#include "engine/ui/TiledSprite.h"
#include "tools/content/SegmentDistance.h"

namespace content {
namespace {

WorldBox worldBox(const engine::SceneObject& o, const engine::BoxCollider& c) {
    // The contact world's own placement of the box: offset through the object's transform,
    // size scaled by its world scale, turned with it.
    engine::Vec3 centre = o.localToWorld({c.offset.x, c.offset.y, 0});
    float s = o.scale();
    engine::Vec2 ax = engine::rotate({c.size.x * s * 0.5f, 0}, o.rotation());
    engine::Vec2 ay = engine::rotate({0, c.size.y * s * 0.5f}, o.rotation());
    auto at = [&](float u, float v) { return PathPoint{centre.x + u * ax.x + v * ay.x, centre.y + u * ax.y + v * ay.y}; };
    return {at(-1, -1), at(1, -1), at(1, 1), at(-1, 1)};
}

void collectBoxes(const engine::SceneObject& o, std::vector<WorldBox>& out) {
    if (auto* c = o.get<engine::BoxCollider>()) out.push_back(worldBox(o, *c));
    for (const engine::SceneObject* child : o.children()) collectBoxes(*child, out);
}

/// Whether p lies inside (or on) the convex box.
bool inside(PathPoint p, const WorldBox& box) {
    bool positive = false, negative = false;
    for (size_t i = 0; i < 4; ++i) {
        PathPoint a = box[i], b = box[(i + 1) % 4];
        double side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        positive |= side > 0;
        negative |= side < 0;
    }
    return !(positive && negative);
}

/// A lower bound of the gap, from the boxes' upright bounds: cheap, and enough for most pairs.
double boundsGap(const WorldBox& a, const WorldBox& b) {
    auto span = [](const WorldBox& box, double PathPoint::*axis) {
        auto [lo, hi] = std::minmax({box[0].*axis, box[1].*axis, box[2].*axis, box[3].*axis});
        return std::pair{lo, hi};
    };
    auto [ax0, ax1] = span(a, &PathPoint::x);
    auto [bx0, bx1] = span(b, &PathPoint::x);
    auto [ay0, ay1] = span(a, &PathPoint::y);
    auto [by0, by1] = span(b, &PathPoint::y);
    return std::max({bx0 - ax1, ax0 - bx1, by0 - ay1, ay0 - by1, 0.0});
}

bool neighbours(const TrackPiece& a, const TrackPiece& b) {
    return a.firstRun <= b.lastRun + 1 && b.firstRun <= a.lastRun + 1;
}

}  // namespace

std::vector<TrackPiece> TrackClearance::pieces(const engine::SceneObject& lineContainer) {
    std::vector<TrackPiece> out;
    for (const engine::SceneObject* o : lineContainer.children()) {
        TrackPiece piece;
        piece.name = o->name();
        int count = 0;
        std::from_chars(piece.name.data(), piece.name.data() + piece.name.size(), count);
        // A segment is placed with the tap that ends its run; any other piece sits at a tap
        // (the start at tap 0, the end after the last) between the run before and the next.
        bool segment = o->get<engine::TiledSprite>() != nullptr;
        piece.firstRun = count - 1;
        piece.lastRun = segment ? count - 1 : count;
        collectBoxes(*o, piece.boxes);
        out.push_back(std::move(piece));
    }
    return out;
}

double TrackClearance::distance(const WorldBox& a, const WorldBox& b) {
    if (inside(a[0], b) || inside(b[0], a)) return 0;
    double best = -1;
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j) {
            double d = segmentDistance(a[i], a[(i + 1) % 4], b[j], b[(j + 1) % 4]);
            if (best < 0 || d < best) best = d;
        }
    return best;
}

std::optional<std::string> TrackClearance::firstConflict(const std::vector<TrackPiece>& pieces, double margin) {
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            if (neighbours(pieces[i], pieces[j])) continue;
            for (const WorldBox& a : pieces[i].boxes)
                for (const WorldBox& b : pieces[j].boxes) {
                    if (boundsGap(a, b) >= margin) continue;
                    double gap = distance(a, b);
                    if (gap >= margin) continue;
                    char text[160];
                    std::snprintf(text, sizeof text, "pieces %zu (\"%s\") and %zu (\"%s\") come %.1f apart at (%.0f, %.0f), under the margin of %.0f",
                                  i, pieces[i].name.c_str(), j, pieces[j].name.c_str(), gap, b[0].x, b[0].y, margin);
                    return std::string(text);
                }
        }
    return std::nullopt;
}

}  // namespace content
