// Setting up a headless run and running its script.
#include "tools/sim/SimSession.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <variant>

#include "tools/GameLaunch.h"
#include "tools/sim/ScriptParser.h"
#include "tools/sim/SimRunner.h"
#include "tools/sim/TempDir.h"

// Carries a scenario from text to exit status. The script is parsed in full before anything is set
// up, so a syntax fault costs no game start. An empty data directory option is filled with a
// scratch path before the launch reads the options; then the launch starts the game, and its
// context feeds the runner. Script faults are reported by name and line, which readScript's name
// supplies.
int SimSession::run(const std::string& name, const std::string& script, std::ostream& out, std::ostream& err) {
    auto parsed = ScriptParser::parse(script);
    if (auto* bad = std::get_if<ScriptError>(&parsed)) {
        err << name << ":" << bad->line << ": " << bad->message << "\n";
        return 1;
    }
    // Declared before the engine so that it outlives the progress database in it.
    std::optional<TempDir> scratch;
    if (options_.dataDir.empty()) {
        scratch.emplace("tapline-sim");
        if (scratch->path().empty()) {
            err << "tapline sim: cannot create a temporary data directory\n";
            return 2;
        }
        options_.dataDir = scratch->path();
    }
    GameLaunch launch(options_);
    if (auto error = launch.start()) {
        err << "tapline sim: " << *error << "\n";
        return 2;
    }

    SimRunner runner(launch.ctx(), out);
    if (auto fault = runner.run(std::get<std::vector<ScriptCommand>>(parsed))) {
        err << name << ":" << fault->line << ": " << fault->message << "\n";
        return 1;
    }
    return 0;
}

// The name is set before the file is opened, so a caller can still report it after a false return;
// text is then left untouched.
bool SimSession::readScript(const std::string& path, std::string& name, std::string& text) {
    name = path == "-" ? "stdin" : path;
    std::stringstream in;
    if (path == "-") {
        in << std::cin.rdbuf();
    } else {
        std::ifstream file(path);
        if (!file) return false;
        in << file.rdbuf();
    }
    text = in.str();
    return true;
}
