/*
 * Hands the engine its input before each frame, then advances it by the stored frame time.
 */
#include "engine/HeadlessHost.h"

namespace engine {

void HeadlessHost::step(const InputFrame& input) {
    engine_->input().setFrame(input);
    engine_->frame(frameTime_);
}

void HeadlessHost::run(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

}  // namespace engine
