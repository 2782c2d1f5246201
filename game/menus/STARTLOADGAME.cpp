// The first scene's hand-over to "PlayGame".
#include "game/menus/STARTLOADGAME.h"

#include "engine/scene/Engine.h"

ENGINE_REGISTER(STARTLOADGAME);

void STARTLOADGAME::onStart() { invoke("loadScene", 0.4f, [this] { loadScene(); }); }

void STARTLOADGAME::loadScene() { engine().loadScene("PlayGame"); }
