// The button's fields and its hit area in the UI system (the press logic is UiSystem's).
#include "engine/ui/Button.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER(Button);

void Button::reflect(FieldVisitor& f) {
    f.field("size", size);
    f.field("interactable", interactable);
}

void Button::onCreate() { engine().ui().addTarget(this, &size); }

void Button::onDestroy() { engine().ui().removeTarget(this); }

}  // namespace engine
