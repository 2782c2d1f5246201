// The status label's shaker: shows a judgement with its streak and makes the label pop and
// settle back to 0.8 of its size by a fixed step per frame.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

class StatusTap : public engine::Behaviour {
public:
    ENGINE_TYPE(StatusTap)

    engine::Text* tm = nullptr;
    float fShake = 1;

    void reflect(engine::FieldVisitor& f) override;
    void onStart() override;
    void onUpdate() override;
    /// "PERFECT" for a first one, "PERFECT x3" for the third in a row; restarts the pop.
    void ShakeTap(const std::string& stt, int xStatus);
};
