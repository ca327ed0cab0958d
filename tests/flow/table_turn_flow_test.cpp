// The edge cases of a turn on the real table, each from a round held in
// memory that the table continues when it is entered, played by touch.

#include "flow/table_flow_support.h"

namespace tableflow {
namespace {

// Faces used below: month 1 is 0 bright, 1 ribbon, 2 and 3 junk; the
// September animal is 32; 48..50 are the bonus cards.
RoundSetup Quiet() {
    // The base round most tests start from, built so that nothing matches by accident. With four
    // faces to a month (face / 4 + 1), the person holds months 5 and 12, the computer 6 and 7, the
    // floor shows 2, 3 and 4, and the first three flips are 8, 10 and 11. A test replaces only the
    // fields that set up its own event, and has to keep the remaining cards from matching.
    RoundSetup r;
    r.person = {16, 44};
    r.computer = {20, 24};
    r.floor = {{4}, {8}, {12}};
    // The draw pile in the order it is turned over: 28 comes first. A test that depends on a
    // certain flip puts that card at the front.
    r.flips = {28, 36, 40, 45};
    return r;
}

TEST_F(TableFlow, AContinuedRoundShowsTheCardsWhereTheyWereWithoutADeal) {
    RoundSetup r = Quiet();
    CSceneGame* table = EnterRound(r);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitForHand(5));
    // A deal would have advanced this step; the cards of a continued round are simply placed.
    EXPECT_EQ(table->dealStep, 0);
    // The cursor walks down from the last index, one step per card drawn. Seven cards are already
    // out: two in each hand and three on the floor. Changing the number of cards in Quiet()
    // changes this 7.
    EXPECT_EQ(deck->cursor, CARD_COUNT - 1 - 7);
    const fw::Vec2 own = CNodeCard::getOwnPosition(0, 0);
    const fw::Vec2 at = table->cardNode->getSpriteCardMainByTag(gm->playerOwnGetTag(0, 0))->getPosition();
    // The sprite must already rest at its hand place, within one unit, and not be on its way there
    // from the draw pile.
    EXPECT_NEAR(at.x, own.x, 1);
    EXPECT_NEAR(at.y, own.y, 1);
}

// One way of playing the ribbon (face 1) onto a floor slot that already holds two cards of its
// month.
struct ChoiceCase {
    const char* name;
    std::vector<int> floorPair;
    int button;  // -1: no question is asked
    int taken;   // the face the person captures with the ribbon
    int left;    // the face that stays on the floor
};

TEST_F(TableFlow, TwoCardChoiceAsksOnlyForUnlikeCandidates) {
    // Faces 0 and 2 are a bright and a junk card, so it matters which one is taken and the person
    // is asked. Faces 2 and 3 are both junk: no question comes, and the table takes 3, the second
    // of the pair.
    const ChoiceCase cases[] = {
        {"unlike, first", {0, 2}, 0, 0, 2},
        {"unlike, second", {0, 2}, 1, 2, 0},
        {"alike", {2, 3}, -1, 3, 2},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        RoundSetup r = Quiet();
        r.person = {1, 16, 44};
        r.floor = {c.floorPair, {8}, {12}};
        Restart();
        CSceneGame* table = EnterRound(r);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(WaitForHand(5));
        TapHand(HandOf(0, 1));
        // The alike case skips this block, so a question asked there would stay unanswered and the
        // wait for the computer's turn below would not be met.
        if (c.button >= 0) {
            ASSERT_TRUE(RunUntil([&] { return table->state == CSceneGame::kStateGamePopup; }, 5));
            EXPECT_EQ(gm->askKind, ASK_SELECT_CARD);
            // The candidates are offered in floor order, which ties the button to the pair: button
            // 1 stands for floorPair[1], face 2 in the second case.
            EXPECT_EQ(gm->askArg[0], c.floorPair[0]);
            EXPECT_EQ(gm->askArg[1], c.floorPair[1]);
            ASSERT_TRUE(AnswerPopup(c.button));
        }
        ASSERT_TRUE(RunUntil([&] { return gm->current == PLAYER_COM; }, 10));
        // PileOf gives the type a captured card is filed under, or -1 when the player has not
        // captured it, so 0 or more means captured.
        EXPECT_GE(PileOf(0, 1), 0);
        EXPECT_GE(PileOf(0, c.taken), 0);
        EXPECT_NE(FloorOf(c.left).first, -1);
        EXPECT_EQ(PileOf(0, c.left), -1);
    }
}

TEST_F(TableFlow, SeptemberAnimalIsAskedOnceAndFiledAsAnswered) {
    for (int button : {0, 1}) {
        SCOPED_TRACE(button);
        RoundSetup r = Quiet();
        r.person = {34, 16, 44};
        // Playing 34 onto the September animal captures it, and the capture is what raises the
        // question.
        r.floor = {{32}, {8}, {12}};
        Restart();
        CSceneGame* table = EnterRound(r);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(WaitForHand(5));
        TapHand(HandOf(0, 34));
        ASSERT_TRUE(RunUntil([&] { return table->state == CSceneGame::kStateGamePopup; }, 5));
        EXPECT_EQ(gm->askKind, ASK_DOUBLE_PI);
        ASSERT_TRUE(AnswerPopup(button));
        ASSERT_TRUE(RunUntil([&] { return gm->current == PLAYER_COM; }, 10));
        // The stored choice is the button plus one: button 0 gives 1 and keeps the card an animal,
        // button 1 gives 2 and files it as junk.
        EXPECT_EQ(gm->dpiChoice, button == 1 ? 2 : 1);
        EXPECT_EQ(PileOf(0, 32), button == 1 ? TYPE_PI : TYPE_TEN);
    }
}

TEST_F(TableFlow, FirstPpeokPaysAtOnceAndTheTurnGoesOn) {
    RoundSetup r = Quiet();
    r.person = {1, 16, 44};
    r.floor = {{0}, {8}, {12}};
    // Face 1 is played onto 0 and the flip is 2, a third card of the month. Nothing is captured
    // and all three stay on one slot.
    r.flips = {2, 28, 36};
    CSceneGame* table = EnterRound(r);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitForHand(5));
    // Read after the table is up and compared as soon as the turn passes, so the difference is
    // this turn's payment alone.
    const std::int64_t user = app->m_lUserMoney;
    const int ppeoks = app->m_iPpeok;
    TapHand(HandOf(0, 1));
    ASSERT_TRUE(RunUntil([&] { return gm->current == PLAYER_COM; }, 10));
    EXPECT_EQ(app->m_iPpeok, ppeoks + 1);
    EXPECT_EQ(app->m_lUserMoney, user + gm->getResultEventMoney(TURN_EVENT_FIRST_PPEOK));
    const int slot = FloorOf(0).first;
    ASSERT_GE(slot, 0);
    EXPECT_EQ(deck->get_count_badak_pos_card(slot), 3);
    EXPECT_EQ(gm->get_player(0)->ppeokCount, 1);
}

