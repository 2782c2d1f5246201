// The play field's backdrop: during a run it waits, picks another of the eight backdrops
// ("bg1".."bg8"), cross-fades to it and swaps its two layers. Its object has two Sprite
// children: child 0 the front layer, child 1 the back layer.
#pragma once

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

class BGController : public engine::Manager<BGController> {
public:
    ENGINE_TYPE(BGController)

    float countTimeColor = 1;   ///< the front layer's opacity during a cross-fade
    int oldRan = 3;             ///< the backdrop shown now
    int ranColor = 3;           ///< the backdrop drawn next
    int countTimeNext = 0;      ///< frames waited since the last change
    int timeRate = 100;         ///< frames to wait between changes
    bool isNextBg = false;      ///< a cross-fade is under way

    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

private:
    void NextBGs();
};
