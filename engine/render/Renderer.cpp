// Drawing the scene in one batch from one texture.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/render/Batch.h"
#include "engine/render/FontFile.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Effects.h"
#include "engine/ui/PixelCamera.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TiledSprite.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Turns scene objects into textured triangles. loadAtlas, run once by the constructor, builds the
// texture, the batch and the label cache; draw then settles one view per layer, walks the UI's
// draw order and lets drawObject work out the cut and call the method for each kind of behaviour.
// Those methods measure in local or world units, go through Placement or project to reach output
// pixels, and queue into batch_ with texture positions in texels. Queued triangles need the flush
// at the end of draw, before the backend ends its frame.
constexpr float kPi = 3.14159265358979323846f;
// Rows of the texture kept for labels, below the atlas.
constexpr int kTextBand = 1024;
constexpr int kMinTextureWidth = 2048;
// The atlas sprite that trails and missing-picture fills sample: one opaque white area.
const std::string kWhite = "white";
const std::string kParticle = "particle";

// One camera's view: its centre and turn.
struct CameraView {
    Vec3 centre;
    float degrees = 0;
    Vec2 resolution = Viewport::kDesign;
};

// Maps an object's local points to output pixels: world = p + rotate(local * s, r), then the
// camera's view, then the viewport.
struct Placement {
    Vec2 base;        // the object's origin relative to the camera, in the camera's frame
    float c = 1, s = 0;  // cos and sin of the object's turn relative to the camera
    float k = 1;      // the object's world scale
    float scale = 1;  // output pixels per design pixel
    Vec2 offset, half;

    Vec2 out(Vec2 local) const {
        float x = local.x * k, y = local.y * k;
        float vx = base.x + x * c - y * s, vy = base.y + x * s + y * c;
        return {offset.x + (vx + half.x) * scale, offset.y + (half.y - vy) * scale};
    }
    // The local point that lands on output pixel o (k and scale are not 0).
    Vec2 in(Vec2 o) const {
        float dx = (o.x - offset.x) / scale - half.x - base.x, dy = half.y - (o.y - offset.y) / scale - base.y;
        return {(dx * c + dy * s) / k, (dy * c - dx * s) / k};
    }
};

// Tiles a tiled sprite may draw in one frame, on screen: more than fit the screen at a few
// pixels each is a sprite too finely tiled to show.
constexpr double kMostTilesOnScreen = 20000;

// Of tiles of length `tile` laid from 0 over `length`, the first and one past the last that
// reach into [from, to].
std::pair<int64_t, int64_t> tilesWithin(double from, double to, double tile, double length) {
    double count = std::ceil((length - 0.01) / tile);
    double first = std::clamp(std::floor(from / tile), 0.0, count), last = std::clamp(std::ceil(to / tile), 0.0, count);
    return {static_cast<int64_t>(first), static_cast<int64_t>(last)};
}

Placement placement(const SceneObject& o, const CameraView& cam, const Viewport& vp) {
    Placement p;
    Vec3 pos = o.position();
    // The offset from the camera is turned back by the camera's angle, and the object's own turn
    // is taken relative to it below; both are needed for the object to stay put in a turned view.
    p.base = rotate({pos.x - cam.centre.x, pos.y - cam.centre.y}, -cam.degrees);
    float turn = (o.rotation() - cam.degrees) * kPi / 180.0f;
    p.c = std::cos(turn);
    p.s = std::sin(turn);
    p.k = o.scale();
    p.scale = vp.scale;
    p.offset = vp.offset;
    p.half = {cam.resolution.x * 0.5f, cam.resolution.y * 0.5f};
    return p;
}

// The same mapping as Placement::out for a point already in world space, so no object turn or
// scale applies. Trails and particles use it.
Vec2 project(Vec3 world, const CameraView& cam, const Viewport& vp) {
    Vec2 v = rotate({world.x - cam.centre.x, world.y - cam.centre.y}, -cam.degrees);
    return {vp.offset.x + (v.x + cam.resolution.x * 0.5f) * vp.scale,
            vp.offset.y + (cam.resolution.y * 0.5f - v.y) * vp.scale};
}

// Draws local rectangle [x0, x1] x [y0, y1] (y up) with texture rectangle [u0, u1] x [v0, v1]
// (v down: v0 is the top edge).
void localQuad(Batch& batch, const Placement& p, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
               float v1, Color color, bool opaque = false) {
    // Corners run from top left through top right and bottom right to bottom left, matching (u0,
    // v0) at the top left of the texture rectangle.
    Vec2 corners[4] = {p.out({x0, y1}), p.out({x1, y1}), p.out({x1, y0}), p.out({x0, y0})};
    batch.quad(corners, u0, v0, u1, v1, color, opaque);
}

