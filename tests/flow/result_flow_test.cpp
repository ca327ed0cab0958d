// After a round on the real table: the push through the rewarded video, a
// failed video, and the advertisement screen on the way to the next round or
// the menu, with a host that answers, fails, or never answers at all.

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bridge/exports/native_handlers.h"
#include "bridge/host_channel.h"
#include "flow/table_flow_support.h"
#include "framework/label.h"
#include "host/ad_overlays.h"
#include "host/host_overlay.h"
#include "screens/scene_ad.h"

namespace tableflow {
namespace {

// The desktop host, except that the test decides how its advertisements
// answer: at once with a chosen code, or never.
class AdAnswers : public HostChannel {
  public:
    explicit AdAnswers(std::shared_ptr<HostChannel> inner) : inner_(std::move(inner)) {}

    bool answerVideo = true;
    int videoCode = 0;
    // The desktop's own rewarded video window instead of an answer.
    bool desktopVideo = false;
    bool answerInterstitial = true;
    int interstitialCode = 1;
    int videoRequests = 0;
    int interstitialRequests = 0;
    int interstitialLoads = 0;

    bool Invoke(const HostCall& call, HostAnswer& answer) override {
        if (call.method == "ShowVideoAD") {
            ++videoRequests;
            if (desktopVideo) return inner_->Invoke(call, answer);
            if (answerVideo) NativeHandlers::nativeOnRewardAds(videoCode);
            return true;
        }
        if (call.method == "ShowADFront") {
            ++interstitialRequests;
            if (answerInterstitial) NativeHandlers::nativeOnInerstialAds(interstitialCode);
            return true;
        }
        if (call.method == "LoadADFront") ++interstitialLoads;
        return inner_->Invoke(call, answer);
    }

  private:
    std::shared_ptr<HostChannel> inner_;
};

class ResultFlow : public TableFlow {
  protected:
    void SetUp() override {
        TableFlow::SetUp();
        // The fixture's host goes first, so the one installed here is the
        // one every call reaches.
        scoped_.reset();
        host = std::make_shared<AdAnswers>(MakeDesktopChannel());
        scoped_ = std::make_unique<HostBridge::ScopedChannel>(host);
    }

    void TearDown() override {
        // The engine outlives the test: the next one must not start with the
        // first turn going to whoever won last here.
        gm->firstPlayer = PLAYER_USER;
        TableFlow::TearDown();
    }

    CLayerResult* Result() const { return dynamic_cast<CLayerResult*>(Popup()); }
    bool ResultReady() const { return Result() && PopupButtonsReady() > 0; }
    CSceneAD* Ad() const { return dynamic_cast<CSceneAD*>(FindMainLayer()); }

    // Plays rounds until one ends with the result kind (by default a win
    // that does not clear the level); the result then takes touches. Other
    // rounds lead on to the next.
    CLayerResult* WinARound(int maxRounds = 40, int kind = 0) {
        for (int round = 0; round < maxRounds; ++round) {
            if (!WaitForInput()) return nullptr;
            const End end = PlayRound();
            if (end == End::Stuck) return nullptr;
            if (end == End::Drawn) continue;
            if (app->resultKind == kind) {
                if (!RunUntil([this] { return ResultReady(); }, 20)) return nullptr;
                return Result();
            }
            if (!FinishResult(true)) return nullptr;
        }
        return nullptr;
    }

    // Plays rounds on this table until one is settled (drawn rounds lead on
    // by themselves); Stuck when a round could not be played.
    End PlayToASettlement() {
        for (;;) {
            if (!WaitForInput()) return End::Stuck;
            if (const End end = PlayRound(); end != End::Drawn) return end;
        }
    }

    bool ToastShown(const std::string& text) const {
        return LabelWith(fw::Director::getInstance()->getRunningScene(), text);
    }
    static bool LabelWith(fw::Node* node, const std::string& text) {
        if (!node) return false;
        if (auto* l = dynamic_cast<fw::Label*>(node); l && l->getString() == text) return true;
        for (const auto& c : node->getChildren())
            if (LabelWith(c.get(), text)) return true;
        return false;
    }

