// A button: a hit area on its object that runs its operation when a press that began on it ends
// on it without having turned into a drag (moved more than dragThreshold pixels). Only the
// front-most object that takes input gets a press. A button always blocks the press beneath it.
#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class Button : public Behaviour {
public:
    ENGINE_TYPE(Button)
    Vec2 size{200, 100};        ///< hit area, local units, centred on the object
    bool interactable = true;
    std::function<void()> onClick;  ///< the operation; wired by code

    void reflect(FieldVisitor& f) override;
};

/// A panel that blocks input: a press on it that no button of it takes does nothing.
class InputBlocker : public Behaviour {
public:
    ENGINE_TYPE(InputBlocker)
    Vec2 size{720, 1280};
    void reflect(FieldVisitor& f) override;
};

}  // namespace engine