// A small fixed hash for a particle's own spread, so a burst looks the same every time.
float hash01(uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    // Only the low 16 bits count, so the result runs from 0 to 1, both ends included.
    return static_cast<float>(n & 0xffffu) / 65535.0f;
}

}  // namespace

struct Renderer::View {
    Viewport viewport;
    CameraView world, interface;
    const CameraView& of(Layer layer) const { return layer == Layer::Interface ? interface : world; }
};

Renderer::Renderer(SDL_Renderer* sdl, Engine& engine) : backend_(RenderBackend::make(sdl)), engine_(&engine) {
    loadAtlas();
}

// Defined here, where Batch, TextCache and RenderBackend are complete types, as unique_ptr needs.
// Members go in reverse order of declaration, so the batch and the label cache are gone before the
// backend they refer to.
Renderer::~Renderer() = default;

void Renderer::loadAtlas() {
    Log& log = engine_->log();
    Image pixels;
    if (auto file = engine_->resources().findFile("Sprites/atlas", {".json"})) {
        std::ifstream in(*file);
        std::stringstream text;
        text << in.rdbuf();
        if (auto fault = atlas_.parse(text.str())) {
            log.write("sprite atlas " + *file + ": " + *fault);
        } else {
            std::string imagePath = (std::filesystem::path(*file).parent_path() / atlas_.imageFile()).string();
            // The entries' positions are in texels of the described image, so a picture of another
            // size would put every sprite in the wrong place; it is refused whole.
            if (auto image = loadImage(imagePath); image && image->width == atlas_.width() &&
                                                   image->height == atlas_.height())
                pixels = std::move(*image);
            else
                log.write("sprite atlas image " + imagePath + " is missing or not the size its description says");
        }
    } else {
        log.write("no sprite atlas (Sprites/atlas.json): sprites draw as nothing; run tapline make-sprites");
    }
    // Without a usable image the entries are dropped too, which also keeps entry() from logging
    // each sprite name after the one message above. Labels still work, as the band is made anyway.
    if (pixels.width == 0) atlas_ = SpriteAtlas();
    atlas_.findOpaque(pixels);
    textureWidth_ = std::max(kMinTextureWidth, pixels.width);
    // An atlas 1024 wide and 512 high gives a texture of 2048 x 1536, with labels from row 512
    // down.
    textureHeight_ = pixels.height + kTextBand;
    // On failure batch_ and text_ stay null; draw then only clears the output, and drawCalls
    // reports 0.
    if (auto fault = backend_->createTexture(textureWidth_, textureHeight_)) {
        log.write(*fault);
        return;
    }
    if (pixels.width > 0) backend_->updateTexture(0, 0, pixels.width, pixels.height, pixels.rgba.data(), pixels.width * 4);
    batch_ = std::make_unique<Batch>(*backend_, textureWidth_, textureHeight_);
    text_ = std::make_unique<TextCache>(*backend_, pixels.height, textureWidth_, kTextBand,
                                        findFontFile(engine_->resources()), log);
    // Queued triangles point at places in the label band, so they have to be drawn before other
    // labels take those places.
    text_->beforeEmpty = [this] { batch_->flush(); };
}

int Renderer::drawCalls() const { return batch_ ? batch_->drawCalls() : 0; }

const SpriteAtlas::Entry* Renderer::entry(const std::string& name) {
    if (name.empty()) return nullptr;
    if (const auto* e = atlas_.find(name)) return e;
    // insert tells whether the name is new, so a sprite missing in every frame is logged once.
    if (!atlas_.entries().empty() && reported_.insert(name).second)
        engine_->log().write("no sprite named " + name + " in the atlas");
    return nullptr;
}

void Renderer::draw(const Viewport& viewport) {
    backend_->begin(8, 8, 14);
    if (!batch_) {
        backend_->end();
        return;
    }
    View view;
    view.viewport = viewport;
    UiSystem& ui = engine_->ui();
    for (Layer layer : {Layer::World, Layer::Interface}) {
        CameraView& cam = layer == Layer::World ? view.world : view.interface;
        // A layer without a camera keeps the defaults: centred on the origin, unturned, at the
        // design resolution.
        if (PixelCamera* c = ui.camera(layer)) {
            cam.centre = c->object().position();
            cam.degrees = c->object().rotation();
            cam.resolution = c->nativeResolution;
        }
    }
    Vec2 topLeft = viewport.toOutput({0, 0}), bottomRight = viewport.toOutput(Viewport::kDesign);
    PixelRect screen{std::round(topLeft.x), std::round(topLeft.y), std::round(bottomRight.x), std::round(bottomRight.y)};
    batch_->begin(screen);
    for (SceneObject* o : ui.drawOrder()) drawObject(*o, view);
    batch_->flush();
    backend_->end();
}

