// The sprite designs. One palette: deep violet-navy surfaces with a neon violet edge, pink and
// cyan accents, gold for stars and diamonds for rewards, white for what the player steers.
#include "tools/sprites/SpriteArt.h"

#include <cmath>
#include <functional>

#include "engine/render/TextImage.h"
#include "tools/sprites/Canvas.h"

namespace {

using Shape = Canvas::Shape;

// All of these are opaque; a translucent use takes a copy through withAlpha. Several designs below
// repeat 0x1c1933 and other values as literals, so a change here does not reach them. They are set
// during static initialisation, so nothing in another file's static initialisers may call
// drawAllSprites.
const Rgba kInk = Rgba::hex(0x1c1933);
const Rgba kSlab = Rgba::hex(0x231f3d);
const Rgba kEdge = Rgba::hex(0x8f7bff);
const Rgba kPink = Rgba::hex(0xff4f8b);
const Rgba kCyan = Rgba::hex(0x38e1f2);
const Rgba kGold = Rgba::hex(0xffc83d);
const Rgba kGoldDeep = Rgba::hex(0xf39a1b);
const Rgba kOrange = Rgba::hex(0xff8a3d);
const Rgba kWhite = Rgba::hex(0xffffff);
const Rgba kDim = Rgba::hex(0x4a4470);

// Moves the outline by adding to the distance: a positive `by` shrinks the shape and a negative
// one grows it. With `by` 7, a point 10 pixels deep becomes 3 deep and stays inside, while one 5
// deep ends up 2 outside.
Shape offset(Shape s, float by) {
    return [=](float x, float y) { return s(x, y) + by; };
}

// A half-plane: points with (p - at) . normal <= 0 are inside.
Shape halfPlane(float ax, float ay, float nx, float ny) {
    // The result is a distance in pixels just when the normal has length 1, which the
    // anti-aliasing relies on; the callers here pass unit normals. For example (120, 120, 0, -1)
    // keeps y >= 120, the lower part of the picture.
    return [=](float x, float y) { return (x - ax) * nx + (y - ay) * ny; };
}

// Takes the picture as the canvas stands now, so it must come after the last fill. A bleed or
// slice left at 0 is not written to the atlas JSON.
SpriteArt art(std::string name, Canvas& c, float bleed = 0, int slice = 0) {
    return {std::move(name), c.image(), bleed, slice};
}

// --- the track -------------------------------------------------------------------------------

// A slab: dark fill with a neon rim. `body` is the piece's outline; `rim` the outline the rim
// follows (extended past the ends where the piece meets its neighbours, so no rim is drawn
// across a joint).
void slab(Canvas& c, const Shape& body, const Shape& rim) {
    // Each fill covers the middle of the one before, so the order matters. What stays visible,
    // going inwards from the rim: 7 pixels of neon, 5 of the dark gradient, 6 of a lighter line,
    // then the plain slab. Cutting with `body` keeps the bands inside the piece where `rim` runs
    // on beyond it.
    c.fill(body, kEdge);
    c.fill(Canvas::intersect(body, offset(rim, 7)), Canvas::vertical(kSlab, kInk, 0, static_cast<float>(c.height())));
    c.fill(Canvas::intersect(body, offset(rim, 12)), Rgba::hex(0x2c2750));
    c.fill(Canvas::intersect(body, offset(rim, 18)), kSlab);
}

SpriteArt straight() {
    Canvas c(80, 80);
    // The band reaches from y = -160 to 240, far past the 80-pixel picture, so the ends are never
    // near an edge and neon shows just along the left and right sides.
    Shape band = Canvas::roundRect(40, 40, 40, 200, 0);
    slab(c, band, band);
    return art("line", c);
}

SpriteArt startPiece() {
    Canvas c(160, 160);
    // As in the straight piece, the rim's outline runs from y = -320 to 480, which leaves both
    // ends open, while the body stops at the picture's edges.
    Shape band = Canvas::roundRect(80, 80, 80, 400, 0);
    slab(c, Canvas::roundRect(80, 80, 80, 80, 0), band);
    c.fill(Canvas::ring(80, 80, 40, 5), kWhite.withAlpha(0.85f));
    c.fill(Canvas::circle(80, 80, 14), kCyan);
    return art("line_start", c);
}

SpriteArt endPiece() {
    Canvas c(160, 160);
    Shape band = Canvas::roundRect(80, 80, 80, 400, 0);
    slab(c, Canvas::roundRect(80, 80, 80, 80, 0), band);
    // A chequered finish band across the piece.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 6; ++col) {
            // Centres of 20-pixel squares: columns 0 to 5 give x = 30 to 130, so the band covers x
            // 20 to 140 and y 60 to 100. Odd sums of row and column are dark.
            float x = 20 + col * 20.0f + 10, y = 60 + row * 20.0f + 10;
            c.fill(Canvas::roundRect(x, y, 10, 10, 0), (row + col) % 2 ? kInk : kWhite);
        }
    // With its tip at y = 102, the star starts just below the chequered band.
    c.fill(Canvas::star(80, 122, 20, 9), kGold);
    return art("line_end", c);
}

