// A level named on the command line as GROUP:NUMBER (`--author 1:0`, `--play 2:7`).
#pragma once

#include <optional>
#include <string>

struct LevelRef {
    int group = 0;    ///< 1 to 5
    int number = 0;   ///< a list position or a level id, by option; from 0

    /// Reads "G:N" with G from 1 to 5 and N a whole number from 0; nothing when malformed.
    static std::optional<LevelRef> parse(const std::string& text);
};
