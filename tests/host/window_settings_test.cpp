// What the desktop game tells its window: the command line, the product's names and the switches
// scripted runs and measurements put in the environment.

#include <gtest/gtest.h>

#include <string>

#include "host/product.h"
#include "host/window_settings.h"
#include "scoped_env.h"

namespace {

using fw::RendererChoice;

// None of the window's switches set, whatever the calling environment holds.
class WindowEnvironment : public ::testing::Test {
  protected:
    // The fixture passes a null value for each switch, the same value the cases below print as
    // "(unset)". The members are built before a test's body runs, so a test that wants a switch on
    // makes its own ScopedEnv on top, and that local one goes before the fixture's.
    ScopedEnv shot_{"PF_SCREENSHOT", nullptr};
    ScopedEnv after_{"PF_SCREENSHOT_AFTER", nullptr};
    ScopedEnv exit_{"PF_EXIT_AFTER_SCREENSHOT", nullptr};
    ScopedEnv redraw_{"PF_REDRAW_EVERY_FRAME", nullptr};
    ScopedEnv renderer_{"PF_RENDERER", nullptr};
    ScopedEnv mesa_{"LIBGL_ALWAYS_SOFTWARE", nullptr};
};

// Each value is read twice, by RendererChoiceFromEnvironment directly and through
// ApplyWindowEnvironment, and both must give the same choice. An unknown name such as "vulkan" and
// an empty string both fall back to Automatic, just like an unset variable.
TEST_F(WindowEnvironment, TheEnvironmentForcesOneAndAnythingElseLeavesTheChoiceAutomatic) {
    struct Case {
        const char* value;
        RendererChoice choice;
    } cases[] = {
        {"opengl", RendererChoice::OpenGL},    {"software", RendererChoice::Software},
        {"vulkan", RendererChoice::Automatic}, {"", RendererChoice::Automatic},
        {nullptr, RendererChoice::Automatic},
    };
    for (const Case& c : cases) {
        // This guard lives for one pass of the loop, so one case's value is gone before the next
        // is set.
        ScopedEnv env("PF_RENDERER", c.value);
        EXPECT_EQ(RendererChoiceFromEnvironment(), c.choice) << (c.value ? c.value : "(unset)");
        fw::WindowOptions o;
        ApplyWindowEnvironment(o);
        // The report depends on the variable being set, not on its value being understood:
        // "vulkan" and "" give Automatic with reportRenderer true, and only the null case gives
        // false.
        EXPECT_EQ(o.renderer, c.choice) << (c.value ? c.value : "(unset)");
        // A renderer asked for by name is named back on stderr, for the measurements' reports.
        EXPECT_EQ(o.reportRenderer, c.value != nullptr) << (c.value ? c.value : "(unset)");
    }
}

// The switch travels in two steps: ApplyWindowEnvironment records it as openGlForcedSoftware, and
// ResolveBeforeWindow turns that flag and an Automatic choice into Software. The test passes
// Automatic itself, so it says nothing about a renderer chosen by name.
TEST_F(WindowEnvironment, MesasSoftwareSwitchMakesTheAutomaticChoiceTheSoftwareRenderer) {
    ScopedEnv env("LIBGL_ALWAYS_SOFTWARE", "1");
    fw::WindowOptions o;
    ApplyWindowEnvironment(o);
    EXPECT_TRUE(o.openGlForcedSoftware);
    EXPECT_EQ(fw::ResolveBeforeWindow(RendererChoice::Automatic, o.openGlForcedSoftware),
              RendererChoice::Software);
}

TEST_F(WindowEnvironment, UnsetSwitchesLeaveTheOptionsAsTheyWere) {
    fw::WindowOptions o;
    // Set to 3 beforehand so that a delay overwritten while PF_SCREENSHOT_AFTER is unset would
    // show.
    o.screenshotAfter = 3;
    ApplyWindowEnvironment(o);
    EXPECT_EQ(o.screenshotPath, "");
    EXPECT_EQ(o.screenshotAfter, 3);
    EXPECT_FALSE(o.exitAfterScreenshot);
    EXPECT_FALSE(o.redrawEveryFrame);
    EXPECT_EQ(o.renderer, RendererChoice::Automatic);
    EXPECT_FALSE(o.reportRenderer);
    EXPECT_FALSE(o.openGlForcedSoftware);
}

TEST_F(WindowEnvironment, AScreenshotIsTakenFromTheEnvironmentOnlyWhenNoneWasAskedFor) {
    ScopedEnv shot("PF_SCREENSHOT", "/tmp/env.png");
    ScopedEnv after("PF_SCREENSHOT_AFTER", "2.5");
    ScopedEnv exit("PF_EXIT_AFTER_SCREENSHOT", "1");
    ScopedEnv redraw("PF_REDRAW_EVERY_FRAME", "1");
    fw::WindowOptions fromEnv;
    ApplyWindowEnvironment(fromEnv);
    EXPECT_EQ(fromEnv.screenshotPath, "/tmp/env.png");
    EXPECT_DOUBLE_EQ(fromEnv.screenshotAfter, 2.5);
    EXPECT_TRUE(fromEnv.exitAfterScreenshot);
    EXPECT_TRUE(fromEnv.redrawEveryFrame);

    // The same four switches are still set here. A path already in the options keeps its own delay
    // of 0.5 and also holds off the exit switch, so path, delay and exit go together; redrawing
    // every frame is independent of them and still applies.
    fw::WindowOptions asked;
    asked.screenshotPath = "/tmp/asked.png";
    asked.screenshotAfter = 0.5;
    ApplyWindowEnvironment(asked);
    EXPECT_EQ(asked.screenshotPath, "/tmp/asked.png");
    EXPECT_DOUBLE_EQ(asked.screenshotAfter, 0.5);
    EXPECT_FALSE(asked.exitAfterScreenshot);
    EXPECT_TRUE(asked.redrawEveryFrame);
}

TEST_F(WindowEnvironment, TheDesktopWindowHasTheCommandLinesSizeTheDataDirectoryAndTheProductsNames) {
    const ParsedOptions parsed = ParseHostOptions({"--window", "720x1280", "--fullscreen"});
    // A parse error ends the test here and is printed, since the sizes checked below would mean
    // nothing after it.
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    const fw::WindowOptions o = DesktopWindowOptions(parsed.options, "/data/dir/");
    // "720x1280" is width first, then height.
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.fullScreen);
    EXPECT_EQ(o.writableDir, "/data/dir/");
    EXPECT_EQ(o.title, Product::kName);
    EXPECT_EQ(o.messagePrefix, Product::kMessagePrefix);
    EXPECT_EQ(o.dataOrg, Product::kDataOrg);
    EXPECT_EQ(o.dataApp, Product::kDataApp);
}

}  // namespace
