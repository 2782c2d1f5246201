// Runs every tests/flow/scenarios/*.sim through tests/scenarios/run-scenario.sh on the flow's
// small asset root: a stand-in binary adds `--assets` to the real one's sim command line, so the
// scripts' own `# args:`, `# exit:` and `# stdout:` headers work as for every other scenario.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "flow/FlowAssets.h"
#include "tools/sim/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Turns each scenario script into a test case of its own, which passes when the shell runner exits
// with 0. scripts() supplies the file stems as parameters; the test body adds the extension again,
// writes the wrapper into a fresh temporary directory and keeps the runner's output for the
// failure message. The cases in one process share the root from flowtest::assets().
std::vector<std::string> scripts() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(TAPLINE_SOURCE_DIR) / "tests/flow/scenarios"))
        if (entry.path().extension() == ".sim") names.push_back(entry.path().stem().string());
    // Directory iteration has no defined order; sorting keeps the order of the cases stable.
    std::sort(names.begin(), names.end());
    return names;
}

class FlowScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(FlowScenario, RunsToItsEndWithEveryExpectationMet) {
    const std::string& assets = flowtest::assets();
    TempDir dir("tapline-flow-scenario");
    fs::path wrapper = fs::path(dir.path()) / "tapline";
    // A call "tapline sim X" becomes the real binary with "sim --assets ROOT X". With exec the
    // binary replaces the shell, so the runner sees its exit status directly.
    std::ofstream(wrapper) << "#!/bin/sh\nsub=$1; shift\nexec '" TAPLINE_BINARY "' \"$sub\" --assets '" << assets
                           << "' \"$@\"\n";
    // A file made by a stream is not executable, so the runner could not start the wrapper without
    // this.
    fs::permissions(wrapper, fs::perms::owner_all);
    fs::path script = fs::path(TAPLINE_SOURCE_DIR) / "tests/flow/scenarios" / (GetParam() + ".sim");
    fs::path out = fs::path(dir.path()) / "out";
    std::string command = "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null '" TAPLINE_SOURCE_DIR
                          "/tests/scenarios/run-scenario.sh' '" + wrapper.string() + "' '" + script.string() +
                          "' >'" + out.string() + "' 2>&1";
    int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();
}

INSTANTIATE_TEST_SUITE_P(Scripts, FlowScenario, ::testing::ValuesIn(scripts()),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest accepts no dashes in parameter names. Names must also be
                             // unique, so two scripts may not differ only in dash against
                             // underscore.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
