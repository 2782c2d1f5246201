// The first-tap hint over the line: shown while a level waits for its first tap, faded out by a
// fixed step a frame once the run starts.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Text;
}  // namespace engine

class TapToStart : public engine::Behaviour {
public:
    ENGINE_TYPE(TapToStart)

    /// The alpha lost each frame of the fade (about a third of a second at 60 frames a second).
    static constexpr float kFadeStep = 0.05f;

    engine::Text* txtTapToStart = nullptr;

    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;
};
