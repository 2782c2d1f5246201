// The verify sub-command: the levels of the catalogues, one fresh launch per level and frame
// rate, the beat check per level, the table and the verdict.
#include "tools/VerifyCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include <unistd.h>

#include <CLI/CLI.hpp>

#include "engine/base/Log.h"
#include "game/data/AssetPaths.h"
#include "game/data/GetData.h"
#include "tools/sim/TempDir.h"
#include "tools/verify/BeatCheck.h"
#include "tools/verify/LevelRun.h"

namespace fs = std::filesystem;

namespace {

// The group is kept beside the catalogue entry because a level's map and beats file are found by
// group and id together.
struct Level {
    int group = 0;
    InfoLevel info;
};

/// Every level of Levels/1.json to Levels/5.json, in order; the catalogue reader's complaints
/// go to problems.
std::vector<Level> readLevels(const fs::path& root, std::vector<std::string>& problems) {
    std::vector<Level> levels;
    for (int group = 1; group <= 5; ++group) {
        fs::path file = AssetPaths::file(root.string(), AssetPaths::catalogue(group));
        std::ifstream in(file, std::ios::binary);
        // A catalogue that cannot be opened is passed over without a complaint; run() objects only
        // when no group yields a level.
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        std::vector<InfoLevel> list;
        // A new log for each catalogue, so the lines copied to problems are this one's.
        engine::Log log;
        GetData::getJsonDataLevel(text.str(), list, file.string(), log);
        for (const std::string& line : log.lines()) problems.push_back(line);
        for (InfoLevel& info : list) levels.push_back({group, std::move(info)});
    }
    return levels;
}

/// The beat column: the worst node's distance from its beat, "-" without a beats file.
std::string beatCell(const fs::path& root, const Level& l, bool& onBeat, std::vector<std::string>& problems) {
    std::string name = std::to_string(l.group) + "/" + std::to_string(l.info.id);
    fs::path beats = AssetPaths::file(root.string(), AssetPaths::beats(l.group, l.info.id));
    // A level without a beats file leaves onBeat as it was, so it cannot fail the verdict.
    if (!fs::exists(beats)) return "-";
    std::string error;
    auto report = BeatCheck::check(AssetPaths::file(root.string(), AssetPaths::map(l.group, l.info.id)), beats.string(), l.info.speed, error);
    char cell[32];
    // A check that could not be made counts against the verdict just as a tap off the beat does.
    // onBeat is shared by all levels and is only ever lowered here.
    if (!report) {
        problems.push_back("level " + name + ": " + error);
        onBeat = false;
        return "error";
    }
    std::snprintf(cell, sizeof cell, "%.1f ms", report->worstSeconds * 1000);
    // Compares the unrounded seconds, so the one decimal shown in the cell has no say: 0.01234
    // prints as "12.3 ms" but is judged as it stands.
    if (report->worstSeconds > BeatCheck::kTolerance) {
        problems.push_back("level " + name + ": tap node " + std::to_string(report->worstNode) + " lies " + cell +
                           " from the nearest beat");
        onBeat = false;
    }
    return cell;
}

// total must not be 0; run() sees to that by returning early without levels and by never leaving
// the rates empty. The share is rounded down: 7 of 45 runs give 7 * 30 / 45 = 4 marks and 26 dots.
// The leading carriage return draws each bar over the last.
void drawBar(int done, int total) {
    constexpr int kWidth = 30;
    std::string bar(static_cast<size_t>(done * kWidth / total), '#');
    bar.resize(kWidth, '.');
    std::fprintf(stderr, "\r[%s] %d/%d runs", bar.c_str(), done, total);
    std::fflush(stderr);
}

}  // namespace

VerifyCommand::VerifyCommand(CLI::App& parent) {
    app_ = parent.add_subcommand("verify", "Play every level with the built-in player and check it is won with three stars");
    common_.addTo(*app_, "Where the runs keep their progress database; default: a fresh temporary directory");
    // The range keeps a rate of 0 or below from reaching a run.
    app_->add_option("--fps", fps_, "Frame rate of the runs, repeatable; default: 30, 60 and 144")
        ->type_name("N")
        ->check(CLI::Range(1, 1000));
}

