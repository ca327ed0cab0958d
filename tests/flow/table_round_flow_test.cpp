// Whole rounds on the real table: from "게임 시작" through the deal, turns by
// touch, to a result or a drawn round, and on.

#include <cstring>

#include "flow/table_flow_support.h"
#include "screens/scene_ad.h"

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

namespace tableflow {
namespace {

// Rounds one after another as a person plays them: random hand cards and
// answers, the next round or the menu after each result. After every round:
// all cards accounted for, the money of the two sides kept between them
// unless a side went broke, and the save file equal to the profile.
TEST_F(TableFlow, RoundAfterRoundByTouchKeepsEveryCardAndTheMoney) {
    ASSERT_NE(EnterTable(), nullptr);
    unsigned seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    int results = 0, drawn = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const std::int64_t total = app->m_lUserMoney + app->m_lComMoney;
        const End end = PlayRound(
            300,
            [&](const std::vector<int>& hand) {
                return hand[static_cast<std::size_t>(next(static_cast<int>(hand.size())))];
            },
            [&](int, int buttons) { return next(buttons); });
        ASSERT_NE(end, End::Stuck);
        ExpectCardsAccountedFor();
        if (end == End::Drawn || app->resultKind == 0 || app->resultKind == 2) {
            EXPECT_EQ(app->m_lUserMoney + app->m_lComMoney, total);
        }
        const S_SAVE_DATA kept = *app;
        ASSERT_EQ(app->Load(), 1);
        EXPECT_EQ(std::memcmp(&kept, static_cast<S_SAVE_DATA*>(app), sizeof(S_SAVE_DATA)), 0);
        if (end == End::Drawn) {
            ++drawn;
            continue;
        }
        ++results;
        const bool again = next(4) != 0;
        ASSERT_TRUE(FinishResult(again, CSceneAD::kAnswerTimeout + 30));
        if (!again || Menu()) {
            ASSERT_NE(TapStart(), nullptr);
        }
    }
    EXPECT_GT(results, 0);
}

}  // namespace
}  // namespace tableflow
