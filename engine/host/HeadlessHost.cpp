/*
 * Each step() stores its input and runs one host frame, which collects it through nextFrame() and
 * leaves pending_ empty again.
 */
#include "engine/host/HeadlessHost.h"

namespace engine {

void HeadlessHost::step(const InputFrame& input) {
    pending_ = input;
    runHostFrame(*engine_, *this);
}

void HeadlessHost::run(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

bool HeadlessHost::nextFrame(InputFrame& input, float& frameTime) {
    input = std::exchange(pending_, {});
    frameTime = frameTime_;
    return true;
}

}  // namespace engine
