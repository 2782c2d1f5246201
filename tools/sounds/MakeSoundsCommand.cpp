// The make-sounds sub-command.
#include "tools/sounds/MakeSoundsCommand.h"

#include <iostream>
#include <memory>
#include <string>

#include "tools/sounds/SoundEffects.h"

namespace sounds {

CLI::App* MakeSoundsCommand::add(CLI::App& parent) {
    auto assets = std::make_shared<std::string>(TAPLINE_DEFAULT_ASSETS);
    auto dataDir = std::make_shared<std::string>();
    CLI::App* cmd = parent.add_subcommand("make-sounds", "Write the six synthesised sound effects to Sounds/");
    cmd->add_option("--assets", *assets, "asset root to write into");
    cmd->add_option("--data-dir", *dataDir, "unused: sounds write no progress");
    cmd->callback([assets] {
        std::string error;
        if (writeSoundEffects(*assets, error)) return;
        std::cerr << "make-sounds: " << error << "\n";
        throw CLI::RuntimeError(1);
    });
    return cmd;
}

}  // namespace sounds