    std::shared_ptr<AdAnswers> host;
};

TEST_F(ResultFlow, WatchedVideoPushesIntoTheNextRoundAtOnceOnTheSameTable) {
    CSceneGame* table = EnterTable();
    ASSERT_NE(table, nullptr);
    CLayerResult* result = WinARound();
    ASSERT_NE(result, nullptr);
    const std::int64_t won = app->resultMoney;
    const std::int64_t money = app->m_lUserMoney;
    const int interstitials = host->interstitialRequests;
    table = Table();

    ASSERT_TRUE(TapPopupButton(CLayerResult::kEntryLeft));
    EXPECT_EQ(host->videoRequests, 1);
    ASSERT_TRUE(RunUntil([&] { return Result() == nullptr; }, 2));
    // A new round on this same table, without an advertisement in between.
    EXPECT_EQ(Table(), table);
    EXPECT_EQ(table->state, CSceneGame::kStateDeal);
    EXPECT_EQ(host->interstitialRequests, interstitials);
    EXPECT_EQ(app->pushCount.load(), 1);
    EXPECT_EQ(gm->pushMulti, 2);
    EXPECT_EQ(app->m_lUserMoney, money - std::min(won, money));
    // The push is in the save file as soon as it is taken, before the pushed
    // round is played: a game closed now does not keep the win.
    {
        const S_SAVE_DATA memory = *app;
        S_SAVE_DATA* record = app;
        ASSERT_EQ(app->Load(), 1);
        const S_SAVE_DATA saved = *app;
        *record = memory;
        EXPECT_EQ(saved.m_lUserMoney, memory.m_lUserMoney);
        EXPECT_EQ(saved.m_lComMoney, memory.m_lComMoney);
        EXPECT_EQ(saved.m_iWin, memory.m_iWin);
        EXPECT_EQ(saved.m_iTotalGames, memory.m_iTotalGames);
        EXPECT_EQ(saved.m_iPush, memory.m_iPush);
        EXPECT_EQ(std::memcmp(&saved, &memory, sizeof(S_SAVE_DATA)), 0);
    }
    EXPECT_TRUE(RunUntil([&] { return ToastShown("2배판 시작!"); }, 2));

    // The pushed round is settled at double stakes.
    ASSERT_EQ(PlayToASettlement(), End::Result);
    EXPECT_EQ(app->resultPushMulti, 2);
    ASSERT_TRUE(RunUntil([this] { return ResultReady(); }, 20));
    EXPECT_TRUE(LabelWith(Result()->frame, "x밀기 2배"));
}

TEST_F(ResultFlow, FailedVideoShowsItsToastThenTheWayOnLeadsThroughTheAdvertisement) {
    host->videoCode = 100;
    CSceneGame* table = EnterTable();
    ASSERT_NE(table, nullptr);
    CLayerResult* result = WinARound();
    ASSERT_NE(result, nullptr);
    const std::int64_t money = app->m_lUserMoney;
    table = Table();

    ASSERT_TRUE(TapPopupButton(CLayerResult::kEntryLeft));
    EXPECT_EQ(result->state, CLayerResult::kStateWaitVideo);
    ASSERT_TRUE(RunUntil([&] { return ToastShown("네트워크 연결을 확인해 주세요."); }, 3));
    EXPECT_EQ(Result(), result);
    EXPECT_EQ(result->state, CVexoLayer::kStateInput);
    EXPECT_EQ(app->pushCount.load(), 0);
    EXPECT_EQ(app->m_lUserMoney, money);

    // The back key on the result does nothing, on the popup or the table.
    runner_->pressBack();
    runner_->step(1);
    EXPECT_EQ(Result(), result);
    EXPECT_EQ(table->state, CSceneGame::kStateResult);

    // "확인", "계속": the advertisement screen, then a new table.
    const int interstitials = host->interstitialRequests;
    ASSERT_TRUE(TapPopupButton(CLayerResult::kEntryRight));
    ASSERT_TRUE(TapPopupButton(CLayerResult::kEntryRight));
    ASSERT_TRUE(RunUntil([this] { return Ad() != nullptr; }, 5));
    EXPECT_EQ(app->afterAdTarget, CSceneAD::kTargetNextRound);
    // (The old table is freed by now: a new one may take its address.)
    ASSERT_TRUE(RunUntil([&] { return Table() != nullptr; }, 3));
    EXPECT_EQ(Table()->state, CSceneGame::kStateDeal);
    EXPECT_EQ(host->interstitialRequests, interstitials + 1);
    EXPECT_TRUE(WaitForInput());
}

TEST_F(ResultFlow, SilentHostNeverHoldsThePlayer) {
    host->answerVideo = false;
    host->answerInterstitial = false;
    ASSERT_NE(EnterTable(), nullptr);
    CLayerResult* result = WinARound();
    ASSERT_NE(result, nullptr);

    // The video never answers: after the wait the popup takes touches again.
    ASSERT_TRUE(TapPopupButton(CLayerResult::kEntryLeft));
    EXPECT_FALSE(RunUntil([&] { return result->state != CLayerResult::kStateWaitVideo; },
                          CLayerResult::kVideoAnswerTimeout - 1));
    ASSERT_TRUE(RunUntil([&] { return result->state == CVexoLayer::kStateInput; }, 2));
    EXPECT_TRUE(RunUntil([&] { return ToastShown("영상 로드 실패.다시 시도해 주세요."); }, 2));

    // "확인", "그만": the advertisement screen never hears back either, and
    // the menu follows after its wait.
    ASSERT_TRUE(TapPopupButton(CLayerResult::kEntryRight));
    ASSERT_TRUE(TapPopupButton(CLayerResult::kEntryLeft));
    ASSERT_TRUE(RunUntil([this] { return Ad() != nullptr; }, 5));
    EXPECT_EQ(app->afterAdTarget, CSceneAD::kTargetMenu);
    EXPECT_FALSE(RunUntil([this] { return Ad() == nullptr; }, CSceneAD::kAnswerTimeout - 0.5));
    ASSERT_TRUE(RunUntil([this] { return Menu() != nullptr; }, 2));
    CSceneMenu* menu = Menu();

    // Both answers arrive at last: nothing moves and nothing is pushed.
    NativeHandlers::nativeOnRewardAds(0);
    NativeHandlers::nativeOnInerstialAds(1);
    runner_->step(2);
    EXPECT_EQ(Menu(), menu);
    EXPECT_EQ(app->pushCount.load(), 0);
    EXPECT_TRUE(RunUntil([this] { return Menu() && Menu()->state == CVexoLayer::kStateInput; }, 5));
}

// The desktop's video closed early by the player: no push, no load-failure
// toast (nothing failed), the window's own note that no reward follows, and
// the result takes touches again.
TEST_F(ResultFlow, AVideoClosedEarlyGivesNoPushAndNoFailureToast) {
    host->desktopVideo = true;
    ASSERT_NE(EnterTable(), nullptr);
    CLayerResult* result = WinARound();
    ASSERT_NE(result, nullptr);
    const std::int64_t money = app->m_lUserMoney;
    const int wins = app->m_iWin;

    ASSERT_TRUE(TapPopupButton(CLayerResult::kEntryLeft));
    EXPECT_EQ(result->state, CLayerResult::kStateWaitVideo);
    // Held, so it can still be asked after it closed and left the scene.
    fw::RefPtr<HostOverlay> video(HostOverlay::Topmost());
    ASSERT_NE(video.get(), nullptr);
    runner_->step(1.5);
    const fw::Rect x = video->closeRect();
    runner_->touch(x.origin.x + x.size.width / 2, x.origin.y + x.size.height / 2);
    ASSERT_TRUE(video->IsClosed());
    ASSERT_NE(HostOverlay::Topmost(), nullptr);
    EXPECT_TRUE(LabelWith(HostOverlay::Topmost(), kVideoClosedNote));
    bool failureToast = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            failureToast = failureToast || ToastShown("영상 로드 실패.다시 시도해 주세요.") ||
                           ToastShown("네트워크 연결을 확인해 주세요.");
            return result->state == CVexoLayer::kStateInput && HostOverlay::Topmost() == nullptr;
        },
        kVideoClosedNoteSeconds + 1));
    runner_->step(1);
    failureToast = failureToast || ToastShown("영상 로드 실패.다시 시도해 주세요.");
    EXPECT_FALSE(failureToast);
    EXPECT_EQ(Result(), result);
    EXPECT_EQ(app->pushCount.load(), 0);
    EXPECT_EQ(app->m_lUserMoney, money);
    EXPECT_EQ(app->m_iWin, wins);
    // The push can be asked for again.
    ASSERT_TRUE(TapPopupButton(CLayerResult::kEntryLeft));
    EXPECT_EQ(result->state, CLayerResult::kStateWaitVideo);
    EXPECT_EQ(host->videoRequests, 2);
}

