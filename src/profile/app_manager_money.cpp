// Money movements, bankruptcies and the level.

#include <limits>

#include "bridge/platform_addon.h"
#include "profile/app_manager.h"
#include "profile/money_math.h"

using MoneyMath::AddCapped;
using MoneyMath::kLimit;
using MoneyMath::SubFloorZero;

// The header repeats the limit as a literal; this stops the build if the two ever drift apart.
static_assert(AppManager::kMoneyLimit == MoneyMath::kLimit);

std::int64_t AppManager::fn_Get_User_Money() {
    return m_lUserMoney;
}
std::int64_t AppManager::fn_Get_Com_Money() {
    return m_lComMoney;
}

void AppManager::fn_Add_User_Money(std::int64_t m) {
    // At the limit nothing is booked at all, so the gain totals stand still together with the
    // balance.
    if (m <= 0 || m_lUserMoney >= kLimit) return;
    m_lUserMoney = AddCapped(m_lUserMoney, m);
    m_lTotalGainMoney = AddCapped(m_lTotalGainMoney, m);
    m_lGainMoney = AddCapped(m_lGainMoney, m);
    if (m_lUserMoney > m_lBestUserMoney) m_lBestUserMoney = m_lUserMoney;
}

void AppManager::fn_Del_User_Money(std::int64_t m) {
    // The loss is cut to what the user holds before anything is booked: with 500 held, a loss of
    // 800 takes 500 and adds 500 to the lost total.
    if (m > m_lUserMoney) m = m_lUserMoney;
    if (m <= 0) return;
    m_lUserMoney -= m;
    m_lGainMoney = SubFloorZero(m_lGainMoney, m);
    m_lTotalLostMoney = AddCapped(m_lTotalLostMoney, m);
}

void AppManager::fn_Add_Com_Money(std::int64_t m) {
    if (m <= 0 || m_lComMoney >= kLimit) return;
    m_lComMoney = AddCapped(m_lComMoney, m);
}

void AppManager::fn_Del_Com_Money(std::int64_t m) {
    if (m > m_lComMoney) m = m_lComMoney;
    if (m <= 0) return;
    m_lComMoney -= m;
}

std::int64_t AppManager::fn_Add_User_WinMoney(std::int64_t m) {
    // The winner gets no more than the loser has. The amount is fixed before either balance moves,
    // and the return value is that cut amount, which may be below the one asked for.
    if (m > m_lComMoney) m = m_lComMoney;
    if (m <= 0) return 0;
    fn_Add_User_Money(m);
    fn_Del_Com_Money(m);
    return m;
}

std::int64_t AppManager::fn_Add_Com_WinMoney(std::int64_t m) {
    if (m > m_lUserMoney) m = m_lUserMoney;
    if (m <= 0) return 0;
    fn_Add_Com_Money(m);
    fn_Del_User_Money(m);
    return m;
}

bool AppManager::fn_User_Pasan_Check() {
    return m_lUserMoney < 1;
}
bool AppManager::fn_Com_Pasan_Check() {
    return m_lComMoney < 1;
}

std::int64_t AppManager::get_seed_money(int /*level*/) {
    return 100;
}

void AppManager::set_user_money() {
    // Back to the balance set_lv_up recorded when the level began.
    m_lUserMoney = m_lUserLevelMoney;
}

void AppManager::set_com_money() {
    m_lGainMoney = 0;
    // Uses the current level, so a level change must come first: level 7 gives 70000. The cast
    // keeps the product in 64 bits.
    m_lComMoney = static_cast<std::int64_t>(m_iUserLevel) * 10000;
}

// The same level starts over with both balances refilled; the level's game, win and loss counts
// carry on.
void AppManager::set_user_pasan() {
    MoneyMath::Increment(m_iUserBankrupt);
    set_user_money();
    set_com_money();
    Save();
}

void AppManager::set_com_pasan() {
    MoneyMath::Increment(m_iComBankrupt);
    // Raises the level and refills the computer before the save, so the record on disk never holds
    // the bankruptcy without the new level.
    set_lv_up();
    Save();
    send_clear_achivement();
}

void AppManager::set_lv_up() {
    // Comes first because the stake, the computer's money, the published host values and the
    // leaderboard entry below all read the new level.
    MoneyMath::Increment(m_iUserLevel);
    m_lUserLevelMoney = m_lUserMoney;
    m_lPointStake = get_seed_money(m_iUserLevel);
    set_com_money();
    m_iLevelGames = 0;
    m_iLevelWin = 0;
    m_iLevelLose = 0;
    PublishHostValues();
    PlatformAddon::SendLeaderBoard(3, MoneyMath::BoardValue(m_iUserLevel));
}

// Undoes the last settled win and hands its money back. It relies on resultMoney and newBestStreak
// still describing that round.
std::int64_t AppManager::set_push() {
    MoneyMath::Decrement(m_iTotalGames);
    MoneyMath::Decrement(m_iWin);
    MoneyMath::Decrement(m_iWinStreak);
    // A best streak set by this very round goes down with it, from 6 to 5 for example, so this has
    // to follow the decrement of m_iWinStreak.
    if (newBestStreak) m_iBestWinStreak = m_iWinStreak;
    if (pushCount.load() < std::numeric_limits<std::int32_t>::max()) pushCount.fetch_add(1);
    MoneyMath::Increment(m_iPush);

    std::int64_t m = resultMoney;
    // The user may hold less than the round brought, so only what is there goes back, and that
    // amount is returned.
    if (m > m_lUserMoney) m = m_lUserMoney;
    if (m > 0) {
        fn_Add_Com_Money(m);
        fn_Del_User_Money(m);
    } else {
        m = 0;
    }
    // The round given back is on disk at once: a game closed during the
    // pushed round must not keep the win the push returned.
    Save();
    return m;
}
