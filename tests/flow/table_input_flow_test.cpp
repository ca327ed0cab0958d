// The person's touches and the table's lifecycle on the real table: what a
// touch on the hand or the floor does, the level banner and the round-start
// notice, pause and resume, and the bounded waits for the card layer.

#include "flow/table_flow_support.h"

namespace tableflow {
namespace {

// A label with this text anywhere below node.
fw::Label* FindLabel(fw::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<fw::Label*>(node); label && label->getString() == text) return label;
    for (const auto& child : node->getChildren())
        if (fw::Label* found = FindLabel(child.get(), text)) return found;
    return nullptr;
}
bool HasText(fw::Node* node, const std::string& text) {
    return FindLabel(node, text) != nullptr;
}

RoundSetup FourCards() {
    RoundSetup r;
    r.person = {1, 16, 44, 5};
    r.computer = {20, 24, 36, 9};
    r.floor = {{0}, {12}, {8}};
    r.flips = {28, 29, 30, 31, 38};
    return r;
}

TEST_F(TableFlow, TouchesOnTheHandAndTheFloor) {
    CSceneGame* table = EnterRound(FourCards());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitForHand(5));
    // A place after the last card is not taken and plays nothing.
    TapHand(6);
    EXPECT_EQ(table->state, CVexoLayer::kStateInput);
    EXPECT_EQ(table->pressedArea, -1);
    EXPECT_EQ(gm->playerOwnCountCard(0), 4);
    // A touch between floor slots does nothing.
    runner_->touch(540, 1000);
    EXPECT_EQ(table->peekSlot, -1);
    EXPECT_EQ(table->state, CVexoLayer::kStateInput);
    // A pressed floor slot spreads its cards while the finger is down and
    // restacks them on release; nothing is played.
    const int slot = FloorOf(0).first;
    const fw::Vec2 at = SlotPoint(slot);
    runner_->touchDown(at.x, at.y);
    EXPECT_EQ(table->peekSlot, slot);
    EXPECT_EQ(table->pressedArea, CSceneGame::kAreaFloor);
    runner_->step(0.3);
    runner_->touchUp(at.x, at.y);
    EXPECT_EQ(table->peekSlot, -1);
    EXPECT_EQ(table->state, CVexoLayer::kStateInput);
    // A hand card is played on release even when the finger left it.
    const int tag = gm->playerOwnGetTag(0, 0);
    const fw::Vec2 p = HandPoint(0);
    runner_->touchDown(p.x, p.y);
    runner_->touchMove(900, 1300);
    runner_->touchUp(900, 1300);
    EXPECT_EQ(table->state, CSceneGame::kStatePlay);
    EXPECT_EQ(gm->played[0].tag, tag);
}

// The banner is on the screen: its "레벨 N" drawn where the table would
// otherwise show the felt and the draw pile.
TEST_F(TableFlow, TheFirstRoundOfALevelOpensWithTheLevelBannerLaterOnesAtOnce) {
    fw::Vec2 bannerAt{540, 960};
    fw::Color4B withBanner{};
    for (int levelGames : {0, 3}) {
        SCOPED_TRACE(levelGames);
        Restart();
        onMenu = [this, levelGames] { app->m_iLevelGames = levelGames; };
        CSceneGame* table = EnterTable();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->awaited,
                  levelGames == 0 ? CSceneGame::Awaited::LevelUp : CSceneGame::Awaited::ReadyCard);
        runner_->step(0.6);
        const std::string text = "레벨 " + std::to_string(app->m_iUserLevel);
        fw::Label* banner = FindLabel(table, text);
        if (levelGames == 0) {
            ASSERT_NE(banner, nullptr);
            EXPECT_GT(banner->getDisplayedOpacity(), 200);
            bannerAt = banner->convertToWorldSpace(
                {banner->getContentSize().width / 2, banner->getContentSize().height / 2});
            runner_->capture();
            withBanner = runner_->readDesignPixel(bannerAt.x, bannerAt.y);
        } else {
            EXPECT_EQ(banner, nullptr);
            runner_->capture();
            const fw::Color4B plain = runner_->readDesignPixel(bannerAt.x, bannerAt.y);
            EXPECT_GT(std::abs(plain.r - withBanner.r) + std::abs(plain.g - withBanner.g) +
                          std::abs(plain.b - withBanner.b),
                      60);
        }
        ASSERT_TRUE(RunUntil([&] { return table->state != CSceneGame::kStateDeal; }, 40));
    }
}

TEST_F(TableFlow, APushedRoundOpensWithItsNotice) {
    onMenu = [this] {
        app->m_iLevelGames = 1;
        app->pushCount = 1;
    };
    CSceneGame* table = EnterTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(gm->pushMulti, 2);
    runner_->step(0.6);
    EXPECT_TRUE(HasText(table, "2배판 시작!"));
}

