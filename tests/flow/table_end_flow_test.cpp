// The end of a round on the real table: go and stop, the result and what
// follows it (another round through the advertisement screen, the menu, a
// push), and the back key.

#include "bridge/exports/native_handlers.h"
#include "flow/table_flow_support.h"
#include "host/ad_overlays.h"
#include "host/host_overlay.h"
#include "screens/layer_pop_menu.h"
#include "screens/scene_ad.h"

namespace tableflow {
namespace {

// Plays two turns of the person from a hand-made round worth 7 points, answering go to the first
// question and stop to the second.
TEST_F(TableFlow, GoRaisesTheCountAndPassesThenStopWinsWithTheResult) {
    CSceneGame* table = EnterRound(SevenPoints());
    ASSERT_NE(table, nullptr);
    const int goes = app->m_iGo;
    const int stops = app->m_iStop;
    const int games = app->m_iTotalGames;
    ASSERT_TRUE(WaitForHand(5));
    TapHand(0);
    // The question can be open before its buttons take touches, so both conditions are awaited; a
    // tap sent too early could be lost.
    ASSERT_TRUE(RunUntil([&] { return gm->askKind == ASK_GO_STOP && PopupButtonsReady() == 2; }, 10));
    // The argument is the number of goes already called, and the button names the next one: 0
    // gives "1고", and after that go 1 gives "2고".
    EXPECT_EQ(gm->askArg[0], 0);
    EXPECT_EQ(ButtonText(1), "1고");
    // "고" is the right button.
    ASSERT_TRUE(TapPopupButton(1));
    ASSERT_TRUE(RunUntil([&] { return gm->current == PLAYER_COM; }, 10));
    EXPECT_EQ(gm->get_player(0)->goCount, 1);
    EXPECT_EQ(app->m_iGo, goes + 1);

    // The fourth bright raises the score above the last go: the second go
    // is offered, and the person stops.
    ASSERT_TRUE(WaitForHand(20));
    // Face 40 is looked up instead of assuming a position, since a card has left the hand. Taken
    // with its floor partner 41 it lifts the score from 7 to 8, which is what brings the question
    // back.
    TapHand(HandOf(0, 40));
    ASSERT_TRUE(RunUntil([&] { return gm->askKind == ASK_GO_STOP && PopupButtonsReady() == 2; }, 10));
    EXPECT_EQ(gm->askArg[0], 1);
    EXPECT_EQ(ButtonText(1), "2고");
    ASSERT_TRUE(TapPopupButton(0));
    ASSERT_TRUE(RunUntil([&] { return table->state == CSceneGame::kStateResult; }, 10));
    EXPECT_EQ(app->m_iStop, stops + 1);
    EXPECT_EQ(app->m_iTotalGames, games + 1);
    EXPECT_EQ(gm->gameResult, PLAYER_USER);
    EXPECT_EQ(app->resultKind, 0);
    EXPECT_EQ(app->roundInProgress, 0);
    EXPECT_NE(dynamic_cast<CLayerResult*>(Popup()), nullptr);
    EXPECT_TRUE(table->popupOpen);
    // The back key on the result does nothing to the table.
    runner_->pressBack();
    // Half a second of game time gives a delayed reaction to the key the chance to show itself.
    runner_->step(0.5);
    EXPECT_EQ(Table(), table);
    EXPECT_EQ(table->state, CSceneGame::kStateResult);
}

TEST_F(TableFlow, AGoScoreWithTheLastCardStopsWithoutAQuestion) {
    struct Case {
        int mover;
        int stopsCounted;
    };
    for (const Case& c : {Case{PLAYER_USER, 1}, Case{PLAYER_COM, 0}}) {
        SCOPED_TRACE(c.mover);
        Restart();
        RoundSetup r = SevenPoints();
        r.current = c.mover;
        // One card each means the mover's next play empties the hand, so no card is left to go on
        // with.
        r.person = {16};
        r.computer = {20};
        // The 7 points must lie with whoever moves. The computer's pile starts empty, so the swap
        // hands the whole scoring pile over.
        if (c.mover == PLAYER_COM) std::swap(r.personPile, r.computerPile);
        CSceneGame* table = EnterRound(r);
        ASSERT_NE(table, nullptr);
        const int stops = app->m_iStop;
        if (c.mover == PLAYER_USER) {
            ASSERT_TRUE(WaitForHand(5));
            TapHand(0);
        }
        ASSERT_TRUE(RunUntil([&] { return table->state == CSceneGame::kStateResult; }, 15));
        EXPECT_EQ(gm->gameResult, c.mover);
        // The result kind tells the endings apart: 0 is a win of the person and 2 a win of the
        // computer. The tests below meet 1 when the computer goes broke and 3 when the person
        // does.
        EXPECT_EQ(app->resultKind, c.mover == PLAYER_USER ? 0 : 2);
        // Only a stop of the person is counted; the computer's leaves the counter alone.
        EXPECT_EQ(app->m_iStop, stops + c.stopsCounted);
    }
}

TEST_F(TableFlow, NextRoundGoesThroughTheAdvertisementToANewTable) {
    SilenceAds();
    CSceneGame* table = EnterRound(SevenPoints());
    ASSERT_NE(table, nullptr);
    // Marks this table: the next one may be built at the same address.
    table->setTag(777);
    ASSERT_TRUE(WaitForHand(5));
    TapHand(0);
    // Button 0 of the go question is stop, which settles the round.
    ASSERT_TRUE(AnswerPopup(0));
    ASSERT_TRUE(WaitForResultButtons(15));
    TapPopupButton(CLayerResult::kEntryRight);
    // The result has two pages. The tap before this one confirms the first page, and this one
    // picks the right button of the second, which plays on; the left button there leaves for the
    // menu.
    ASSERT_TRUE(AnswerPopup(CLayerResult::kEntryRight));
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<CSceneAD*>(FindMainLayer()) != nullptr; }, 5));
    EXPECT_EQ(app->resultButton, CSceneGame::kResultNext);
    EXPECT_EQ(app->afterAdTarget, 5004);
    EXPECT_EQ(app->pushCount, 0);
    ASSERT_TRUE(RunUntil([&] { return FindMainLayer()->state == CSceneAD::kStateWaiting; }, 2));
    // With the advertisements silenced the test gives the host's answer itself, and only once the
    // screen is waiting for it.
    NativeHandlers::nativeOnInerstialAds(1);
    ASSERT_TRUE(RunUntil([&] { return Table() != nullptr; }, 3));
    EXPECT_NE(Table()->getTag(), 777);
    EXPECT_EQ(Table()->state, CSceneGame::kStateDeal);
    EXPECT_TRUE(WaitForInput(40) || gm->current == PLAYER_COM);
}

