// The make-sounds sub-command.
#include "tools/sounds/MakeSoundsCommand.h"

#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/sounds/SoundEffects.h"

// Registers the sub-command on the parent parser, then on a run resolves the common options first,
// because the asset directory is read from them; the exit code is 2 for bad options, 1 for a
// failed write and 0 otherwise.
MakeSoundsCommand::MakeSoundsCommand(CLI::App& parent) {
    app_ = parent.add_subcommand("make-sounds", "Write the synthesised sound effects to Sounds/");
    common_.addTo(*app_, "Unused: sounds write no progress");
}

int MakeSoundsCommand::run() {
    if (auto error = common_.resolve()) {
        std::cerr << "tapline make-sounds: " << *error << "\n";
        return 2;
    }
    std::string error;
    if (sounds::writeSoundEffects(common_.assets, error)) return 0;
    std::cerr << "tapline make-sounds: " << error << "\n";
    return 1;
}
