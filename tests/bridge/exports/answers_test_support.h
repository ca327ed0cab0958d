#pragma once
// A headless application whose one screen records what the host sends it,
// with a recording host and a fresh profile for every test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/build_scene.h"
#include "app/scene_navigation.h"
#include "app/vexo_layer.h"
#include "bridge/exports/jni_tool.h"
#include "bridge/host_bridge.h"
#include "bridge/jni_addon_data.h"
#include "bridge/net_error_toast.h"
#include "bridge/recording_channel.h"
#include "framework/framework.h"
#include "framework/headless_runner.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"

namespace answers_test {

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

// Counts of the actions a caller handed to a request.
struct Outcome {
    int success = 0;
    int failure = 0;
    JNITool::Callback onSuccess() {
        return [this] { ++success; };
    }
    JNITool::Callback onFailure() {
        return [this] { ++failure; };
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
        NetErrorToast::SetHandler([this](int, const std::string& text) { toasts_.push_back(text); });
        AppManager* app = AppManager::GetInstance();
        static_cast<S_SAVE_DATA&>(*app) = S_SAVE_DATA{};
        app->prevSaveText.clear();
        app->appInfo = S_APP_INFO{};
        host_ = std::make_shared<RecordingChannel>();
        scoped_ = std::make_unique<HostBridge::ScopedChannel>(host_);
        runner_ = std::make_unique<fw::HeadlessRunner>(app_);
        VexoUtil::SetWritablePath(runner_->writableDir());
        ASSERT_TRUE(runner_->launch());
        runner_->stepFrames(1);
        ASSERT_NE(FindMainLayer(), nullptr);
    }
    void TearDown() override {
        runner_.reset();
        scoped_.reset();
        VexoUtil::SetWritablePath("");
        NetErrorToast::SetHandler(nullptr);
        JNITool::_successCallback = nullptr;
        JNITool::_failCallback = nullptr;
        JNIAddonData::_successCallback = nullptr;
        JNIAddonData::_failCallback = nullptr;
    }

    std::filesystem::path saveFile() const {
        return std::filesystem::path(runner_->writableDir()) / "uCPetalfold.100";
    }
    AppManager& app() { return *AppManager::GetInstance(); }

    OneScreenApp app_;
    std::shared_ptr<RecordingChannel> host_;
    std::unique_ptr<HostBridge::ScopedChannel> scoped_;
    std::unique_ptr<fw::HeadlessRunner> runner_;
    std::vector<std::string> toasts_;
};

}  // namespace answers_test
