// The autotrack sub-command: analyse, design, stage the overlay's new files beside it, build
// and prove the level on the staged files, then move them in at once and clear the level's
// bests.
#include "tools/autotrack/AutotrackCommand.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/store/AtomicFile.h"
#include "engine/store/FileText.h"
#include "engine/store/FileLock.h"
#include "engine/base/Log.h"
#include "engine/store/OverlayCommit.h"
#include "engine/store/SettingsStore.h"
#include "engine/format/Utf8.h"
#include "engine/audio/SongAnalysis.h"
#include "engine/audio/SoundFileClip.h"
#include "engine/audio/SoundFileWriter.h"
#include "game/data/AssetPaths.h"
#include "game/data/DataManager.h"
#include "tools/autotrack/UserLevelDesigner.h"
#include "tools/content/ContentGenerator.h"
#include "tools/content/TrackBuilder.h"
#include "tools/sim/StopSignal.h"
#include "tools/verify/LevelRun.h"

namespace fs = std::filesystem;
using namespace autotrack;
using engine::BeatDoubt;
using engine::TempoCandidate;

namespace {

constexpr int kVerifyRates[] = {30, 60, 144};

// Ctrl-C or SIGTERM stops the analysis where it is.
bool progressBar(double share) {
    constexpr int kWidth = 30;
    std::string bar(static_cast<size_t>(share * kWidth), '#');
    bar.resize(kWidth, '.');
    const bool goOn = StopSignal::caught() == 0;
    std::fprintf(stderr, "\ranalysing [%s] %3d%%", bar.c_str(), static_cast<int>(share * 100));
    if (share >= 1 || !goOn) std::fputc('\n', stderr);
    std::fflush(stderr);
    return goOn;
}

// A doubt about the beats found, with what the options of this command can do about it.
std::string doubtWithRemedy(const BeatDoubt& doubt) {
    char remedy[160] = "";
    switch (doubt.kind) {
    case BeatDoubt::Kind::FewOnSounds:
        std::snprintf(remedy, sizeof remedy, " (pass --bpm N)");
        break;
    case BeatDoubt::Kind::RivalPulse:
        std::snprintf(remedy, sizeof remedy, ": if the taps come half as often as the beat or less, pass --bpm %.0f",
                      doubt.figure);
        break;
    case BeatDoubt::Kind::TrackerDiffers:
        std::snprintf(remedy, sizeof remedy, ": if the taps come at the wrong rate, pass --bpm %.0f", doubt.figure);
        break;
    case BeatDoubt::Kind::TempoMoves:
        std::snprintf(remedy, sizeof remedy, ": if the song keeps one tempo, pass --bpm %.0f", doubt.figure);
        break;
    }
    return doubt.reason + remedy;
}

/// A fresh directory inside dir (so that renames from it stay on one file system), removed
/// with everything in it when this goes. It holds its own lock while it lives, so that the next
/// run can tell the staging folder of a run that was killed (and remove it) from that of a run
/// still going.
class StagingDir {
public:
    explicit StagingDir(const fs::path& dir) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        std::string pattern = (dir / (kPrefix + std::string("XXXXXX"))).string();
        if (::mkdtemp(pattern.data()) && lock_.take(pattern + "/.lock", false) == engine::FileLock::Outcome::Taken)
            path_ = pattern;
    }
    ~StagingDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

    /// Removes the staging folders in dir that no live run holds.
    static void removeAbandoned(const fs::path& dir) {
        std::error_code ec;
        std::vector<fs::path> abandoned;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.path().filename().string().starts_with(kPrefix) || !entry.is_directory(ec) || entry.is_symlink(ec))
                continue;
            engine::FileLock lock;
            if (lock.take((entry.path() / ".lock").string(), false) == engine::FileLock::Outcome::Taken)
                abandoned.push_back(entry.path());
        }
        for (const fs::path& folder : abandoned) fs::remove_all(folder, ec);
    }

