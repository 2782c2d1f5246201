// `tapline make-sounds [--assets DIR]`: writes the six sound effects to DIR/Sounds/*.wav.
#pragma once

#include <CLI/CLI.hpp>

namespace sounds {

class MakeSoundsCommand {
public:
    /// Adds the sub-command to the executable's command line. A failure ends the program with
    /// exit status 1 and a message (through CLI::RuntimeError).
    static CLI::App* add(CLI::App& parent);
};

}  // namespace sounds