TEST_F(TableFlow, ThirdPpeokEndsTheRoundAsAWinOfTheMover) {
    RoundSetup r = Quiet();
    r.person = {1, 16, 44};
    r.floor = {{0}, {8}, {12}};
    r.flips = {2, 28, 36};
    // With two ppeoks already on the count, the single one played here becomes the third.
    CSceneGame* table = EnterRound(r, [this] { gm->get_player(0)->ppeokCount = 2; });
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitForHand(5));
    const int games = app->m_iTotalGames;
    TapHand(HandOf(0, 1));
    // The game is counted before the result state is reached, so the outcome is checked first and
    // the popup gets a wait of its own.
    ASSERT_TRUE(RunUntil([&] { return app->m_iTotalGames == games + 1; }, 10));
    EXPECT_EQ(gm->gameResult, PLAYER_USER);
    EXPECT_EQ(app->resultScore, EVENT_SCORE[TURN_EVENT_THREE_PPEOK]);
    EXPECT_EQ(app->roundInProgress, 0);
    ASSERT_TRUE(RunUntil([&] { return table->state == CSceneGame::kStateResult; }, 10));
    EXPECT_NE(dynamic_cast<CLayerResult*>(Popup()), nullptr);
    EXPECT_EQ(Popup()->getTag(), CSceneGame::kTagResultPopup);
}

