// The author sub-command's command line. Authoring itself is not built yet.
#include "tools/AuthorCommand.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "tools/LevelRef.h"

AuthorCommand::AuthorCommand(CLI::App& parent) {
    app_ = parent.add_subcommand("author", "Build a level's track in authoring mode");
    common_.addTo(*app_, "Where the progress database lives");
    app_->add_option("level", level_, "The level: its group and its position in the group's list, from 0")
        ->type_name("GROUP:INDEX")
        ->required();
    app_->add_option("--out", out_, "Where to save the track; default: the level's own map path")->type_name("FILE");
}

int AuthorCommand::run() {
    if (auto error = common_.resolve()) {
        std::cerr << "tapline author: " << *error << "\n";
        return 2;
    }
    if (!LevelRef::parse(level_)) {
        std::cerr << "tapline author: '" << level_ << "' is not GROUP:INDEX with GROUP 1 to 5\n";
        return 2;
    }
    std::cerr << "tapline author: authoring mode is not built yet\n";
    return 1;
}
