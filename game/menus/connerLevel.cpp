// The end-of-list banner of the last song card.
#include "game/menus/connerLevel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/TiledSprite.h"

// The object's own look is saved once, and ShowEnd puts it back before it optionally lays the
// banner over it. At start, a parent named "endLevel" selects the banner.
ENGINE_REGISTER(connerLevel);

void connerLevel::onStart() {
    remember();
    engine::SceneObject* parent = object().parent();
    if (parent && parent->name() == "endLevel") ShowEnd(true);
}

void connerLevel::remember() {
    // Only the first call saves. ShowEnd calls this too, so the look is captured before any change
    // even if it runs ahead of onStart.
    if (remembered_) return;
    remembered_ = true;
    position_ = object().localPosition();
    rotation_ = object().localRotation();
    if (auto* tiled = object().get<engine::TiledSprite>()) {
        sprite_ = tiled->sprite;
        size_ = tiled->size;
        anchor_ = tiled->anchor;
    }
}

void connerLevel::ShowEnd(bool isEnd) {
    remember();
    // From the object's own look, so that showing the banner twice moves it once.
    object().setLocalPosition(position_);
    object().setLocalRotation(rotation_);
    auto* tiled = object().get<engine::TiledSprite>();
    if (tiled) {
        tiled->sprite = sprite_;
        tiled->size = size_;
        tiled->anchor = anchor_;
    }
    if (!isEnd) return;
    engine::Vec3 p = object().position();
    // Scene position, unlike the saved local one, so the banner lands at x = 0 whichever side its
    // card is on.
    object().setPosition({0, p.y - 50, p.z});
    object().setRotation(0);
    if (tiled) {
        tiled->anchor = {0.5f, 0.5f};
        tiled->sprite = "textUpdate";
        tiled->size = {514, 35};
    }
}
