// Fuzz target: a level catalogue file, read as the boot loader reads each of the five.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/data/GetData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<InfoLevel> levels;
    engine::Log log;
    GetData::getJsonDataLevel(text, levels, "Levels/1.json", log);
    return 0;
}
