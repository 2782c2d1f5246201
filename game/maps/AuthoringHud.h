// The authoring field's heads-up display, drawn upright over the track being built: the next tap
// code of the line string (what the next tap will drop), the keys and what they do, the
// outcome of the last save, the snapping to the beat and the metronome. Shown while the
// authoring field is.
#pragma once

#include <string>

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class PlayCreateLine;

class AuthoringHud : public engine::Manager<AuthoringHud> {
public:
    ENGINE_TYPE(AuthoringHud)

    /// The authoring field it follows, and its own panel of labels.
    engine::SceneObject* PLAYCREATE = nullptr;
    engine::SceneObject* HUDCREATE = nullptr;
    engine::Text* txtNextTap = nullptr;
    engine::Text* txtLastSave = nullptr;
    /// The snapping to the beat, and the key that changes it.
    engine::Text* txtSnap = nullptr;
    /// The metronome, on or off, and the key that turns it.
    engine::Text* txtMetronome = nullptr;

    /// What tap code `code` drops, in words ("turn left", ...).
    static const char* describeTapCode(char code);
    /// The snapping: its step, "no beat grid", or how far the search for the song's beats is.
    static std::string snapState(const PlayCreateLine& builder);

    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;
};