// The interstitial is prepared at every round start: the first deal, a
// pushed round, the round after a drawn one, the next round after the
// advertisement and a continued round, once each.
TEST_F(ResultFlow, EveryRoundStartPreparesTheInterstitialOnce) {
    ASSERT_NE(EnterTable(), nullptr);
    EXPECT_EQ(host->interstitialLoads, 1);
    const auto dealing = [this] { return Table() && !Popup() && Table()->state == CSceneGame::kStateDeal; };

    // Pushed: a new round on the same table.
    ASSERT_NE(WinARound(), nullptr);
    int loads = host->interstitialLoads;
    ASSERT_TRUE(TapPopupButton(CLayerResult::kEntryLeft));
    ASSERT_TRUE(RunUntil(dealing, 3));
    EXPECT_EQ(host->interstitialLoads, loads + 1);

    // The next round through the advertisement screen.
    ASSERT_EQ(PlayToASettlement(), End::Result);
    loads = host->interstitialLoads;
    ASSERT_TRUE(FinishResult(true, CSceneAD::kAnswerTimeout + 30));
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(host->interstitialLoads, loads + 1);

    // The back key in the person's turn, then "게임 시작": the round goes on.
    ASSERT_TRUE(WaitForHand());
    runner_->pressBack();
    ASSERT_TRUE(RunUntil([this] { return Menu() && Menu()->state == CVexoLayer::kStateInput; }, 10));
    loads = host->interstitialLoads;
    ASSERT_NE(TapStart(), nullptr);
    ASSERT_TRUE(WaitForInput(10));
    EXPECT_EQ(host->interstitialLoads, loads + 1);

    // A round that ends drawn (one card each, nothing to take) and the one
    // dealt after it.
    runner_->pressBack();
    ASSERT_TRUE(RunUntil([this] { return Menu() && Menu()->state == CVexoLayer::kStateInput; }, 10));
    RoundSetup r;
    r.person = {1};
    r.computer = {9};
    r.floor = {{33}, {45}};
    r.flips = {17, 21};
    LoadRound(r);
    loads = host->interstitialLoads;
    const int drawn = app->m_iNagari;
    ASSERT_NE(TapStart(), nullptr);
    ASSERT_TRUE(WaitForHand(10));
    EXPECT_EQ(host->interstitialLoads, loads + 1);
    ASSERT_EQ(PlayRound(), End::Drawn);
    EXPECT_EQ(app->m_iNagari, drawn + 1);
    ASSERT_TRUE(RunUntil(dealing, 10));
    EXPECT_EQ(host->interstitialLoads, loads + 2);
}

