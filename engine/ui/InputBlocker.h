// A panel that blocks input: a press on it that no button in front of it takes does nothing
// (and is no tap on the play field).
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/base/Math.h"

namespace engine {

class InputBlocker : public Behaviour {
public:
    ENGINE_TYPE(InputBlocker)
    Vec2 size{720, 1280};   ///< blocked area, local units, centred on the object

    void reflect(FieldVisitor& f) override;
    void onCreate() override;   ///< registers the area with the UI system
    void onDestroy() override;
};

}  // namespace engine
