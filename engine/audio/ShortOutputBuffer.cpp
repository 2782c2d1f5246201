// A short output buffer for OpenAL Soft, unless the player configured one.
#include "engine/audio/ShortOutputBuffer.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one both come back as "", and the callers treat the two alike.
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Where OpenAL Soft 1.19 reads its configuration on Linux, system first.
std::vector<fs::path> configFiles() {
    std::vector<fs::path> files{"/etc/openal/alsoft.conf"};
    // The list is split at colons: "/a:/b" gives /a/alsoft.conf and /b/alsoft.conf, and empty
    // parts are skipped.
    std::string dirs = env("XDG_CONFIG_DIRS").empty() ? "/etc/xdg" : env("XDG_CONFIG_DIRS");
    std::stringstream list(dirs);
    for (std::string dir; std::getline(list, dir, ':');)
        if (!dir.empty()) files.push_back(fs::path(dir) / "alsoft.conf");
    std::string home = env("HOME");
    if (!home.empty()) files.push_back(fs::path(home) / ".alsoftrc");
    // With neither XDG_CONFIG_HOME nor HOME set this stays empty, and no file is added for it.
    std::string config = env("XDG_CONFIG_HOME").empty() ? (home.empty() ? "" : home + "/.config") : env("XDG_CONFIG_HOME");
    if (!config.empty()) files.push_back(fs::path(config) / "alsoft.conf");
    return files;
}

bool playerConfigured() {
    if (!env("ALSOFT_CONF").empty()) return true;
    for (const fs::path& file : configFiles()) {
        std::ifstream in(file);
        // A file that is absent or cannot be opened counts as setting nothing.
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        if (ShortOutputBuffer::setsBuffer(text.str())) return true;
    }
    return false;
}

}  // namespace

bool ShortOutputBuffer::setsBuffer(const std::string& text) {
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        size_t equals = line.find('=', start);
        if (equals == std::string::npos) continue;
        std::string key = line.substr(start, equals - start);
        // "periods = 4" leaves "periods " before the equals sign, trimmed here to "periods". For
        // an empty key the search gives npos, and npos + 1 wraps to 0, so the erase is still in
        // range.
        key.erase(key.find_last_not_of(" \t") + 1);
        // A key may carry its device's name: "alsa/period_size" is no more than "period_size"
        // in the [alsa] section.
        if (size_t slash = key.rfind('/'); slash != std::string::npos) key = key.substr(slash + 1);
        // The whole key must match, so "periods_x" does not count. Section headers without an
        // equals sign were passed over above.
        if (key == "period_size" || key == "periods") return true;
    }
    return false;
}

ShortOutputBuffer::ShortOutputBuffer() {
    if (playerConfigured()) return;
    std::error_code ec;
    fs::path dir = fs::temp_directory_path(ec);
    if (ec) return;
    // A fresh file of our own (mkstemp), never one someone left at a guessable name.
    std::string file = (dir / "tapline-alsoft-XXXXXX").string();
    // Creates the file and overwrites the X's in place, so the string holds the real name
    // afterwards.
    int fd = mkstemp(file.data());
    if (fd < 0) return;
    std::string text = "[general]\nperiod_size = " + std::to_string(kPeriodFrames) + "\nperiods = " +
                       std::to_string(kPeriods) + "\n";
    bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    // Kept even when the write fell short, so that the destructor still removes the file;
    // ALSOFT_CONF is pointed only at a complete one.
    file_ = file;
    if (written) setenv("ALSOFT_CONF", file_.c_str(), 1);
}

ShortOutputBuffer::~ShortOutputBuffer() {
    // An empty name means the constructor set nothing, so a player's own ALSOFT_CONF is left
    // alone.
    if (file_.empty()) return;
    unsetenv("ALSOFT_CONF");
    std::error_code ec;
    fs::remove(file_, ec);
}

}  // namespace engine
