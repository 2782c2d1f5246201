// `tapline replay FILE`: a recorded run played back in the game window.
#pragma once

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
    WindowOptions window_;
};
