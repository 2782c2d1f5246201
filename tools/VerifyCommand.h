// `tapline verify [--assets DIR] [--data-dir DIR] [--fps N ...]`: plays every level of the asset
// root's catalogues to its end with the built-in player, headless, at each frame rate (30, 60
// and 144 by default), checks that every tap node of its track lies within a frame at 60 of a
// beat of its song (where the song's beats file is there), and prints a table of the runs.
// Exit status 0 when every run wins with three stars and every track is on the beat, 1 when not,
// 2 for bad options.
#pragma once

#include <vector>

#include "tools/Command.h"
#include "tools/CommonOptions.h"

class VerifyCommand : public Command {
public:
    explicit VerifyCommand(CLI::App& parent);
    CLI::App& app() override { return *app_; }
    int run() override;

private:
    CLI::App* app_;
    CommonOptions common_;
    std::vector<int> fps_;
};
