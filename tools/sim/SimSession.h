// One run of `tapline sim`: sets up the headless game (data directory, engine, the game's
// scenes, the start-up up to authoring or a Ready run), then runs the script. Also serves the built-in demo.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "tools/sim/SimOptions.h"

class GameLaunch;
struct Replay;

class SimSession {
public:
    explicit SimSession(SimOptions options) : options_(std::move(options)) {}

    /// Runs the script text; `name` is how messages refer to it (`name:12: ...`). Dumps go to
    /// out, faults to err. Returns the exit status: 0 ran to its end, 1 a fault of the script,
    /// 2 options the game cannot start with. A SIGINT or SIGTERM stops the run between frames;
    /// once its temporary data directory is gone the process ends by that signal.
    int run(const std::string& name, const std::string& script, std::ostream& out, std::ostream& err);

    /// Reads the script file, or standard input for "-", into text; why not, when the file
    /// cannot be read (a directory included). name becomes how messages refer to it.
    static std::optional<std::string> readScript(const std::string& path, std::string& name, std::string& text);

private:
    int runScript(const std::string& name, const std::string& script, std::ostream& out, std::ostream& err);

    /// Reads options_.replay and checks it against the content; why it cannot be played.
    std::optional<std::string> openReplay(Replay& out) const;
    /// The header of the recording of the launched run; why it cannot be recorded.
    std::optional<std::string> startRecording(GameLaunch& launch, Replay& out) const;

    SimOptions options_;
};
