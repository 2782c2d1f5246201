// Which renderer the window takes: the choice's names and what counts as a software rasteriser.
#include <gtest/gtest.h>

#include "engine/host/RendererChoice.h"

TEST(RendererChoice, ReadsItsThreeNamesAndNothingElse) {
    EXPECT_EQ(engine::parseRendererChoice("auto"), engine::RendererChoice::Auto);
    EXPECT_EQ(engine::parseRendererChoice("gpu"), engine::RendererChoice::Gpu);
    EXPECT_EQ(engine::parseRendererChoice("software"), engine::RendererChoice::Software);
    // The match is exact: case counts, a prefix such as "soft" is not completed, and the trailing
    // space in "auto " is not trimmed. Empty text is refused too, not read as "auto".
    for (const char* bad : {"", "GPU", "opengl", "soft", "auto "}) EXPECT_FALSE(engine::parseRendererChoice(bad)) << bad;
}

TEST(RendererChoice, SoftwareRasterisersAreToldFromGpus) {
    // The radeonsi name holds "LLVM" yet is a GPU, so that word alone cannot decide, though the
    // llvmpipe name has it too. An empty name counts as not software.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer (swrast)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (auto [name, software] : cases) EXPECT_EQ(engine::isSoftwareRasteriser(name), software) << name;
}