TEST_F(TableFlow, QuitGoesThroughTheAdvertisementToTheMenuEvenWhenTheHostIsSilent) {
    SilenceAds();
    CSceneGame* table = EnterRound(SevenPoints());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitForHand(5));
    TapHand(0);
    ASSERT_TRUE(AnswerPopup(0));
    ASSERT_TRUE(WaitForResultButtons(15));
    TapPopupButton(CLayerResult::kEntryRight);
    ASSERT_TRUE(AnswerPopup(CLayerResult::kEntryLeft));
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<CSceneAD*>(FindMainLayer()) != nullptr; }, 5));
    EXPECT_EQ(app->afterAdTarget, 5005);
    // Nobody answers the advertisement: the screen moves on by itself.
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, CSceneAD::kAnswerTimeout + 2));
}

// The advertisements are not silenced here, so the desktop host runs its own video: closed early
// it earns nothing, watched to the end it starts the push.
TEST_F(TableFlow, APushStartsTheNextRoundAtOnceOnTheSameTable) {
    CSceneGame* table = EnterRound(SevenPoints());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitForHand(5));
    TapHand(0);
    ASSERT_TRUE(AnswerPopup(0));
    ASSERT_TRUE(WaitForResultButtons(15));
    const int pushes = app->pushCount;
    // The desktop host's video closed early with the back key: the host's
    // note says no reward follows and goes by itself; the result stays and
    // takes touches again.
    TapPopupButton(CLayerResult::kEntryLeft);
    ASSERT_TRUE(RunUntil([&] { return Popup() && Popup()->state == CLayerResult::kStateWaitVideo; }, 2));
    runner_->pressBack();
    ASSERT_NE(HostOverlay::Topmost(), nullptr);
    // Both conditions matter: the result has to take touches again and the host's note has to be
    // gone, or the next tap could land on the note.
    ASSERT_TRUE(RunUntil([&] { return PopupButtonsReady() > 0 && !HostOverlay::Topmost(); },
                         kVideoClosedNoteSeconds + 1));
    EXPECT_EQ(table->state, CSceneGame::kStateResult);
    EXPECT_EQ(app->pushCount, pushes);
    // A video watched to the end of the host's countdown.
    TapPopupButton(CLayerResult::kEntryLeft);
    ASSERT_TRUE(RunUntil([&] { return Popup() && Popup()->state == CLayerResult::kStateWaitVideo; }, 2));
    ASSERT_TRUE(RunUntil([&] { return table->state == CSceneGame::kStateDeal; }, 15));
    // Unlike the next round, which passes through the advertisement to a new table, a push deals
    // again on the same table object.
    EXPECT_EQ(Table(), table);
    EXPECT_EQ(app->pushCount, pushes + 1);
    EXPECT_EQ(gm->pushMulti, gm->getPushMulti(app->pushCount));
    EXPECT_GT(gm->pushMulti, 1);
    EXPECT_EQ(Popup(), nullptr);
}

