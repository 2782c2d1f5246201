// Designing the hundred levels and writing their files.
#include "game/data/AssetPaths.h"
#include "tools/content/ContentGenerator.h"

#include <filesystem>
#include <fstream>

#include "tools/content/MidiWriter.h"
#include "tools/content/TrackBuilder.h"
#include "tools/sim/TempDir.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// Line strings are split over the catalogue's ten line members in pieces of this size or more.
constexpr size_t kLineChunk = 40;
constexpr size_t kLineMembers = 10;

/// Writes through a temporary file renamed over the old one, so an interrupted run never
/// leaves a half-written file.
bool writeFile(const fs::path& file, const std::string& bytes, std::string& error) {
    // Creating the directories may fail without an error of its own: the temporary file then
    // cannot be opened, and the flush test below reports that.
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    // The suffix is appended to the whole name, so the temporary file sits in the target's own
    // directory and the rename stays within one file system.
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename, so the file is complete when it
        // takes its final name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A stream keeps its failure state, so this one test covers a failed open, a failed write
        // and a failed flush.
        if (!out.flush()) {
            error = temp.string() + ": cannot be written";
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        error = file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

std::string levelPath(const LevelContent& l) { return std::to_string(l.group) + "/" + std::to_string(l.id); }

}  // namespace

// Levels are designed in order of group and id, and one NameMaker goes through every call. The
// first failure discards the levels already designed.
std::optional<std::vector<LevelContent>> ContentGenerator::design(uint32_t seed, const PieceGeometry& pieces,
                                                                  std::string& error, const Progress& progress) {
    std::vector<LevelContent> levels;
    NameMaker names;
    const int total = kGroups * kLevelsPerGroup;
    for (int group = 1; group <= kGroups; ++group)
        for (int id = 1; id <= kLevelsPerGroup; ++id) {
            auto level = LevelDesigner::design(group, id, seed, pieces, names, error);
            if (!level) return std::nullopt;
            levels.push_back(std::move(*level));
            if (progress) progress(static_cast<int>(levels.size()), total, levels.back());
        }
    return levels;
}

// All builds share one temporary data directory, which has to outlive the loop. Maps finished
// before a failure stay on disk.
bool ContentGenerator::buildMaps(const std::vector<LevelContent>& levels, const std::string& assetRoot,
                                 std::string& error, const Progress& progress) {
    TempDir data("tapline-tracks");
    if (data.path().empty()) {
        error = "cannot create a temporary data directory";
        return false;
    }
    int done = 0;
    for (const LevelContent& l : levels) {
        TrackOrder order;
        order.assetRoot = assetRoot;
        order.dataDir = data.path();
        order.group = l.group;
        order.id = l.id;
        order.frames = TrackBuilder::framesFor(l.song.beats, l.tapBeats, l.endBeat);
        order.mapFile = AssetPaths::file(assetRoot, AssetPaths::map(l.group, l.id));
        // The result is engaged on failure and holds the message, the reverse of
        // LevelDesigner::design, where an empty result is the failure.
        if (auto failure = TrackBuilder::build(order)) {
            error = "level " + levelPath(l) + ": " + *failure;
            return false;
        }
        if (progress) progress(++done, static_cast<int>(levels.size()), l);
    }
    return true;
}

nlohmann::ordered_json ContentGenerator::catalogue(const std::vector<LevelContent>& levels, int group) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LevelContent& l : levels) {
        if (l.group != group) continue;
        nlohmann::ordered_json e;
        e["id"] = l.id;
        e["name"] = l.name;
        e["singer"] = l.singer;
        e["speed"] = l.difficulty.speed;
        e["type"] = l.difficulty.type;
        // Rounding up keeps the pieces within ten members: 400 codes or fewer are cut every 40,
        // while 401 give (401 + 9) / 10 = 41, so nine pieces of 41 and one of 32.
        const size_t chunk = std::max(kLineChunk, (l.line.size() + kLineMembers - 1) / kLineMembers);
        // Members count from line1, and joining them in order gives the line back. An empty line
        // adds no member.
        for (size_t i = 0, member = 1; i < l.line.size(); i += chunk, ++member)
            e["line" + std::to_string(member)] = l.line.substr(i, chunk);
        list.push_back(std::move(e));
    }
    nlohmann::ordered_json doc;
    doc["Level"] = std::move(list);
    return doc;
}

nlohmann::ordered_json ContentGenerator::beatsFile(const LevelContent& l) {
    nlohmann::ordered_json doc;
    // Only the first tempo is stored, so the tempo map must not be empty. Where the tempo changes,
    // the times in "beats" are what to follow.
    doc["bpm"] = l.song.midi.tempo.front().bpm;
    doc["beatsPerBar"] = l.song.midi.beatsPerBar;
    doc["speed"] = l.difficulty.speed;
    doc["line"] = l.line;
    doc["taps"] = l.tapBeats;
    doc["end"] = l.endBeat;
    doc["beats"] = l.song.beats;
    return doc;
}

// Stops at the first file that fails and leaves those already written. Catalogues come last, so
// none is replaced unless every song and beats file was written.
bool ContentGenerator::write(const std::vector<LevelContent>& levels, const std::string& assetRoot, std::string& error) {
    for (const LevelContent& l : levels) {
        std::vector<uint8_t> midi = MidiWriter::write(l.song.midi);
        if (!writeFile(AssetPaths::file(assetRoot, AssetPaths::song(l.group, l.id), ".mid"), std::string(midi.begin(), midi.end()), error) ||
            !writeFile(AssetPaths::file(assetRoot, AssetPaths::beats(l.group, l.id)), beatsFile(l).dump(1) + "\n", error)) {
            error = "level " + levelPath(l) + ": " + error;
            return false;
        }
    }
    // Every group gets a catalogue, even one without levels, whose "Level" is then an empty array.
    for (int group = 1; group <= kGroups; ++group)
        if (!writeFile(AssetPaths::file(assetRoot, AssetPaths::catalogue(group)), catalogue(levels, group).dump(2) + "\n", error))
            return false;
    return true;
}

}  // namespace content
