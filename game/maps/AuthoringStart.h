// The authoring switch of the scene settings (which level to author), and, while the boot loader
// does not exist yet, the step it takes on its first frame in authoring mode: open the authoring
// field on that level (openAuthoring), then remove itself. The boot loader takes these settings
// over as its isCreateLine, idGroupLevel and idSongCreate.
#pragma once

#include "engine/Behaviour.h"

namespace engine {
class FieldVisitor;
}

class AuthoringStart : public engine::Behaviour {
public:
    ENGINE_TYPE(AuthoringStart)

    /// Authoring mode instead of normal play; set before "PlayGame" is built.
    static inline bool isCreateLine = false;
    /// Group to author (1 to 5) and position of the level in its list (from 0).
    static inline int idGroupLevel = 1;
    static inline int idSongCreate = 0;

    void onUpdate() override;
    static void reflectStatics(engine::FieldVisitor& f);
};
