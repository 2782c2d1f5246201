// A fault of a scenario script, tied to the script line it came from.
#pragma once

#include <string>

struct ScriptError {
    int line = 0;          ///< 1-based line of the script; 0 when no line is to blame
    std::string message;
};
