// The spinner: its angle runs down by 10 a frame and wraps to 0 past -360.
#include "game/play/PLRos.h"

#include "engine/FieldVisitor.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"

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
