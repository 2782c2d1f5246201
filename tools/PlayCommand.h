// `tapline play` (the default): the game in its window.
#pragma once

#include <cstdint>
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
    uint64_t frames_ = 0;
    bool stats_ = false;
    bool statusLines_ = false;
    std::string ads_ = "fill";
    std::string renderer_;
};
