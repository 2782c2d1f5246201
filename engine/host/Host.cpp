// The frame a host runs: the same for the headless and the windowed game.
#include "engine/host/Host.h"

#include "engine/scene/Engine.h"

namespace engine {

bool runHostFrame(Engine& engine, Host& host) {
    InputFrame input;
    float frameTime = 0;
    if (!host.nextFrame(input, frameTime)) return false;
    engine.input().setFrame(std::move(input));
    engine.frame(frameTime);
    host.present();
    return true;
}

}  // namespace engine
