// `tapline author GROUP:INDEX [--out FILE] [SCRIPT]`: build a level's track in authoring mode.
// It opens the game window; given a script it runs headless instead, its taps and keys read from
// the scenario runner's commands (`tap`, `wait N`, `key E`, `key S`, `save`, ...).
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
    std::string script_;   ///< headless: the taps and keys, as a sim script
    FramesOption frames_;  ///< in the window only
};
