// The spinner: its angle runs down by 10 a frame and wraps to 0 past -360.
#include "game/play/PLRos.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER(PLRos);

void PLRos::reflect(engine::FieldVisitor& f) { f.field("angle", angle); }

void PLRos::onUpdate() {
    if (angle < -360) {
        angle = 0;
    } else {
        angle -= 10;
    }
    object().setLocalRotation(angle);
}
