// `tapline autotrack SONG --group G --level ID [--bpm N] [--phase MS] [--difficulty easy|normal|hard]`: a
// level on the beats of any song libsndfile reads, built by the game's own line builder, proven
// winnable by autoplay, and put in the user's asset overlay (<data-dir>/overlay/) in place of
// level ID of group G. The shipped files are never written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/Command.h"
#include "tools/CommonOptions.h"

class AutotrackCommand : public Command {
public:
    explicit AutotrackCommand(CLI::App& parent);
    CLI::App& app() override { return *app_; }
    int run() override;

private:
    /// The run, up to its exit status; a stop asked for by a signal is noted by run().
    int makeLevel();
    /// Analyses the song and prints its tempo: the beats for the taps, in seconds from its
    /// start, or nothing with error set when the song cannot have a track.
    std::optional<std::vector<double>> findBeats(std::string& error) const;

    CLI::App* app_;
    CommonOptions common_;
    std::string song_;
    int group_ = 0;
    int level_ = 0;
    std::optional<double> bpm_;
    double phaseMs_ = 0;
    bool analyseOnly_ = false;
    std::string difficulty_ = "normal";
};
