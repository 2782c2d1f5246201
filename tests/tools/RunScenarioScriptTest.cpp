// Tests of tests/scenarios/run-scenario.sh, the script that runs every scenario: it must pass the
// header's options through, add a data directory, and fail on a wrong exit status or output.
// A stand-in binary prints its arguments, so the cases check what the real one would be given.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Prints its arguments as <a><b>..., a line on stderr, and exits with the status that the
// script's "fake-exit N" line asks for.
constexpr const char* kFakeTapline = R"(#!/bin/bash
printf '<%s>' "$@"; echo
echo "fake stderr line" >&2
status=$(sed -n 's/^fake-exit //p' "${@: -1}")
exit "${status:-0}"
)";

struct ScenarioCase {
    const char* name;
    const char* script;
    bool passes;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const ScenarioCase& c, std::ostream* os) { *os << c.name; }

class RunScenarioScript : public ::testing::TestWithParam<ScenarioCase> {
protected:
    void SetUp() override {
        char templ[] = "/tmp/tapline-runscenario-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
        std::ofstream(dir / "tapline") << kFakeTapline;
        fs::permissions(dir / "tapline", fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The runner's exit status, its output kept in dir/out.
    int run(const std::string& script) {
        std::ofstream(dir / "case.sim") << script;
        std::string command = std::string(TAPLINE_SOURCE_DIR) + "/tests/scenarios/run-scenario.sh " +
                              (dir / "tapline").string() + " " + (dir / "case.sim").string() + " >" +
                              (dir / "out").string() + " 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output() const {
        std::ifstream in(dir / "out");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
};

}  // namespace

TEST_P(RunScenarioScript, PassesOrFailsAsTheHeaderSays) {
    int status = run(GetParam().script);
    EXPECT_EQ(status, GetParam().passes ? 0 : 1) << output();
    if (!GetParam().passes) {
        EXPECT_NE(output().find("FAILED"), std::string::npos) << output();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunScenarioScript,
    ::testing::Values(
        ScenarioCase{"ExitZeroByDefault", "wait 1\n", true},
        ScenarioCase{"UnexpectedExitFails", "fake-exit 1\n", false},
        ScenarioCase{"ExpectedExitPasses", "# exit: 1\nfake-exit 1\n", true},
        ScenarioCase{"ExpectedExitNotGivenFails", "# exit: 1\nwait 1\n", false},
        ScenarioCase{"ArgsKeepQuotedWords", "# args: --fps 30 --seed \"4 2\"\n# stdout: ^<sim><--fps><30><--seed><4 2><\n",
                     true},
        ScenarioCase{"FreshDataDirIsAdded", "# stdout: ^<sim><--data-dir><[^>]+/data><[^>]+case\\.sim>$\n", true},
        ScenarioCase{"DataDirOfTheArgsIsKept",
                     "# args: --data-dir /elsewhere\n# stdout: ^<sim><--data-dir></elsewhere><[^>]+case\\.sim>$\n", true},
        ScenarioCase{"ArgsOnlyOnTheFirstLine", "# a comment\n# args: --fps 30\n# stdout: ^<sim><--data-dir>\n", true},
        ScenarioCase{"EveryStdoutPatternMustMatch", "# stdout: <sim>\n# stdout: never printed\n", false},
        ScenarioCase{"StderrPatternMatches", "# stderr: ^fake stderr line$\n", true},
        ScenarioCase{"StderrIsNotStdout", "# stdout: fake stderr line\n", false},
        ScenarioCase{"UnclosedQuoteInArgsFails", "# args: --seed 'unclosed\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunScenarioScript, FailureShowsTheReasonAndTheOutput) {
    ASSERT_EQ(run("# exit: 3\n# stdout: absent text\n"), 1);
    EXPECT_NE(output().find("exit status 0, expected 3"), std::string::npos) << output();
    EXPECT_NE(output().find("stdout does not match: absent text"), std::string::npos) << output();
    EXPECT_NE(output().find("fake stderr line"), std::string::npos) << output();
}
