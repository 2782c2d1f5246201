// Setting up a headless run and running its script.
#include "tools/sim/SimSession.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <variant>

#include "tools/GameLaunch.h"
#include "tools/sim/ScriptParser.h"
#include "tools/sim/SimRunner.h"
#include "tools/sim/StopSignal.h"
#include "tools/sim/TempDir.h"

int SimSession::run(const std::string& name, const std::string& script, std::ostream& out, std::ostream& err) {
    int status;
    {
        StopSignal stop;
        status = runScript(name, script, out, err);
    }
    // Everything the run made is gone by now.
    StopSignal::endByCaughtSignal();
    return status;
}

int SimSession::runScript(const std::string& name, const std::string& script, std::ostream& out, std::ostream& err) {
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

std::optional<std::string> SimSession::readScript(const std::string& path, std::string& name, std::string& text) {
    name = path == "-" ? "stdin" : path;
    std::stringstream in;
    if (path == "-") {
        in << std::cin.rdbuf();
    } else {
        std::error_code ec;
        // A directory opens as a stream that reads as empty: it would be an empty script.
        if (std::filesystem::is_directory(path, ec)) return "cannot read the script " + path + ": it is a directory";
        std::ifstream file(path, std::ios::binary);
        if (!file) return "cannot read the script " + path;
        in << file.rdbuf();
        if (file.bad()) return "cannot read the script " + path;
    }
    text = in.str();
    return std::nullopt;
}
