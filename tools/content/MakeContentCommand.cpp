// The content sub-command: options, progress bar, and the order of the steps.
#include "tools/content/MakeContentCommand.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "tools/content/ContentGenerator.h"

namespace content {
namespace {

struct Options {
    uint32_t seed = 1;
    std::string assets = TAPLINE_DEFAULT_ASSETS;
    std::string dataDir;   // accepted like every sub-command's; content writes no progress
};

void drawBar(int done, int total, const LevelContent& level) {
    constexpr int kWidth = 30;
    int filled = done * kWidth / total;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(kWidth, '.');
    std::fprintf(stderr, "\r[%s] %3d/%d  group %d level %2d  %-40s", bar.c_str(), done, total, level.group, level.id,
                 level.name.c_str());
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

/// Returns false with error set when a step fails.
bool run(const Options& o, std::string& error) {
    auto pieces = PieceGeometry::load(o.assets, error);
    if (!pieces) return false;
    auto levels = ContentGenerator::design(o.seed, *pieces, error, drawBar);
    if (!levels || !ContentGenerator::write(*levels, o.assets, error)) return false;
    // The maps come next: each level's track built by the line builder driven headless, tapping
    // on the beats of Songs/<group>/<id>.beats.json, saved as Map/<group>/<id>.json.
    std::cerr << "make-content: " << levels->size() << " levels written under " << o.assets << "\n";
    return true;
}

}  // namespace

CLI::App* MakeContentCommand::add(CLI::App& parent) {
    auto options = std::make_shared<Options>();
    CLI::App* cmd = parent.add_subcommand("make-content", "Regenerate every song and level catalogue from a seed");
    cmd->add_option("--seed", options->seed, "seed of the generator (same seed, same files)");
    cmd->add_option("--assets", options->assets, "asset root to write into (its Pieces/ are read)");
    cmd->add_option("--data-dir", options->dataDir, "unused: content writes no progress");
    cmd->callback([options] {
        std::string error;
        if (run(*options, error)) return;
        std::cerr << "make-content: " << error << "\n";
        throw CLI::RuntimeError(1);   // the exit status; the message is out already
    });
    return cmd;
}

}  // namespace content
