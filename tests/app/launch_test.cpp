/*
 * Checks what launching the application leaves behind: the view and director settings, the calls
 * made to the host, the first screen and the audio engine. A recording channel takes the host's
 * place, so each call can be counted, read back or answered by a script that looks at the shell in
 * the middle of the launch. The fixture stops short of launching, which lets a test change the
 * director, the channel or the view beforehand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/game_application.h"
#include "bridge/host_bridge.h"
#include "bridge/recording_channel.h"
#include "framework/framework.h"
#include "framework/headless_runner.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "screens/scene_start.h"
#include "shell/build_scene.h"
#include "shell/scene_navigation.h"

namespace {

class LaunchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        channel_ = std::make_shared<RecordingChannel>();
        // The channel must be in place before launch(), which already calls the host.
        scoped_ = std::make_unique<HostBridge::ScopedChannel>(channel_);
        app_ = std::make_unique<GameApplication>();
        runner_ = std::make_unique<fw::HeadlessRunner>(*app_);
        // The first screen looks for the save file; none is in the fresh directory.
        VexoUtil::SetWritablePath(runner_->writableDir());
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the runner goes before the application it
        // drives, and the channel stays installed until both are gone.
        runner_.reset();
        app_.reset();
        scoped_.reset();
        VexoUtil::SetWritablePath("");
    }
    std::shared_ptr<RecordingChannel> channel_;
    std::unique_ptr<HostBridge::ScopedChannel> scoped_;
    std::unique_ptr<GameApplication> app_;
    std::unique_ptr<fw::HeadlessRunner> runner_;
};

TEST_F(LaunchTest, SetsUpTheViewAsksForAppInfoAndRunsTheFirstScene) {
    fw::Director* d = fw::Director::getInstance();
    // These settings differ from the expected ones on purpose, so the checks below pass only if
    // launch() really overwrites them.
    fw::Director::setContextAttributes({5, 6, 5, 0, 16, 0});
    d->setDisplayStats(true);
    d->setAnimationInterval(0.5);
    // Both start at values the checks reject, so a script that did not run cannot pass for a
    // correct order.
    bool sceneRunningAtAppInfo = true;
    float designWidthAtAppInfo = 0;
    channel_->Script("CallAppInfo", [&](const HostCall&) {
        sceneRunningAtAppInfo = d->getRunningScene() != nullptr;
        designWidthAtAppInfo = d->getView() ? d->getView()->getDesignResolutionSize().width : 0;
        return HostAnswer{};
    });

    ASSERT_TRUE(runner_->launch());

    fw::ContextAttributes a = fw::Director::getContextAttributes();
    EXPECT_EQ((std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
    ASSERT_NE(d->getView(), nullptr);
    EXPECT_EQ(d->getView()->getName(), "CPetalfold");
    EXPECT_FALSE(d->isDisplayStats());
    // The interval is a float quotient widened to double, about 8.7e-10 above 1.0 / 60.0. That gap
    // is far beyond what EXPECT_DOUBLE_EQ allows, so the plain double quotient would fail here.
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), static_cast<double>(1.0f / 60.0f));
    EXPECT_EQ(d->getView()->getDesignResolutionSize(), (fw::Size{1080, 1920}));
    EXPECT_EQ(d->getView()->getResolutionPolicy(), fw::ResolutionPolicy::ExactFit);

    ASSERT_EQ(channel_->Count("CallAppInfo"), 1u);
    HostCall call = channel_->CallsTo("CallAppInfo").front();
    EXPECT_EQ(call.classPath, "com/raduzov/assist/G");
    EXPECT_EQ(call.signature, "()V");
    // The host is asked after the view is set up and before the first screen exists.
    EXPECT_FALSE(sceneRunningAtAppInfo);
    EXPECT_EQ(designWidthAtAppInfo, 1080);

    EXPECT_NE(dynamic_cast<CSceneStart*>(FindMainLayer()), nullptr);
    EXPECT_FALSE(d->isInTransition());
    // Without a save file the start screen asks about an earlier edition at once.
    EXPECT_EQ(channel_->Methods(), (std::vector<std::string>{"CallAppInfo", "chkPrevSave"}));
}

// An existing view is not replaced, but launch() still gives it the design size.
TEST_F(LaunchTest, KeepsAViewThatAlreadyExists) {
    fw::Director::getInstance()->setView(fw::View::create("host view"));
    ASSERT_TRUE(runner_->launch());
    EXPECT_EQ(fw::Director::getInstance()->getView()->getName(), "host view");
    EXPECT_EQ(fw::Director::getInstance()->getView()->getDesignResolutionSize(), (fw::Size{1080, 1920}));
}

TEST_F(LaunchTest, DestroyingTheApplicationShutsAudioDown) {
    ASSERT_TRUE(runner_->launch());
    ASSERT_NE(fw::AudioEngine::backend(), nullptr);
    // The runner is still alive here, so the missing backend is the work of the application's
    // destructor alone. Playing a sound afterwards yields the invalid id instead of failing.
    app_.reset();
    EXPECT_EQ(fw::AudioEngine::backend(), nullptr);
    EXPECT_EQ(fw::AudioEngine::play2d("sounds/eff_button.mp3"), fw::AudioEngine::kInvalidId);
}

TEST_F(LaunchTest, SetsNoSearchPathsAndKeepsTheAdTarget) {
    ASSERT_TRUE(runner_->launch());
    AppManager* app = AppManager::GetInstance();
    EXPECT_EQ(app->afterAdTarget, 5004);
    EXPECT_EQ(fw::FileUtils::getInstance()->getSearchPaths().size(), 0u);
}

}  // namespace