void Renderer::drawObject(SceneObject& o, const View& view) {
    // The cut of every scroll area the object lies in (upright areas: the menus').
    PixelRect cut{0, 0, static_cast<float>(view.viewport.outputWidth), static_cast<float>(view.viewport.outputHeight)};
    // Starts at the parent, so an object's own scroll area does not cut it. Nested areas narrow
    // the cut step by step.
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (const auto* area = p->get<ScrollArea>()) {
            Placement pl = placement(*p, view.of(p->layer()), view.viewport);
            // Two opposite corners are enough only while the area is upright in its view. Min and
            // max below put them in order after the y flip.
            Vec2 a = pl.out({-area->size.x * 0.5f, area->size.y * 0.5f}), b = pl.out({area->size.x * 0.5f, -area->size.y * 0.5f});
            cut = cut.intersect({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        }
    bool drawable = false;
    for (const auto& b : o.behaviours())
        if (dynamic_cast<const Sprite*>(b.get()) || dynamic_cast<const TiledSprite*>(b.get()) ||
            dynamic_cast<const Text*>(b.get()) || dynamic_cast<const TrailRenderer*>(b.get()) ||
            dynamic_cast<const ParticleEffect*>(b.get())) {
            drawable = true;
            break;
        }
    // Objects with nothing to draw leave before setCut, so they can't change the cut between two
    // others and split the batch.
    if (!drawable) return;
    batch_->setCut(cut);
    // Separate passes fix the layering whatever the order of the behaviours: trails lowest, then
    // bursts, sprites, and labels on top.
    for (const auto& b : o.behaviours())
        if (auto* t = dynamic_cast<const TrailRenderer*>(b.get())) drawTrail(*t, view);
    for (const auto& b : o.behaviours())
        if (auto* p = dynamic_cast<const ParticleEffect*>(b.get())) drawBurst(*p, view);
    for (const auto& b : o.behaviours()) {
        if (auto* s = dynamic_cast<const Sprite*>(b.get())) drawSprite(*s, view);
        else if (auto* t = dynamic_cast<const TiledSprite*>(b.get())) drawTiled(*t, view);
    }
    for (const auto& b : o.behaviours())
        if (auto* t = dynamic_cast<const Text*>(b.get())) drawText(*t, view);
}

void Renderer::drawSprite(const Sprite& sprite, const View& view) {
    const SpriteAtlas::Entry* e = entry(sprite.sprite);
    if (!e || sprite.clip.x <= 0 || sprite.clip.y <= 0) return;
    const SceneObject& o = sprite.object();
    Placement p = placement(o, view.of(o.layer()), view.viewport);
    // The bleed widens the quad beyond the sprite's size on each side: size 100 with bleed 0.1
    // gives hw 60, a quad 120 wide.
    float hw = sprite.size.x * (0.5f + e->bleed), hh = sprite.size.y * (0.5f + e->bleed);
    float cx = std::min(sprite.clip.x, 1.0f), cy = std::min(sprite.clip.y, 1.0f);
    // Clipping keeps the left and bottom edges fixed. With hw 60 and clip.x 0.25 the quad runs
    // from -60 to -30.
    float x0 = -hw, y0 = -hh, x1 = -hw + 2 * hw * cx, y1 = -hh + 2 * hh * cy;
    // Half a texel in from the edges, so linear filtering never reaches a neighbour.
    float u0 = e->x + 0.5f, u1 = e->x + e->w - 0.5f, v0 = e->y + 0.5f, v1 = e->y + e->h - 0.5f;
    if (e->slice > 0) {
        // Nine slices: a clipped panel is a shorter panel, its rounded ends kept.
        float s = static_cast<float>(e->slice);
        // Borders are as many local units wide as the slice has texels, but at most half the
        // panel, so opposite ones never overlap. With slice 24 and a width of 30, bx is 15; the
        // middle column is then empty and skipped below.
        float bx = std::min(s, (x1 - x0) * 0.5f), by = std::min(s, (y1 - y0) * 0.5f);
        float xs[4] = {x0, x0 + bx, x1 - bx, x1}, ys[4] = {y1, y1 - by, y0 + by, y0};
        float us[4] = {u0, e->x + s, e->x + e->w - s, u1}, vs[4] = {v0, e->y + s, e->y + e->h - s, v1};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                if (xs[col + 1] > xs[col] && ys[row] > ys[row + 1])
                    localQuad(*batch_, p, xs[col], ys[row + 1], xs[col + 1], ys[row], us[col], vs[row], us[col + 1],
                              vs[row + 1], sprite.color);
        return;
    }
    // v grows downwards, so the part kept at the bottom ends at v1: with v0 0.5, v1 100.5 and cy
    // 0.25, the top edge samples 75.5.
    localQuad(*batch_, p, x0, y0, x1, y1, u0, v1 - (v1 - v0) * cy, u0 + (u1 - u0) * cx, v1, sprite.color, e->opaque);
}

void Renderer::drawTiled(const TiledSprite& tiled, const View& view) {
    const SpriteAtlas::Entry* e = entry(tiled.sprite);
    if (!e || tiled.size.x <= 0 || tiled.size.y <= 0 || tiled.tile.x <= 0 || tiled.tile.y <= 0) return;
    const SceneObject& o = tiled.object();
    Placement p = placement(o, view.of(o.layer()), view.viewport);
    float x0 = -tiled.anchor.x * tiled.size.x, y0 = -tiled.anchor.y * tiled.size.y;
    float u0 = e->x + 0.5f, u1 = e->x + e->w - 0.5f, v0 = e->y + 0.5f, v1 = e->y + e->h - 0.5f;
    if (p.k == 0 || p.scale == 0) return;
    // Only the tiles on screen: a piece may reach far beyond it. The screen's corners in the
    // sprite's own units, from the anchor's corner.
    float w = static_cast<float>(view.viewport.outputWidth), h = static_cast<float>(view.viewport.outputHeight);
    Vec2 corners[4] = {p.in({0, 0}), p.in({w, 0}), p.in({0, h}), p.in({w, h})};
    double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (Vec2 c : corners) {
        left = std::min(left, double{c.x} - x0);
        right = std::max(right, double{c.x} - x0);
        bottom = std::min(bottom, double{c.y} - y0);
        top = std::max(top, double{c.y} - y0);
    }
    auto [col0, col1] = tilesWithin(left, right, tiled.tile.x, tiled.size.x);
    auto [row0, row1] = tilesWithin(bottom, top, tiled.tile.y, tiled.size.y);
    if (static_cast<double>(col1 - col0) * static_cast<double>(row1 - row0) > kMostTilesOnScreen) {
        if (reported_.insert("tiles of " + tiled.sprite).second)
            engine_->log().write("tiled sprite " + tiled.sprite + ": its tiles are too small to draw");
        return;
    }
    // Whole tiles from the anchor's corner; the last one in each direction is cut short.
    for (int64_t row = row0; row < row1; ++row) {
        float y = static_cast<float>(static_cast<double>(row) * tiled.tile.y);
        float ty = std::min(tiled.tile.y, tiled.size.y - y) / tiled.tile.y;
        for (int64_t col = col0; col < col1; ++col) {
            float x = static_cast<float>(static_cast<double>(col) * tiled.tile.x);
            float tx = std::min(tiled.tile.x, tiled.size.x - x) / tiled.tile.x;
            localQuad(*batch_, p, x0 + x, y0 + y, x0 + x + tiled.tile.x * tx, y0 + y + tiled.tile.y * ty, u0,
                      v1 - (v1 - v0) * ty, u0 + (u1 - u0) * tx, v1, tiled.color);
        }
    }
}

void Renderer::drawText(const Text& label, const View& view) {
    if (label.text.empty() || label.color.a <= 0 || !text_) return;
    const SceneObject& o = label.object();
    float s = view.viewport.scale;
    // The lines are the label's own, broken at its design size; they are only scaled here.
    const TextLayout& lines = label.layout();
    int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(lines.fontSize) * s)));
    const TextCache::Entry* e = text_->get(lines.joined, px, 0, label.align);
    if (!e) return;
    Placement p = placement(o, view.of(o.layer()), view.viewport);
    float w = static_cast<float>(e->w) / s, h = static_cast<float>(e->h) / s;
    float x0 = label.align < 0 ? -label.size.x * 0.5f : label.align > 0 ? label.size.x * 0.5f - w : -w * 0.5f;
    auto glyphs = [&](float dx, float dy, Color tint) {
        localQuad(*batch_, p, x0 + dx, -h * 0.5f + dy, x0 + w + dx, h * 0.5f + dy, static_cast<float>(e->x),
                  static_cast<float>(e->y), static_cast<float>(e->x + e->w), static_cast<float>(e->y + e->h), tint);
    };
    if (label.outline.a > 0 && label.outlineWidth > 0) {
        // The glyphs in the outline's colour, moved out in eight directions, beneath the label.
        Color ring = label.outline;
        ring.a *= label.color.a;
        const float d = label.outlineWidth, k = d * 0.70710678f;
        const float around[8][2] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {k, k}, {-k, k}, {k, -k}, {-k, -k}};
        for (const auto& a : around) glyphs(a[0], a[1], ring);
    }
    glyphs(0, 0, label.color);
}

