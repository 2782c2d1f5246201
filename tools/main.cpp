// The tapline executable: the game (play, the default) and its sub-commands.
#include <iostream>

#include <CLI/CLI.hpp>

#include "tools/AuthorCommand.h"
#include "tools/PlayCommand.h"
#include "tools/ReplayCommand.h"
#include "tools/VerifyCommand.h"
#include "tools/autotrack/AutotrackCommand.h"
#include "tools/content/MakeContentCommand.h"
#include "tools/sim/SimCommand.h"
#include "tools/sounds/MakeSoundsCommand.h"
#include "tools/sprites/MakeSpritesCommand.h"

// Builds every command on one parser before the arguments are read, then runs the one whose
// subcommand was parsed and returns its result as the exit code. A command line that does not
// parse never reaches a command.
int main(int argc, char** argv) {
    CLI::App app{"Tapline: steer the line in time with the song"};
    app.require_subcommand(0, 1);
    PlayCommand play(app);
    SimCommand sim(app);
    ReplayCommand replay(app);
    AuthorCommand author(app);
    VerifyCommand verify(app);
    AutotrackCommand autotrack(app);
    MakeContentCommand makeContent(app);
    MakeSoundsCommand makeSounds(app);
    MakeSpritesCommand makeSprites(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help exits 0; every other fault of the command line is a bad option.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // PlayCommand is left out because it is the fallback: when none of these was parsed, with or
    // without a subcommand, control falls through to play.run().
    for (Command* c : std::initializer_list<Command*>{&sim, &replay, &author, &verify, &autotrack, &makeContent, &makeSounds,
                                                      &makeSprites})
        if (c->app().parsed()) return c->run();
    return play.run();
}
