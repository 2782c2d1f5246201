// The scene builders' shared helpers.
#include "game/SceneWidgets.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

// Builds the pieces that scenes are assembled from: pictures, texts, buttons, panels and dialogs.
// Each helper creates a named object under a parent, sets its local position and attaches
// components. addSprite and addText are the base; addButton and addPanel start from addSprite,
// then go back through object() to put their input component beside the picture. addDialog stacks
// a panel, a scrim and two texts on top of these. Positions are relative to the parent, so
// whatever is added to a panel moves with it.
engine::Sprite* addSprite(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                          const std::string& sprite, engine::Vec2 size, engine::Vec3 at) {
    engine::SceneObject* o = scene.create(name, parent);
    o->setLocalPosition(at);
    auto* s = o->add<engine::Sprite>();
    s->sprite = sprite;
    s->size = size;
    return s;
}

engine::Text* addText(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                      const std::string& text, float fontSize, engine::Vec3 at, engine::Color color) {
    engine::SceneObject* o = scene.create(name, parent);
    o->setLocalPosition(at);
    auto* t = o->add<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    // The text box is 600 wide and one and a half times the font size high, so size 36 gives a box
    // 54 high. A caller that needs another box overwrites size on the returned text, as addButton
    // does.
    t->size = {600, fontSize * 1.5f};
    return t;
}

engine::SceneObject* addButton(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                               const std::string& sprite, engine::Vec2 size, engine::Vec3 at,
                               const std::string& label, std::function<void()> onClick) {
    engine::SceneObject* o = &addSprite(scene, parent, name, sprite, size, at)->object();
    // An empty label creates no child at all. Otherwise the label sits at the button's own origin
    // and its box is replaced by the button's size.
    if (!label.empty()) addText(scene, o, "label", label, 36)->size = size;
    auto* button = o->add<engine::Button>();
    button->size = size;
    button->onClick = std::move(onClick);
    return o;
}

engine::SceneObject* addPanel(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                              const std::string& sprite, engine::Vec2 size, engine::Vec3 at) {
    engine::SceneObject* o = &addSprite(scene, parent, name, sprite, size, at)->object();
    o->add<engine::InputBlocker>()->size = size;
    return o;
}

void addScrim(engine::Scene& scene, engine::SceneObject* panel) {
    const engine::Vec2 screen{720, 1280};
    // Centred on the screen wherever the panel sits.
    engine::Vec3 at = panel->localPosition();
    // The scrim is the panel's child, so the panel's offset is negated to cancel it: a panel at
    // {0, 100} gets a scrim at {0, -100}. This is worked out once, so moving the panel afterwards
    // carries the scrim along. Its z of 0.05 puts it behind the panel, while addDialog's texts use
    // -0.1 to lie in front.
    engine::Sprite* scrim = addSprite(scene, panel, "scrim", "white", screen, {-at.x, -at.y, 0.05f});
    scrim->color = {0, 0, 0, 0.55f};
    scrim->object().add<engine::InputBlocker>()->size = screen;
}

engine::SceneObject* addDialog(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                               engine::Vec2 size, engine::Vec3 at, const std::string& titleName,
                               const std::string& title, const std::string& hintName, const std::string& hint,
                               engine::Text** hintText) {
    engine::SceneObject* panel = addPanel(scene, parent, name, "bg_panel", size, at);
    addScrim(scene, panel);
    // Heights count from the panel's centre: a panel 600 high gives 300 - 90 = 210 for the title,
    // and the hint goes 90 lower, at 120.
    float top = size.y / 2 - 90;
    addText(scene, panel, titleName, title, 56, {0, top, -0.1f});
    engine::Text* text = addText(scene, panel, hintName, hint, 32, {0, top - 90, -0.1f}, {1, 1, 1, 0.8f});
    if (hintText) *hintText = text;
    return panel;
}
