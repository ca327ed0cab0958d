/*
 * Launches the whole application headless and checks what it asks of the host, what it does with
 * the answers, and how the main loop behaves when sent to the background. Each test passes a
 * channel to the fixture's launch helper: a recording one that only logs calls, or the desktop one
 * that answers them. The test then advances time by hand through the runner and reads the result
 * from the director, the main layer or the AppManager singleton.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_application.h"
#include "bridge/host_bridge.h"
#include "bridge/jni_addon.h"
#include "bridge/recording_channel.h"
#include "framework/framework.h"
#include "framework/headless_runner.h"
#include "host/desktop_channel.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "screens/scene_start.h"
#include "shell/scene_navigation.h"

namespace {

using Kind = fw::AudioRecorder::Kind;

// The whole application launched headless, with the host channel the test installs.
class LaunchFlow : public ::testing::Test {
  protected:
    // The channel and the writable path are in place before launch, because the launch itself
    // already calls the host and looks for a save file.
    void start(std::shared_ptr<HostChannel> channel) {
        scoped_ = std::make_unique<HostBridge::ScopedChannel>(std::move(channel));
        fw::HeadlessOptions options;
        options.surfaceWidth = 540;
        options.surfaceHeight = 960;
        runner_ = std::make_unique<fw::HeadlessRunner>(app_, options);
        VexoUtil::SetWritablePath(runner_->writableDir());
        ASSERT_TRUE(runner_->launch());
    }
    // The runner goes while the channel is still installed, so a host call made during shutdown
    // still has a receiver. The writable path is static and would otherwise carry over into the
    // next test.
    void TearDown() override {
        runner_.reset();
        scoped_.reset();
        VexoUtil::SetWritablePath("");
    }
    // Counts over everything recorded since launch, so an expected 1 also rules out an earlier
    // event of that kind.
    int audioCount(Kind kind) {
        int n = 0;
        for (const auto& e : runner_->sounds()) n += e.kind == kind;
        return n;
    }
    void expectScreenshot(const std::string& name) {
        std::string path = runner_->writableDir() + "/" + name;
        ASSERT_TRUE(runner_->screenshot(path));
        SDL_Surface* png = IMG_Load(path.c_str());
        ASSERT_NE(png, nullptr) << IMG_GetError();
        EXPECT_EQ(png->w, 540);
        EXPECT_EQ(png->h, 960);
        SDL_FreeSurface(png);
    }

    // Declared first and so destroyed last: the runner is built on this object.
    GameApplication app_;
    std::unique_ptr<HostBridge::ScopedChannel> scoped_;
    std::unique_ptr<fw::HeadlessRunner> runner_;
};

TEST_F(LaunchFlow, HostIsAskedForAppInfoAndTheStartScreenRuns) {
    auto host = std::make_shared<RecordingChannel>();
    start(host);
    // No save file: the start screen asks about an earlier edition at once.
    EXPECT_EQ(host->Methods(), (std::vector<std::string>{"CallAppInfo", "chkPrevSave"}));
    runner_->step(1.0);
    CVexoLayer* screen = FindMainLayer();
    ASSERT_NE(dynamic_cast<CSceneStart*>(screen), nullptr);
    EXPECT_TRUE(screen->isRunning());
    // This host never answers, so the start waits on the intro.
    EXPECT_EQ(screen->state, CSceneStart::kStateLoading);
    expectScreenshot("launch.png");
    EXPECT_EQ(host->Count("CallAppInfo"), 1u);
    // Still the two calls from launch: a second of running adds no request.
    EXPECT_EQ(host->Calls().size(), 2u);
}

TEST_F(LaunchFlow, DesktopHostAnswersAppInfoWithinTheLaunch) {
    AppManager* app = AppManager::GetInstance();
    app->appInfo = S_APP_INFO{};
    // A leftover value that the host's answer must overwrite; with 0 here, the check for 0 below
    // would pass even without an answer.
    app->appInfo.values[2] = 7;
    start(MakeDesktopChannel());
    EXPECT_EQ(app->appInfo.strings[2], "100");
    EXPECT_EQ(app->appInfo.strings[0], "com.raduzov.assist.petalfold");
    EXPECT_EQ(app->appInfo.values[0], 100);
    EXPECT_EQ(app->appInfo.values[1], 1);
    EXPECT_EQ(app->appInfo.values[2], 0);
    for (const std::string& s : app->appInfo.strings) EXPECT_FALSE(s.empty());
    // Quitting through the host ends the main loop.
    runner_->step(0.2);
    JNIAddon::AppFinishRequest();
    EXPECT_TRUE(fw::Director::getInstance()->isEnding());
}

TEST_F(LaunchFlow, BackgroundDuringACrossFadeIsHarmless) {
    start(std::make_shared<RecordingChannel>());
    runner_->step(0.5);
    fw::Scene* next = CSceneStart::buildScene();
    // Taken before the replacement, because FindMainLayer returns null while the fade runs.
    fw::Node* nextLayer = next->getChildByName("mainlayer");
    ReplaceMainScene(next, SceneTransition::CrossFade);
    runner_->stepFrames(2);
    fw::Director* d = fw::Director::getInstance();
    ASSERT_TRUE(d->isInTransition());
    ASSERT_EQ(FindMainLayer(), nullptr);

    runner_->background();
    EXPECT_FALSE(d->isAnimating());
    EXPECT_TRUE(d->isPaused());
    EXPECT_EQ(audioCount(Kind::PauseAll), 1);
    runner_->step(3.0);  // time passes, no frame runs
    EXPECT_TRUE(d->isInTransition());
    runner_->foreground();
    EXPECT_TRUE(d->isAnimating());
    EXPECT_FALSE(d->isPaused());
    EXPECT_EQ(audioCount(Kind::ResumeAll), 1);
    EXPECT_TRUE(d->isInTransition());
    // Resuming in mid-fade must not leave the incoming layer paused.
    EXPECT_FALSE(nextLayer->isPaused());

    runner_->step(kCrossFadeSeconds);
    EXPECT_FALSE(d->isInTransition());
    EXPECT_EQ(FindMainLayer(), nextLayer);
    expectScreenshot("after_fade.png");
    // Background and foreground on the settled screen pause and resume it.
    runner_->background();
    EXPECT_TRUE(nextLayer->isPaused());
    runner_->foreground();
    EXPECT_FALSE(nextLayer->isPaused());
}

}  // namespace
