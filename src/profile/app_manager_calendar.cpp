// Attendance, the ranking month, the background by time of day and the daily
// cross-promotion cursor.

#include "profile/app_manager.h"
#include "profile/money_math.h"
#include "profile/vexo_util.h"
#include "profile/wall_clock.h"

namespace {

// Money multiplier by consecutive attendance days; a week or more gives 10.
std::int32_t AttendBonusFor(std::int32_t days) {
    switch (days) {
        case 1:
            return 1;
        case 2:
            return 2;
        case 3:
        case 4:
            return 3;
        case 5:
            return 5;
        case 6:
            return 7;
        default:
            return 10;
    }
}

}  // namespace

std::int32_t AppManager::GetCurrentDayInt(int days) {
    // The shift is made in whole 86400-second steps before the conversion to local time, so month
    // and year ends come out right: -1 on 1 March 2023 gives 20230228.
    const std::tm tm = VexoUtil::LocalTimeT(WallClock::Now() + static_cast<std::int64_t>(days) * 86400);
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 is (124 + 1900) * 10000 + 3 *
    // 100 + 5 = 20240305.
    const std::int64_t date = (static_cast<std::int64_t>(tm.tm_year) + 1900) * 10000 +
                              static_cast<std::int64_t>(tm.tm_mon + 1) * 100 + tm.tm_mday;
    return MoneyMath::Saturate32(date);
}

// Returns true when this call counted a new attendance day, false on a repeat the same day.
// Nothing is saved here, so the new date and count reach the disk with a later Save().
bool AppManager::check_daily() {
    const std::int32_t today = GetCurrentDayInt(0);
    const std::int32_t yesterday = GetCurrentDayInt(-1);
    const std::int32_t last = m_iAttendDate;
    std::int32_t n = m_iAttendCount;
    bool counted = true;
    if (last == 0) {
        n = 1;
    } else if (last == today) {
        counted = false;
    } else if (last == yesterday) {
        // With last 20240304 and a count of 4, a call on 20240305 makes the count 5 and the bonus
        // 5.
        MoneyMath::Increment(n);
    } else {
        // Reached after a missed day, and also when the stored date lies ahead of today because
        // the clock was set back.
        n = 1;
    }
    m_iAttendDate = today;
    m_iAttendCount = n;
    // Worked out on a repeat call too, because attendBonus is not part of the record and starts at
    // 1 in each process.
    attendBonus = AttendBonusFor(n);
    return counted;
}

void AppManager::init_rank_time() {
    const std::tm now = VexoUtil::LocalTimeT(WallClock::Now());
    // Kept 0-based as tm_mon gives it, which is why the next month is + 2 below.
    rankMonth = now.tm_mon;
    rankYear = now.tm_year + 1900;
    // Month 13 of a year is January of the next one.
    rankEndTime = WallClock::FromLocal(rankYear, rankMonth + 2, 1);
}

// A negative year stands for rankYear, so init_rank_time must have run first. Callers have to
// check for -1 before they index the income table; 2024 gives row 8.
int AppManager::get_rank_year_index(int year) {
    if (year < 0) year = rankYear;
    // Every row the record holds is addressable, so the current years have
    // their own monthly income; outside the table there is no row.
    constexpr int kFirstYear = 2016;
    constexpr int kRows = static_cast<int>(sizeof m_lMonthIncome / sizeof m_lMonthIncome[0]);
    if (year >= kFirstYear && year < kFirstYear + kRows) return year - kFirstYear;
    return -1;
}

int AppManager::get_bg_num() {
    // Zero means the choice follows the clock: 1 from 07:00 to 18:59, otherwise 2.
    if (m_iBgSetting != 0) return m_iBgSetting;
    const int hour = VexoUtil::LocalTimeT(WallClock::Now()).tm_hour;
    return hour >= 7 && hour <= 18 ? 1 : 2;
}

// Reading can change the record: unless the stored time passes the daily check, the cursor
// restarts at 0 and the time is stamped anew.
int AppManager::get_cross_save_csr() {
    if (m_lCrossSaveTime > 0 && VexoUtil::getDailyChk(m_lCrossSaveTime) == 0) return m_iCrossCursor;
    m_iCrossCursor = 0;
    m_lCrossSaveTime = WallClock::Now();
    return 0;
}

int AppManager::set_cross_save_csr(int cursor) {
    // A negative cursor leaves the stored one alone, but the record is still saved.
    if (cursor >= 0) m_iCrossCursor = cursor;
    Save();
    return 1;
}

// Leading zero units are dropped, inner ones kept: 90000 gives "1일 1시간 0분 0초". Zero or negative
// seconds give an empty text.
std::string AppManager::get_time_text(int seconds) {
    const int d = seconds / 86400;
    const int h = (seconds % 86400) / 3600;
    const int m = (seconds % 3600) / 60;
    const int c = seconds % 60;
    std::string hourPart = std::to_string(h) + "시간 " + std::to_string(m) + "분 " + std::to_string(c) + "초";
    if (d > 0) return std::to_string(d) + "일 " + hourPart;
    if (h > 0) return hourPart;
    if (m > 0) return std::to_string(m) + "분 " + std::to_string(c) + "초";
    if (c > 0) return std::to_string(c) + "초";
    return std::string();
}
