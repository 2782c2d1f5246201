// `tapline author GROUP:INDEX [--out FILE]`: build a level's track in authoring mode.
#pragma once

#include <string>

#include "tools/Command.h"
#include "tools/CommonOptions.h"

class AuthorCommand : public Command {
public:
    explicit AuthorCommand(CLI::App& parent);
    CLI::App& app() override { return *app_; }
    int run() override;

private:
    CLI::App* app_;
    CommonOptions common_;
    std::string level_;
    std::string out_;
};