TEST_F(TableFlow, BombLeavesFillersCountsAShakeAndPaysTheFirstBomb) {
    RoundSetup r = Quiet();
    // Three cards of month 1 in the hand and the fourth on the floor make a bomb: one tap plays
    // all three and captures four.
    r.person = {1, 2, 3, 16, 44};
    r.computer = {20, 24, 5, 9, 13};
    r.floor = {{0}, {8}, {12}};
    CSceneGame* table = EnterRound(r);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitForHand(5));
    const std::int64_t user = app->m_lUserMoney;
    TapHand(HandOf(0, 1));
    ASSERT_TRUE(RunUntil([&] { return gm->current == PLAYER_COM; }, 10));
    EXPECT_EQ(app->m_lUserMoney, user + gm->getResultEventMoney(TURN_EVENT_FIRST_BOMB));
    EXPECT_EQ(gm->get_player(0)->shakeCount, 1);
    for (int pic : {0, 1, 2, 3}) EXPECT_GE(PileOf(0, pic), 0) << pic;
    int fillers = 0;
    // Tags above 50, the last bonus card, and up to 999 mark fillers, which take up hand places
    // but are not real cards.
    for (const auto& e : gm->get_player(0)->own) fillers += e.tag >= 51 && e.tag <= 999;
    EXPECT_EQ(fillers, 2);
    // Five cards less the three thrown plus two fillers leave four, so fillers count as cards of
    // the hand.
    EXPECT_EQ(gm->playerOwnCountCard(0), 4);

    // A filler only flips the draw pile: the hand shrinks, the floor gains
    // nothing but the flipped card.
    ASSERT_TRUE(WaitForHand(20));
    int fillerPos = -1;
    for (int i = 0; i < OWN_CAPACITY; ++i)
        if (int t = gm->playerOwnGetTag(0, i); t >= 51 && t <= 999) fillerPos = i;
    ASSERT_GE(fillerPos, 0);
    const int cursor = deck->cursor;
    TapHand(fillerPos);
    ASSERT_TRUE(RunUntil([&] { return gm->current == PLAYER_COM; }, 10));
    // The computer's own flip comes later in its turn.
    EXPECT_EQ(deck->cursor, cursor - 1);
    ASSERT_TRUE(WaitForHand(20));
    EXPECT_EQ(gm->playerOwnCountCard(0), 3);
    ExpectCardsAccountedFor();
}

TEST_F(TableFlow, ShakeShowsItsNoticeCountsAndPlaysTheCard) {
    RoundSetup r = Quiet();
    r.person = {1, 2, 3, 16, 44};
    r.computer = {20, 24, 5, 9, 13};
    // The same three of a month as for a bomb, but with no card of month 1 on the floor. This
    // makes it a shake: only the tapped card leaves the hand, and five become four.
    r.floor = {{8}, {12}};
    CSceneGame* table = EnterRound(r);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitForHand(5));
    TapHand(HandOf(0, 1));
    ASSERT_TRUE(RunUntil([&] { return table->state == CSceneGame::kStateGamePopup; }, 2));
    EXPECT_EQ(gm->askKind, ASK_SHAKE);
    // The notice closes by itself.
    ASSERT_TRUE(RunUntil([&] { return gm->current == PLAYER_COM; }, 15));
    EXPECT_EQ(gm->get_player(0)->shakeCount, 1);
    EXPECT_EQ(HandOf(0, 1), -1);
    EXPECT_EQ(gm->playerOwnCountCard(0), 4);
}

