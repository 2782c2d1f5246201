// The group list's exit and return: when a group is opened its backdrop fades out and its logo
// floats up, then the list hides; when the list comes back the backdrop fades in and the logo
// floats down. Sits on the group list panel itself.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

class GROUPMENU : public engine::Behaviour {
public:
    ENGINE_TYPE(GROUPMENU)

    engine::Sprite* bg = nullptr;           ///< the group list's backdrop
    engine::SceneObject* Logo = nullptr;    ///< the game's logo above the list
    float yOldLogo = 0;                     ///< the logo's home world y
    float aColor = 0;                       ///< the backdrop's opacity

    /// The list is leaving because a group was opened (set by a group card tap).
    static inline bool isOnGroup = false;
    /// The list is coming back (set by the back-to-groups button once it has shown the list).
    static inline bool isOffGroup = false;

    void onStart() override;
    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;
    static void reflectStatics(engine::FieldVisitor& f);
    static void resetStatics();
};
