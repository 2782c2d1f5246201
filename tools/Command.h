// A sub-command of the tapline executable: it adds its options to the command line, and runs
// when the command line chose it.
#pragma once

namespace CLI {
class App;
}

class Command {
public:
    virtual ~Command() = default;
    /// The sub-command's own part of the command line.
    virtual CLI::App& app() = 0;
    /// Runs it once the command line is read; returns the exit status.
    virtual int run() = 0;
};