// A 45-degree turn; the picture covers 1.5 times its box so the outer joint is whole.
SpriteArt corner(bool left) {
    // The box is 160 wide and sits in the middle of the 240 picture, so 40 pixels stick out on
    // each side. That is 40 / 160 = 0.25, the bleed passed to art() below; the two must change
    // together.
    const float side = 240, m = 120;   // the box centre in picture pixels
    Canvas c(static_cast<int>(side), static_cast<int>(side));
    // Mirrors the turn: the sign flips the horizontal part of the heading, and everything below is
    // derived from it.
    float s = left ? 1.0f : -1.0f;
    // Heading of the way out, in picture pixels (y down): up and to the left (or right).
    float hx = -0.70710678f * s, hy = -0.70710678f;
    // The heading turned by a right angle. It has length 1 too, so the dot product in outStrip is
    // a true distance from the centre line.
    float px = -hy, py = hx;   // across the way out
    // Both strips are 160 wide and pass through the centre; this one is vertical, x 40 to 200, and
    // long enough to have no end within the picture.
    Shape inStrip = Canvas::roundRect(m, m, 80, 1000, 0);
    Shape outStrip = [=](float x, float y) { return std::abs((x - m) * px + (y - m) * py) - 80; };
    // The way in is the strip from the centre down to y = 200, the lower edge of the box.
    Shape inHalf = Canvas::intersect(inStrip, Canvas::intersect(halfPlane(m, m, 0, -1), halfPlane(m, m + 80, 0, 1)));
    // The way out is the slanted strip from the centre to 80 pixels along the heading, the same
    // length as the way in.
    Shape outHalf = Canvas::intersect(outStrip, Canvas::intersect(halfPlane(m, m, -hx, -hy),
                                                                   halfPlane(m + hx * 80, m + hy * 80, hx, hy)));
    // Where the strips cross. It fills the wedge on the outer side of the turn, which is above the
    // centre but still behind the start of the way out, so neither half covers it.
    Shape joint = Canvas::intersect(inStrip, outStrip);
    Shape body = Canvas::unite(Canvas::unite(inHalf, outHalf), joint);
    // The rim follows both strips past the joints, cut to the piece.
    Shape rim = Canvas::unite(Canvas::unite(Canvas::intersect(inStrip, halfPlane(m, m, 0, -1)),
                                            Canvas::intersect(outStrip, halfPlane(m, m, -hx, -hy))),
                              joint);
    // The two far ends of `rim` have no closing edge, unlike those of `body`, so the neon stays
    // open where the next piece joins.
    slab(c, body, rim);
    return art(left ? "line_conner_left" : "line_conner_right", c, 0.25f);
}

SpriteArt jumpPiece() {
    Canvas c(160, 130);
    // A square lower part, y 30 to 130, joined to an upper part, y 0 to 80, whose corners are
    // rounded by 18. The overlap hides the lower part's square corners.
    Shape body = Canvas::unite(Canvas::roundRect(80, 80, 80, 50, 0), Canvas::roundRect(80, 40, 80, 40, 18));
    // The lower part is stretched to y = 370 here, so the bottom end gets no neon while the
    // rounded top does.
    Shape rim = Canvas::unite(Canvas::roundRect(80, 200, 80, 170, 0), Canvas::roundRect(80, 40, 80, 40, 18));
    slab(c, body, rim);
    // Two chevrons: take off here.
    for (float y : {48.0f, 82.0f}) {
        // The tip is 20 pixels above the wings: for y = 48 the wings start at 62 and meet at 42,
        // so the chevron points up, the way of travel.
        Shape chevron = Canvas::unite(Canvas::capsule({50, y + 14}, {80, y - 6}, 5), Canvas::capsule({80, y - 6}, {110, y + 14}, 5));
        // The upper chevron is at full strength and the lower one at 0.6.
        c.fill(chevron, kCyan.withAlpha(y < 60 ? 1.0f : 0.6f));
    }
    return art("line_jump", c);
}

// --- dots, stars, gems -------------------------------------------------------------------------

