// `tapline sim`: the real game, headless, driven by a scenario script (see its --help).
#pragma once

#include <string>

#include "tools/Command.h"
#include "tools/CommonOptions.h"
#include "tools/sim/SimOptions.h"

class SimCommand : public Command {
public:
    explicit SimCommand(CLI::App& parent);
    CLI::App& app() override { return *app_; }
    int run() override;

private:
    CLI::App* app_;
    CommonOptions common_;
    SimOptions options_;
    std::string author_;
    std::string play_;
    std::string script_ = "-";
};
