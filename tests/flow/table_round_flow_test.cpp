// Whole rounds on the real table: from "게임 시작" through the deal, turns by
// touch, to a result or a drawn round, and on.

#include "flow/table_flow_support.h"

namespace tableflow {
namespace {

TEST_F(TableFlow, StartOpensTheTableWhichDealsAndWaitsForTheFirstCard) {
    for (int first : {PLAYER_USER, PLAYER_COM}) {
        SCOPED_TRACE(first);
        Restart();
        onMenu = [this, first] { gm->firstPlayer = first; };
        CSceneGame* table = EnterTable();
        ASSERT_NE(table, nullptr);
        // The card layer's callbacks reach the table only as its direct parent.
        EXPECT_EQ(table->cardNode->getParent(), table);
        EXPECT_EQ(dynamic_cast<CNodeCardScreen*>(table->cardNode->getParent()), table);
        EXPECT_EQ(table->gui->getParent(), table);
        EXPECT_EQ(table->gameTable.count, 2);
        EXPECT_EQ(table->state, CSceneGame::kStateDeal);
        ASSERT_TRUE(RunUntil([&] { return table->state == CVexoLayer::kStateInput; }, 40));
        ExpectCardsAccountedFor();
        EXPECT_EQ(gm->playerOwnCountCard(0), 10);
        EXPECT_EQ(gm->playerOwnCountCard(1), first == PLAYER_COM ? 9 : 10);
        EXPECT_EQ(gm->current, PLAYER_USER);
        EXPECT_EQ(app->roundInProgress, 1);
    }
}

}  // namespace
}  // namespace tableflow

namespace tableflow {
namespace {

TEST_F(TableFlow, ARoundPlayedByTouchEndsInAResultOrADrawnRoundWithTheMoneyKept) {
    CSceneGame* table = EnterTable();
    ASSERT_NE(table, nullptr);
    const std::int64_t total = app->m_lUserMoney + app->m_lComMoney;
    const End end = PlayRound();
    ASSERT_NE(end, End::Stuck);
    ExpectCardsAccountedFor();
    if (end == End::Result) {
        EXPECT_EQ(app->roundInProgress, 0);
        EXPECT_GE(gm->gameResult, 0);
    }
    EXPECT_EQ(app->m_lUserMoney + app->m_lComMoney, total);
}

}  // namespace
}  // namespace tableflow
