// `tapline play` (the default): the game. Until the game has a window, it runs a short
// headless demo through the scenario runner and says so.
#pragma once

#include "tools/Command.h"
#include "tools/CommonOptions.h"

class PlayCommand : public Command {
public:
    /// Adds `play`, and its options to the top level too, since play is what runs without a
    /// sub-command.
    explicit PlayCommand(CLI::App& parent);
    CLI::App& app() override { return *app_; }
    int run() override;

private:
    CLI::App* app_;
    CommonOptions common_;
};