SpriteArt dot(const std::string& name, Rgba fill, Rgba rim) {
    // The disc of 17 over the one of 22 leaves a rim 5 pixels wide. The glow's 20 plus its blur of
    // 11 come to 31, just under the 32 from centre to edge.
    Canvas c(64, 64);
    c.glow(Canvas::circle(32, 32, 20), fill.withAlpha(0.35f), 11);
    c.fill(Canvas::circle(32, 32, 22), rim);
    c.fill(Canvas::circle(32, 32, 17), fill);
    return art(name, c);
}

SpriteArt starDot() {
    Canvas c(64, 64);
    c.glow(Canvas::circle(32, 32, 20), kGold.withAlpha(0.45f), 11);
    c.fill(Canvas::circle(32, 32, 22), kWhite);
    // The gradient runs over exactly the disc's height, 32 - 18 to 32 + 18.
    c.fill(Canvas::circle(32, 32, 18), Canvas::vertical(kGold, kGoldDeep, 14, 50));
    c.fill(Canvas::star(32, 33, 12, 5), kWhite);
    return art("dot_star", c);
}

// The inner radius is 0.48 of the outer; hudStarRim repeats that ratio and must follow a change
// here.
void goldStar(Canvas& c, float cx, float cy, float r, bool lit) {
    Shape s = Canvas::star(cx, cy, r, r * 0.48f);
    if (lit) {
        c.glow(s, kGold.withAlpha(0.3f), r * 0.25f);
        // Grown by one pixel, so the gold covers the edge where the glow begins.
        c.fill(offset(s, -1), Canvas::vertical(Rgba::hex(0xffe27a), kGoldDeep, cy - r, cy + r));
        // A highlight set in by 4 pixels and cut to the part above cy - 0.1r; with cy 50 and r 42
        // it ends at y = 45.8. The 0 for x has no effect, as the normal has no x part.
        c.fill(Canvas::intersect(offset(s, 4), halfPlane(0, cy - r * 0.1f, 0, 1)), kWhite.withAlpha(0.25f));
    } else {
        c.fill(s, Rgba::hex(0x0e0c1c, 0.55f));
        // Set in by 3, which leaves the darker star below showing as an outline.
        c.fill(offset(s, 3), kDim.withAlpha(0.9f));
    }
}

SpriteArt hudStar() {
    Canvas c(96, 96);
    goldStar(c, 48, 50, 42, true);
    return art("star", c);
}

// A light line along the edge of the play field's star, drawn over it untinted: a dim star
// still shows its shape on any backdrop.
SpriteArt hudStarRim() {
    Canvas c(96, 96);
    // Same centre, radius and inner ratio as the star in hudStar, so the two pictures line up when
    // drawn on top of each other.
    Shape s = Canvas::star(48, 50, 42, 42 * 0.48f);
    c.fill(Canvas::subtract(offset(s, -2.5f), offset(s, 2.5f)), kWhite.withAlpha(0.9f));
    return art("star_rim", c);
}

// Three stars, `lit` of them gold, on an optional plate.
SpriteArt starRow(const std::string& name, int w, int h, int lit, bool plate) {
    // Sizes follow the picture. For 300 by 90 with a plate, the radius is 30.6 and the centres are
    // x = 66, 150 and 234. Without a plate the middle star is 1.12 times as large and slightly
    // raised. Stars light up from the left, and `lit` is also appended to the name.
    Canvas c(w, h);
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    if (plate) c.fill(Canvas::roundRect(fw / 2, fh / 2, fw / 2 - 2, fh / 2 - 2, fh / 2 - 2), Rgba::hex(0x0e0c1c, 0.55f));
    float r = fh * (plate ? 0.34f : 0.42f);
    for (int i = 0; i < 3; ++i) {
        float cx = fw / 2 + (static_cast<float>(i) - 1) * fw * (plate ? 0.28f : 0.31f);
        float cy = fh / 2 + (i == 1 && !plate ? -fh * 0.04f : 0);
        goldStar(c, cx, cy, i == 1 && !plate ? r * 1.12f : r, i < lit);
    }
    return art(name + std::to_string(lit), c);
}

