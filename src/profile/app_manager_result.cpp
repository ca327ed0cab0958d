// Statistics of a finished round and what is reported to the host about it.

#include "bridge/jni_addon_data.h"
#include "bridge/platform_addon.h"
#include "profile/app_manager.h"
#include "profile/money_math.h"

using MoneyMath::BoardValue;

namespace {

// Progress reports after every win: achievement id and the counter it
// follows (0 rounds played, 1 wins, 2 winning streak).
struct ResultAchievement {
    int id;
    int kind;
};
constexpr ResultAchievement kResultAchievements[] = {
    {1, 0},  {2, 1},  {3, 0},  {4, 2},  {6, 0},  {7, 1},  {8, 2},  {11, 0}, {12, 0}, {13, 1},
    {14, 2}, {16, 0}, {17, 0}, {18, 1}, {19, 2}, {22, 2}, {23, 0}, {24, 0}, {25, 1},
};

// Achievements that follow the level.
constexpr int kClearAchievements[] = {5, 9, 10, 15, 20, 21, 26};

}  // namespace

// resultMoney, resultPoints and rankMonth must already describe the finished round, since they are
// only read here. The counters go up first because the record checks and reports below use the new
// values.
void AppManager::setUserWinResult() {
    MoneyMath::Increment(m_iWin);
    MoneyMath::Increment(m_iLevelWin);
    MoneyMath::Increment(m_iWinStreak);
    m_iLoseStreak = 0;

    PlatformAddon::SendLeaderBoard(4, BoardValue(m_iWin));
    PlatformAddon::SendLeaderBoard(5, BoardValue(m_lUserMoney));
    PlatformAddon::SendLeaderBoard(6, BoardValue(m_lTotalGainMoney));

    // Strictly greater, so equalling a record raises no flag: with a best of 4, a streak of 4
    // changes nothing and a streak of 5 is stored and flagged.
    if (m_iWinStreak > m_iBestWinStreak) {
        m_iBestWinStreak = m_iWinStreak;
        newBestStreak = true;
    }
    if (resultMoney > m_lBestGainMoney) {
        m_lBestGainMoney = resultMoney;
        // m_iWin already counts this round, so a first win stores and posts its record unflagged;
        // from the second win on, a higher amount is flagged too.
        if (m_iWin > 1) newBestMoney = true;
        PlatformAddon::SendLeaderBoard(1, BoardValue(m_lBestGainMoney));
    }
    if (resultPoints > m_lBestGainScore) {
        m_lBestGainScore = resultPoints;
        if (m_iWin > 1) newBestScore = true;
        PlatformAddon::SendLeaderBoard(2, BoardValue(m_lBestGainScore));
    }

    const int year = get_rank_year_index(-1);
    // Both indexes are checked before the table is touched; without a slot for the month, the
    // income is neither added nor posted.
    if (year >= 0 && rankMonth >= 0 && rankMonth < 12) {
        std::int64_t& month = m_lMonthIncome[year][rankMonth];
        // month refers to the table entry itself, so this updates the profile. The board gets the
        // month's running total, not the round's money: 500 stored and 200 won reports 700.
        month = MoneyMath::AddCapped(month, resultMoney);
        PlatformAddon::SendLeaderBoard(get_leaderboard_id(year, rankMonth), BoardValue(month));
    }

    send_result_achivement();
}

// The best streak needs no update here, because setUserWinResult raises it at each win.
void AppManager::setComWinResult() {
    MoneyMath::Increment(m_iLose);
    MoneyMath::Increment(m_iLevelLose);
    m_iWinStreak = 0;
    MoneyMath::Increment(m_iLoseStreak);
}

void AppManager::send_result_achivement() {
    for (const ResultAchievement& a : kResultAchievements) {
        // Any kind other than 0 or 1 selects the streak.
        const int value = a.kind == 0 ? m_iTotalGames : a.kind == 1 ? m_iWin : m_iWinStreak;
        PlatformAddon::SendAchievement(a.id, value);
    }
    JNIAddonData::saveAcievement();
}

void AppManager::send_clear_achivement() {
    for (int id : kClearAchievements) PlatformAddon::SendAchievement(id, m_iUserLevel);
    JNIAddonData::saveAcievement();
}

// A result of 0 means either no slot for the month or nothing earned in it.
std::int64_t AppManager::fn_get_this_month_get_money() {
    const int year = get_rank_year_index(-1);
    if (year < 0 || rankMonth < 0 || rankMonth >= 12) return 0;
    return m_lMonthIncome[year][rankMonth];
}

int AppManager::get_leaderboard_id(int yearIndex, int month) {
    // Months count from 0, so year index 3 with month 11 gives 2019 * 100 + 12 = 201912. The sum
    // is widened to 64 bits first, so a large index cannot overflow before it is narrowed.
    return MoneyMath::Saturate32((static_cast<std::int64_t>(yearIndex) + 2016) * 100 + month + 1);
}
