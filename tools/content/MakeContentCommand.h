// `tapline make-content [--seed N] [--assets DIR]`: regenerates every song, beats file and
// level catalogue of the asset root from a seed, with a progress bar on standard error.
#pragma once

#include <CLI/CLI.hpp>

namespace content {

class MakeContentCommand {
public:
    /// Adds the sub-command to the executable's command line. A failure ends the program with
    /// exit status 1 and a message (through CLI::RuntimeError).
    static CLI::App* add(CLI::App& parent);
};

}  // namespace content
