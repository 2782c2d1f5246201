// `tapline make-content [--seed N] [--assets DIR]`: regenerates every song, beats file, level
// catalogue and track of the asset root from a seed, with progress bars on standard error.
#pragma once

#include <cstdint>

#include "tools/Command.h"
#include "tools/CommonOptions.h"

class MakeContentCommand : public Command {
public:
    explicit MakeContentCommand(CLI::App& parent);
    CLI::App& app() override { return *app_; }
    /// 0 when every file is written; 1 with a message when a step fails; 2 for bad options.
    int run() override;

private:
    CLI::App* app_;
    CommonOptions common_;
    uint32_t seed_ = 1;
};