private:
    static constexpr const char* kPrefix = ".autotrack-";
    engine::FileLock lock_;
    std::string path_;
};

/// The overlay's lock, taken for as long as this lives; waits, saying so, for another run.
class OverlayLock {
public:
    explicit OverlayLock(const fs::path& dataDir) {
        const std::string file = engine::OverlayCommit::lockFile(dataDir.string());
        if (lock_.take(file, false) != engine::FileLock::Outcome::Busy) return;
        std::fprintf(stderr, "waiting for another autotrack run to finish with %s\n", (dataDir / "overlay").c_str());
        lock_.take(file, true);
    }

private:
    engine::FileLock lock_;
};

/// The group's catalogue with the level put in place of the one of its id (or added in id
/// order), as text.
std::optional<std::string> catalogueWith(const std::string& base, const nlohmann::ordered_json& level,
                                         std::string& error) {
    // A byte that is not UTF-8 is mended as the game mends it when it reads the catalogue.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(engine::repairUtf8(base), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("Level") || !doc["Level"].is_array()) {
        error = "is not a level catalogue";
        return std::nullopt;
    }
    auto& list = doc["Level"];
    const int id = level["id"].get<int>();
    auto idOf = [](const nlohmann::ordered_json& e) { return e.is_object() && e.contains("id") && e["id"].is_number() ? e["id"].get<int>() : 0; };
    auto at = list.begin();
    while (at != list.end() && idOf(*at) < id) ++at;
    if (at != list.end() && idOf(*at) == id) *at = level;
    else list.insert(at, level);
    return doc.dump(2) + "\n";
}

bool syncFile(const std::string& file, std::string& error) {
    int fd = ::open(file.c_str(), O_RDONLY);
    bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced) error = "cannot sync " + file;
    return synced;
}

// The song as the overlay will hold it, synced to disk: its own bytes, or decoded into FLAC, a
// block at a time either way.
bool stageSong(const std::string& from, const std::string& to, bool copy, std::string& error) {
    std::error_code ec;
    fs::create_directories(fs::path(to).parent_path(), ec);
    if (copy) {
        if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) {
            error = "cannot copy " + from + ": " + ec.message();
            return false;
        }
        return syncFile(to, error);
    }
    auto clip = engine::SoundFileClip::load(from, from, error);
    if (!clip) return false;
    auto stream = clip->open();
    if (!engine::writeSoundFile(to, engine::SoundFileFormat::Flac, stream->rate(), 2,
                                [&stream](float* out, size_t frames) { return stream->read(out, frames); }, error))
        return false;
    return syncFile(to, error);
}

// Builds the track with the game's line builder on the staged files and plays it to a win by
// autoplay at every rate; why not, when it cannot.
std::optional<std::string> buildAndProve(const content::TrackOrder& order) {
    std::fprintf(stderr, "building the track\n");
    // The track must be built first: the map file it writes is part of the level that the runs
    // below play.
    if (auto fault = content::TrackBuilder::build(order)) return "the track could not be built: " + *fault;
    for (int fps : kVerifyRates) {
        std::fprintf(stderr, "autoplay at %d frames a second\n", fps);
        RunOutcome outcome = LevelRun::play(order.assetRoot, order.dataDir, order.group, order.id, fps);
        if (!outcome.error.empty()) return "the level could not be played: " + outcome.error;
        // A win is enough here; the stars are not looked at, unlike in the verify command.
        if (!outcome.won)
            return "the built level is not won by autoplay at " + std::to_string(fps) + " frames a second; nothing was saved";
    }
    return std::nullopt;
}

}  // namespace

