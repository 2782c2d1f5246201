// Holds the menu's one shared value: which level's song card previews its song.
#pragma once

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

class MenuGameManager : public engine::Manager<MenuGameManager> {
public:
    ENGINE_TYPE(MenuGameManager)

    /// Id of the level whose song card is focused (plays its song when shown); set when a
    /// song card starts a level.
    static inline int idFocus = 1;

    static void reflectStatics(engine::FieldVisitor& f) { f.field("idFocus", idFocus); }
    static void resetStatics() { idFocus = 1; }
};
