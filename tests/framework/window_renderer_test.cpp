// Which renderer the window picks: SDL's software renderer wherever OpenGL would only be a software
// rasterizer, and what the environment forces.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/window_renderer.h"

namespace {

using namespace fw;

// Sets or clears an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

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
    for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
}

TEST(WindowRenderer, TheEnvironmentForcesOneAndAnythingElseLeavesTheChoiceAutomatic) {
    struct Case {
        const char* value;
        RendererChoice choice;
    } cases[] = {
        {"opengl", RendererChoice::OpenGL},    {"software", RendererChoice::Software},
        {"vulkan", RendererChoice::Automatic}, {"", RendererChoice::Automatic},
        {nullptr, RendererChoice::Automatic},
    };
    for (const Case& c : cases) {
        ScopedEnv env("PF_RENDERER", c.value);
        EXPECT_EQ(RendererChoiceFromEnvironment(), c.choice) << (c.value ? c.value : "(unset)");
    }
}

TEST(WindowRenderer, AForcedChoiceStandsAndForcedSoftwareOpenGLMeansTheSoftwareRenderer) {
    EXPECT_EQ(ResolveBeforeWindow(RendererChoice::OpenGL), RendererChoice::OpenGL);
    EXPECT_EQ(ResolveBeforeWindow(RendererChoice::Software), RendererChoice::Software);
    ScopedEnv env("LIBGL_ALWAYS_SOFTWARE", "1");
    EXPECT_EQ(ResolveBeforeWindow(RendererChoice::Automatic), RendererChoice::Software);
}

}  // namespace
