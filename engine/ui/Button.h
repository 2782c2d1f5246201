// A button: a hit area on its object that runs its operation when a press that began on it ends
// on it without having turned into a drag (moved more than UiSystem::kDragThreshold pixels).
// Only the front-most object that takes input gets a press (see UiSystem.h). A button always
// blocks the press beneath it, even while it is not interactable.
#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/base/Math.h"
#include "engine/ui/InputBlocker.h"  // buttons and blocking panels are used together

namespace engine {

class Button : public Behaviour {
public:
    ENGINE_TYPE(Button)
    Vec2 size{200, 100};        ///< hit area, local units, centred on the object (turned and scaled with it)
    bool interactable = true;   ///< false: takes presses but runs nothing
    std::function<void()> onClick;  ///< the operation; wired by code

    void reflect(FieldVisitor& f) override;
    void onCreate() override;   ///< registers the hit area with the UI system
    void onDestroy() override;
};

}  // namespace engine