// The result over the real table, as a player sees it, for a win and a loss.
TEST_F(ResultFlow, ResultPagesOverTheTable) {
    struct Case {
        const char* name;
        int kind;
        const char* title;
    };
    ASSERT_NE(EnterTable(), nullptr);
    for (const Case& c : {Case{"win", 0, "승리!"}, Case{"loss", 2, "패배!"}}) {
        SCOPED_TRACE(c.name);
        CLayerResult* result = WinARound(40, c.kind);
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(LabelWith(result->frame, "레벨" + std::to_string(app->m_iUserLevel) + "-" + c.title));
        const char* dir = std::getenv("PF_SCREENSHOT_DIR");
        const std::string base = (dir && *dir ? std::string(dir) : runner_->writableDir()) + "/table_result_";
        ASSERT_TRUE(runner_->screenshot(base + c.name + "_page1.png"));
        ASSERT_TRUE(TapPopupButton(CLayerResult::kEntryRight));
        runner_->step(0.1);
        ASSERT_TRUE(runner_->screenshot(base + c.name + "_page2.png"));
        ASSERT_TRUE(TapPopupButton(CLayerResult::kEntryRight));
        // On to the next round, past any record or request popup.
        ASSERT_TRUE(RunUntil(
            [this] {
                if (dynamic_cast<CLayerPopMenu*>(Popup()) && PopupButtonsReady() > 0) TapPopupButton(0);
                return Table() && !Popup() && Table()->state == CSceneGame::kStateDeal;
            },
            20));
    }
}

}  // namespace
}  // namespace tableflow