void Renderer::drawTrail(const TrailRenderer& trail, const View& view) {
    const auto& points = trail.points();
    const SpriteAtlas::Entry* e = entry(kWhite);
    if (!e || points.size() < 2 || trail.startWidth <= 0) return;
    const SceneObject& o = trail.object();
    const CameraView& cam = view.of(o.layer());
    Vec2 texel{e->x + e->w * 0.5f, e->y + e->h * 0.5f};
    size_t n = points.size();
    std::vector<Vec2> at(n);
    for (size_t i = 0; i < n; ++i) at[i] = project(points[i].position, cam, view.viewport);
    uint32_t previous = 0;
    for (size_t i = 0; i < n; ++i) {
        // Oldest first: the tail is thin and faint, the head startWidth wide.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // The last point has no next one and takes the direction of the segment before it; the
        // check for two points above makes that index valid.
        Vec2 d = i + 1 < n ? Vec2{at[i + 1].x - at[i].x, at[i + 1].y - at[i].y} : Vec2{at[i].x - at[i - 1].x, at[i].y - at[i - 1].y};
        float len = std::hypot(d.x, d.y);
        // Coinciding points have no direction; a zero normal pinches the ribbon there instead of
        // dividing by zero.
        Vec2 normal = len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{0, 0};
        float half = trail.startWidth * t * 0.5f * view.viewport.scale;
        Color c = trail.color;
        c.a *= t;
        // The two sides of a point must get consecutive indices, as the triangles below reach the
        // second as a + 1 and previous + 1.
        uint32_t a = batch_->vertex({at[i].x + normal.x * half, at[i].y + normal.y * half}, texel, c);
        batch_->vertex({at[i].x - normal.x * half, at[i].y - normal.y * half}, texel, c);
        if (i > 0) {
            batch_->triangle(previous, previous + 1, a);
            batch_->triangle(previous + 1, a + 1, a);
        }
        previous = a;
    }
}

