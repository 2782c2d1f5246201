// `tapline replay FILE`: a recorded run played back in the game window.
#pragma once

#include <cstdint>
#include <string>

#include "tools/Command.h"
#include "tools/CommonOptions.h"

class ReplayCommand : public Command {
public:
    explicit ReplayCommand(CLI::App& parent);
    CLI::App& app() override { return *app_; }
    int run() override;

private:
    CLI::App* app_;
    CommonOptions common_;
    std::string file_;
    uint64_t frames_ = 0;
    bool statusLines_ = false;
    std::string renderer_;
};
