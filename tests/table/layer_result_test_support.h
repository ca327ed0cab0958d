#pragma once
// The result popup on a headless stage, opened by a stand-in table that
// records how the popup closes, with a recording host and a result record set
// in the profile as the settlement would leave it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/build_scene.h"
#include "app/scene_navigation.h"
#include "app/vexo_layer.h"
#include "bridge/exports/native_handlers.h"
#include "bridge/host_bridge.h"
#include "bridge/recording_channel.h"
#include "common/run_state.h"
#include "draw/draw.h"
#include "framework/framework.h"
#include "framework/test_support.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "table/layer_result.h"

namespace resulttest {

// Stands in for the game table: records every closing value, every back key
// and every touch that reaches it.
class TableStub : public CVexoLayer {
  public:
    std::vector<int> closes;
    int backKeys = 0;
    int touches = 0;

    bool init() override {
        addTouchListener();
        addKeyListener();
        return true;
    }
    bool onTouchBegan(const fw::Touch&, fw::Event&) override {
        ++touches;
        return true;
    }
    void onClosePopupValue(int value) override { closes.push_back(value); }
    void onBackKey(fw::Event&) override { ++backKeys; }
};

// Screen points of the buttons (the frame's lower edge lies at y 776).
inline constexpr fw::Vec2 kLeft{276, 886};
inline constexpr fw::Vec2 kRight{804, 886};
inline constexpr fw::Vec2 kMiddle{540, 886};

inline constexpr int kTableResultState = 14;
inline constexpr int kResultTag = 2000;

struct ResultRecord {
    int kind = 0;
    std::int64_t money = 12000;
    std::int64_t stake = 100;
    std::int64_t score = 10;
    std::int64_t totalMulti = 3;
    int pushMulti = 1;
    int pushCount = 0;
    int attendBonus = 2;
};

class ResultTest : public fwtest::HeadlessTest {
  protected:
    void SetUp() override {
        host_ = std::make_shared<RecordingChannel>();
        scoped_ = std::make_unique<HostBridge::ScopedChannel>(host_);
        fwtest::HeadlessTest::SetUp();
        VexoUtil::SetWritablePath(runner().writableDir());
        app = AppManager::GetInstance();
        static_cast<S_SAVE_DATA&>(*app) = S_SAVE_DATA{};
        app->m_bBGM = true;
        app->m_bVibrate = false;
        app->m_lUserMoney = 500000;
        app->m_lComMoney = 300000;
        app->m_iUserLevel = 2;
        app->m_iTotalGames = 5;
        app->m_iWin = 3;
        app->m_iWinStreak = 2;
        app->rankYear = 2024;
        app->rankMonth = 5;
        table = BuildLayer<TableStub>();
        ASSERT_NE(table, nullptr);
        scene()->addChild(table, 0, kMainLayerName);
        CDraw* draw = CDraw::GetInstance();
        draw->createSpriteWithTexture(table, draw->GetTexture("qvImage/game/", "game_bg_1.jpg"),
                                      {0, 0, 1080, 1920}, {540, 960}, ALIGN_CENTER, true, 1.0f);
        frames(1);
    }
    void TearDown() override {
        app->pushCount = 0;
        fwtest::HeadlessTest::TearDown();
        scoped_.reset();
        VexoUtil::SetWritablePath("");
    }

    void setRecord(const ResultRecord& r) {
        app->resultKind = r.kind;
        app->resultMoney = r.money;
        app->resultStake = r.stake;
        app->resultScore = r.score;
        app->resultTotalMulti = r.totalMulti;
        app->resultPushMulti = r.pushMulti;
        app->pushCount = r.pushCount;
        app->attendBonus = r.attendBonus;
    }

    // Opens the popup as the table does; its opening has not run yet.
    CLayerResult* open(const ResultRecord& r) {
        setRecord(r);
        CLayerResult* popup = BuildLayer<CLayerResult>();
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        EXPECT_TRUE(table->openPopup(popup, kTableResultState, 1000));
        popup->setTag(kResultTag);
        runner().audio().clear();
        return popup;
    }
    // The popup after its opening animation, taking input.
    CLayerResult* openAndSettle(const ResultRecord& r) {
        CLayerResult* popup = open(r);
        runner().step(0.5);
        if (popup) {
            EXPECT_EQ(popup->state, CVexoLayer::kStateInput);
        }
        return popup;
    }
    // The popup while it is still on the table; null once it has closed.
    CLayerResult* shown() { return dynamic_cast<CLayerResult*>(table->getChildByTag(kResultTag)); }

    void tap(fw::Vec2 at) { runner().touch(at.x, at.y); }

    static void collectLabels(fw::Node* node, std::vector<fw::Label*>& out) {
        if (!node) return;
        if (auto* l = dynamic_cast<fw::Label*>(node)) out.push_back(l);
        for (const auto& c : node->getChildren()) collectLabels(c.get(), out);
    }
    std::vector<std::string> texts(fw::Node* under) {
        std::vector<fw::Label*> labels;
        collectLabels(under, labels);
        std::vector<std::string> out;
        for (fw::Label* l : labels) out.push_back(l->getString());
        return out;
    }
    fw::Label* labelWith(fw::Node* under, const std::string& text) {
        std::vector<fw::Label*> labels;
        collectLabels(under, labels);
        for (fw::Label* l : labels) {
            if (l->getString() == text) return l;
        }
        return nullptr;
    }
    // The labels of the current page's buttons, in touch-table order.
    std::vector<std::string> buttons(CLayerResult* popup) {
        std::vector<std::string> out;
        for (int i = 0; i < popup->menuTable.count; ++i) {
            auto* l = dynamic_cast<fw::Label*>(popup->menuTable.menu[i].node);
            out.push_back(l ? l->getString() : "");
        }
        return out;
    }
    bool visibleToast(const std::string& text) { return labelWith(scene(), text) != nullptr; }

    int plays(const std::string& file) const {
        int n = 0;
        for (const auto& e : runner_->sounds())
            n += e.kind == fw::AudioRecorder::Kind::Play && e.path.ends_with(file);
        return n;
    }

    void screenshot(const std::string& name) {
        if (const char* dir = std::getenv("PF_RESULT_SCREENSHOT_DIR")) {
            EXPECT_TRUE(runner().screenshot(std::string(dir) + "/" + name));
        } else {
            runner().capture();
        }
    }

    // Pixels of the last capture close to colour in a band around design
    // height y, between x0 and x1.
    int inkIn(float y, fw::Color4B colour, float x0 = 300, float x1 = 780) {
        int n = 0;
        for (float yy = y - 12; yy <= y + 12; yy += 3) {
            for (float x = x0; x <= x1; x += 2) {
                const fw::Color4B p = runner().readDesignPixel(x, yy);
                n += std::abs(p.r - colour.r) < 40 && std::abs(p.g - colour.g) < 40 &&
                     std::abs(p.b - colour.b) < 40;
            }
        }
        return n;
    }

    std::shared_ptr<RecordingChannel> host_;
    std::unique_ptr<HostBridge::ScopedChannel> scoped_;
    AppManager* app = nullptr;
    TableStub* table = nullptr;
};

}  // namespace resulttest
