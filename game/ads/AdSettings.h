// The advertising identifiers: the application and unit ids of the release and test
// configurations, and the test device's id. They are read from the user's configuration file
// ($XDG_CONFIG_HOME/tapline/ads.json, else ~/.config/tapline/ads.json), a JSON object with any of
// the keys below; what the file does not give keeps the game's own value.
#pragma once

#include <string>

namespace engine {
class Log;
}

struct AdSettings {
    std::string O_AppID = "tapline-app-release";
    std::string O_VideoID = "tapline-interstitial-release";
    std::string O_RewardID = "tapline-rewarded-release";
    std::string X_AppID = "tapline-app-test";
    std::string X_VideoID = "tapline-interstitial-test";
    std::string X_RewardID = "tapline-rewarded-test";
    /// 32 hexadecimal digits.
    std::string testDevice = "5F2C9A7E1B3D4C6F8A0E2B4D6F8A1C3E";

    static std::string defaultPath();
    /// The settings of the file at path; a missing file gives the defaults quietly. A file that
    /// is not a JSON object gives the defaults, a value of the wrong kind or an unknown key is
    /// ignored; each is said in the log, naming the file.
    static AdSettings read(const std::string& path, engine::Log& log);
};
