// Ctrl-C (SIGINT) and SIGTERM during a headless run: the first one is only noted, so that the run
// stops between frames and takes down what it made (its temporary data directory) before the
// process ends by that signal; a second one ends the process at once.
#pragma once

#include <string>

class StopSignal {
public:
    /// Notes the signals from now until this goes.
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    /// The signal noted, or 0.
    static int caught();
    /// "SIGINT" or "SIGTERM".
    static std::string name(int signal);
    /// Ends the process by the noted signal, as it would have ended without this; does nothing
    /// when none was noted.
    static void endByCaughtSignal();
};
