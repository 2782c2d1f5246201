// A small asset root for the flow's scenarios, made once per test run: the shipped piece
// templates and sounds, tiny catalogues for the five groups (group 1 with free, paid and
// video levels; group 2 longer and group 3 shorter than group 1), and maps authored through
// `tapline sim --author`, plus one map whose note count is 0, and one song (level 1:3's).
#pragma once

#include <string>

namespace flowtest {

/// The asset root; built on first use.
const std::string& assets();
/// Runs `tapline sim --assets <root> ARGS SCRIPT` with SCRIPT's text; returns its exit status and
/// fills out with its standard output and error.
int runSim(const std::string& args, const std::string& script, std::string& out);

}  // namespace flowtest
