// Fuzz target: a replay file, read as `tapline sim --replay` reads one.
#include <cstdint>
#include <string_view>

#include "game/replay/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto read = Replay::read(std::string_view(reinterpret_cast<const char*>(data), size));
    // What reads must write back to text that reads the same.
    if (auto* replay = std::get_if<Replay>(&read)) {
        auto again = Replay::read(replay->write());
        if (!std::holds_alternative<Replay>(again) || std::get<Replay>(again).write() != replay->write()) __builtin_trap();
    }
    return 0;
}