TEST_F(TableFlow, BonusCardFromTheHandTakesJunkAndTheSamePlayerPlaysAgain) {
    RoundSetup r = Quiet();
    // The bonus card is played by itself, without a partner on the floor.
    r.person = {48, 16, 44};
    r.computerPile = {6};
    // Face 40 must come first, because it is the card drawn to replace the bonus card.
    r.flips = {40, 28, 36};
    CSceneGame* table = EnterRound(r);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitForHand(5));
    TapHand(HandOf(0, 48));
    // The turn does not pass to the computer here, so this state is the sign that the tap was
    // taken before waiting for the hand again.
    EXPECT_EQ(table->state, CSceneGame::kStatePlay);
    ASSERT_TRUE(WaitForHand(10));
    EXPECT_EQ(gm->current, PLAYER_USER);
    EXPECT_EQ(PileOf(0, 48), TYPE_PI);
    EXPECT_EQ(PileOf(0, 6), TYPE_PI);
    EXPECT_EQ(PileOf(1, 6), -1);
    // The freed place is filled from the draw pile.
    EXPECT_GE(HandOf(0, 40), 0);
    // Three cards less the bonus card plus the drawn 40.
    EXPECT_EQ(gm->playerOwnCountCard(0), 3);
    ExpectCardsAccountedFor();
}

TEST_F(TableFlow, BonusCardFlippedJoinsThePlayAndTheNextCardIsFlipped) {
    RoundSetup r = Quiet();
    r.person = {5, 16, 44};
    r.floor = {{4}, {8}, {12}};
    // The bonus card 49 is flipped first and 28 after it in the same turn. 28 has no partner on
    // the floor.
    r.flips = {49, 28, 36};
    CSceneGame* table = EnterRound(r);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitForHand(5));
    TapHand(HandOf(0, 5));
    ASSERT_TRUE(RunUntil([&] { return gm->current == PLAYER_COM; }, 10));
    ASSERT_TRUE(WaitForHand(20));
    EXPECT_EQ(PileOf(0, 49), TYPE_PI);
    EXPECT_GE(PileOf(0, 4), 0);
    // By now the computer has moved too, but it holds months 6 and 7 and flips 36, so it cannot
    // have taken 28.
    EXPECT_NE(FloorOf(28).first, -1);
    ExpectCardsAccountedFor();
}

TEST_F(TableFlow, HandPresidentStopWinsAndContinueLetsThePersonPlay) {
    for (int button : {0, 1}) {
        SCOPED_TRACE(button);
        RoundSetup r = Quiet();
        // All four cards of month 1 in one hand are the hand president.
        r.person = {0, 1, 2, 3, 16};
        r.computer = {20, 24, 5, 9, 13};
        r.floor = {{8}, {12}};
        Restart();
        // The turn check that finds it runs as the table is built.
        CSceneGame* table = EnterRound(r, [this] { app->m_iPresident = 0; });
        ASSERT_NE(table, nullptr);
        const int games = app->m_iTotalGames;
        const int presidents = 0;
        // Two popups follow each other. This wait meets the notice, which takes no answer; only
        // the next one has the buttons.
        ASSERT_TRUE(RunUntil([&] { return table->state == CSceneGame::kStateGamePopup; }, 5));
        EXPECT_EQ(gm->askKind, ASK_PRESIDENT);
        EXPECT_EQ(app->m_iPresident, presidents + 1);
        // The notice, then the question.
        ASSERT_TRUE(
            RunUntil([&] { return gm->askKind == ASK_PRESIDENT_CONTINUE && PopupButtonsReady() > 0; }, 5));
        ASSERT_TRUE(TapPopupButton(button));
        // Button 0 stops and wins the round at once. Button 1 plays on: no game is counted and the
        // player keeps a multiplier.
        if (button == 0) {
            ASSERT_TRUE(RunUntil([&] { return app->m_iTotalGames == games + 1; }, 5));
            EXPECT_EQ(gm->gameResult, PLAYER_USER);
            EXPECT_EQ(app->resultScore, EVENT_SCORE[TURN_EVENT_PRESIDENT]);
        } else {
            ASSERT_TRUE(WaitForHand(5));
            EXPECT_EQ(gm->current, PLAYER_USER);
            EXPECT_GT(gm->get_player(0)->presidentMulti, 0);
            EXPECT_EQ(app->m_iTotalGames, games);
        }
    }
}

