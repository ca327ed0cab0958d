#pragma once
// The words that explain a settled round on the result screen, made from the
// engine's breakdown: the points by class, the factors that applied, and the
// line that says the payout stopped at the loser's money.

#include <string>
#include <vector>

#include "rules/result_breakdown.h"

namespace result_explain {

// "광 3점 · 열끗 0점 · 띠 5점 · 피 2점 · 고 1점 = 11점"; an event win reads
// "특수 승리 7점".
std::string PointsLine(const S_RESULT_BREAKDOWN& b);
// The factors that multiplied the score, e.g. "피박 x2 · 흔들기/폭탄 1번 x2
// = 4배"; "배수 없음 = 1배" when none did. The push and the attendance bonus
// keep their own lines.
std::string FactorsLine(const S_RESULT_BREAKDOWN& b);
// Empty unless the loser's money ran out before the round's worth was paid.
std::string CappedLine(const S_RESULT_BREAKDOWN& b, bool personWon);
// The lines to show, in order (the capped line only when there is one).
std::vector<std::string> Lines(const S_RESULT_BREAKDOWN& b, bool personWon);

}  // namespace result_explain
