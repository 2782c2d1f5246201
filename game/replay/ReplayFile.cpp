/*
 * Loads a replay from disk and turns each failure into a message that names the file. Opening
 * builds on reading and adds the check against the level's present content.
 */
#include "game/replay/ReplayFile.h"

#include "engine/store/FileText.h"
#include "game/replay/LevelFingerprint.h"

std::variant<Replay, std::string> ReplayFile::read(const std::filesystem::path& file) {
    std::error_code ec;
    // A directory opens as a stream that reads as empty.
    auto text = std::filesystem::is_directory(file, ec) ? std::nullopt : engine::readFileText(file);
    if (!text) return "cannot read the replay " + file.string();
    auto replay = Replay::read(*text);
    // The parser's reason, often with a line number, is kept behind the file name.
    if (auto* why = std::get_if<std::string>(&replay)) return "the replay " + file.string() + " is damaged: " + *why;
    return replay;
}

std::variant<Replay, std::string> ReplayFile::open(const std::filesystem::path& file, const engine::Resources& resources) {
    auto replay = read(file);
    // A failed read skips the content check and passes its own message on unchanged.
    if (auto* r = std::get_if<Replay>(&replay))
        if (auto refusal = LevelFingerprint::refusal(*r, resources)) return file.string() + ": " + *refusal;
    return replay;
}