// The facets are laid over a base with the same outline: the lower triangle, a lighter strip down
// its middle, then the top face. They share the widest line at cy - 0.3r and the tip at cy + r, so
// those numbers must change together.
void gem(Canvas& c, float cx, float cy, float r) {
    std::vector<engine::Vec2> outline = {{cx - r, cy - r * 0.3f}, {cx - r * 0.5f, cy - r * 0.8f},
                                         {cx + r * 0.5f, cy - r * 0.8f}, {cx + r, cy - r * 0.3f}, {cx, cy + r}};
    c.glow(Canvas::polygon(outline), kCyan.withAlpha(0.35f), r * 0.3f);
    c.fill(Canvas::polygon(outline), Canvas::vertical(Rgba::hex(0x9ff6ff), Rgba::hex(0x1aa8d8), cy - r, cy + r));
    c.fill(Canvas::polygon({{cx - r, cy - r * 0.3f}, {cx + r, cy - r * 0.3f}, {cx, cy + r}}), Rgba::hex(0x22b8e6, 0.8f));
    c.fill(Canvas::polygon({{cx - r * 0.45f, cy - r * 0.3f}, {cx + r * 0.45f, cy - r * 0.3f}, {cx, cy + r}}),
           Rgba::hex(0x7ceeff, 0.7f));
    c.fill(Canvas::polygon({{cx - r * 0.5f, cy - r * 0.8f}, {cx + r * 0.5f, cy - r * 0.8f}, {cx + r * 0.25f, cy - r * 0.3f},
                            {cx - r * 0.25f, cy - r * 0.3f}}),
           kWhite.withAlpha(0.55f));
}

SpriteArt gemSprite(const std::string& name, int side) {
    Canvas c(side, side);
    float s = static_cast<float>(side);
    // 0.4 of the side leaves a margin of a tenth of the side left and right for the glow.
    gem(c, s / 2, s / 2, s * 0.4f);
    return art(name, c);
}

// --- backdrops ---------------------------------------------------------------------------------

SpriteArt gradient(const std::string& name, unsigned top, unsigned bottom) {
    // The colour changes only from top to bottom, so the picture can be stretched sideways freely.
    Canvas c(16, 64);
    c.fill(Canvas::roundRect(8, 32, 8, 32, 0), Canvas::vertical(Rgba::hex(top), Rgba::hex(bottom), 0, 64));
    return art(name, c);
}

// A night backdrop with soft rings of light: the menus' and the boot screen's.
SpriteArt night(const std::string& name, unsigned top, unsigned bottom, Rgba glowA, Rgba glowB, float alpha = 1) {
    Canvas c(180, 320);
    // `alpha` applies to the gradient alone; the glows bring their own, and the third, smaller one
    // takes 0.6 of that of `glowB`, such as 0.18 for 0.3.
    c.fill(Canvas::roundRect(90, 160, 90, 160, 0), Canvas::vertical(Rgba::hex(top, alpha), Rgba::hex(bottom, alpha), 0, 320));
    c.glow(Canvas::circle(30, 60, 10), glowA, 70);
    c.glow(Canvas::circle(160, 250, 12), glowB, 80);
    c.glow(Canvas::circle(140, 40, 3), glowB.withAlpha(glowB.a * 0.6f), 30);
    return art(name, c);
}

// --- panels, cards, buttons --------------------------------------------------------------------

SpriteArt panel(const std::string& name, int w, int h, float radius, Rgba top, Rgba bottom, Rgba rim, int slice) {
    // `slice` must cover the rounded corner, which ends at radius + 1 because the outline is set
    // in by a pixel, and stay under half of each side. For btn_wide that is 48 + 1 = 49 of 100,
    // leaving 2 pixels to stretch.
    Canvas c(w, h);
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Shape outer = Canvas::roundRect(fw / 2, fh / 2, fw / 2 - 1, fh / 2 - 1, radius);
    c.fill(outer, rim);
    // Composited over the rim colour, which fills the whole outline, so a translucent fill such as
    // that of bg_gem_bar lets some of the rim colour through.
    c.fill(offset(outer, 3), Canvas::vertical(top, bottom, 0, fh));
    return art(name, c, 0, slice);
}

// A round button: a coloured disc with a white symbol.
SpriteArt roundButton(const std::string& name, int side, Rgba top, Rgba bottom, const std::function<void(Canvas&, float, float, float)>& symbol) {
    Canvas c(side, side);
    // The 3 pixels taken off the radius make room for the shadow, which is drawn 3 lower: for 64,
    // 32 + 3 + 29 reaches exactly the bottom edge. The symbol gets the disc's centre and radius
    // and scales with them.
    float s = static_cast<float>(side), m = s / 2, r = s / 2 - 3;
    c.fill(Canvas::circle(m, m + 3, r), Rgba::hex(0x0a0816, 0.45f));
    c.fill(Canvas::circle(m, m, r), Canvas::vertical(top, bottom, 0, s));
    c.fill(Canvas::ring(m, m, r - 2, 1.5f), kWhite.withAlpha(0.35f));
    symbol(c, m, m, r);
    return art(name, c);
}

void plusSymbol(Canvas& c, float x, float y, float r) {
    c.fill(Canvas::unite(Canvas::capsule({x - r * 0.45f, y}, {x + r * 0.45f, y}, r * 0.13f),
                         Canvas::capsule({x, y - r * 0.45f}, {x, y + r * 0.45f}, r * 0.13f)),
           kWhite);
}