TEST_F(TableFlow, ARoundWithoutPushHasNoNotice) {
    onMenu = [this] { app->m_iLevelGames = 1; };
    CSceneGame* table = EnterTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(gm->pushMulti, 1);
    runner_->step(0.6);
    EXPECT_FALSE(HasText(table, "1배판 시작!"));
}

TEST_F(TableFlow, PauseHoldsThePlayTimerAndResumeRunsIt) {
    CSceneGame* table = EnterRound(FourCards());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitForHand(5));
    runner_->background();
    EXPECT_TRUE(app->timerPaused);
    runner_->foreground();
    EXPECT_FALSE(app->timerPaused);
    EXPECT_EQ(table->state, CVexoLayer::kStateInput);
}

// Faults injected into the card layer: a callback the table waits for never
// comes. The round still goes on, after the bounded wait.
TEST_F(TableFlow, ACallbackThatNeverComesDoesNotHoldTheRound) {
    // The draw-pile shuffle stopped: the deal starts anyway.
    {
        onMenu = [this] { app->m_iLevelGames = 1; };
        CSceneGame* table = EnterTable();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->awaited, CSceneGame::Awaited::ReadyCard);
        table->cardNode->stopAllActions();
        runner_->step(CSceneGame::kCallbackLimit - 1);
        EXPECT_EQ(table->dealStep, -1);
        ASSERT_TRUE(RunUntil([&] { return table->dealStep >= 1; }, 2));
        ASSERT_TRUE(RunUntil([&] { return table->state != CSceneGame::kStateDeal; }, 30));
    }
    // The hand's return to its play places never reported: it takes touches
    // after the bounded wait.
    {
        Restart();
        CSceneGame* table = EnterRound(FourCards());
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(WaitForHand(5));
        TapHand(0);
        ASSERT_TRUE(RunUntil([&] { return gm->current == PLAYER_COM; }, 10));
        ASSERT_TRUE(RunUntil([&] { return table->state == CVexoLayer::kStateInput; }, 20));
        ASSERT_TRUE(table->cardNode->compactHand);
        table->cardNode->stopAllActions();
        runner_->step(2);
        EXPECT_TRUE(table->cardNode->compactHand);
        ASSERT_TRUE(WaitForHand(CSceneGame::kCallbackLimit));
        TapHand(0);
        EXPECT_EQ(table->state, CSceneGame::kStatePlay);
    }
    // A shake notice whose own closing was lost: the table closes it, and
    // the card is played.
    {
        Restart();
        RoundSetup r = FourCards();
        r.person = {1, 2, 3, 16};
        r.floor = {{8}, {12}};
        CSceneGame* table = EnterRound(r);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(WaitForHand(5));
        TapHand(HandOf(0, 1));
        ASSERT_EQ(gm->askKind, ASK_SHAKE);
        CVexoLayer* notice = Popup();
        ASSERT_NE(notice, nullptr);
        notice->stopAllActions();
        for (const auto& child : notice->getChildren()) child->stopAllActions();
        runner_->step(CSceneGame::kCallbackLimit - 1);
        EXPECT_EQ(table->state, CSceneGame::kStateGamePopup);
        ASSERT_TRUE(RunUntil([&] { return gm->current == PLAYER_COM; }, 10));
        EXPECT_EQ(gm->get_player(0)->shakeCount, 1);
        EXPECT_EQ(HandOf(0, 1), -1);
    }
    // A bonus card whose sprite is gone: it is still captured, and the person
    // plays again.
    {
        Restart();
        RoundSetup r = FourCards();
        r.person = {48, 16, 44, 5};
        r.computerPile = {6};
        CSceneGame* table = EnterRound(r);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(WaitForHand(5));
        const int bonus = gm->playerOwnGetTag(0, HandOf(0, 48));
        // Taken while drawn; the sprite goes before the finger is lifted.
        const fw::Vec2 at = HandPoint(HandOf(0, 48));
        runner_->touchDown(at.x, at.y);
        table->cardNode->getSpriteCardMainByTag(bonus)->removeFromParent(true);
        runner_->touchUp(at.x, at.y);
        ASSERT_EQ(table->awaited, CSceneGame::Awaited::BonusShown);
        // Neither the show nor the move to the pile can call back: two waits.
        ASSERT_TRUE(WaitForHand(2 * CSceneGame::kCallbackLimit + 5));
        EXPECT_EQ(gm->current, PLAYER_USER);
        EXPECT_EQ(PileOf(0, 48), TYPE_PI);
        EXPECT_EQ(PileOf(0, 6), TYPE_PI);
    }
}

}  // namespace
}  // namespace tableflow
