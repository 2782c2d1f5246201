#include "game/replay/ReplayFile.h"

#include <fstream>
#include <sstream>

#include "game/replay/LevelFingerprint.h"

std::variant<Replay, std::string> ReplayFile::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    // A directory opens as a stream that reads as empty.
    if (!in || std::filesystem::is_directory(file, ec)) return "cannot read the replay " + file.string();
    std::stringstream text;
    text << in.rdbuf();
    auto replay = Replay::read(text.str());
    if (auto* why = std::get_if<std::string>(&replay)) return "the replay " + file.string() + " is damaged: " + *why;
    return replay;
}

std::variant<Replay, std::string> ReplayFile::open(const std::filesystem::path& file, const engine::Resources& resources) {
    auto replay = read(file);
    if (auto* r = std::get_if<Replay>(&replay))
        if (auto refusal = LevelFingerprint::refusal(*r, resources)) return file.string() + ": " + *refusal;
    return replay;
}
