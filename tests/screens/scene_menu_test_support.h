#pragma once
// The menu run headless on its own: a bare application that only sets the
// view, a recording host, a fresh writable directory, a pinned clock and a
// known profile.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_navigation.h"
#include "bridge/host_bridge.h"
#include "bridge/recording_channel.h"
#include "common/run_state.h"
#include "framework/framework.h"
#include "framework/headless_runner.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "profile/wall_clock.h"
#include "screens/scene_menu.h"

namespace menutest {

class BareApp : public fw::Application {
  public:
    bool didFinishLaunching() override {
        fw::Director* d = fw::Director::getInstance();
        if (!d->getView()) d->setView(fw::View::create("menu test"));
        d->setAnimationInterval(1.0 / 60);
        d->getView()->setDesignResolutionSize(1080, 1920, fw::ResolutionPolicy::ExactFit);
        return true;
    }
};

inline constexpr const char* kSaveFile = "uCPetalfold.100";

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override { start(12); }
    void TearDown() override {
        runner_.reset();
        scoped_.reset();
        pin_.reset();
        VexoUtil::SetWritablePath("");
    }

    // A fresh runner with the clock at 2024-06-12, hour h (a ranking year).
    void start(int hour) {
        runner_.reset();
        pin_.reset();
        pin_ = std::make_unique<WallClock::ScopedPin>(WallClock::FromLocal(2024, 6, 12, hour));
        host_ = std::make_shared<RecordingChannel>();
        scoped_ = std::make_unique<HostBridge::ScopedChannel>(host_);
        runner_ = std::make_unique<fw::HeadlessRunner>(bareApp_);
        VexoUtil::SetWritablePath(runner_->writableDir());
        ASSERT_TRUE(runner_->launch());
        app = AppManager::GetInstance();
        static_cast<S_SAVE_DATA&>(*app) = S_SAVE_DATA{};
        app->m_lUserMoney = 5000000;
        app->m_lComMoney = 3000000;
        app->m_iUserLevel = 3;
        app->m_bBGM = true;
        app->m_bVibrate = false;
        app->m_iGameSpeed = 1;
        app->m_iBgSetting = 0;
        // Attendance already counted today: no toast unless a test wants one.
        app->m_iAttendDate = app->GetCurrentDayInt(0);
        app->m_iAttendCount = 3;
        app->bgmId = -1;
        CSceneMenu::crossShown = false;
    }

    // Builds the menu and makes it the running screen; its entry has not run yet.
    CSceneMenu* enter() {
        fw::Director* d = fw::Director::getInstance();
        fw::Scene* scene = CSceneMenu::buildScene();
        if (d->getRunningScene())
            d->replaceScene(scene);
        else
            d->runWithScene(scene);
        runner_->stepFrames(1);
        return dynamic_cast<CSceneMenu*>(FindMainLayer());
    }
    // The menu after its whole entry sequence.
    CSceneMenu* enterAndSettle() {
        CSceneMenu* menu = enter();
        if (!menu) return nullptr;
        runner_->step(1.5);
        EXPECT_EQ(menu->state, CVexoLayer::kStateInput);
        return menu;
    }

    int plays(const std::string& file) const {
        int n = 0;
        for (const auto& e : runner_->sounds())
            n += e.kind == fw::AudioRecorder::Kind::Play && e.path.ends_with(file);
        return n;
    }
    int stops() const {
        int n = 0;
        for (const auto& e : runner_->sounds()) n += e.kind == fw::AudioRecorder::Kind::Stop;
        return n;
    }

    std::vector<unsigned char> saveBytes() const {
        std::ifstream in(std::filesystem::path(runner_->writableDir()) / kSaveFile, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The record as the save file holds it; false when there is no whole record.
    bool savedRecord(S_SAVE_DATA& out) const {
        std::vector<unsigned char> bytes = saveBytes();
        if (bytes.size() != sizeof(S_SAVE_DATA)) return false;
        VexoUtil::SimpleEncrypt(bytes.data(), bytes.size());
        std::memcpy(static_cast<void*>(&out), bytes.data(), sizeof out);
        return true;
    }

    BareApp bareApp_;
    std::unique_ptr<WallClock::ScopedPin> pin_;
    std::shared_ptr<RecordingChannel> host_;
    std::unique_ptr<HostBridge::ScopedChannel> scoped_;
    std::unique_ptr<fw::HeadlessRunner> runner_;
    AppManager* app = nullptr;
};

// Every label under node, depth first.
inline void CollectLabels(fw::Node* node, std::vector<fw::Label*>& out) {
    if (!node) return;
    if (auto* l = dynamic_cast<fw::Label*>(node)) out.push_back(l);
    for (const auto& c : node->getChildren()) CollectLabels(c.get(), out);
}

}  // namespace menutest
