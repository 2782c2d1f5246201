// A tap node on the track: a plain node turns orange when the line reaches it, white half a
// second later, then shrinks away; a star node swells and fades out. Both end hidden at scale 1
// so that a replay can show them again.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace engine {
class Sprite;
}

class nodeTap : public engine::Behaviour {
public:
    ENGINE_TYPE(nodeTap)

    /// Set by the line builder on the two star nodes.
    bool isStar = false;
    float aColor = 1;
    bool isStarTap = false;
    float fScale = 1;

    void reflect(engine::FieldVisitor& f) override;
    /// Idles until the line reaches a star node (a plain node's work is delayed calls).
    void onStart() override;
    void onContactBegin(engine::SceneObject& other) override;
    void onUpdate() override;

    void setSmallObj();
    engine::Routine smalling();

private:
    engine::Sprite* sprite() const;
};