void crossSymbol(Canvas& c, float x, float y, float r) {
    float d = r * 0.33f;
    c.fill(Canvas::unite(Canvas::capsule({x - d, y - d}, {x + d, y + d}, r * 0.11f),
                         Canvas::capsule({x - d, y + d}, {x + d, y - d}, r * 0.11f)),
           kWhite);
}

void backSymbol(Canvas& c, float x, float y, float r) {
    float d = r * 0.3f;
    // The two strokes meet at the left, 0.6d from the centre, with the open side reaching 0.4d to
    // the right.
    c.fill(Canvas::unite(Canvas::capsule({x + d * 0.4f, y - d}, {x - d * 0.6f, y}, r * 0.11f),
                         Canvas::capsule({x - d * 0.6f, y}, {x + d * 0.4f, y + d}, r * 0.11f)),
           kWhite);
}

void gearSymbol(Canvas& c, float x, float y, float r) {
    Shape teeth = [=](float px, float py) {
        float a = std::atan2(py - y, px - x), d = std::hypot(px - x, py - y);
        // The cosine peaks eight times round the circle, giving eight teeth. The radius jumps
        // between 0.42r and 0.52r, for r = 52 about 22 and 27, and the 0.3 threshold makes the
        // teeth a little narrower than the gaps.
        float bump = std::cos(a * 8) > 0.3f ? r * 0.52f : r * 0.42f;
        return d - bump;
    };
    c.fill(Canvas::subtract(teeth, Canvas::circle(x, y, r * 0.18f)), kWhite);
}

void homeSymbol(Canvas& c, float x, float y, float r) {
    float w = r * 0.42f;
    c.fill(Canvas::polygon({{x - w * 1.2f, y - w * 0.05f}, {x, y - w * 1.15f}, {x + w * 1.2f, y - w * 0.05f}}), kWhite);
    // The walls start at y - 0.1w, slightly above the roof's base, so no seam shows. The door
    // reaches 1.05w down and the walls 1.0w, so the cut is open at the bottom.
    c.fill(Canvas::subtract(Canvas::roundRect(x, y + w * 0.45f, w * 0.8f, w * 0.55f, 3),
                            Canvas::roundRect(x, y + w * 0.65f, w * 0.25f, w * 0.4f, 2)),
           kWhite);
}

void replaySymbol(Canvas& c, float x, float y, float r) {
    float rr = r * 0.38f;
    // The triangle from the centre cuts a gap at the upper right, between 45 degrees and about 6
    // degrees above the horizontal.
    Shape arc = Canvas::subtract(Canvas::ring(x, y, rr, r * 0.09f), Canvas::polygon({{x, y}, {x + r, y - r}, {x + r, y - r * 0.1f}}));
    c.fill(arc, kWhite);
    // 0.72 of the ring's radius on both axes is a point on the ring at 45 degrees, the upper end
    // of the gap, where the arrowhead goes.
    float tx = x + rr * 0.72f, ty = y - rr * 0.72f;
    c.fill(Canvas::polygon({{tx - r * 0.05f, ty - r * 0.24f}, {tx + r * 0.2f, ty + r * 0.08f}, {tx - r * 0.22f, ty + r * 0.1f}}), kWhite);
}

void lockSymbol(Canvas& c, float x, float y, float r, Rgba color) {
    // The ring's centre is 0.1r above the body's top edge, so its upper half and a short piece of
    // each side stand clear as the shackle.
    c.fill(Canvas::ring(x, y - r * 0.2f, r * 0.26f, r * 0.07f), color);
    c.fill(Canvas::roundRect(x, y + r * 0.22f, r * 0.42f, r * 0.32f, r * 0.08f), color);
}

void playSymbol(Canvas& c, float x, float y, float r) {
    // The offset takes 2 pixels off each side of the triangle, whatever the size of the button.
    c.fill(offset(Canvas::polygon({{x - r * 0.28f, y - r * 0.4f}, {x + r * 0.42f, y}, {x - r * 0.28f, y + r * 0.4f}}), 2), kWhite);
}

SpriteArt toggle(const std::string& name, bool on) {
    Canvas c(200, 90);
    Shape pill = Canvas::roundRect(100, 45, 96, 40, 40);
    c.fill(Canvas::roundRect(100, 48, 96, 40, 40), Rgba::hex(0x0a0816, 0.4f));
    c.fill(pill, on ? Canvas::vertical(Rgba::hex(0x4fe3a4), Rgba::hex(0x1fae70), 5, 85)
                    : Canvas::vertical(Rgba::hex(0x5a547f), Rgba::hex(0x3b3660), 5, 85));
    // The knob's centres are 58 pixels to either side of the middle, which leaves 8 pixels between
    // the knob and the pill's end in both states.
    float kx = on ? 158 : 42;
    c.fill(Canvas::circle(kx, 45, 30), kWhite.withAlpha(0.95f));
    return art(name, c);
}

