// `tapline make-sounds [--assets DIR]`: writes the sound effects to DIR/Sounds/*.wav.
#pragma once

#include "tools/Command.h"
#include "tools/CommonOptions.h"

class MakeSoundsCommand : public Command {
public:
    explicit MakeSoundsCommand(CLI::App& parent);
    CLI::App& app() override { return *app_; }
    int run() override;

private:
    CLI::App* app_;
    CommonOptions common_;
};