AutotrackCommand::AutotrackCommand(CLI::App& parent) {
    app_ = parent.add_subcommand("autotrack", "Build an on-beat level from a song of your own (any file libsndfile reads)");
    common_.addTo(*app_, "Where the progress database and the overlay of your own levels live; default: " +
                             engine::defaultDataDir());
    app_->add_option("song", song_, "The song: any file libsndfile reads (WAV, FLAC, Ogg Vorbis, Opus, MP3, AIFF, ...)")->type_name("SONG")->required();
    app_->add_option("--group", group_, "The group to put the level in, 1 to 5")->type_name("G")->required();
    app_->add_option("--level", level_, "The level it replaces, 1 to 20")->type_name("ID")->required();
    app_->add_option("--bpm", bpm_, "The song's tempo, when the one found is wrong: the pulse nearest it becomes the beat, "
                                    "held steady, placed where the sounds begin")
        ->type_name("N");
    app_->add_option("--phase", phaseMs_, "Move every beat found by MS milliseconds (later when positive), when the "
                                          "taps fall off the beat")
        ->type_name("MS");
    app_->add_flag("--analyse-only", analyseOnly_, "Print the beats found, the tempo and any doubt as JSON; build "
                                                   "and save nothing");
    app_->add_option("--difficulty", difficulty_, "easy, normal (default) or hard")->type_name("LEVEL");
    app_->footer("The level goes into <data-dir>/overlay/ (Songs/, Map/, Levels/<G>.json), which the game reads "
                 "before its own assets; delete that folder to get the shipped levels back.");
}

std::optional<std::vector<double>> AutotrackCommand::findBeats(std::string& error) const {
    auto song = engine::SongAnalysis::analyse(song_, error, progressBar);
    if (!song) return std::nullopt;
    const double musicStart = song->musicStart, musicEnd = song->musicEnd;
    if (musicEnd - musicStart < UserLevelDesigner::kShortestSeconds) {
        char text[160];
        std::snprintf(text, sizeof text, " is too short for a track: %.1f seconds of music; a track needs at least %.0f",
                      musicEnd - musicStart, UserLevelDesigner::kShortestSeconds);
        error = song_ + text;
        return std::nullopt;
    }
    if (song->onsets.seconds > UserLevelDesigner::kLongestSeconds) {
        char text[160];
        std::snprintf(text, sizeof text, " is too long for a track: %.1f minutes; a track takes at most %.0f",
                      song->onsets.seconds / 60, UserLevelDesigner::kLongestSeconds / 60);
        error = song_ + text;
        return std::nullopt;
    }
    auto grid = song->findBeats({bpm_, phaseMs_});
    if (!grid) {
        error = "no steady beat found in " + song_ + "; it is too quiet or has no beat to follow";
        return std::nullopt;
    }
    std::vector<std::string> doubts;
    for (const BeatDoubt& doubt : grid->doubts) doubts.push_back(doubtWithRemedy(doubt));
    if (analyseOnly_) {
        nlohmann::ordered_json report{{"bpm", grid->bpm},
                                      {"score", grid->score},
                                      {"evidence", grid->evidence},
                                      {"slowestBpm", grid->slowestBpm},
                                      {"fastestBpm", grid->fastestBpm},
                                      {"confidence", grid->confidence},
                                      {"doubts", doubts},
                                      {"seconds", song->onsets.seconds},
                                      {"trackerBeats", song->onsets.trackerBeats},
                                      {"musicStart", musicStart},
                                      {"musicEnd", musicEnd},
                                      {"beats", grid->beats}};
        for (const TempoCandidate& c : grid->alternatives) report["alternatives"].push_back({{"bpm", c.bpm}, {"score", c.score}, {"evidence", c.evidence}});
        std::printf("%s\n", report.dump(1).c_str());
        return grid->beats;
    }
    std::printf("Tempo: %.2f BPM%s\n", grid->bpm, bpm_ ? " (from --bpm)" : "");
    if (grid->tempoChanges())
        std::printf("The tempo changes over the song, from %.1f to %.1f BPM; the beats follow it.\n", grid->slowestBpm,
                    grid->fastestBpm);
    if (phaseMs_ != 0) std::printf("Every beat moved %+.0f ms (from --phase)\n", phaseMs_);
    std::printf("Confidence: %.2f\n", grid->confidence);
    for (const std::string& doubt : doubts) std::printf("Unsure: %s.\n", doubt.c_str());
    return grid->beats;
}

