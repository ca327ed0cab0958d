/*
 * Runs a one-screen application without a display, so host answers can be tested from native
 * handler to screen, profile and toast. SetUp resets the state that outlives a test (the sent
 * values, both callback pairs and the AppManager singleton), then installs the recording channel
 * and launches the application. A test makes a request, calls a native handler as the host would
 * and steps the runner so that delayed work comes due. Results are read from sentValues(), the
 * recorded calls, the save file or the running scene's labels.
 */
#pragma once
// A headless application whose one screen records what the host sends it,
// with a recording host and a fresh profile for every test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/exports/jni_tool.h"
#include "bridge/host_bridge.h"
#include "bridge/jni_addon_data.h"
#include "bridge/recording_channel.h"
#include "common/outcome.h"
#include "framework/framework.h"
#include "framework/headless_runner.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "shell/build_scene.h"
#include "shell/scene_navigation.h"
#include "shell/vexo_layer.h"

namespace answers_test {

// One list for the whole test program: the scene builder creates the screen, so a test holds no
// pointer to it. SetUp empties it.
inline std::vector<int>& sentValues() {
    static std::vector<int> values;
    return values;
}

class RecordingScreen : public CVexoLayer {
  public:
    void onSendIntValue(int value) override { sentValues().push_back(value); }
};

class OneScreenApp : public fw::Application {
  public:
    bool didFinishLaunching() override {
        fw::Director::getInstance()->runWithScene(BuildLayerScene<RecordingScreen>());
        return true;
    }
};

class HostAnswers : public ::testing::Test {
  protected:
    void SetUp() override {
        sentValues().clear();
        JNITool::_successCallback = nullptr;
        JNITool::_failCallback = nullptr;
        JNIAddonData::_successCallback = nullptr;
        JNIAddonData::_failCallback = nullptr;
        AppManager* app = AppManager::GetInstance();
        // The cast assigns the S_SAVE_DATA part alone, so the text and the app info are reset
        // separately below.
        static_cast<S_SAVE_DATA&>(*app) = S_SAVE_DATA{};
        app->prevSaveText.clear();
        app->appInfo = S_APP_INFO{};
        host_ = std::make_shared<RecordingChannel>();
        // Installed before launch, so host calls made while the application starts are recorded
        // too.
        scoped_ = std::make_unique<HostBridge::ScopedChannel>(host_);
        runner_ = std::make_unique<fw::HeadlessRunner>(app_);
        VexoUtil::SetWritablePath(runner_->writableDir());
        ASSERT_TRUE(runner_->launch());
        runner_->stepFrames(1);
        ASSERT_NE(FindMainLayer(), nullptr);
    }
    void TearDown() override {
        // Undone in reverse: the application ends while the recording channel is still installed.
        runner_.reset();
        scoped_.reset();
        VexoUtil::SetWritablePath("");
        JNITool::_successCallback = nullptr;
        JNITool::_failCallback = nullptr;
        JNIAddonData::_successCallback = nullptr;
        JNIAddonData::_failCallback = nullptr;
    }

    // Needs a live runner_, which supplies the directory.
    std::filesystem::path saveFile() const {
        return std::filesystem::path(runner_->writableDir()) / "uCPetalfold.100";
    }
    AppManager& app() { return *AppManager::GetInstance(); }

    // The texts of every label in the running scene: the screen has none, so
    // these are the toasts on show or on their way.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        if (fw::Scene* scene = fw::Director::getInstance()->getRunningScene()) collectLabels(scene, out);
        return out;
    }
    // Depth first, a parent before its children, which fixes the order the tests compare.
    static void collectLabels(fw::Node* node, std::vector<std::string>& out) {
        if (auto* label = dynamic_cast<fw::Label*>(node)) out.push_back(label->getString());
        for (const auto& child : node->getChildren()) collectLabels(child.get(), out);
    }

    // Declared before runner_, which is built from it: members are destroyed in reverse, so the
    // runner goes first.
    OneScreenApp app_;
    std::shared_ptr<RecordingChannel> host_;
    std::unique_ptr<HostBridge::ScopedChannel> scoped_;
    std::unique_ptr<fw::HeadlessRunner> runner_;
};

}  // namespace answers_test
