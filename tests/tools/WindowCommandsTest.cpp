// The sub-commands that open the game window (`tapline play`, the top level that runs it, and
// `tapline replay`) take the window's options, and their help lists them; `tapline author`'s
// window takes the frame limit.
#include <gtest/gtest.h>

#include "tests/tools/TaplineBinary.h"

namespace {

class WindowCommands : public TaplineBinary {
protected:
    WindowCommands() : TaplineBinary("tapline-windowcommands") {}
};

}  // namespace

TEST_F(WindowCommands, HelpListsTheWindowsOptions) {
    for (const char* command : {"--help", "play --help", "replay --help"}) {
        SCOPED_TRACE(command);
        TaplineResult r = tapline(command);
        EXPECT_EQ(r.status, 0) << r.err;
        for (const char* option : {"--frames UINT", "--status-lines", "--renderer TEXT:{auto,gpu,software}",
                                   "\"tapline: status: menu\"", "--assets DIR", "--data-dir DIR"})
            EXPECT_NE(r.out.find(option), std::string::npos) << option << "\n" << r.out;
    }
}

TEST_F(WindowCommands, TheAuthorsWindowClosesAfterTheFramesGiven) {
    TaplineResult help = tapline("author --help");
    EXPECT_NE(help.out.find("--frames UINT"), std::string::npos) << help.out;
    // Without the limit the window would wait for the author: `timeout` ends such a run early.
    const std::string data = (dir() / "data").string();
    TaplineResult r = tapline("author 1:0 --frames 40 --data-dir " + data, "", "timeout 120");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(data + "/progress.db")) << "the authoring window opened no progress store";
}

TEST_F(WindowCommands, ARendererOfAnotherNameIsRefused) {
    for (const char* command : {"--renderer vulkan", "play --renderer vulkan", "replay x.replay --renderer vulkan"}) {
        SCOPED_TRACE(command);
        TaplineResult r = tapline(command);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("vulkan"), std::string::npos) << r.err;
    }
}