SpriteArt songFace(bool open) {
    Canvas c(420, 420);
    Shape disc = Canvas::circle(210, 210, 200);
    // Both states use the same disc, ring and inner circle, so one can take the other's place
    // without a shift; colours and strengths differ, the open one has a glow and the locked one a
    // padlock.
    if (open) {
        c.glow(disc, kPink.withAlpha(0.35f), 14);
        c.fill(disc, Canvas::vertical(Rgba::hex(0xff5f9e), Rgba::hex(0x6a3cff), 10, 410));
        c.fill(Canvas::ring(210, 210, 188, 3), kWhite.withAlpha(0.5f));
        c.fill(Canvas::circle(210, 210, 150), Rgba::hex(0x1c1933, 0.35f));
    } else {
        c.fill(disc, Canvas::vertical(Rgba::hex(0x4a4470), Rgba::hex(0x2a2548), 10, 410));
        c.fill(Canvas::ring(210, 210, 188, 3), kWhite.withAlpha(0.18f));
        c.fill(Canvas::circle(210, 210, 150), Rgba::hex(0x1c1933, 0.35f));
        // Above the unlock price, clear of the hint label at the bottom of the face.
        lockSymbol(c, 210, 84, 56, kWhite.withAlpha(0.35f));
    }
    return art(open ? "bg_level_id" : "bg_level_lock", c);
}

SpriteArt groupStatus(bool open) {
    Canvas c(96, 96);
    if (open) {
        c.fill(Canvas::circle(48, 48, 44), Canvas::vertical(kPink, Rgba::hex(0x8a3cff), 4, 92));
        playSymbol(c, 50, 48, 44);
    } else {
        c.fill(Canvas::circle(48, 48, 44), Rgba::hex(0x3b3660));
        lockSymbol(c, 48, 48, 44, kWhite.withAlpha(0.7f));
    }
    return art(open ? "bg_unlock" : "bg_lock", c);
}

SpriteArt videoIcon() {
    Canvas c(120, 120);
    c.fill(Canvas::roundRect(60, 60, 50, 36, 12), Canvas::vertical(kPink, Rgba::hex(0xd62f6d), 24, 96));
    playSymbol(c, 62, 60, 50);
    return art("icon_video", c);
}

SpriteArt spinner() {
    Canvas c(128, 128);
    Shape arc = [](float x, float y) {
        // Angles grow clockwise here, as y points down, from -pi to pi with the jump on the left.
        // Those above 2.0, about 115 to 180 degrees, are forced to a distance of at least 3, which
        // is well outside, and so form the gap.
        float a = std::atan2(y - 64, x - 64);
        float ring = std::abs(std::hypot(x - 64, y - 64) - 50) - 8;
        return a > 2.0f ? std::max(ring, 3.0f) : ring;   // a gap in the ring shows the turn
    };
    c.fill(arc, kWhite);
    // Rounds the arc's end at angle 2.0; its radius equals the ring's half width of 8, so it fits
    // flush. The end at pi stays square.
    c.fill(Canvas::circle(64 + 50 * std::cos(2.0f), 64 + 50 * std::sin(2.0f), 8), kWhite);
    return art("spinner", c);
}

SpriteArt rateStar() {
    Canvas c(160, 160);
    c.fill(Canvas::circle(80, 80, 76), Canvas::vertical(Rgba::hex(0x6a3cff), Rgba::hex(0x2a1f6b), 4, 156));
    goldStar(c, 80, 84, 52, true);
    return art("bg_star_rate", c);
}

SpriteArt logo(const std::optional<std::string>& fontFile, std::string& warning) {
    Canvas c(520, 200);
    // A line that turns twice and ends in a dot: the game in one stroke.
    c.fill(Canvas::unite(Canvas::capsule({40, 170}, {120, 170}, 7), Canvas::capsule({120, 170}, {160, 130}, 7)), kCyan);
    // Starts where the stroke before ended, and covers its round end; the gold one does the same
    // at (400, 170).
    c.fill(Canvas::unite(Canvas::capsule({160, 130}, {360, 130}, 7), Canvas::capsule({360, 130}, {400, 170}, 7)), kPink);
    c.fill(Canvas::capsule({400, 170}, {470, 170}, 7), kGold);
    c.fill(Canvas::circle(480, 170, 13), kWhite);
    if (fontFile) {
        if (auto letters = engine::renderTextImage("TAPLINE", 104, *fontFile)) {
            // Centres the letters by their rendered width: 400 pixels would start at x = 60.
            int x = (520 - letters->width) / 2, y = 8;
            // The shadow comes first, so the white letters cover it except for the 4 by 5 pixel
            // shift.
            c.stamp(*letters, x + 4, y + 5, Rgba::hex(0x0a0816, 0.5f));
            c.stamp(*letters, x, y, kWhite);
            return art("logo", c);
        }
    }
    // Reached both without a font file and when rendering with it gave nothing. The strokes are
    // already drawn, so a usable picture is returned either way.
    warning = "the logo has no letters: no font found";
    return art("logo", c);
}

