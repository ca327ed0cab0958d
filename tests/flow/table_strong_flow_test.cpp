// Rounds on the real table against the strong computer, whose search runs a
// slice per frame: every round reaches its end with the cards and the money
// kept, and while a search is under way the round waits without a touch of
// the person being taken.

#include "flow/table_flow_support.h"
#include "rules/game_ai.h"
#include "screens/scene_ad.h"

namespace tableflow {
namespace {

TEST_F(TableFlow, RoundsAgainstTheStrongComputerEndWithEveryCardAndTheMoneyKept) {
    onMenu = [this] { app->m_cAiStrength = AI_STRONG; };
    ASSERT_NE(EnterTable(), nullptr);
    EXPECT_EQ(gm->aiStrength(), AI_STRONG);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::int64_t total = app->m_lUserMoney + app->m_lComMoney;
        const std::int32_t counter = gm->aiCounter;
        const End end = PlayRound();
        ASSERT_NE(end, End::Stuck);
        ExpectCardsAccountedFor();
        EXPECT_GT(gm->aiCounter, counter) << "the computer decided by search";
        if (end == End::Drawn || app->resultKind == 0 || app->resultKind == 2) {
            EXPECT_EQ(app->m_lUserMoney + app->m_lComMoney, total);
        }
        if (end == End::Drawn) continue;
        ASSERT_TRUE(FinishResult(true, CSceneAD::kAnswerTimeout + 30));
        if (Menu()) {
            ASSERT_NE(TapStart(), nullptr);
        }
    }
    app->m_cAiStrength = 0;
}

}  // namespace
}  // namespace tableflow
