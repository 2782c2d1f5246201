// The make-sprites sub-command.
#include "tools/sprites/MakeSpritesCommand.h"

#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Resources.h"
#include "engine/render/FontFile.h"
#include "tools/sprites/AtlasPacker.h"
#include "tools/sprites/SpriteArt.h"

// Registers the sub-command, then on a run resolves the options, looks for a font under the asset
// directory, draws all sprites in memory and hands them to the packer. Bad options give exit code
// 2 and a failed write gives 1.
MakeSpritesCommand::MakeSpritesCommand(CLI::App& parent) {
    app_ = parent.add_subcommand("make-sprites", "Draw the game's sprites into Sprites/atlas.png and atlas.json");
    common_.addTo(*app_, "Unused: sprites write no progress");
}

int MakeSpritesCommand::run() {
    if (auto error = common_.resolve()) {
        std::cerr << "tapline make-sprites: " << *error << "\n";
        return 2;
    }
    engine::Log log;
    engine::Resources resources(log);
    resources.setRoots({common_.assets});
    std::string warning;
    auto sprites = drawAllSprites(engine::findFontFile(resources), warning);
    // A warning does not stop the run: the atlas is still written, with a logo that has no
    // letters, and the exit code can still be 0.
    if (!warning.empty()) std::cerr << "tapline make-sprites: " << warning << "\n";
    std::string dir = (std::filesystem::path(common_.assets) / "Sprites").string();
    if (auto fault = writeAtlas(sprites, dir)) {
        std::cerr << "tapline make-sprites: " << *fault << "\n";
        return 1;
    }
    std::cout << "wrote " << sprites.size() << " sprites to " << dir << "/atlas.png\n";
    return 0;
}