TEST_F(TableFlow, TheComputersHandPresidentIsDecidedByItselfAndNotCounted) {
    RoundSetup r = Quiet();
    r.current = PLAYER_COM;
    r.computer = {0, 1, 2, 3, 20};
    r.person = {16, 44, 5, 9, 13};
    r.floor = {{8}, {12}};
    CSceneGame* table = EnterRound(r, [this] { app->m_iPresident = 0; });
    ASSERT_NE(table, nullptr);
    const int games = app->m_iTotalGames;
    // Checked without a wait, since the notice is already up when the table has been entered.
    EXPECT_EQ(gm->askKind, ASK_PRESIDENT);
    EXPECT_EQ(table->state, CSceneGame::kStateGamePopup);
    EXPECT_EQ(app->m_iPresident, 0);
    // After the notice the computer stops (a win) or plays on (the person's
    // turn comes), never a question to the person.
    ASSERT_TRUE(RunUntil([&] { return app->m_iTotalGames == games + 1 || gm->current == PLAYER_USER; }, 15));
    EXPECT_NE(gm->askKind, ASK_PRESIDENT_CONTINUE);
    if (app->m_iTotalGames == games + 1) {
        EXPECT_EQ(gm->gameResult, PLAYER_COM);
    } else {
        EXPECT_GT(gm->get_player(1)->presidentMulti, 0);
    }
}

// A continued round in which the mover holds no card (the hands out of step)
// must not wait for a touch that cannot come: the turn passes.
TEST_F(TableFlow, AMoverWithoutACardPassesInsteadOfWaiting) {
    RoundSetup r;
    // The person is the mover. Months 6, 7 and 8 in the computer's hand and the flips meet only
    // months 1 and 2 on the floor, so no capture can score and end the round otherwise.
    r.person = {};
    r.computer = {20};
    r.floor = {{0}, {4}};
    r.flips = {24, 28};
    CSceneGame* table = EnterRound(r);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(PlayRound(30), End::Drawn);
}

// A sweep that also completes three brights: the junk it is owed is taken
// from the opponent, and the counters grow only in the person's turn.
TEST_F(TableFlow, SweepAndBrightsAreCountedOnlyForThePerson) {
    for (int mover : {PLAYER_USER, PLAYER_COM}) {
        SCOPED_TRACE(mover);
        Restart();
        RoundSetup r;
        r.current = mover;
        // The mover takes 0 with a card of month 1 and the flipped 5 takes 4, which clears the
        // floor. Face 0 joins the brights 8 and 28 in the mover's pile and makes three.
        r.floor = {{0}, {4}};
        r.flips = {5, 36, 37, 38, 39};
        // The computer picks its card by chance: both of its cards take the bright.
        std::vector<int> moverHand =
            mover == PLAYER_USER ? std::vector<int>{1, 16, 44} : std::vector<int>{1, 2};
        std::vector<int> otherHand = {20, 24, 13};
        std::vector<int> moverPile = {8, 28};
        std::vector<int> otherPile = {6, 7};
        r.person = mover == PLAYER_USER ? moverHand : otherHand;
        r.computer = mover == PLAYER_USER ? otherHand : moverHand;
        r.personPile = mover == PLAYER_USER ? moverPile : otherPile;
        r.computerPile = mover == PLAYER_USER ? otherPile : moverPile;
        CSceneGame* table = EnterRound(r, [this] {
            app->m_iSweep = 0;
            app->m_iThreeBright = 0;
        });
        ASSERT_NE(table, nullptr);
        if (mover == PLAYER_USER) {
            ASSERT_TRUE(WaitForHand(5));
            TapHand(HandOf(0, 1));
        }
        // The players are numbered 0 and 1, so this gives the opponent of either mover.
        const int other = (mover + 1) % 2;
        ASSERT_TRUE(RunUntil([&] { return gm->current == other; }, 20));
        EXPECT_TRUE(FloorFaces().empty() || FloorOf(0).first == -1);
        EXPECT_EQ(PileOf(mover, 0), TYPE_KWANG);
        // The sweep's junk: one of the opponent's two.
        EXPECT_TRUE(PileOf(mover, 6) == TYPE_PI || PileOf(mover, 7) == TYPE_PI);
        EXPECT_EQ(app->m_iSweep, mover == PLAYER_USER ? 1 : 0);
        EXPECT_EQ(app->m_iThreeBright, mover == PLAYER_USER ? 1 : 0);
    }
}

