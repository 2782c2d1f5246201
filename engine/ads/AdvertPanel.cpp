// Building the advert panel, its countdown, its progress bar and its close button.
#include "engine/ads/AdvertPanel.h"

#include <cmath>
#include <string>

#include "engine/scene/Clock.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ads/HouseAdvert.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_REGISTER(AdvertPanel);

namespace {

// In front of every panel of the game (lower z is nearer).
constexpr float kFrontDepth = -100;

// The position is relative to the parent, so a negative z places the sprite in front of it.
Sprite* addSprite(Scene& scene, SceneObject* parent, const char* name, const std::string& sprite, Vec2 size, Vec3 at,
                  Color color = Color::white()) {
    SceneObject* o = scene.create(name, parent);
    o->setLocalPosition(at);
    auto* s = o->add<Sprite>();
    s->sprite = sprite;
    s->size = size;
    s->color = color;
    return s;
}

Text* addText(Scene& scene, SceneObject* parent, const char* name, const std::string& text, float fontSize, Vec3 at) {
    SceneObject* o = scene.create(name, parent);
    o->setLocalPosition(at);
    auto* t = o->add<Text>();
    t->text = text;
    t->fontSize = fontSize;
    // The box grows with the font: size 40 gets a height of 60.
    t->size = {640, fontSize * 1.5f};
    return t;
}

// Rounds up, so 0.2 seconds left still shows "1", and "0" appears only when nothing is left.
// Overshoot below zero is held at 0.
std::string seconds(float s) { return std::to_string(static_cast<int>(std::ceil(std::max(s, 0.0f)))); }

}  // namespace

// Builds the backdrop and its contents first, then the behaviour that drives them. The provider,
// kind and child pointers are set by hand after add, and refresh relies on them, so it has to come
// last.
AdvertPanel* AdvertPanel::open(Scene& scene, LocalAdProvider& provider, AdKind kind, const HouseAdvert& house) {
    SceneObject* root = scene.create("AdvertPanel");
    root->setLayer(Layer::Interface);
    root->setLocalPosition({0, 0, kFrontDepth});
    auto* backdrop = root->add<Sprite>();
    backdrop->sprite = "white";
    backdrop->size = {720, 1280};
    backdrop->color = {0.06f, 0.05f, 0.12f, 1};
    root->add<InputBlocker>()->size = {720, 1280};

    addText(scene, root, "AdvertMark", "AD", 28, {-300, 600, -0.1f});
    addText(scene, root, "AdvertTitle", house.title, 72, {0, 470, -0.1f});
    addSprite(scene, root, "AdvertPicture", house.picture, {560, 560}, {0, 110, -0.1f});
    addText(scene, root, "AdvertCaption", house.caption, 40, {0, -250, -0.1f});

    auto* panel = root->add<AdvertPanel>();
    panel->provider_ = &provider;
    panel->kind_ = kind;
    panel->countdown_ = addText(scene, root, "AdvertCountdown", "", 36, {0, -460, -0.1f});
    // Only a rewarded advert gets a progress bar; refresh must not touch progress_ for an
    // interstitial.
    if (kind == AdKind::Rewarded) {
        Sprite* track = addSprite(scene, root, "AdvertProgressTrack", "loading_bar_back", {560, 24}, {0, -380, -0.1f});
        // A child of the track, so it needs no position of its own beyond a step forward.
        panel->progress_ = addSprite(scene, &track->object(), "AdvertProgress", "loading_bar", {560, 24}, {0, 0, -0.1f});
        panel->progress_->clip = {0, 1};
    }
    panel->close_ = &addSprite(scene, root, "AdvertClose", "btn_close", {90, 90}, {290, 590, -0.2f})->object();
    auto* button = panel->close_->add<Button>();
    button->size = {90, 90};
    button->onClick = [panel] { panel->close(); };
    // Sets the countdown and the close button before the first update; otherwise an interstitial
    // would start with its button showing.
    panel->refresh();
    return panel;
}

// Grants the reward at most once, whoever calls it. Raising elapsed_ to the full length fills the
// bar when the video is cut short, say at 3 of 10 seconds.
void AdvertPanel::finishVideo() {
    if (kind_ != AdKind::Rewarded || rewarded_) return;
    elapsed_ = std::max(elapsed_, provider_->settings().videoSeconds);
    // Set before the provider is told, so that a call coming back in from there stops at the guard
    // above.
    rewarded_ = true;
    provider_->advertRewarded();
    refresh();
}

void AdvertPanel::onUpdate() {
    if (!provider_) return;  // built from a template, for no advert
    elapsed_ += time().deltaTime();
    // This stays true on every later frame; the guard in finishVideo keeps the reward single.
    if (kind_ == AdKind::Rewarded && elapsed_ >= provider_->settings().videoSeconds) finishVideo();
    refresh();
}

void AdvertPanel::refresh() {
    const auto& s = provider_->settings();
    if (kind_ == AdKind::Interstitial) {
        // With a wait of 5 seconds and 3.2 elapsed, the button is hidden and the text says "Close
        // in 2".
        bool closable = elapsed_ >= s.closeAfterSeconds;
        close_->setActive(closable);
        countdown_->text = closable ? "" : "Close in " + seconds(s.closeAfterSeconds - elapsed_);
        return;
    }
    // 12 of 30 seconds shows 0.4 of the bar. A length of zero counts as full, which avoids
    // dividing by it.
    progress_->clip = {s.videoSeconds > 0 ? std::min(elapsed_ / s.videoSeconds, 1.0f) : 1.0f, 1};
    countdown_->text = rewarded_ ? "Reward granted" : "Reward in " + seconds(s.videoSeconds - elapsed_);
}

// A rewarded advert can be closed before its video ends; nothing here grants the reward then.
void AdvertPanel::close() {
    provider_->advertClosed();
    object().destroy();
}

// Also covers a panel destroyed by something other than close(), where the provider hears
// panelGone without advertClosed.
void AdvertPanel::onDestroy() {
    if (provider_) provider_->panelGone(this);
}

// The provider, the kind and the child pointers are not fields, so a panel built from a template
// has no provider and onUpdate leaves it idle.
void AdvertPanel::reflect(FieldVisitor& f) {
    f.field("elapsed", elapsed_);
    f.field("rewarded", rewarded_);
}

}  // namespace engine
