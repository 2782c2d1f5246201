// The verify sub-command's command line. The checks themselves are not built yet.
#include "tools/VerifyCommand.h"

#include <iostream>

#include <CLI/CLI.hpp>

VerifyCommand::VerifyCommand(CLI::App& parent) {
    app_ = parent.add_subcommand("verify", "Check that every level loads and can be won");
    common_.addTo(*app_, "Where the progress database lives");
}

int VerifyCommand::run() {
    if (auto error = common_.resolve()) {
        std::cerr << "tapline verify: " << *error << "\n";
        return 2;
    }
    std::cerr << "tapline verify: level verification is not built yet\n";
    return 1;
}
