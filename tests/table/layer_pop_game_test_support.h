#pragma once
// The in-round popup on a headless stage, opened by a stand-in table that
// records when and with what the popup reports back, and counts the touches
// and back keys that reach it past the popup.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/build_scene.h"
#include "app/vexo_layer.h"
#include "common/run_state.h"
#include "framework/framework.h"
#include "framework/test_support.h"
#include "profile/app_manager.h"
#include "rules/game_manager.h"
#include "table/game_popup_owner.h"
#include "table/layer_pop_game.h"

namespace poptest {

inline constexpr int kStatePopupOpen = 13;
inline constexpr int kStateTableBusy = 11;
// Written into the answer entry before each popup: an answer left alone shows.
inline constexpr int kNoAnswer = -77;

class OwnerStub : public CVexoLayer, public CGamePopupOwner {
  public:
    struct Close {
        int kind;
        int answer;
        double time;
        bool popupOpen;  // the owner's flag while it hears of the close
    };
    std::vector<Close> closes;
    std::function<double()> clock;
    // Run after recording, as the table carries on (it may open the next popup).
    std::function<void(OwnerStub&)> then;
    int touchesSeen = 0;
    int backKeysSeen = 0;

    bool init() override {
        addTouchListener();
        addKeyListener();
        return true;
    }

    void onCloseGamePopup() override {
        CGameManager* gm = CGameManager::GetInstance();
        closes.push_back(
            {gm->askKind, gm->askArg[CLayerPopGame::kAnswerArg], clock ? clock() : 0, popupOpen});
        // The table clears the record and goes on resolving.
        gm->askKind = -1;
        for (int& a : gm->askArg) a = -1;
        state = kStateTableBusy;
        if (then) then(*this);
    }

    bool onTouchBegan(const fw::Touch&, fw::Event&) override {
        ++touchesSeen;
        return true;
    }
    void onBackKey(fw::Event& event) override {
        ++backKeysSeen;
        event.stopPropagation();
    }

    // Opens a popup for the record as it stands, as the table does.
    CLayerPopGame* openGamePopup() {
        CLayerPopGame* pop = BuildLayer<CLayerPopGame>();
        openPopup(pop, kStatePopupOpen, 0);
        return pop;
    }

  protected:
    ~OwnerStub() override = default;
};

class PopGameTest : public fwtest::HeadlessTest {
  protected:
    void SetUp() override {
        fwtest::HeadlessTest::SetUp();
        app = AppManager::GetInstance();
        app->m_bBGM = true;
        app->m_bVibrate = false;
        gm = CGameManager::GetInstance();
        owner = BuildLayer<OwnerStub>();
        ASSERT_NE(owner, nullptr);
        owner->clock = [this] { return runner().now(); };
        scene()->addChild(owner);
        frames(1);
        runner().audio().clear();
    }
    void TearDown() override {
        popRef = nullptr;
        fwtest::HeadlessTest::TearDown();
    }

    // Sets the question record and opens the popup; `openedAt` is the time.
    CLayerPopGame* Open(int kind, std::array<int, 3> args = {-1, -1, -1}) {
        gm->askKind = kind;
        for (int& a : gm->askArg) a = -1;
        for (int i = 0; i < 3; ++i) gm->askArg[i] = args[static_cast<size_t>(i)];
        gm->askArg[CLayerPopGame::kAnswerArg] = kNoAnswer;
        openedAt = runner().now();
        CLayerPopGame* pop = owner->openGamePopup();
        EXPECT_NE(pop, nullptr);
        popRef = pop;
        return pop;
    }
    // Opens and runs past the opening slide.
    CLayerPopGame* OpenAndSettle(int kind, std::array<int, 3> args = {-1, -1, -1}) {
        CLayerPopGame* pop = Open(kind, args);
        Run(kOpening + kFrame);
        return pop;
    }

    bool PopupAttached() const { return popRef && popRef->getParent() == owner; }

    void Run(double seconds) { runner().step(seconds); }

    // Sound indices played so far, with their times.
    struct Played {
        int index;
        double time;
    };
    std::vector<Played> Sounds() const {
        std::vector<Played> out;
        for (const auto& e : runner_->audio().played()) {
            for (int i = 0; i < AppManager::kSoundCount; ++i) {
                const std::string file = std::string("/") + AppManager::kSoundFiles[i];
                if (e.path.size() >= file.size() &&
                    e.path.compare(e.path.size() - file.size(), file.size(), file) == 0) {
                    out.push_back({i, e.time});
                    break;
                }
            }
        }
        return out;
    }
    std::vector<int> SoundIndices() const {
        std::vector<int> out;
        for (const Played& p : Sounds()) out.push_back(p.index);
        return out;
    }

    static void CollectLabels(fw::Node* node, std::vector<fw::Label*>& out) {
        if (!node) return;
        if (auto* l = dynamic_cast<fw::Label*>(node)) out.push_back(l);
        for (const auto& c : node->getChildren()) CollectLabels(c.get(), out);
    }
    std::vector<fw::Label*> Labels(fw::Node* root) const {
        std::vector<fw::Label*> out;
        CollectLabels(root, out);
        return out;
    }
    // The label showing exactly this text, or null.
    fw::Label* LabelWith(fw::Node* root, const std::string& text) const {
        for (fw::Label* l : Labels(root))
            if (l->getString() == text) return l;
        return nullptr;
    }
    // Card sprites (sprites of the card sheet) under root, depth first.
    static void CollectCards(fw::Node* node, std::vector<fw::Sprite*>& out) {
        if (!node) return;
        if (auto* s = dynamic_cast<fw::Sprite*>(node)) {
            const fw::Rect r = s->getTextureRect();
            if (s->getTexture() && r.size.width == 196 && r.size.height == 288) out.push_back(s);
        }
        for (const auto& c : node->getChildren()) CollectCards(c.get(), out);
    }
    std::vector<fw::Sprite*> Cards(fw::Node* root) const {
        std::vector<fw::Sprite*> out;
        CollectCards(root, out);
        return out;
    }
    // The face a card sprite shows, by the sheet's cell rule.
    static int PicOf(const fw::Sprite* card) {
        const fw::Rect r = card->getTextureRect();
        const int col = static_cast<int>(r.origin.x / 196);
        const int row = static_cast<int>(r.origin.y / 288);
        return col == 8 ? 48 + row : row * 8 + col;
    }

    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kOpening = 0.3;

    AppManager* app = nullptr;
    CGameManager* gm = nullptr;
    OwnerStub* owner = nullptr;
    fw::RefPtr<CLayerPopGame> popRef;
    double openedAt = 0;
};

}  // namespace poptest
