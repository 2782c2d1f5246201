// The status label's pop: full size at each judgement, then 0.01 smaller per frame down to 0.8.
#include "game/play/StatusTap.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER(StatusTap);

void StatusTap::reflect(engine::FieldVisitor& f) {
    f.field("tm", tm);
    f.field("fShake", fShake);
}

void StatusTap::onStart() { tm = object().get<engine::Text>(); }

void StatusTap::ShakeTap(const std::string& stt, int xStatus) {
    // NOTE: a judgement can come before this behaviour's first frame; the label is on this
    // object either way.
    if (!tm) tm = object().get<engine::Text>();
    if (tm) tm->text = xStatus == 1 ? stt : stt + " x" + std::to_string(xStatus);
    fShake = 1;
    // NOTE: the label updates before the line in a frame, so its own step has already run in
    // the frame of a judgement: the new text shows at full size in that frame all the same.
    object().setLocalScale(fShake);
}

void StatusTap::onUpdate() {
    if (fShake > 0.8f) {
        fShake -= 0.01f;
    } else {
        fShake = 0.8f;
    }
    object().setLocalScale(fShake);
}