void Renderer::drawBurst(const ParticleEffect& burst, const View& view) {
    const SpriteAtlas::Entry* e = entry(kParticle);
    if (!e || !burst.isPlaying() || burst.duration <= 0) return;
    const SceneObject& o = burst.object();
    Vec3 origin = o.position();
    float t = std::clamp(burst.age() / burst.duration, 0.0f, 1.0f);
    float u0 = e->x + 0.5f, u1 = e->x + e->w - 0.5f, v0 = e->y + 0.5f, v1 = e->y + e->h - 0.5f;
    const CameraView& cam = view.of(o.layer());
    for (int i = 0; i < burst.count; ++i) {
        uint32_t id = static_cast<uint32_t>(i);
        // Each particle has its own slice of the circle and strays over at most 0.8 of it: with 12
        // particles, slices of 30 degrees and up to 24 of stray. The seeds id * 3 + 1, 2 and 3 are
        // not shared between particles.
        float angle = (static_cast<float>(i) + 0.8f * hash01(id * 3 + 1)) * 2 * kPi / static_cast<float>(burst.count);
        // Fast at first, slowing down: the burst spreads and settles.
        float distance = burst.speed * (0.45f + 0.55f * hash01(id * 3 + 2)) * burst.age() * (1 - 0.45f * t);
        // Half the side of the square: 10 to 26 design pixels at birth, shrinking to 40 percent,
        // so 26 ends at 10.4.
        float side = (10 + 16 * hash01(id * 3 + 3)) * (1 - 0.6f * t) * view.viewport.scale;
        Vec2 c = project({origin.x + std::cos(angle) * distance, origin.y + std::sin(angle) * distance, origin.z}, cam,
                         view.viewport);
        Color color = burst.color;
        // The fade is squared, so at half its life a particle has a quarter of its alpha left.
        color.a *= (1 - t) * (1 - t);
        // Built around the projected centre in output pixels, so the squares stay upright however
        // the camera is turned.
        Vec2 corners[4] = {{c.x - side, c.y - side}, {c.x + side, c.y - side}, {c.x + side, c.y + side}, {c.x - side, c.y + side}};
        batch_->quad(corners, u0, v0, u1, v1, color);
    }
}

}  // namespace engine
