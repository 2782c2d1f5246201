// Reads a scenario script: one command a line, blank lines ignored. `#` starts a comment at the
// start of a line or after a space (inside a word it is a selector's match number: `InfoSong#2`).
// Words may be double-quoted JSON strings ("a key with spaces"); `until` and `expect` take the
// rest of the line after the comparison as their JSON literal, less a trailing `max N`.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "tools/sim/ScriptCommand.h"
#include "tools/sim/ScriptError.h"

class ScriptParser {
public:
    /// Frames an `until` runs at most when no `max` is given.
    static constexpr int kDefaultUntilMax = 100000;

    /// Every command of the script, or the first bad line.
    static std::variant<std::vector<ScriptCommand>, ScriptError> parse(const std::string& script);
};
