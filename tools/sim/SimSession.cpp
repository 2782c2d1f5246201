// Setting up a headless run and running its script.
#include "tools/sim/SimSession.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <variant>

#include "engine/store/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/scene/Resources.h"
#include "game/audio/SongManager.h"
#include "game/data/GameManager.h"
#include "game/replay/LevelFingerprint.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayFile.h"
#include "tools/GameLaunch.h"
#include "tools/sim/ScriptParser.h"
#include "tools/sim/SimRunner.h"
#include "tools/sim/StopSignal.h"
#include "tools/sim/TempDir.h"

// The inner block makes the order work: leaving it removes the temporary directory and the game
// inside runScript, then puts the previous signal handlers back. The noted signal outlives the
// StopSignal object, so endByCaughtSignal can still raise it afterwards, and the status is
// returned only when no signal was noted.
int SimSession::run(const std::string& name, const std::string& script, std::ostream& out, std::ostream& err) {
    int status;
    {
        StopSignal stop;
        status = runScript(name, script, out, err);
    }
    // Everything the run made is gone by now.
    StopSignal::endByCaughtSignal();
    return status;
}

// Parsing comes first, so a script with a syntax error returns 1 before any directory or engine is
// made. Start-up faults return 2.
int SimSession::runScript(const std::string& name, const std::string& script, std::ostream& out, std::ostream& err) {
    auto parsed = ScriptParser::parse(script);
    if (auto* bad = std::get_if<ScriptError>(&parsed)) {
        err << name << ":" << bad->line << ": " << bad->message << "\n";
        return 1;
    }
    // Declared before the engine so that it outlives the progress database in it.
    std::optional<TempDir> scratch;
    if (options_.dataDir.empty()) {
        scratch.emplace("tapline-sim");
        if (scratch->path().empty()) {
            err << "tapline sim: cannot create a temporary data directory\n";
            return 2;
        }
        // Written back into the options because both openReplay and GameLaunch take the directory
        // from there.
        options_.dataDir = scratch->path();
    }
    Replay played;
    if (!options_.replay.empty()) {
        if (auto error = openReplay(played)) {
            err << "tapline sim: " << *error << "\n";
            return 2;
        }
        // A replay overrides --play and --audio-offset with the values it was recorded under. This
        // has to happen before GameLaunch is constructed from the options.
        options_.play = LevelRef{played.group, played.id};
        options_.audioOffset = played.audioOffsetMs;
    }
    GameLaunch launch(options_);
    if (auto error = launch.start()) {
        err << "tapline sim: " << *error << "\n";
        return 2;
    }

    Replay recorded;
    if (!options_.record.empty()) {
        if (auto error = startRecording(launch, recorded)) {
            err << "tapline sim: " << *error << "\n";
            return 2;
        }
        launch.ctx().record(recorded);
    }
    if (!options_.replay.empty()) launch.ctx().play(played);

    SimRunner runner(launch.ctx(), out);
    int status = 0;
    // A noted signal also arrives here as a fault, "stopped by SIGINT" for example, so an
    // interrupted run still reaches the recording step below.
    if (auto fault = runner.run(std::get<std::vector<ScriptCommand>>(parsed))) {
        err << name << ":" << fault->line << ": " << fault->message << "\n";
        status = 1;
    }
    // A script that failed still leaves its run behind: that is the run worth looking at.
    recorded.stars = GameManager::iStar;
    recorded.percent = GameManager::percentPerfect();
    std::string error;
    // A failed write returns 1 even when the script itself ran to its end.
    if (!options_.record.empty() && !engine::writeFileAtomic(options_.record, recorded.write(), false, error)) {
        err << "tapline sim: cannot write the replay: " << error << "\n";
        return 1;
    }
    return status;
}

std::optional<std::string> SimSession::openReplay(Replay& out) const {
    // The launch has not happened yet, so the check uses its own log and resources, with roots
    // worked out from the same options.
    engine::Log log;
    engine::Resources resources(log);
    resources.setRoots(engine::Engine::assetRoots({options_.assets, options_.dataDir, options_.seed}));
    auto opened = ReplayFile::open(options_.replay, resources);
    if (auto* why = std::get_if<std::string>(&opened)) return *why;
    out = std::move(std::get<Replay>(opened));
    return std::nullopt;
}

std::optional<std::string> SimSession::startRecording(GameLaunch& launch, Replay& out) const {
    // With --replay, runScript has already filled in the level, so --record then works without
    // --play.
    if (!options_.play) return "--record needs --play GROUP:ID (the level to record)";
    LevelFingerprint fingerprint;
    if (auto missing = LevelFingerprint::of(launch.engine().resources(), options_.play->group, options_.play->number, fingerprint))
        return "cannot record: " + *missing;
    out.group = options_.play->group;
    out.id = options_.play->number;
    out.mapHash = fingerprint.mapHash;
    out.catalogueHash = fingerprint.catalogueHash;
    // Read from the started game, not from the options, where the offset may be unset; 0 when
    // there is no SongManager.
    out.audioOffsetMs = SongManager::instance ? SongManager::instance->audioOffsetMs : 0;
    return std::nullopt;
}

std::optional<std::string> SimSession::readScript(const std::string& path, std::string& name, std::string& text) {
    // Set before anything can fail, so the caller has a name even on an error.
    name = path == "-" ? "stdin" : path;
    std::stringstream in;
    if (path == "-") {
        in << std::cin.rdbuf();
    } else {
        // With an error code the check does not throw: a missing path gives false and is reported
        // by the failed open below.
        std::error_code ec;
        // A directory opens as a stream that reads as empty: it would be an empty script.
        if (std::filesystem::is_directory(path, ec)) return "cannot read the script " + path + ": it is a directory";
        std::ifstream file(path, std::ios::binary);
        if (!file) return "cannot read the script " + path;
        in << file.rdbuf();
        // Tests the file, not the string stream: copying an empty file sets the fail bit on the
        // latter, yet an empty script is accepted.
        if (file.bad()) return "cannot read the script " + path;
    }
    text = in.str();
    return std::nullopt;
}
