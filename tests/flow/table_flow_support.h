#pragma once
// The whole game headless, driven as a person drives it: launch, the start
// screen, "게임 시작" on the menu, then touches on the table. A scripted
// player finds everything it needs in the real scene graph: the table is the
// "mainlayer", state kStateInput means it waits for a hand card, the hand
// positions map to touch points as the table's touch area reads them, and a
// popup is a child of the table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "bridge/host_bridge.h"
#include "bridge/in_process_channel.h"
#include "common/run_state.h"
#include "flow/table_popups.h"
#include "framework/framework.h"
#include "framework/headless_runner.h"
#include "host/desktop_channel.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "profile/wall_clock.h"
#include "rules/game_manager.h"
#include "screens/layer_pop_menu.h"
#include "screens/scene_menu.h"
#include "shell/scene_navigation.h"
#include "table/layer_pop_game.h"
#include "table/layer_result.h"
#include "table/node_card.h"
#include "table/node_gui.h"
#include "table/scene_game.h"

namespace tableflow {

// The middle of the person's card at hand position h, where a finger lands.
inline fw::Vec2 HandPoint(int h) {
    return CNodeCard::getOwnPosition(PLAYER_USER, h);
}

// The middle of the bottom card of a floor slot.
inline fw::Vec2 SlotPoint(int slot) {
    return CNodeCard::getBadakPosition(slot, 0);
}

// A round held in memory (see TableFlow::LoadRound).
struct RoundSetup {
    int current = PLAYER_USER;
    std::vector<int> person, computer;
    std::vector<std::vector<int>> floor;
    std::vector<int> flips;
    std::vector<int> personPile, computerPile;
};

// The mover already holds 7 points: three brights (no rain), the red ribbons
// and two more ribbons. Any turn of the mover ends in the go check; for the
// person, the bright of November (40) on its floor partner (41) makes 8.
inline RoundSetup SevenPoints(int mover = PLAYER_USER) {
    RoundSetup r;
    r.current = mover;
    r.person = {16, 40, 21, 25};
    r.computer = {20, 24, 36, 37};
    r.floor = {{41}, {12}};
    r.flips = {29, 30, 31, 38, 39, 42, 43};
    r.personPile = {0, 8, 28, 1, 5, 9, 13, 17};
    if (mover == PLAYER_COM) std::swap(r.personPile, r.computerPile);
    return r;
}

class TableFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        pin_ = std::make_unique<WallClock::ScopedPin>(WallClock::FromLocal(2026, 12, 24, 10, 0, 0));
        channel_ = MakeDesktopChannel();
        scoped_ = std::make_unique<HostBridge::ScopedChannel>(channel_);
        fw::HeadlessOptions options;
        options.surfaceWidth = 540;
        options.surfaceHeight = 960;
        runner_ = std::make_unique<fw::HeadlessRunner>(app_, options);
        VexoUtil::SetWritablePath(runner_->writableDir());
        app = AppManager::GetInstance();
        gm = CGameManager::GetInstance();
        deck = CGameCard::GetInstance();
    }
    void TearDown() override {
        runner_.reset();
        scoped_.reset();
        channel_.reset();
        VexoUtil::SetWritablePath("");
        app->roundInProgress = 0;
        app->pushCount = 0;
        pin_.reset();
    }

    // From here on the advertisements are answered by the test itself,
    // through the host's answer entries, or not at all: a silent host.
    void SilenceAds() {
        channel_->OnVoid("ShowVideoAD", [](const HostCall&) {});
        channel_->OnVoid("ShowADFront", [](const HostCall&) {});
    }

    // A fresh application for the next case of a table.
    void Restart() {
        TearDown();
        onMenu = nullptr;
        SetUp();
    }

    // Steps whole frames until pred holds or `limit` seconds of game time
    // have passed; true when it held.
    bool RunUntil(const std::function<bool()>& pred, double limit = 60.0) {
        const double end = runner_->now() + limit;
        while (!pred()) {
            if (runner_->now() >= end) return false;
            runner_->stepFrames(1);
        }
        return true;
    }

    CSceneGame* Table() const { return dynamic_cast<CSceneGame*>(FindMainLayer()); }
    CSceneMenu* Menu() const { return dynamic_cast<CSceneMenu*>(FindMainLayer()); }

    // Launch, the start screen's hand-over, the menu's entry: the menu waits
    // for a touch. `profile` may adjust the profile before the menu is left.
    CSceneMenu* ReachMenu() {
        EXPECT_TRUE(runner_->launch());
        if (!RunUntil([this] { return Menu() && Menu()->state == CVexoLayer::kStateInput; }, 20))
            return nullptr;
        return Menu();
    }

    // "게임 시작" on the menu; the table once it is the running screen.
    CSceneGame* TapStart() {
        runner_->touch(720, 1600);
        if (!RunUntil([this] { return Table() != nullptr; }, 5)) return nullptr;
        return Table();
    }

    CSceneGame* EnterTable() {
        if (!ReachMenu()) return nullptr;
        if (onMenu) onMenu();
        return TapStart();
    }

    // Waits until the person may play (true) or `limit` passes.
    bool WaitForInput(double limit = 60.0) {
        return RunUntil([this] { return Table() && Table()->state == CVexoLayer::kStateInput; }, limit);
    }

    // The hand positions of the person holding a card that can be played.
    std::vector<int> PlayableHand() const {
        std::vector<int> out;
        for (int i = 0; i < gm->playerOwnCountCard(PLAYER_USER); ++i) {
            const int t = gm->playerOwnCardInfoGet(PLAYER_USER, i, 0);
            if (t >= 0 && t <= 999) out.push_back(i);
        }
        return out;
    }

    // The middle of the person's card at hand position h where it is drawn
    // now (a card may still be sliding to its place), as a person aims.
    fw::Vec2 DrawnHandPoint(int h) const {
        CSceneGame* t = Table();
        fw::Sprite* face =
            t ? t->cardNode->getSpriteCardImageByTag(gm->playerOwnGetTag(PLAYER_USER, h)) : nullptr;
        if (!face) return HandPoint(h);
        const fw::Rect box = face->getWorldBoundingBox();
        return {box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
    }
    void TapHand(int h) {
        const fw::Vec2 p = DrawnHandPoint(h);
        runner_->touch(p.x, p.y);
    }

    // Stacks the deck for a round not yet dealt: `order` lists the faces in
    // the order they are drawn (floor 4, the second player's 5, the first
    // player's 5, floor 4, 5, 5, then the draw pile); every other face
    // follows in ascending order.
    void StackDeck(const std::vector<int>& order) {
        bool used[CARD_COUNT] = {};
        int tag = CARD_COUNT - 1;
        for (int pic : order) {
            deck->pics[tag--] = pic;
            used[pic] = true;
        }
        for (int pic = 0; pic < CARD_COUNT; ++pic)
            if (!used[pic]) deck->pics[tag--] = pic;
    }

    // The draw order of a deal: floor 4, the second player's 5, the first
    // player's 5, floor 4, 5, 5, then the draw pile.
    static std::vector<int> DealOrder(int first, const std::vector<int>& floor,
                                      const std::vector<int>& person, const std::vector<int>& computer,
                                      const std::vector<int>& pile = {}) {
        const std::vector<int>& firstHand = first == PLAYER_USER ? person : computer;
        const std::vector<int>& secondHand = first == PLAYER_USER ? computer : person;
        std::vector<int> out;
        for (int batch = 0; batch < 2; ++batch) {
            out.insert(out.end(), floor.begin() + 4 * batch, floor.begin() + 4 * batch + 4);
            out.insert(out.end(), secondHand.begin() + 5 * batch, secondHand.begin() + 5 * batch + 5);
            out.insert(out.end(), firstHand.begin() + 5 * batch, firstHand.begin() + 5 * batch + 5);
        }
        out.insert(out.end(), pile.begin(), pile.end());
        return out;
    }
    // "게임 시작" with `first` to play first; the deck is stacked before the
    // deal begins.
    CSceneGame* EnterStacked(int first, const std::vector<int>& order) {
        onMenu = [this, first] { gm->firstPlayer = first; };
        CSceneGame* t = EnterTable();
        if (!t) return nullptr;
        EXPECT_LE(t->dealStep, 0);
        StackDeck(order);
        return t;
    }
    // The faces of a player's hand, sorted.
    std::vector<int> HandFaces(int player) const {
        std::vector<int> out;
        for (int i = 0; i < OWN_CAPACITY; ++i)
            if (int t = gm->playerOwnGetTag(player, i); t >= 0 && t < CARD_COUNT)
                out.push_back(deck->pics[t]);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<int> FloorFaces() const {
        std::vector<int> out;
        for (int s = 0; s < BADAK_SLOT_COUNT; ++s)
            for (int j = 0; j < BADAK_POS_COUNT; ++j)
                if (int t = deck->floor[s][j]; t >= 0) out.push_back(deck->pics[t]);
        std::sort(out.begin(), out.end());
        return out;
    }

    // The tag that holds a face this round.
    int TagOf(int pic) const {
        for (int t = 0; t < CARD_COUNT; ++t)
            if (deck->pics[t] == pic) return t;
        return -1;
    }

    // Every one of the 51 cards is in exactly one place: floor, a hand, a
    // capture pile or the draw pile still to come.
    void ExpectCardsAccountedFor() const {
        int seen[CARD_COUNT] = {};
        for (int s = 0; s < BADAK_SLOT_COUNT; ++s)
            for (int j = 0; j < BADAK_POS_COUNT; ++j)
                if (int t = deck->floor[s][j]; t >= 0 && t < CARD_COUNT) seen[t]++;
        for (int p = 0; p < PLAYER_COUNT; ++p) {
            const CGamePlayer* pl = gm->get_player(p);
            for (const auto& e : pl->own)
                if (e.tag >= 0 && e.tag < CARD_COUNT) seen[e.tag]++;
            for (int c = 0; c < 4; ++c)
                for (int i = 0; i < GAIN_PI_CAPACITY; ++i)
                    if (int t = gm->playerGainGetTag(p, c, i); t >= 0 && t < CARD_COUNT) seen[t]++;
        }
        for (int t = 0; t <= deck->cursor; ++t) seen[t]++;
        for (int t = 0; t < CARD_COUNT; ++t) EXPECT_EQ(seen[t], 1) << "tag " << t << " pic " << deck->pics[t];
    }

    // The popup drawn on top of the table, if any.
    CVexoLayer* Popup() const { return TopPopup(Table()); }
    static const S_SELECT_MENU_TABLE* Buttons(CVexoLayer* popup) { return PopupButtons(popup); }
    // The popup's button count while it takes touches, else 0.
    int PopupButtonsReady() const {
        CVexoLayer* p = Popup();
        const S_SELECT_MENU_TABLE* b = p ? Buttons(p) : nullptr;
        return (b && p->state == CVexoLayer::kStateInput) ? b->count : 0;
    }
    // The text of a button of the top popup, empty when it has none.
    std::string ButtonText(int index) const {
        CVexoLayer* p = Popup();
        const S_SELECT_MENU_TABLE* b = p ? Buttons(p) : nullptr;
        if (!b || index < 0 || index >= b->count) return {};
        auto* label = dynamic_cast<fw::Label*>(b->menu[index].node);
        return label ? label->getString() : std::string();
    }
    // Touches the middle of a button of the top popup; false when there is none.
    bool TapPopupButton(int index) {
        CVexoLayer* p = Popup();
        const S_SELECT_MENU_TABLE* b = p ? Buttons(p) : nullptr;
        if (!b || index < 0 || index >= b->count) return false;
        const S_SELECT_MENU& e = b->menu[index];
        runner_->touch(static_cast<float>(e.left + e.right) / 2.0f,
                       static_cast<float>(e.bottom + e.top) / 2.0f);
        return true;
    }
    // Waits for the result popup to take touches: the end of every settled
    // round's walk to its buttons. False when it does not within limit.
    bool WaitForResultButtons(double limit) {
        return RunUntil([this] { return dynamic_cast<CLayerResult*>(Popup()) && PopupButtonsReady() > 0; },
                        limit);
    }
    // Waits for the top popup to take touches, then touches its button.
    bool AnswerPopup(int index, double limit = 10) {
        if (!RunUntil([this] { return PopupButtonsReady() > 0; }, limit)) return false;
        return TapPopupButton(index);
    }

    // After a settled round: "확인" on the result's first page, then "계속"
    // (next) or the way out, then the first button of every popup that
    // follows, until a new round is being dealt or the menu takes touches.
    bool FinishResult(bool next, double limit = 60) {
        CSceneGame* first = Table();
        if (!WaitForResultButtons(20)) return false;
        TapPopupButton(CLayerResult::kEntryRight);
        if (!AnswerPopup(next ? CLayerResult::kEntryRight : CLayerResult::kEntryLeft)) return false;
        const double end = runner_->now() + limit;
        while (runner_->now() < end) {
            if (Menu() && Menu()->state == CVexoLayer::kStateInput) return true;
            CSceneGame* t = Table();
            if (t && t->state == CSceneGame::kStateDeal && (t != first || !Popup())) return true;
            if (t && dynamic_cast<CLayerPopMenu*>(Popup()) && PopupButtonsReady() > 0) TapPopupButton(0);
            runner_->stepFrames(1);
        }
        return false;
    }

    // A round held in memory, as the person left it: the table continues it
    // when it is entered. Faces not named lie in the draw pile below `flips`
    // (the pile from its top), bonus cards deep in it.
    void LoadRound(const RoundSetup& r) {
        gm->firstPlayer = r.current;
        gm->init_start();
        bool used[CARD_COUNT] = {};
        auto mark = [&](const std::vector<int>& v) {
            for (int pic : v) used[pic] = true;
        };
        mark(r.person), mark(r.computer), mark(r.flips), mark(r.personPile), mark(r.computerPile);
        for (const auto& slot : r.floor) mark(slot);
        std::vector<int> pile;
        for (int pic = 0; pic < MONTH_CARD_COUNT; ++pic)
            if (!used[pic]) pile.push_back(pic);
        for (int pic = MONTH_CARD_COUNT; pic < CARD_COUNT; ++pic)
            if (!used[pic]) pile.insert(pile.begin() + std::min<std::ptrdiff_t>(1, std::ssize(pile)), pic);
        for (auto it = r.flips.rbegin(); it != r.flips.rend(); ++it) pile.push_back(*it);
        int tag = 0;
        for (int pic : pile) deck->pics[tag++] = pic;
        deck->cursor = tag - 1;
        for (std::size_t s = 0; s < r.floor.size(); ++s) {
            for (std::size_t j = 0; j < r.floor[s].size(); ++j) {
                deck->pics[tag] = r.floor[s][j];
                deck->floor[s][j] = tag++;
            }
        }
        auto hand = [&](int p, const std::vector<int>& v) {
            for (int pic : v) {
                deck->pics[tag] = pic;
                gm->playerOwnSetTag(p, tag++, -1);
            }
        };
        hand(PLAYER_USER, r.person);
        hand(PLAYER_COM, r.computer);
        // A round in play has dealt all ten places; those not shown were played.
        for (int p = 0; p < PLAYER_COUNT; ++p)
            for (auto& e : gm->get_player(p)->own)
                if (e.tag < 0) e.tag = PLAYED_TAG;
        auto gain = [&](int p, const std::vector<int>& v) {
            for (int pic : v) {
                deck->pics[tag] = pic;
                gm->playerGainSetTag(p, tag++, pic, CARD_INFO[pic].type);
            }
        };
        gain(PLAYER_USER, r.personPile);
        gain(PLAYER_COM, r.computerPile);
        gm->kwangEffect = 0;
        gm->current = r.current;
        app->roundInProgress = 1;
        // A round held in memory was started in this process, so its play timer runs (paused while
        // the table was left); without this a test would see whatever timer an earlier one left.
        app->timerStart();
        app->timerPause();
    }
    // The table entered with that round in memory.
    CSceneGame* EnterRound(const RoundSetup& r, const std::function<void()>& adjust = {}) {
        onMenu = [this, r, adjust] {
            LoadRound(r);
            if (adjust) adjust();
        };
        return EnterTable();
    }

    // The slot and place of a face on the floor, {-1, -1} when not there.
    std::pair<int, int> FloorOf(int pic) const {
        for (int s = 0; s < BADAK_SLOT_COUNT; ++s)
            for (int j = 0; j < BADAK_POS_COUNT; ++j)
                if (deck->floor[s][j] >= 0 && deck->pics[deck->floor[s][j]] == pic) return {s, j};
        return {-1, -1};
    }
    // Whether a player's capture piles hold a face, and in which class.
    int PileOf(int player, int pic) const {
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i < GAIN_PI_CAPACITY; ++i) {
                const int t = gm->playerGainGetTag(player, c, i);
                if (t >= 0 && t < CARD_COUNT && deck->pics[t] == pic) return c;
            }
        return -1;
    }
    // The hand position holding a face, -1 none.
    int HandOf(int player, int pic) const {
        for (int i = 0; i < OWN_CAPACITY; ++i) {
            const int t = gm->playerOwnGetTag(player, i);
            if (t >= 0 && t < CARD_COUNT && deck->pics[t] == pic) return i;
        }
        return -1;
    }
    // Waits for the person's turn with the hand back at its play places.
    bool WaitForHand(double limit = 30) {
        return RunUntil(
            [this] {
                CSceneGame* t = Table();
                return t && t->state == CVexoLayer::kStateInput && !t->cardNode->compactHand;
            },
            limit);
    }

    // How a round played by PlayRound ended.
    enum class End { Result, Drawn, Stuck };

    // Plays the round on the table to its end: whenever the table waits, the
    // card chosen by `pick` (default: the first playable one) is touched.
    // A round ends with a settlement (the games counter grows) or a drawn
    // round (the drawn-round counter grows).
    // An in-round question gets the button `answer` chooses from the kind
    // and the button count (default: the first button, stop on go/stop).
    End PlayRound(double limit = 300, const std::function<int(const std::vector<int>&)>& pick = {},
                  const std::function<int(int kind, int buttons)>& answer = {}) {
        const int games = app->m_iTotalGames;
        const int drawn = app->m_iNagari;
        const double end = runner_->now() + limit;
        while (runner_->now() < end) {
            if (app->m_iTotalGames != games) return End::Result;
            if (app->m_iNagari != drawn) return End::Drawn;
            CSceneGame* t = Table();
            if (t && t->state == CSceneGame::kStateGamePopup) {
                if (const int n = PopupButtonsReady(); n > 0) {
                    TapPopupButton(answer ? answer(gm->askKind, n) : 0);
                    continue;
                }
            }
            // The hand takes touches once it is back at its play places.
            if (t && t->state == CVexoLayer::kStateInput && !t->cardNode->compactHand) {
                const std::vector<int> hand = PlayableHand();
                if (hand.empty()) return End::Stuck;
                TapHand(pick ? pick(hand) : hand.front());
                if (t->state == CVexoLayer::kStateInput) return End::Stuck;
            }
            runner_->stepFrames(1);
        }
        return End::Stuck;
    }

    // Where a picture of this test goes: PF_SCREENSHOT_DIR when it is set (to
    // be looked at), else the test's own folder.
    std::string ShotPath(const std::string& name) const {
        const char* dir = std::getenv("PF_SCREENSHOT_DIR");
        return (dir && *dir ? std::string(dir) : runner_->writableDir()) + "/petalfold_table_" + name +
               ".png";
    }
    std::string Shot(const std::string& name) {
        const std::string path = ShotPath(name);
        EXPECT_TRUE(runner_->screenshot(path));
        return path;
    }

    std::function<void()> onMenu;
    GameApplication app_;
    std::unique_ptr<WallClock::ScopedPin> pin_;
    std::shared_ptr<InProcessChannel> channel_;
    std::unique_ptr<HostBridge::ScopedChannel> scoped_;
    std::unique_ptr<fw::HeadlessRunner> runner_;
    AppManager* app = nullptr;
    CGameManager* gm = nullptr;
    CGameCard* deck = nullptr;
};

}  // namespace tableflow
