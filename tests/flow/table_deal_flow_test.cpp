// The deal on the real table with a stacked deck: the order of its batches
// for each first player, bonus cards cleared from the floor, and the floor
// president.

#include "flow/table_flow_support.h"

namespace tableflow {
namespace {

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

const std::vector<int> kFloor = {0, 4, 8, 12, 16, 20, 24, 28};
const std::vector<int> kPerson = {1, 5, 9, 13, 17, 21, 25, 29, 33, 37};
const std::vector<int> kComputer = {2, 6, 10, 14, 18, 22, 26, 30, 34, 38};

TEST_F(TableFlow, TheDealGivesEachBatchToTheSecondPlayerFirst) {
    for (int first : {PLAYER_USER, PLAYER_COM}) {
        SCOPED_TRACE(first);
        Restart();
        CSceneGame* table = EnterStacked(first, DealOrder(first, kFloor, kPerson, kComputer));
        ASSERT_NE(table, nullptr);
        const int second = (first + 1) % 2;
        const std::vector<int>& secondHand = second == PLAYER_USER ? kPerson : kComputer;
        const std::vector<int>& firstHand = first == PLAYER_USER ? kPerson : kComputer;
        // Floor batch one, then the first hand batch with the second player first.
        ASSERT_TRUE(RunUntil([&] { return table->dealStep == 2; }, 20));
        EXPECT_EQ(FloorFaces(), Sorted({kFloor.begin(), kFloor.begin() + 4}));
        EXPECT_TRUE(HandFaces(0).empty());
        ASSERT_TRUE(RunUntil([&] { return table->dealStep == 3; }, 5));
        EXPECT_EQ(HandFaces(second), Sorted({secondHand.begin(), secondHand.begin() + 5}));
        EXPECT_EQ(HandFaces(first), Sorted({firstHand.begin(), firstHand.begin() + 5}));
        const int secondTag = gm->playerOwnGetTag(second, 0);
        const int firstTag = gm->playerOwnGetTag(first, 0);
        EXPECT_GT(secondTag, firstTag);  // drawn earlier: the pile is drawn from the top tag down
        ASSERT_TRUE(RunUntil([&] { return table->dealStep == 5; }, 5));
        EXPECT_EQ(FloorFaces(), Sorted(kFloor));
        EXPECT_EQ(HandFaces(PLAYER_USER), Sorted(kPerson));
        EXPECT_EQ(HandFaces(PLAYER_COM), Sorted(kComputer));
        EXPECT_EQ(deck->cursor, CARD_COUNT - 1 - 28);
        // The first turn goes to the first player.
        ASSERT_TRUE(RunUntil([&] { return table->state != CSceneGame::kStateDeal; }, 10));
        EXPECT_EQ(gm->current, first);
        // The hands are sorted by face once dealt.
        std::vector<int> own;
        for (int i = 0; i < 10; ++i)
            if (int t = gm->playerOwnGetTag(PLAYER_USER, i); t >= 0 && t < CARD_COUNT)
                own.push_back(deck->pics[t]);
        EXPECT_TRUE(std::is_sorted(own.begin(), own.end()));
    }
}

TEST_F(TableFlow, BonusCardsOnTheFloorGoToTheFirstPlayerAndAreReplacedInTheirSlots) {
    const std::vector<int> floor = {48, 0, 49, 4, 8, 12, 16, 20};
    for (int first : {PLAYER_USER, PLAYER_COM}) {
        SCOPED_TRACE(first);
        Restart();
        CSceneGame* table = EnterStacked(first, DealOrder(first, floor, kPerson, kComputer, {24, 28}));
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(RunUntil([&] { return table->dealStep == 2; }, 20));
        const int slot48 = FloorOf(48).first, slot49 = FloorOf(49).first;
        ASSERT_GE(slot48, 0);
        ASSERT_GE(slot49, 0);
        ASSERT_TRUE(RunUntil([&] { return table->state != CSceneGame::kStateDeal; }, 20));
        EXPECT_EQ(PileOf(first, 48), TYPE_PI);
        EXPECT_EQ(PileOf(first, 49), TYPE_PI);
        EXPECT_EQ(FloorOf(48).first, -1);
        EXPECT_EQ(FloorOf(49).first, -1);
        // The lower slot is cleared first and takes the first replacement.
        const int low = std::min(slot48, slot49), high = std::max(slot48, slot49);
        EXPECT_EQ(FloorOf(24), std::make_pair(low, 0));
        EXPECT_EQ(FloorOf(28), std::make_pair(high, 0));
        EXPECT_EQ(FloorFaces().size(), 8u);
    }
}

struct PresidentCase {
    const char* name;
    int first;
    std::vector<int> floor, person, computer;
    bool president;
};

TEST_F(TableFlow, FourOfAMonthOnTheFloorIsAPresidentWinOfTheFirstPlayer) {
    const PresidentCase cases[] = {
        {"four, person first",
         PLAYER_USER,
         {0, 1, 2, 3, 16, 20, 24, 28},
         {4, 5, 9, 13, 17, 21, 25, 29, 33, 37},
         {6, 10, 14, 18, 22, 26, 30, 34, 38, 8},
         true},
        {"four, computer first",
         PLAYER_COM,
         {0, 1, 2, 3, 16, 20, 24, 28},
         {4, 5, 9, 13, 17, 21, 25, 29, 33, 37},
         {6, 10, 14, 18, 22, 26, 30, 34, 38, 8},
         true},
        {"three",
         PLAYER_USER,
         {0, 1, 2, 12, 16, 20, 24, 28},
         {3, 5, 9, 13, 17, 21, 25, 29, 33, 37},
         {4, 6, 8, 10, 14, 18, 22, 26, 30, 34},
         false},
    };
    for (const PresidentCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        CSceneGame* table = EnterStacked(c.first, DealOrder(c.first, c.floor, c.person, c.computer));
        ASSERT_NE(table, nullptr);
        const int games = app->m_iTotalGames;
        ASSERT_TRUE(RunUntil([&] { return table->state != CSceneGame::kStateDeal; }, 30));
        if (!c.president) {
            EXPECT_NE(table->state, CSceneGame::kStateGamePopup);
            EXPECT_NE(gm->askKind, ASK_PRESIDENT_BADAK);
            continue;
        }
        EXPECT_EQ(table->state, CSceneGame::kStateGamePopup);
        EXPECT_EQ(gm->askKind, ASK_PRESIDENT_BADAK);
        // A notice, no question: it closes after 1.5 s and the round is won.
        runner_->step(1.4);
        EXPECT_EQ(app->m_iTotalGames, games);
        ASSERT_TRUE(RunUntil([&] { return app->m_iTotalGames == games + 1; }, 2));
        EXPECT_EQ(gm->gameResult, c.first);
        EXPECT_EQ(app->resultScore, EVENT_SCORE[TURN_EVENT_PRESIDENT]);
        ASSERT_TRUE(RunUntil([&] { return table->state == CSceneGame::kStateResult; }, 10));
    }
}

// "계속" after a hand president in the first turn of a fresh round: the
// round is being played, so the back key keeps it for the return. Four of a
// month may lie on the floor as well, since the hand president is asked in
// its place; the floor is not asked about again when the round comes back.
TEST_F(TableFlow, ARoundContinuedAfterAHandPresidentSurvivesTheBackKey) {
    const std::vector<int> person = {0, 1, 2, 3, 9, 13, 17, 21, 25, 29};
    const std::vector<int> computer = {10, 14, 18, 22, 26, 30, 34, 38, 42, 46};
    const struct {
        const char* name;
        std::vector<int> floor;
    } cases[] = {
        {"a plain floor", {4, 8, 12, 16, 20, 24, 28, 32}},
        {"four of a month on the floor", {4, 5, 6, 7, 16, 20, 24, 28}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        CSceneGame* table = EnterStacked(PLAYER_USER, DealOrder(PLAYER_USER, c.floor, person, computer));
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(
            RunUntil([&] { return gm->askKind == ASK_PRESIDENT_CONTINUE && PopupButtonsReady() > 0; }, 40));
        ASSERT_TRUE(TapPopupButton(1));
        ASSERT_TRUE(WaitForHand(5));
        EXPECT_EQ(app->roundInProgress, 1);
        const int cursor = deck->cursor;
        const int games = app->m_iTotalGames;
        runner_->pressBack();
        ASSERT_TRUE(RunUntil([&] { return Menu() && Menu()->state == CVexoLayer::kStateInput; }, 5));
        CSceneGame* again = TapStart();
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(WaitForHand(5));
        EXPECT_EQ(again->dealStep, 0);
        EXPECT_EQ(deck->cursor, cursor);
        EXPECT_EQ(HandFaces(PLAYER_USER), Sorted(person));
        EXPECT_EQ(gm->askKind, ASK_NONE);
        // Still the same round, waiting for the person's card.
        runner_->step(3);
        EXPECT_EQ(again->state, CSceneGame::kStateInput);
        EXPECT_EQ(app->m_iTotalGames, games);
    }
}

}  // namespace
}  // namespace tableflow
