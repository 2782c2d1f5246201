// A spinner decoration: turns its object clockwise by 10 degrees a frame.
#pragma once

#include "engine/scene/Behaviour.h"

class PLRos : public engine::Behaviour {
public:
    ENGINE_TYPE(PLRos)

    float angle = 0;

    void reflect(engine::FieldVisitor& f) override;
    void onUpdate() override;
};
