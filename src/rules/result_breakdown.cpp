/*
 * Copies the engine's settled win fields into one record and derives from them the round's worth
 * and whether payment fell short.
 */
#include "rules/result_breakdown.h"

#include "rules/game_manager.h"
#include "rules/rules_math.h"

S_RESULT_BREAKDOWN MakeResultBreakdown(const CGameManager& engine, std::int64_t paid, std::int64_t stake) {
    S_RESULT_BREAKDOWN b;
    b.kwang = engine.winKwang;
    b.ten = engine.winTen;
    b.line = engine.winLine;
    b.pi = engine.winPi;
    b.go = engine.winGo;
    b.score = engine.winScore;
    // An event win keeps its breakdown at 0 and scores a fixed number.
    const std::int64_t sum = static_cast<std::int64_t>(b.kwang) + b.ten + b.line + b.pi + b.go;
    // Class points 3, 1 and 2 plus 1 for gos match a score of 7; all zeros against 7 mark a fixed
    // score.
    b.fixedScore = sum != b.score;
    if (b.fixedScore) b.kwang = b.ten = b.line = b.pi = b.go = 0;
    for (int i = 0; i < MULTI_DETAIL_COUNT && i <= FACTOR_PRESIDENT; ++i)
        b.factor[i] = engine.winDetail[i] > 1 ? engine.winDetail[i] : 1;
    b.factor[FACTOR_PUSH] = engine.pushMulti > 1 ? engine.pushMulti : 1;
    b.factor[FACTOR_ATTEND] = engine.attendMulti > 1 ? engine.attendMulti : 1;
    // Without a winner the counts stay 0.
    if (const CGamePlayer* winner = engine.get_player(engine.winPlayer)) {
        b.goCount = winner->goCount;
        b.shakeCount = winner->shakeCount;
    }
    b.stake = stake;
    // moneyMultiWin is used here, not the product of the factors listed above.
    b.worth = rules_math::mulMoney(rules_math::mulMoney(b.score, engine.moneyMultiWin), stake);
    b.paid = paid;
    b.capped = paid < b.worth;
    return b;
}
