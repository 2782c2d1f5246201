// `tapline make-sprites [--assets DIR]`: draws every sprite of the game and writes the atlas to
// DIR/Sprites/atlas.png and atlas.json.
#pragma once

#include "tools/Command.h"
#include "tools/CommonOptions.h"

class MakeSpritesCommand : public Command {
public:
    explicit MakeSpritesCommand(CLI::App& parent);
    CLI::App& app() override { return *app_; }
    int run() override;

private:
    CLI::App* app_;
    CommonOptions common_;
};
