// Running the real `tapline` binary from a test: its exit status, what it printed and the last
// dump it printed, its input and output kept in a directory of the test's.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/sim/TempDir.h"

struct TaplineResult {
    int status = -1;
    std::string out, err;
    nlohmann::json dump;  ///< the last line of `out` read as JSON (discarded when it is not)
};

/// The text of a file, empty when there is none.
inline std::string readFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs `ENV tapline ARGS` with `input` on standard input; the input, output and error are kept
/// in `dir` (files stdin, out and err).
inline TaplineResult runTapline(const std::filesystem::path& dir, const std::string& args, const std::string& input = "",
                                const std::string& env = "") {
    std::ofstream(dir / "stdin") << input;
    std::string command = env + " '" TAPLINE_BINARY "' " + args + " <'" + (dir / "stdin").string() + "' >'" +
                          (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    int status = std::system(command.c_str());
    TaplineResult r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFileText(dir / "out");
    r.err = readFileText(dir / "err");
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) r.dump = nlohmann::json::parse(line, nullptr, false);
    return r;
}

/// A test that runs the binary in a scratch directory of its own.
class TaplineBinary : public ::testing::Test {
protected:
    explicit TaplineBinary(const char* scratchName) : scratch(scratchName) {}

    /// Runs `tapline ARGS`, with the script (if any) on standard input.
    TaplineResult tapline(const std::string& args, const std::string& input = "", const std::string& env = "") {
        return runTapline(dir(), args, input, env);
    }
    std::string read(const std::string& name) { return readFileText(dir() / name); }
    std::filesystem::path dir() const { return scratch.path(); }

    TempDir scratch;
};