int AutotrackCommand::run() {
    // Ctrl-C or SIGTERM: the run stops at its next step, takes its staging folder down and ends
    // by that signal.
    int status;
    {
        StopSignal stop;
        status = makeLevel();
    }
    StopSignal::endByCaughtSignal();
    return status;
}

int AutotrackCommand::makeLevel() {
    auto refuse = [](const std::string& message, int status) {
        std::cerr << "tapline autotrack: " << message << "\n";
        return status;
    };
    auto stopped = [] {
        if (!StopSignal::caught()) return false;
        std::cerr << "tapline autotrack: stopped by " << StopSignal::name(StopSignal::caught()) << "; nothing was changed\n";
        return true;
    };
    if (auto error = common_.resolve()) return refuse(*error, 2);
    if (group_ < 1 || group_ > 5) return refuse("--group must be 1 to 5, not " + std::to_string(group_), 2);
    if (level_ < 1 || level_ > 20) return refuse("--level must be 1 to 20, not " + std::to_string(level_), 2);
    auto difficulty = UserDifficulty::named(difficulty_);
    if (!difficulty) return refuse("--difficulty must be easy, normal or hard, not '" + difficulty_ + "'", 2);
    if (bpm_ && !(*bpm_ >= 30 && *bpm_ <= 300)) return refuse("--bpm must be between 30 and 300", 2);
    std::error_code ec;
    if (!fs::is_regular_file(song_, ec)) return refuse(song_ + ": no such file", 1);
    std::string ext = fs::path(song_).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A format the game does not find by name (AIFF, AU, CAF...) is kept as FLAC.
    const auto& songExtensions = AssetPaths::songExtensions();
    const bool copied = std::find(songExtensions.begin(), songExtensions.end(), ext) != songExtensions.end();
    if (!copied) ext = ".flac";
    std::string error;
    auto pieces = content::PieceGeometry::load(common_.assets, error);
    if (!pieces) return refuse(error, 1);

    if (!(std::fabs(phaseMs_) <= 2000)) return refuse("--phase must be between -2000 and 2000", 2);
    auto beats = findBeats(error);
    if (stopped()) return 1;
    if (!beats) return refuse(error, 1);
    if (analyseOnly_) return 0;
    auto plan = UserLevelDesigner::design(*beats, *difficulty, *pieces, error);
    if (!plan) return refuse(song_ + ": " + error, 1);
    std::printf("Taps: %zu\n", plan->tapBeats.size() + 1);
    std::fflush(stdout);

    if (stopped()) return 1;

    // The overlay's new files, staged in the data directory; what a killed run left there goes
    // first, and so does a change of the overlay that a crash cut short.
    const fs::path dataDir = common_.dataDirOrDefault();
    const fs::path overlay = dataDir / "overlay";
    std::optional<StagingDir> made;
    {
        OverlayLock lock(dataDir);
        if (!engine::OverlayCommit::recover(overlay.string(), error))
            return refuse(error + "; move it out of the overlay to go on", 1);
        StagingDir::removeAbandoned(dataDir);
        made.emplace(dataDir);
    }
    const StagingDir& staging = *made;
    if (staging.path().empty()) return refuse("cannot create a staging folder in " + dataDir.string(), 1);
    const fs::path staged = fs::path(staging.path()) / "overlay";
    const std::string g = std::to_string(group_), id = std::to_string(level_);

    const std::string songFile = AssetPaths::song(group_, level_) + ext;
    const std::string beatsFile = AssetPaths::beats(group_, level_) + AssetPaths::kJson;
    const std::string mapFile = AssetPaths::map(group_, level_) + AssetPaths::kJson;
    const std::string catalogueFile = AssetPaths::catalogue(group_) + AssetPaths::kJson;

    content::LevelContent level;
    level.group = group_;
    level.id = level_;
    // A file name is bytes in whatever encoding its system used; the title must be UTF-8.
    level.name = engine::repairUtf8(fs::path(song_).stem().string());
    level.singer = "You";
    level.difficulty.speed = difficulty->speed;
    level.difficulty.type = 0;
    level.line = plan->line;
    level.tapBeats = plan->tapBeats;
    level.endBeat = plan->endBeat;
    level.song.midi.tempo = {{0, 60.0 * static_cast<double>(beats->size() - 1) / (beats->back() - beats->front())}};
    level.song.beats = *beats;

    // The group's catalogue with the new level, staged from the overlay as it is now; staged
    // again under the overlay's lock before the change, from the overlay as it is then.
    const nlohmann::ordered_json entry = content::ContentGenerator::catalogue({level}, group_)["Level"][0];
    auto stageCatalogue = [&]() -> std::optional<std::string> {
        std::error_code ec;
        fs::path baseCatalogue = fs::is_regular_file(overlay / catalogueFile, ec) ? overlay / catalogueFile
                                                                                 : fs::path(common_.assets) / catalogueFile;
        auto base = engine::readFileText(baseCatalogue);
        if (!base) return "cannot read " + baseCatalogue.string();
        std::string why;
        auto catalogue = catalogueWith(*base, entry, why);
        if (!catalogue) return baseCatalogue.string() + " " + why;
        if (!engine::writeFileAtomic((staged / catalogueFile).string(), *catalogue, false, why)) return why;
        return std::nullopt;
    };
    if (auto fault = stageCatalogue()) return refuse(*fault, 1);
    if (!stageSong(song_, (staged / songFile).string(), copied, error) ||
        !engine::writeFileAtomic((staged / beatsFile).string(), content::ContentGenerator::beatsFile(level).dump(1) + "\n",
                                 false, error))
        return refuse(error, 1);

    // The track, by the game's own line builder, and its proof, both on the staged files.
    content::TrackOrder order;
    order.assetRoot = common_.assets;
    order.dataDir = staging.path();
    order.group = group_;
    order.id = level_;
    for (int b : plan->tapBeats)
        order.frames.push_back(static_cast<int>(std::lround((*beats)[static_cast<size_t>(b)] * content::TrackBuilder::kFps)));
    order.frames.push_back(static_cast<int>(std::lround((*beats)[static_cast<size_t>(plan->endBeat)] * content::TrackBuilder::kFps)));
    order.mapFile = (staged / mapFile).string();
    if (stopped()) return 1;
    if (auto fault = buildAndProve(order)) return refuse(*fault, 1);

    // Everything at once, then the bests of the level it replaces. Another run changing the
    // overlay meanwhile is waited for, and the levels it put in the catalogue are kept. A stop
    // asked for from here on waits for the change to be whole.
    {
        OverlayLock lock(dataDir);
        if (stopped()) return 1;
        if (!engine::OverlayCommit::recover(overlay.string(), error))
            return refuse(error + "; move it out of the overlay to go on", 1);
        if (auto fault = stageCatalogue()) return refuse(*fault + "; nothing was changed", 1);
        engine::OverlayCommit commit(staged.string(), overlay.string());
        for (const std::string& file : {songFile, beatsFile, mapFile, catalogueFile}) commit.add(file);
        for (const std::string& other : songExtensions)
            if (other != ext) commit.remove(AssetPaths::song(group_, level_) + other);
        if (!commit.commit(error)) return refuse(error + "; nothing was changed", 1);
    }
    engine::Log log;
    engine::SettingsStore store(dataDir.string(), log);
    store.setInt(DataManager::KEYSTAR + g + id, 0);
    store.setInt(DataManager::KEYPER + g + id, 0);
    std::printf("Level %s-%s is now \"%s\" (free), in %s\n", g.c_str(), id.c_str(), level.name.c_str(), overlay.c_str());
    return 0;
}
