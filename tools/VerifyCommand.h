// `tapline verify`: check the shipped levels.
#pragma once

#include "tools/Command.h"
#include "tools/CommonOptions.h"

class VerifyCommand : public Command {
public:
    explicit VerifyCommand(CLI::App& parent);
    CLI::App& app() override { return *app_; }
    int run() override;

private:
    CLI::App* app_;
    CommonOptions common_;
};
