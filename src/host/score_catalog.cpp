/*
 * Turns the core's numeric board and achievement ids into Korean display text and targets. Nothing
 * here holds changing state: boards are resolved by switch and arithmetic, achievements by
 * position in one constant table. An id outside the accepted ranges gives an empty name or a null
 * pointer, so callers can test the result.
 */
#include "host/score_catalog.h"

#include "profile/vexo_util.h"

namespace {

// What the core reports for each id: rounds played, wins, the winning
// streak or the level; the target rises within each kind.
const std::vector<AchievementInfo> kAchievements = {
    {1, "첫걸음: 10판 플레이", 10},
    {2, "첫 승리의 맛: 10승", 10},
    {3, "꾸준한 손놀림: 50판 플레이", 50},
    {4, "기세 등등: 3연승", 3},
    {5, "초보 탈출: 레벨 2", 2},
    {6, "백판의 노련함: 100판 플레이", 100},
    {7, "승부사: 50승", 50},
    {8, "거침없이: 5연승", 5},
    {9, "중수의 길: 레벨 5", 5},
    {10, "고수의 문턱: 레벨 10", 10},
    {11, "화투 애호가: 200판 플레이", 200},
    {12, "화투 중독: 300판 플레이", 300},
    {13, "백전노장: 100승", 100},
    {14, "무적의 기세: 7연승", 7},
    {15, "고수: 레벨 20", 20},
    {16, "오백 판의 전설: 500판 플레이", 500},
    {17, "칠백 판의 장인: 700판 플레이", 700},
    {18, "삼백 승의 영광: 300승", 300},
    {19, "열 번 연속 승리: 10연승", 10},
    {20, "달인: 레벨 30", 30},
    {21, "명인: 레벨 50", 50},
    {22, "전설의 연승: 15연승", 15},
    {23, "천 판의 역사: 1000판 플레이", 1000},
    {24, "이천 판의 신화: 2000판 플레이", 2000},
    {25, "천 승의 신화: 1000승", 1000},
    {26, "맞고의 신: 레벨 100", 100},
};

}  // namespace

// The last two decimal digits are the month and the rest is the year: 202612 splits into 2026 and
// 12 and passes, while 202613 fails on its month. Ids 1 to 6 give year 0, so they cannot collide
// with a monthly board.
bool IsMonthlyBoard(int board) {
    const int year = board / 100;
    const int month = board % 100;
    return year >= 1970 && year <= 9999 && month >= 1 && month <= 12;
}

bool IsKnownBoard(int board) {
    return (board >= 1 && board <= 6) || IsMonthlyBoard(board);
}

std::string BoardName(int board) {
    switch (board) {
        case 1:
            return "한 판 최고 획득 머니";
        case 2:
            return "한 판 최고 점수";
        case 3:
            return "최고 레벨";
        case 4:
            return "승리 수";
        case 5:
            return "보유 머니";
        case 6:
            return "누적 획득 머니";
        default:
            break;
    }
    if (!IsMonthlyBoard(board)) return {};
    return std::to_string(board / 100) + "년 " + std::to_string(board % 100) + "월 수입";
}

std::string BoardValueText(int board, std::int64_t value) {
    switch (board) {
        case 2:
            return std::to_string(value) + "점";
        case 3:
            return "레벨 " + std::to_string(value);
        case 4:
            return std::to_string(value) + "승";
        default:
            // Money boards 1, 5 and 6 and the monthly ones share this form, as does an unknown id,
            // which is not rejected here.
            return VexoUtil::SetDigitNumText(value, 1, 2, true, 1);
    }
}

const std::vector<AchievementInfo>& Achievements() {
    return kAchievements;
}

const AchievementInfo* FindAchievement(int id) {
    // The table is indexed by id - 1, so its ids must stay consecutive from 1.
    if (id < 1 || id > static_cast<int>(kAchievements.size())) return nullptr;
    return &kAchievements[static_cast<std::size_t>(id - 1)];
}
