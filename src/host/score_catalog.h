#pragma once
// What the desktop's leaderboards and achievements are called and what an
// achievement asks for. The core sends only numbers; these give them names.

#include <cstdint>
#include <string>
#include <vector>

// The fixed boards, in the order the all-boards view lists them.
inline constexpr int kFixedBoards[] = {1, 2, 3, 4, 5, 6};

// A board id the host keeps: a fixed board (1..6) or a monthly income board
// (yyyymm, month 1..12).
bool IsKnownBoard(int board);
bool IsMonthlyBoard(int board);
// The board's name, such as "한 판 최고 획득 머니" or "2026년 12월 수입"; empty for
// an unknown id.
std::string BoardName(int board);
// A board's value as a player reads it: money in Korean units, points, levels, wins.
std::string BoardValueText(int board, std::int64_t value);

struct AchievementInfo {
    int id;
    const char* name;
    std::int64_t target;  // the progress at which it is reached
};

// Ids 1..26, in id order.
const std::vector<AchievementInfo>& Achievements();
// Null for an id outside 1..26.
const AchievementInfo* FindAchievement(int id);
