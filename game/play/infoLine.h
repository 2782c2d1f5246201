// A track piece that shrinks away once the line has left it, and hides itself at scale 1 so that
// a replay can show it again.
#pragma once

#include "engine/scene/Behaviour.h"

class infoLine : public engine::Behaviour {
public:
    ENGINE_TYPE(infoLine)

    float fScale = 1;
    bool isHideLine = false;

    void reflect(engine::FieldVisitor& f) override;
    void onStart() override;
    void onUpdate() override;
    void onContactEnd(engine::SceneObject& other) override;

    /// Back to full size.
    void showLine();
};
