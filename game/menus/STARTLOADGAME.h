// The first scene's one behaviour: a short pause on the splash, then "PlayGame".
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

class STARTLOADGAME : public engine::Behaviour {
public:
    ENGINE_TYPE(STARTLOADGAME)

    /// Schedules loadScene after 0.4 s.
    void onStart() override;
    void loadScene();
};
