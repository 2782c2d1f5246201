// Running the real `tapline` binary from a test: its exit status and what it printed, in a
// scratch directory of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/sim/TempDir.h"

struct TaplineResult {
    int status;
    std::string out, err;
};

class TaplineBinary : public ::testing::Test {
protected:
    explicit TaplineBinary(const char* scratchName) : scratch(scratchName) {}

    // Runs `tapline ARGS`, with the script (if any) on standard input.
    TaplineResult tapline(const std::string& args, const std::string& input = "", const std::string& env = "") {
        std::ofstream(dir() / "stdin") << input;
        std::string command = env + " " + TAPLINE_BINARY + " " + args + " <" + (dir() / "stdin").string() + " >" +
                              (dir() / "out").string() + " 2>" + (dir() / "err").string();
        int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read("out"), read("err")};
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir() / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path dir() const { return scratch.path(); }

    TempDir scratch;
};