SpriteArt hazardTile() {
    Canvas c(24, 24);
    c.fill(Canvas::roundRect(12, 12, 12, 12, 0), Rgba::hex(0x1c1933));
    // Stripes at 45 degrees, one period per tile, so tiles join seamlessly.
    Shape stripes = [](float x, float y) {
        // Adding 48, two whole periods, leaves the pattern as it is. The period of 24 equals the
        // tile's side, so opposite edges match; changing one without the other would show seams.
        // Values of t from 6 to 18 are gold: (12, 0) gives 12 - 12 - 6 = -6, inside, while (0, 0)
        // gives 6, outside.
        float t = std::fmod(x + y + 48.0f, 24.0f);
        return std::abs(t - 12.0f) - 6.0f;
    };
    c.fill(stripes, kGold);
    return art("textUpdate", c);
}

SpriteArt pathTile() {
    Canvas c(24, 24);
    c.fill(Canvas::circle(12, 12, 5), kWhite.withAlpha(0.65f));
    return art("level_path", c);
}

SpriteArt endBanner() {
    Canvas c(600, 200);
    // A ribbon with folded ends.
    c.fill(Canvas::polygon({{20, 70}, {120, 70}, {120, 170}, {20, 170}, {60, 120}}), Rgba::hex(0xc2306a));
    // The left tail mirrored about x = 300. The middle part, x 100 to 500, is drawn next and
    // covers the inner 20 pixels of both tails.
    c.fill(Canvas::polygon({{580, 70}, {480, 70}, {480, 170}, {580, 170}, {540, 120}}), Rgba::hex(0xc2306a));
    c.fill(Canvas::roundRect(300, 110, 200, 56, 10), Canvas::vertical(kPink, Rgba::hex(0xd62f6d), 54, 166));
    for (int i = 0; i < 3; ++i) goldStar(c, 240 + i * 60.0f, 110, 22, true);
    return art("text_end", c);
}

SpriteArt bar(const std::string& name, int w, int h, Rgba left, Rgba right, float alpha) {
    Canvas c(w, h);
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The ends are half circles, as the radius is half the height.
    c.fill(Canvas::roundRect(fw / 2, fh / 2, fw / 2, fh / 2, fh / 2),
           [=](float x, float) { return Rgba::mix(left, right, x / fw).withAlpha(alpha); });
    // One less than half the height, so 2 rows stay between the slices: 12 gives 5 and 24 gives
    // 11.
    return art(name, c, 0, h / 2 - 1);
}

}  // namespace

