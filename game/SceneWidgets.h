// Small helpers the scene builders share: sprites, labels, buttons and input-blocking panels,
// each a named object placed at a local position.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"

namespace engine {
class Scene;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine

engine::Sprite* addSprite(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                          const std::string& sprite, engine::Vec2 size, engine::Vec3 at = {});
engine::Text* addText(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                      const std::string& text, float fontSize, engine::Vec3 at = {},
                      engine::Color color = engine::Color::white());
/// A button with its picture and an optional label; onClick may be empty (wired later).
engine::SceneObject* addButton(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                               const std::string& sprite, engine::Vec2 size, engine::Vec3 at,
                               const std::string& label, std::function<void()> onClick);
/// A panel that blocks input, with a backdrop sprite of its size.
engine::SceneObject* addPanel(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                              const std::string& sprite, engine::Vec2 size, engine::Vec3 at);
/// Dims the whole screen behind an overlay panel (centred on the screen) and takes the presses
/// around it, so that nothing behind a dialog can be clicked.
void addScrim(engine::Scene& scene, engine::SceneObject* panel);
/// A confirmation dialog: an overlay panel on a scrim with its title (object `titleName`) near the
/// top and a line of text (object `hintName`) below it, returned in `hintText` when asked. The
/// caller adds its buttons and hides it.
engine::SceneObject* addDialog(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                               engine::Vec2 size, engine::Vec3 at, const std::string& titleName,
                               const std::string& title, const std::string& hintName, const std::string& hint,
                               engine::Text** hintText = nullptr);
