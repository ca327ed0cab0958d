// Which renderer the window picks: SDL's software renderer wherever OpenGL would only be a software
// rasterizer, and what the host forces.

#include <gtest/gtest.h>

#include "framework/window_renderer.h"

namespace {

using namespace fw;

// Checks the three decisions behind the choice of renderer, each a plain function that needs no
// window. IsSoftwareRasterizer judges an OpenGL renderer's name, RendererChoiceNamed turns a
// host's setting into a choice, and ResolveBeforeWindow combines that choice with whether software
// OpenGL is forced.
TEST(WindowRenderer, RecognisesMesasSoftwareRasterizers) {
    struct Case {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
        {"", false},
    };
    // "LLVM" alone must not count as software: the Radeon name contains it too. An empty name is
    // not taken for a software rasterizer either.
    for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
}

TEST(WindowRenderer, ANameForcesOneAndAnythingElseLeavesTheChoiceAutomatic) {
    struct Case {
        const char* value;
        RendererChoice choice;
    } cases[] = {
        {"opengl", RendererChoice::OpenGL},    {"software", RendererChoice::Software},
        {"vulkan", RendererChoice::Automatic}, {"", RendererChoice::Automatic},
        {nullptr, RendererChoice::Automatic},
    };
    // An unknown name falls back to Automatic instead of failing, and null is accepted like an
    // empty value. The message replaces null, which must not be streamed as a string.
    for (const Case& c : cases)
        EXPECT_EQ(RendererChoiceNamed(c.value), c.choice) << (c.value ? c.value : "(unset)");
}

TEST(WindowRenderer, AForcedChoiceStandsAndForcedSoftwareOpenGLMeansTheSoftwareRenderer) {
    for (bool forcedSoftware : {false, true}) {
        EXPECT_EQ(ResolveBeforeWindow(RendererChoice::OpenGL, forcedSoftware), RendererChoice::OpenGL);
        EXPECT_EQ(ResolveBeforeWindow(RendererChoice::Software, forcedSoftware), RendererChoice::Software);
    }
    // Only an automatic choice gives way to the flag.
    EXPECT_EQ(ResolveBeforeWindow(RendererChoice::Automatic, true), RendererChoice::Software);
}

}  // namespace
