// Which GL renderer strings count as a software rasteriser, and the option's words.
#include <gtest/gtest.h>

#include "engine/app/RendererChoice.h"

using namespace engine;

TEST(RendererChoice, SoftwareRasterisersAreKnownByTheirGlNames) {
    struct Case {
        const char* gl;
        bool software;
    };
    // Near misses pin the match down: the AMD row contains "LLVM 15.0.6" just as the llvmpipe row
    // does, yet must stay false, so matching on "LLVM" alone would fail here. An empty name also
    // counts as not software.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Apple Software Renderer", false},  // not a name we know: keep the GPU path
        {"Software Rasterizer", true},
        {"GDI Generic", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"Adreno (TM) 640", false},
        {"", false},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the streamed name tells which row
    // failed.
    for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.gl), c.software) << c.gl;
}

TEST(RendererChoice, OptionWords) {
    EXPECT_EQ(ParseRendererChoice("auto"), RendererChoice::Auto);
    EXPECT_EQ(ParseRendererChoice("software"), RendererChoice::Software);
    EXPECT_EQ(ParseRendererChoice("accelerated"), RendererChoice::Accelerated);
    // An unknown word and an empty one must both give a result that tests false.
    EXPECT_FALSE(ParseRendererChoice("gl"));
    EXPECT_FALSE(ParseRendererChoice(""));
}