TEST_F(TableFlow, ASetCompletedByThePersonIsCounted) {
    struct Case {
        const char* name;
        std::vector<int> pile;
        int floorCard, played;
        // A pointer to the AppManager counter, so that one loop body can reset and check a
        // different counter for each case.
        int AppManager::*counter;
    };
    // Each pile lacks one card of its set and the played card supplies it, for example 25 joining
    // the ribbons 13 and 17. The floor card is only the partner that lets it be captured.
    const Case cases[] = {
        {"grass ribbons", {13, 17}, 24, 25, &AppManager::m_iGrassRibbon},
        {"birds", {4, 12}, 28, 29, &AppManager::m_iGodori},
        {"red ribbons", {1, 5}, 8, 9, &AppManager::m_iRedRibbon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        RoundSetup r;
        r.person = {c.played, 16, 44};
        r.computer = {20, 36, 37};
        r.floor = {{c.floorCard}, {40}};
        // Face 34 is month 9 and matches nothing on the floor, so the flip adds nothing to the
        // set.
        r.flips = {34, 38, 39, 42, 43};
        r.personPile = c.pile;
        CSceneGame* table = EnterRound(r, [&] { app->*c.counter = 0; });
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(WaitForHand(5));
        TapHand(HandOf(0, c.played));
        ASSERT_TRUE(RunUntil([&] { return gm->current == PLAYER_COM; }, 20));
        EXPECT_EQ(app->*c.counter, 1);
    }
}

TEST_F(TableFlow, ADrawnRoundCountsSavesAndTheNextRoundIsDealt) {
    RoundSetup r;
    // One card each and no two cards of the same month among hands, floor and flips: both hands
    // run out after one turn without a capture.
    r.person = {16};
    r.computer = {20};
    r.floor = {{0}, {4}, {8}, {12}};
    r.flips = {24, 28};
    CSceneGame* table = EnterRound(r);
    ASSERT_NE(table, nullptr);
    const int drawn = app->m_iNagari;
    const int nagari = gm->nagariCount;
    ASSERT_EQ(PlayRound(60), End::Drawn);
    EXPECT_EQ(app->m_iNagari, drawn + 1);
    EXPECT_EQ(gm->nagariCount, nagari + 1);
    EXPECT_EQ(app->roundInProgress, 0);
    // Saved: the file holds the count.
    const int saved = app->m_iNagari;
    // Cleared in memory first, so the value seen after loading can only come from the file.
    app->m_iNagari = 0;
    ASSERT_EQ(app->Load(), 1);
    EXPECT_EQ(app->m_iNagari, saved);
    // The next round starts on the same screen after the effect.
    ASSERT_TRUE(RunUntil([&] { return table->state == CSceneGame::kStateDeal; }, 10));
    // The same table object goes on to the next round; it is not entered anew.
    EXPECT_EQ(Table(), table);
    // The draw raises the multiplier of the round now being dealt, so it must be above 1.
    EXPECT_EQ(gm->nagariMulti, gm->getNagariMulti());
    EXPECT_GT(gm->nagariMulti, 1);
    // Either player may open the new round, so the wait accepts the person's input state or the
    // computer's turn before the cards are counted.
    ASSERT_TRUE(RunUntil(
        [&] {
            return table->state == CVexoLayer::kStateInput ||
                   (gm->current == PLAYER_COM && table->state == 11);
        },
        40));
    ExpectCardsAccountedFor();
}

}  // namespace
}  // namespace tableflow