// Returns 2 when the runs cannot be set up, 1 when there are no levels or the verdict is bad, and
// 0 otherwise. A catalogue complaint is printed but does not by itself change the status.
int VerifyCommand::run() {
    if (auto error = common_.resolve()) {
        std::cerr << "tapline verify: " << *error << "\n";
        return 2;
    }
    std::vector<int> rates = fps_.empty() ? std::vector<int>{30, 60, 144} : fps_;
    // Declared outside the if, so the TempDir object lasts until every run is over.
    std::optional<TempDir> scratch;
    // Read directly and not through dataDirOrDefault(), which would put the runs on the user's own
    // progress.
    std::string dataDir = common_.dataDir;
    if (dataDir.empty()) {
        scratch.emplace("tapline-verify");
        dataDir = scratch->path();
    }
    if (dataDir.empty()) {
        std::cerr << "tapline verify: cannot create a temporary data directory\n";
        return 2;
    }

    const fs::path root(common_.assets);
    std::vector<std::string> problems;
    std::vector<Level> levels = readLevels(root, problems);
    if (levels.empty()) {
        std::cerr << "tapline verify: " << root.string() << " has no levels in Levels/1.json to Levels/5.json\n";
        return 1;
    }

    // The bar shares the terminal with the table: it is drawn only there, and cleared before
    // each row.
    const bool bar = ::isatty(STDERR_FILENO);
    // 40 levels at 3 rates make 120 runs.
    const int total = static_cast<int>(levels.size() * rates.size());
    int done = 0, failed = 0;
    bool onBeat = true;
    std::printf("%5s %5s %4s %5s %-6s %5s %7s %9s\n", "group", "level", "fps", "notes", "result", "stars", "perfect",
                "beat");
    for (const Level& l : levels) {
        // Worked out once per level, since it depends on the map and not on the frame rate; the
        // level's rows all repeat it.
        std::string beat = beatCell(root, l, onBeat, problems);
        for (int fps : rates) {
            if (bar) drawBar(done, total);
            RunOutcome run = LevelRun::play(common_.assets, dataDir, l.group, l.info.id, fps);
            ++done;
            // An error takes precedence over the other two words, whatever won says.
            const char* result = !run.error.empty() ? "error" : run.won ? "won" : "died";
            // More than three stars is no better: the count has gone wrong.
            if (!run.won || run.stars != 3) ++failed;
            const std::string where =
                "level " + std::to_string(l.group) + "/" + std::to_string(l.info.id) + " at " + std::to_string(fps) + " fps: ";
            if (!run.error.empty()) problems.push_back(where + run.error);
            if (run.stars > 3) problems.push_back(where + std::to_string(run.stars) + " stars, where a run earns at most 3");
            // Returns to the start of the line and erases it, or the row would be printed over the
            // remains of the bar.
            if (bar) std::fputs("\r\033[K", stderr);
            std::printf("%5d %5d %4d %5d %-6s %5d %6d%% %9s\n", l.group, l.info.id, fps, run.notes, result, run.stars,
                        run.perfectPercent, beat.c_str());
            // Stdout is buffered when it goes to a pipe or file; the flush lets each row out as
            // its run ends, and before the next bar is drawn on stderr.
            std::fflush(stdout);
        }
    }
    if (bar) std::fputs("\r\033[K", stderr);
    for (const std::string& p : problems) std::cerr << "tapline verify: " << p << "\n";
    // Either fault is enough. With every run won but a tap off the beat, the line reads "0 of 120
    // runs not won with three stars; some taps are off the beat".
    if (failed > 0 || !onBeat) {
        std::printf("%d of %d runs not won with three stars%s\n", failed, total,
                    onBeat ? "" : "; some taps are off the beat");
        return 1;
    }
    std::printf("all %d runs won with three stars (%zu levels at %zu frame rates)\n", total, levels.size(),
                rates.size());
    return 0;
}
