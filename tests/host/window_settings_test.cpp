// What the desktop game tells its window: the command line, the product's names and the switches
// scripted runs and measurements put in the environment.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/host_texts.h"
#include "host/product.h"
#include "host/window_settings.h"
#include "scoped_env.h"

namespace {

using fw::RendererChoice;

// None of the window's switches set, whatever the calling environment holds.
class WindowEnvironment : public ::testing::Test {
  protected:
    ScopedEnv shot_{"PF_SCREENSHOT", nullptr};
    ScopedEnv after_{"PF_SCREENSHOT_AFTER", nullptr};
    ScopedEnv exit_{"PF_EXIT_AFTER_SCREENSHOT", nullptr};
    ScopedEnv redraw_{"PF_REDRAW_EVERY_FRAME", nullptr};
    ScopedEnv renderer_{"PF_RENDERER", nullptr};
    ScopedEnv mesa_{"LIBGL_ALWAYS_SOFTWARE", nullptr};
};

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
        ScopedEnv env("PF_RENDERER", c.value);
        EXPECT_EQ(RendererChoiceFromEnvironment(), c.choice) << (c.value ? c.value : "(unset)");
        fw::WindowOptions o;
        ApplyWindowEnvironment(o);
        EXPECT_EQ(o.renderer, c.choice) << (c.value ? c.value : "(unset)");
        // A renderer asked for by name is named back on stderr, for the measurements' reports.
        EXPECT_EQ(o.reportRenderer, c.value != nullptr) << (c.value ? c.value : "(unset)");
    }
}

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

    fw::WindowOptions asked;
    asked.screenshotPath = "/tmp/asked.png";
    asked.screenshotAfter = 0.5;
    ApplyWindowEnvironment(asked);
    EXPECT_EQ(asked.screenshotPath, "/tmp/asked.png");
    EXPECT_DOUBLE_EQ(asked.screenshotAfter, 0.5);
    EXPECT_FALSE(asked.exitAfterScreenshot);
    EXPECT_TRUE(asked.redrawEveryFrame);
}

TEST_F(WindowEnvironment,
       TheDesktopWindowHasTheCommandLinesSizeTheDataDirectoryTheProductsNamesAndKeepsItsShape) {
    const ParsedOptions parsed = ParseHostOptions({"--window", "720x1280", "--fullscreen"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    const fw::WindowOptions o = DesktopWindowOptions(parsed.options, "/data/dir/");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.fullScreen);
    EXPECT_EQ(o.writableDir, "/data/dir/");
    EXPECT_EQ(o.title, Product::kName);
    EXPECT_EQ(o.messagePrefix, Product::kMessagePrefix);
    EXPECT_EQ(o.dataOrg, Product::kDataOrg);
    EXPECT_EQ(o.dataApp, Product::kDataApp);
    // Fitted into the display, the picture at its own shape between bars of felt.
    EXPECT_TRUE(o.fitToDisplay);
    EXPECT_TRUE(o.keepAspect);
    EXPECT_TRUE(o.barColor);
}

// One spelling of the product's name wherever the player reads it: the window's title, the host's
// pages and what sharing puts on the clipboard (the start screen's picture says "Petalfold Matgo").
TEST(ProductName, IsSpelledOneWayInTheWindowAndTheHostsPages) {
    EXPECT_STREQ(Product::kName, "Petalfold Matgo");
    EXPECT_EQ(DesktopWindowOptions(HostOptions{}, "/d/").title, Product::kName);
    EXPECT_STREQ(HostTexts::kProjectTitle, Product::kName);
    // Every "Petalfold" the pages say goes on as the one name.
    auto count = [](const std::string& text, const std::string& word) {
        int n = 0;
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
        return n;
    };
    for (const char* text : {HostTexts::kPrivacyBody, HostTexts::kProjectBody, HostTexts::kShareText})
        EXPECT_EQ(count(text, "Petalfold"), count(text, Product::kName)) << text;
    EXPECT_NE(std::string(HostTexts::kShareText).find(Product::kName), std::string::npos);
}

// The bars beside the picture continue the table's felt: the colour of the background picture's sides.
TEST(TableFelt, TheBarsColourIsTheFeltAtTheSidesOfEachBackgroundPicture) {
    for (int background : {1, 2}) {
        const std::string file =
            std::string(PF_ASSET_DIR) + "/qvImage/game/game_bg_" + std::to_string(background) + ".jpg";
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << file;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        double sum[3] = {0, 0, 0};
        for (int y = 0; y < s->h; ++y)
            for (int x : {0, s->w - 1}) {
                const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                for (int c = 0; c < 3; ++c) sum[c] += p[c];
            }
        const double n = 2.0 * s->h;
        SDL_FreeSurface(s);
        const fw::Color3B felt = TableFeltColor(background);
        EXPECT_NEAR(sum[0] / n, felt.r, 6) << file;
        EXPECT_NEAR(sum[1] / n, felt.g, 6) << file;
        EXPECT_NEAR(sum[2] / n, felt.b, 6) << file;
    }
}

}  // namespace