// The names are the keys of the atlas JSON, so each must be unique. `warning` is written only when
// the logo lacks its letters; pass an empty string to be able to tell.
std::vector<SpriteArt> drawAllSprites(const std::optional<std::string>& fontFile, std::string& warning) {
    std::vector<SpriteArt> all;
    {
        Canvas c(8, 8);
        c.fill(Canvas::roundRect(4, 4, 4, 4, 0), kWhite);
        all.push_back(art("white", c));
    }
    {
        Canvas c(32, 32);
        // Nothing but a glow, so it has no hard edge; 4 plus 12 just reaches the picture's border.
        c.glow(Canvas::circle(16, 16, 4), kWhite, 12);
        all.push_back(art("particle", c));
    }
    // The play field.
    all.push_back(straight());
    all.push_back(startPiece());
    all.push_back(endPiece());
    all.push_back(corner(true));
    all.push_back(corner(false));
    all.push_back(jumpPiece());
    all.push_back(dot("dot_white", kWhite, Rgba::hex(0xdcd6ff)));
    all.push_back(dot("dot_orange", kOrange, kWhite));
    all.push_back(starDot());
    all.push_back(hudStar());
    all.push_back(hudStarRim());
    all.push_back(gemSprite("diamond", 64));
    all.push_back(gemSprite("icon_diamond", 96));
    // The two time_line pictures share size and slice, so they line up when stretched to the same
    // box.
    all.push_back(bar("time_line_off", 48, 12, kWhite, kWhite, 0.55f));
    all.push_back(bar("time_line_on", 48, 12, kCyan, kWhite, 1));
    // Backdrops: the play field's colour cycle and the menus'.
    const unsigned cycle[8][2] = {{0x4a3aff, 0xff5f9e}, {0x00b4db, 0x0060a0}, {0xff7e5f, 0xfeb47b}, {0x11998e, 0x38ef7d},
                                  {0x8e2de2, 0x4a00e0}, {0xf7971e, 0xffd200}, {0xfc466b, 0x3f5efb}, {0x1d2b64, 0xf8cdda}};
    // The names count from 1, bg1 to bg8, while the table counts from 0.
    for (int i = 0; i < 8; ++i) all.push_back(gradient("bg" + std::to_string(i + 1), cycle[i][0], cycle[i][1]));
    all.push_back(night("bg_group", 0x151230, 0x2b1f5c, kPink.withAlpha(0.35f), kCyan.withAlpha(0.3f)));
    all.push_back(night("bg_boot", 0x0f0c24, 0x24194d, kCyan.withAlpha(0.3f), kPink.withAlpha(0.3f)));
    all.push_back(night("bg_load", 0x120f2a, 0x2a1d5a, kPink.withAlpha(0.25f), kCyan.withAlpha(0.25f)));
    // Opaque: nothing of the run may be read through the results.
    all.push_back(night("bg_endgame", 0x0f0c24, 0x1f1745, kPink.withAlpha(0.25f), kGold.withAlpha(0.15f)));
    // Panels and cards (nine-slice).
    all.push_back(panel("bg_panel", 128, 128, 40, Rgba::hex(0x2a2452), Rgba::hex(0x1a1636), kEdge.withAlpha(0.8f), 44));
    all.push_back(panel("bg_group_card", 96, 90, 28, Rgba::hex(0x3a2f7a), Rgba::hex(0x251e52), kEdge.withAlpha(0.7f), 32));
    all.push_back(panel("bg_gem_bar", 80, 80, 38, Rgba::hex(0x1c1933, 0.85f), Rgba::hex(0x1c1933, 0.85f), kCyan.withAlpha(0.6f), 39));
    all.push_back(panel("btn_wide", 100, 100, 48, Rgba::hex(0xff6b9d), Rgba::hex(0xd62f6d), Rgba::hex(0xffb3cc), 49));
    all.push_back(bar("loading_bar", 48, 24, kPink, kCyan, 1));
    all.push_back(bar("loading_bar_back", 48, 24, kWhite, kWhite, 0.18f));
    // Buttons and icons.
    Rgba pinkTop = Rgba::hex(0xff6b9d), pinkBottom = Rgba::hex(0xd62f6d);
    Rgba violetTop = Rgba::hex(0x7b5cff), violetBottom = Rgba::hex(0x4a32c8);
    all.push_back(roundButton("btn_add", 64, Rgba::hex(0x4fe3a4), Rgba::hex(0x1fae70), plusSymbol));
    all.push_back(roundButton("btn_back", 110, violetTop, violetBottom, backSymbol));
    all.push_back(roundButton("btn_setting", 110, violetTop, violetBottom, gearSymbol));
    all.push_back(roundButton("btn_close", 90, pinkTop, pinkBottom, crossSymbol));
    all.push_back(roundButton("btn_home", 160, violetTop, violetBottom, homeSymbol));
    all.push_back(roundButton("btn_replay", 160, pinkTop, pinkBottom, replaySymbol));
    all.push_back(toggle("btnsetting1", true));
    all.push_back(toggle("btnsetting2", false));
    all.push_back(groupStatus(false));
    all.push_back(groupStatus(true));
    all.push_back(videoIcon());
    // The song list.
    all.push_back(songFace(true));
    all.push_back(songFace(false));
    // From 0 to 3 inclusive: four pictures for each row style, one for every possible number of
    // lit stars.
    for (int n = 0; n <= 3; ++n) all.push_back(starRow("bg_level_star_", 300, 90, n, true));
    for (int n = 0; n <= 3; ++n) all.push_back(starRow("star_", 420, 140, n, false));
    all.push_back(pathTile());
    {
        Canvas c(40, 40);
        c.fill(Canvas::circle(20, 20, 16), kWhite.withAlpha(0.9f));
        c.fill(Canvas::circle(20, 20, 9), kPink);
        all.push_back(art("level_dot", c));
    }
    all.push_back(hazardTile());
    all.push_back(endBanner());
    all.push_back(rateStar());
    all.push_back(spinner());
    all.push_back(logo(fontFile, warning));
    return all;
}
