// `tapline play` (the default): the game in its window.
#pragma once

#include <string>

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
    WindowOptions window_;
    bool stats_ = false;
    std::string ads_ = "fill";
};