// The computer goes broke on this win: the level is cleared, and the popups
// follow one another: new best money, new best score, then the review request
// on the first clear; then the next level's first round.
TEST_F(TableFlow, ALevelClearShowsTheNewBestPopupsInOrderThenTheNextLevel) {
    // The adjustment runs after the round is loaded and before the table is entered. Records of 0
    // make this win a new best in both money and score, and the computer's 500 is small enough for
    // the win to take it all.
    CSceneGame* table = EnterRound(SevenPoints(), [this] {
        app->m_iWin = 5;
        app->m_lBestGainMoney = 0;
        app->m_lBestGainScore = 0;
        app->m_lComMoney = 500;
        app->m_iComBankrupt = 0;
        app->m_bReview = false;
        app->m_iLevelGames = 4;
    });
    ASSERT_NE(table, nullptr);
    const int level = app->m_iUserLevel;
    ASSERT_TRUE(WaitForHand(5));
    TapHand(0);
    ASSERT_TRUE(AnswerPopup(0));
    ASSERT_TRUE(WaitForResultButtons(15));
    EXPECT_EQ(app->resultKind, 1);
    TapPopupButton(CLayerResult::kEntryRight);
    ASSERT_TRUE(AnswerPopup(CLayerResult::kEntryRight));
    std::vector<int> kinds, states;
    // Ends when no menu popup is ready within 3 s. Each pass notes the popup and the table's state
    // before the tap, because the tap may close the table.
    while (RunUntil([&] { return dynamic_cast<CLayerPopMenu*>(Popup()) && PopupButtonsReady() > 0; }, 3)) {
        kinds.push_back(static_cast<CLayerPopMenu*>(Popup())->boxKind);
        states.push_back(table->state);
        EXPECT_TRUE(table->popupOpen);
        TapPopupButton(0);
        // Gives the tapped popup time to go, so that it is not recorded twice.
        runner_->step(0.5);
        // Once the table has been replaced, the pointer read in the next pass would no longer be
        // valid.
        if (!Table()) break;
    }
    // Whole lists are compared, so a missing, extra or misplaced popup fails the test.
    EXPECT_EQ(kinds, (std::vector<int>{CLayerPopMenu::kKindNewMoney, CLayerPopMenu::kKindNewScore,
                                       CLayerPopMenu::kKindReview}));
    EXPECT_EQ(states, (std::vector<int>{CSceneGame::kStateBestMoney, CSceneGame::kStateBestScore,
                                        CSceneGame::kStateRating}));
    EXPECT_EQ(app->m_iUserLevel, level + 1);
    EXPECT_EQ(app->m_iComBankrupt, 1);
    // The next level's number times 10000: clearing level 1 leaves the computer with 20000. The
    // cast makes the product 64 bits wide.
    EXPECT_EQ(app->m_lComMoney, static_cast<std::int64_t>(level + 1) * 10000);
    // The advertisement, then the next level's table, which opens with the
    // level banner.
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<CSceneAD*>(FindMainLayer()) != nullptr; }, 3));
    ASSERT_TRUE(RunUntil([&] { return Table() != nullptr; }, CSceneAD::kAnswerTimeout + 2));
    EXPECT_EQ(Table()->awaited, CSceneGame::Awaited::LevelUp);
}

