// Draws the running scene: every object active in the hierarchy, in the UI's draw order (World
// layer through the play camera, then the Interface layer upright on top; within a layer by
// depth, then hierarchy), each through its layer's pixel camera and scaled into the output's
// letterboxed viewport. Per object: its trail, particle burst, sprites and tiled sprites, then
// its labels. Objects inside a scroll area are cut to its viewport.
//
// Everything samples one texture (the sprite atlas, with a band below it for rendered labels),
// so a frame is one batch of triangles, split only where the cut changes: a handful of draw
// calls. The renderer knows nothing of the game.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/Viewport.h"

struct SDL_Renderer;

namespace engine {

class Engine;
class Batch;
class RenderBackend;
class TextCache;
class SceneObject;
class Sprite;
class TiledSprite;
class Text;
class TrailRenderer;
class ParticleEffect;

class Renderer {
public:
    /// Loads Sprites/atlas.json and its image from the engine's asset roots into a texture of
    /// `sdl`. A missing or broken atlas is said in the log; sprites then draw as nothing.
    Renderer(SDL_Renderer* sdl, Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears the output and draws the scene into `viewport` (the bars stay dark).
    void draw(const Viewport& viewport);

    /// Draw calls (batches submitted) of the last draw.
    int drawCalls() const;
    const SpriteAtlas& atlas() const { return atlas_; }

private:
    struct View;
    void loadAtlas();
    void drawObject(SceneObject& o, const View& view);
    void drawSprite(const Sprite& s, const View& view);
    void drawTiled(const TiledSprite& t, const View& view);
    void drawText(const Text& t, const View& view);
    void drawTrail(const TrailRenderer& t, const View& view);
    void drawBurst(const ParticleEffect& p, const View& view);
    /// The atlas entry, or nullptr (said once in the log per name).
    const SpriteAtlas::Entry* entry(const std::string& name);

    std::unique_ptr<RenderBackend> backend_;
    Engine* engine_;
    SpriteAtlas atlas_;
    int textureWidth_ = 0, textureHeight_ = 0;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<Batch> batch_;
    std::set<std::string> reported_;
};

}  // namespace engine
