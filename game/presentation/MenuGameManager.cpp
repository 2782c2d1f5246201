// Registers MenuGameManager so its static shows in the dump and templates can carry it.
#include "game/presentation/MenuGameManager.h"

ENGINE_REGISTER(MenuGameManager);
