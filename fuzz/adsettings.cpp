// Fuzz target: the user's advertising settings file, read as the game reads it at launch.
// Whatever the file holds, every identifier comes back non-empty and the test device is 32
// hexadecimal digits (the file's own value or the game's).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFiles.h"
#include "engine/base/Log.h"
#include "game/ads/AdSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::writeScratch("tapline/ads.json", data, size);
    engine::Log log;
    AdSettings s = AdSettings::read(path, log);
    for (const std::string* id : {&s.O_AppID, &s.O_VideoID, &s.O_RewardID, &s.X_AppID, &s.X_VideoID, &s.X_RewardID})
        if (id->empty()) std::abort();
    if (s.testDevice.size() != 32 || s.testDevice.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        std::abort();
    return 0;
}
