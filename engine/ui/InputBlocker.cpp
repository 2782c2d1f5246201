// The blocking panel's area in the UI system.
#include "engine/ui/InputBlocker.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER(InputBlocker);

void InputBlocker::reflect(FieldVisitor& f) { f.field("size", size); }

void InputBlocker::onCreate() { engine().ui().addTarget(this, &size); }

void InputBlocker::onDestroy() { engine().ui().removeTarget(this); }

}  // namespace engine
