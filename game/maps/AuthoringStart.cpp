// The first-frame step of authoring mode.
#include "game/maps/AuthoringStart.h"

#include "engine/FieldVisitor.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "game/maps/AuthoringMode.h"

// Makes a single attempt to open the authoring field with the static settings and logs the reason
// if that fails.
ENGINE_REGISTER(AuthoringStart);

void AuthoringStart::onUpdate() {
    std::string problem = openAuthoring(scene(), idGroupLevel, idSongCreate);
    if (!problem.empty()) log().write("authoring mode: " + problem);
    // Runs after a failure too, so the attempt is not repeated and the message not logged every
    // frame.
    object().destroy();
}

void AuthoringStart::reflectStatics(engine::FieldVisitor& f) {
    f.field("isCreateLine", isCreateLine);
    f.field("idGroupLevel", idGroupLevel);
    f.field("idSongCreate", idSongCreate);
}
