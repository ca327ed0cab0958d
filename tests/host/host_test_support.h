#pragma once
// The desktop host's services under the headless runner: one screen that
// counts the touches and back keys reaching it, the desktop channel wrapped
// in a recorder, a clipboard seam, and a fresh data directory per test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/exports/jni_tool.h"
#include "bridge/host_bridge.h"
#include "bridge/in_process_channel.h"
#include "common/outcome.h"
#include "common/run_state.h"
#include "framework/framework.h"
#include "framework/headless_runner.h"
#include "host/desktop_channel.h"
#include "host/desktop_services.h"
#include "host/host_overlay.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "shell/build_scene.h"
#include "shell/scene_navigation.h"
#include "shell/vexo_layer.h"

namespace hosttest {

struct ScreenInput {
    int touches = 0;
    int backKeys = 0;
};
inline ScreenInput& screenInput() {
    static ScreenInput input;
    return input;
}

// A screen that takes every touch and the back key, as the game's screens do.
class CountingScreen : public CVexoLayer {
  public:
    bool init() override {
        addTouchListener();
        addKeyListener();
        state = kStateInput;
        return true;
    }
    bool onTouchBegan(const fw::Touch&, fw::Event&) override { return true; }
    void onTouchEnded(const fw::Touch&, fw::Event&) override { ++screenInput().touches; }
    void onBackKey(fw::Event& e) override {
        ++screenInput().backKeys;
        e.stopPropagation();
    }
};

class OneScreenApp : public fw::Application {
  public:
    bool didFinishLaunching() override {
        fw::Director::getInstance()->runWithScene(BuildLayerScene<CountingScreen>());
        return true;
    }
    // As the game does: nothing moves while the window is in the background.
    void didEnterBackground() override { fw::Director::getInstance()->pause(); }
    void willEnterForeground() override { fw::Director::getInstance()->resume(); }
};

// Records the method names, then lets the desktop channel answer.
class Recorder : public HostChannel {
  public:
    explicit Recorder(std::shared_ptr<HostChannel> inner) : inner_(std::move(inner)) {}
    bool Invoke(const HostCall& call, HostAnswer& answer) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            methods_.push_back(call.method);
        }
        return inner_->Invoke(call, answer);
    }
    int Count(const std::string& method) const {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const auto& m : methods_) n += m == method;
        return n;
    }

  private:
    std::shared_ptr<HostChannel> inner_;
    mutable std::mutex mutex_;
    std::vector<std::string> methods_;
};

inline void collectLabels(fw::Node* node, std::vector<std::string>& out) {
    if (auto* label = dynamic_cast<fw::Label*>(node)) out.push_back(label->getString());
    for (const auto& child : node->getChildren()) collectLabels(child.get(), out);
}
inline std::vector<std::string> labelsOf(fw::Node* node) {
    std::vector<std::string> out;
    if (node) collectLabels(node, out);
    return out;
}
inline bool hasLabel(fw::Node* node, const std::string& text) {
    for (const auto& s : labelsOf(node))
        if (s == text) return true;
    return false;
}
inline bool hasLabelContaining(fw::Node* node, const std::string& part) {
    for (const auto& s : labelsOf(node))
        if (s.find(part) != std::string::npos) return true;
    return false;
}

class HostFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        screenInput() = {};
        JNITool::_successCallback = nullptr;
        JNITool::_failCallback = nullptr;
        runner_ = std::make_unique<fw::HeadlessRunner>(app_);
        dir_ = runner_->writableDir();
        VexoUtil::SetWritablePath(dir_);
    }
    void TearDown() override {
        runner_.reset();
        scoped_.reset();
        services_.reset();
        VexoUtil::SetWritablePath("");
        JNITool::_successCallback = nullptr;
        JNITool::_failCallback = nullptr;
    }
    // Installs the desktop channel with this configuration and launches.
    void start(DesktopServicesConfig config = {}) {
        config.setClipboard = [this](const std::string& text) {
            clipboard_.push_back(text);
            return clipboardWorks_;
        };
        services_ = std::make_shared<DesktopServices>(config);
        recorder_ = std::make_shared<Recorder>(MakeDesktopChannel(services_));
        scoped_ = std::make_unique<HostBridge::ScopedChannel>(recorder_);
        ASSERT_TRUE(runner_->launch());
        runner_->stepFrames(1);
        ASSERT_NE(FindMainLayer(), nullptr);
    }
    HostOverlay* overlay() const { return HostOverlay::Topmost(); }
    fw::Vec2 centre(const fw::Rect& r) const {
        return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    }
    void clickCloseControl() {
        ASSERT_NE(overlay(), nullptr);
        const fw::Vec2 c = centre(overlay()->closeRect());
        runner_->touch(c.x, c.y);
    }
    // A screenshot of the window as it is now; with PF_TEST_SHOT_DIR set it
    // is also kept there, to be looked at.
    void shot(const std::string& name) {
        ASSERT_TRUE(runner_->screenshot(dir_ + "/" + name + ".png"));
        if (const char* keep = std::getenv("PF_TEST_SHOT_DIR")) {
            ASSERT_TRUE(runner_->screenshot(std::string(keep) + "/" + name + ".png"));
        }
    }
    // Every label in the running scene (toasts included).
    std::vector<std::string> sceneLabels() const {
        return labelsOf(fw::Director::getInstance()->getRunningScene());
    }

    OneScreenApp app_;
    std::unique_ptr<fw::HeadlessRunner> runner_;
    std::string dir_;
    std::shared_ptr<DesktopServices> services_;
    std::shared_ptr<Recorder> recorder_;
    std::unique_ptr<HostBridge::ScopedChannel> scoped_;
    std::vector<std::string> clipboard_;
    bool clipboardWorks_ = true;
};

}  // namespace hosttest