TEST_F(TableFlow, GoingBrokeRestoresThePersonsMoneyWhenTheResultCloses) {
    RoundSetup r = SevenPoints();
    r.current = PLAYER_COM;
    r.person = {16};
    r.computer = {20};
    std::swap(r.personPile, r.computerPile);
    CSceneGame* table = EnterRound(r, [this] {
        app->m_lUserMoney = 300;
        app->m_lUserLevelMoney = 10000;
    });
    ASSERT_NE(table, nullptr);
    const int broke = app->m_iUserBankrupt;
    // No touch is needed before this: the computer plays its only card and stops by itself.
    ASSERT_TRUE(WaitForResultButtons(15));
    EXPECT_EQ(app->resultKind, 3);
    TapPopupButton(CLayerResult::kEntryRight);
    ASSERT_TRUE(AnswerPopup(CLayerResult::kEntryLeft));
    ASSERT_TRUE(RunUntil([&] { return FindMainLayer() != table; }, 5));
    EXPECT_EQ(app->m_iUserBankrupt, broke + 1);
    // The 300 is not merely reduced by the loss; the money is set back to the 10000 held in
    // m_lUserLevelMoney.
    EXPECT_EQ(app->m_lUserMoney, 10000);
    EXPECT_EQ(app->afterAdTarget, 5005);
}

TEST_F(TableFlow, BackKeyInThePersonsTurnLeavesForTheMenuAndTheRoundContinuesOnReturn) {
    CSceneGame* table = EnterTable();
    ASSERT_NE(table, nullptr);
    // Ignored while the round is dealt.
    runner_->step(0.5);
    ASSERT_EQ(table->state, CSceneGame::kStateDeal);
    runner_->pressBack();
    runner_->step(0.5);
    EXPECT_EQ(Table(), table);
    ASSERT_TRUE(WaitForHand(40));
    std::vector<int> hand;
    // Tags are kept for every position, empty or played ones too, so the later comparison also
    // catches a hand that came back in another order.
    for (int i = 0; i < OWN_CAPACITY; ++i) hand.push_back(gm->playerOwnGetTag(0, i));
    const int cursor = deck->cursor;
    runner_->pressBack();
    EXPECT_EQ(table->state, CVexoLayer::kStateLeaving);
    EXPECT_EQ(table->choice, 9);
    ASSERT_TRUE(RunUntil([&] { return Menu() && Menu()->state == CVexoLayer::kStateInput; }, 5));
    EXPECT_EQ(app->roundInProgress, 1);

    CSceneGame* again = TapStart();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(WaitForHand(5));
    // Still at step 0 when the hand is ready: the kept round was taken up without a new deal.
    EXPECT_EQ(again->dealStep, 0);
    EXPECT_EQ(deck->cursor, cursor);
    EXPECT_EQ(gm->current, PLAYER_USER);
    for (int i = 0; i < OWN_CAPACITY; ++i)
        EXPECT_EQ(gm->playerOwnGetTag(0, i), hand[static_cast<std::size_t>(i)]) << i;
    ExpectCardsAccountedFor();
    // A win, a loss or a drawn round will all do; the continued round only has to reach an end.
    EXPECT_NE(PlayRound(), End::Stuck);
}

TEST_F(TableFlow, BackKeyIsIgnoredInTheComputersTurnAndWithAQuestionOpen) {
    RoundSetup r = SevenPoints();
    // Only the turn changes and the scoring pile stays with the person, so the question comes up
    // after the person's card, not the computer's.
    r.current = PLAYER_COM;
    CSceneGame* table = EnterRound(r);
    ASSERT_NE(table, nullptr);
    // Two frames are enough to enter the computer's turn and too few for it to finish.
    runner_->stepFrames(2);
    ASSERT_EQ(gm->current, PLAYER_COM);
    ASSERT_EQ(table->state, CSceneGame::kStatePlay);
    runner_->pressBack();
    runner_->step(1.0);
    EXPECT_EQ(Table(), table);
    EXPECT_NE(table->state, CVexoLayer::kStateLeaving);

    ASSERT_TRUE(WaitForHand(20));
    TapHand(0);
    ASSERT_TRUE(RunUntil([&] { return gm->askKind == ASK_GO_STOP && PopupButtonsReady() == 2; }, 10));
    runner_->pressBack();
    runner_->step(1.0);
    EXPECT_EQ(Table(), table);
    EXPECT_EQ(table->state, CSceneGame::kStateGamePopup);
    EXPECT_EQ(gm->askKind, ASK_GO_STOP);
}

}  // namespace
}  // namespace tableflow
