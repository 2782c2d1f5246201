// Reading the advertising identifiers from the user's configuration file.
#include "game/ads/AdSettings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace {

bool isDeviceId(const std::string& s) {
    // Both tests are needed: the length alone would admit 32 arbitrary characters, and the digit
    // search alone would admit an empty text. Either letter case passes.
    return s.size() == 32 && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

}  // namespace

std::string AdSettings::defaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An XDG_CONFIG_HOME that is set but empty counts as unset.
    if (config && *config) return std::string(config) + "/tapline/ads.json";
    const char* home = std::getenv("HOME");
    // Without HOME the path becomes "./.config/tapline/ads.json", relative to the working
    // directory.
    return std::string(home ? home : ".") + "/.config/tapline/ads.json";
}

AdSettings AdSettings::read(const std::string& path, engine::Log& log) {
    AdSettings s;
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined is treated
    // like a missing file.
    if (!std::filesystem::exists(path, error)) return s;
    std::ifstream in(path, std::ios::binary);
    // With exceptions switched off, malformed or empty input gives a discarded value, which the
    // next test catches.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log.write(path + ": not a JSON object; the advertising identifiers keep their defaults");
        return s;
    }
    // Pairs each accepted key with the member of s it fills. A new identifier needs an entry here,
    // or its key is reported as unknown.
    std::pair<const char*, std::string*> keys[] = {
        {"O_AppID", &s.O_AppID},   {"O_VideoID", &s.O_VideoID},   {"O_RewardID", &s.O_RewardID},
        {"X_AppID", &s.X_AppID},   {"X_VideoID", &s.X_VideoID},   {"X_RewardID", &s.X_RewardID},
        {"testDevice", &s.testDevice}};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        auto known = std::find_if(std::begin(keys), std::end(keys), [&key](const auto& k) { return key == k.first; });
        // The order of the tests matters: the last branch dereferences `known`, and
        // get<std::string>() throws on a value that is not a string. A rejected key does not stop
        // the others from being read.
        if (known == std::end(keys)) {
            log.write(path + ": unknown key \"" + key + "\" ignored");
        } else if (!value.is_string() || value.get<std::string>().empty()) {
            log.write(path + ": \"" + key + "\" must be a non-empty text; the default is kept");
        } else if (key == "testDevice" && !isDeviceId(value.get<std::string>())) {
            log.write(path + ": \"testDevice\" must be 32 hexadecimal digits; the default is kept");
        } else {
            *known->second = value.get<std::string>();
        }
    }
    return s;
}
