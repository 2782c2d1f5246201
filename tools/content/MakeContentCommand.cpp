// The content sub-command: options, progress bar, and the order of the steps.
#include "tools/content/MakeContentCommand.h"

#include <cstdio>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/content/ContentGenerator.h"

using namespace content;

namespace {

/// A progress bar for one step ("songs", "tracks") on standard error.
ContentGenerator::Progress bar(const char* step) {
    // Only the pointer is captured, so step must outlive the returned callback; the string
    // literals passed in run() do.
    return [step](int done, int total, const LevelContent& level) {
        constexpr int kWidth = 30;
        // Multiplying before the integer division keeps the fraction: 50 of 100 gives 15 marks,
        // where 50 / 100 would give 0.
        std::string bar(static_cast<size_t>(done * kWidth / total), '#');
        bar.resize(kWidth, '.');
        // The carriage return redraws the same line, and the padded name covers what a longer one
        // left behind.
        std::fprintf(stderr, "\r%-6s [%s] %3d/%d  group %d level %2d  %-32s", step, bar.c_str(), done, total,
                     level.group, level.id, level.name.c_str());
        if (done == total) std::fputc('\n', stderr);
        std::fflush(stderr);
    };
}

}  // namespace

MakeContentCommand::MakeContentCommand(CLI::App& parent) {
    app_ = parent.add_subcommand("make-content", "Regenerate every song, level catalogue and track of the asset root from a seed");
    common_.addTo(*app_, "Unused: the track builder keeps its progress database in a temporary directory");
    // The option is bound to seed_ itself, so this object must stay in place until parsing is
    // done.
    app_->add_option("--seed", seed_, "Seed of the generator: the same seed writes the same files")->type_name("N");
}

int MakeContentCommand::run() {
    if (auto error = common_.resolve()) {
        std::cerr << "tapline make-content: " << *error << "\n";
        return 2;
    }
    std::string error;
    auto pieces = PieceGeometry::load(common_.assets, error);
    auto levels = pieces ? ContentGenerator::design(seed_, *pieces, error, bar("songs")) : std::nullopt;
    // The order matters: buildMaps needs the songs and catalogues that write puts on disk.
    // Short-circuiting stops at the first failure, leaving its message in error.
    if (!levels || !ContentGenerator::write(*levels, common_.assets, error) ||
        !ContentGenerator::buildMaps(*levels, common_.assets, error, bar("tracks"))) {
        std::cerr << "\ntapline make-content: " << error << "\n";
        return 1;
    }
    std::cerr << "tapline make-content: " << levels->size() << " levels written under " << common_.assets << "\n";
    return 0;
}
