#pragma once
// Where the figures of a settled round come from, read from the engine's own
// settlement (the winner's evaluation) and the money that moved: the points
// by class, every factor that multiplied them, and whether the loser's money
// ran out before the round's worth was paid. The result screen explains the
// round with these figures and computes none of them itself.

#include <cstdint>

class CGameManager;

// The factors of a round, in the order they are shown.
enum RESULT_FACTOR {
    FACTOR_GO = 0,      // three gos or more
    FACTOR_BRIGHT_BAK,  // 광박
    FACTOR_ANIMAL_BAK,  // 멍박
    FACTOR_JUNK_BAK,    // 피박
    FACTOR_GO_BAK,      // 고박
    FACTOR_SHAKE_BOMB,  // 흔들기 and 폭탄, one factor in the engine
    FACTOR_NAGARI,      // drawn rounds before this one
    FACTOR_PRESIDENT,   // going on after a president
    FACTOR_PUSH,        // 밀기
    FACTOR_ATTEND,      // the day's attendance bonus
    RESULT_FACTOR_COUNT
};

struct S_RESULT_BREAKDOWN {
    // Points by class (set bonuses included in their class) and the points
    // of the gos; they add up to `score` unless the round was won by an
    // event with a fixed score (president, three ppeoks), when all are 0.
    std::int32_t kwang = 0, ten = 0, line = 0, pi = 0, go = 0;
    std::int32_t score = 0;
    bool fixedScore = false;
    // Each factor's value (1 when it did not apply) and, for the gos and
    // the shakes and bombs, how many there were.
    std::int32_t factor[RESULT_FACTOR_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::int32_t goCount = 0;
    std::int32_t shakeCount = 0;
    // What the round was worth (score × every factor × stake) and what
    // moved; `capped` when the loser's money ran out first.
    std::int64_t stake = 0;
    std::int64_t worth = 0;
    std::int64_t paid = 0;
    bool capped = false;
};

// The breakdown of the round the engine settled last; `paid` and `stake` are
// the money moved and the stake per point of that settlement.
S_RESULT_BREAKDOWN MakeResultBreakdown(const CGameManager& engine, std::int64_t paid, std::int64_t stake);
