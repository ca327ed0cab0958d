/*
 * Gives access by number to the two statistics runs of the save record. Each field list expands
 * twice: into offsets, which are checked while compiling, and into member pointers, which the
 * accessors follow at run time. The order of a list is therefore the meaning of its indices, and
 * it has to match the order of the fields in the struct.
 */
#include "profile/save_data.h"

#include <iterator>

namespace {

// Both index views come from one list each, so the pointer tables and the
// offset checks cannot drift apart.
// clang-format off
#define PF_LSTAT_FIELDS(X) \
    X(m_lGainMoney)        \
    X(m_lTotalGainMoney)   \
    X(m_lTotalLostMoney)   \
    X(m_lBestGainMoney)    \
    X(m_lBestGainScore)    \
    X(m_lBestUserMoney)    \
    X(m_lTotalPlayTime)

#define PF_ISTAT_FIELDS(X) \
    X(m_iSaveVer)          \
    X(m_iBgSetting)        \
    X(m_iGameSpeed)        \
    X(m_iAttendDate)       \
    X(m_iAttendCount)      \
    X(m_iUserLevel)        \
    X(m_iTotalGames)       \
    X(m_iWin)              \
    X(m_iLose)             \
    X(m_iLevelGames)       \
    X(m_iLevelWin)         \
    X(m_iLevelLose)        \
    X(m_iWinStreak)        \
    X(m_iLoseStreak)       \
    X(m_iBestWinStreak)    \
    X(m_iUserBankrupt)     \
    X(m_iComBankrupt)      \
    X(m_iGo)               \
    X(m_iStop)             \
    X(m_iPush)             \
    X(m_iPresident)        \
    X(m_iNagari)           \
    X(m_iFiveBright)       \
    X(m_iFourBright)       \
    X(m_iThreeBright)      \
    X(m_iRainBright)       \
    X(m_iGodori)           \
    X(m_iRedRibbon)        \
    X(m_iBlueRibbon)       \
    X(m_iGrassRibbon)      \
    X(m_iJjok)             \
    X(m_iPpeok)            \
    X(m_iSelfPpeok)        \
    X(m_iTtadak)           \
    X(m_iSweep)            \
    X(m_iBrightBak)        \
    X(m_iGoBak)            \
    X(m_iAnimalBak)        \
    X(m_iJunkBak)          \
    X(m_iCrossCursor)
// clang-format on

#define PF_OFFSET(f) offsetof(S_SAVE_DATA, f),
// A pointer to member names the field itself, so the accessors need no pointer arithmetic across
// separate fields.
#define PF_MEMBER(f) &S_SAVE_DATA::f,

constexpr std::size_t kLStatOffsets[] = {PF_LSTAT_FIELDS(PF_OFFSET)};
constexpr std::size_t kIStatOffsets[] = {PF_ISTAT_FIELDS(PF_OFFSET)};
constexpr std::int64_t S_SAVE_DATA::*kLStat[] = {PF_LSTAT_FIELDS(PF_MEMBER)};
constexpr std::int32_t S_SAVE_DATA::*kIStat[] = {PF_ISTAT_FIELDS(PF_MEMBER)};

#undef PF_MEMBER
#undef PF_OFFSET
#undef PF_ISTAT_FIELDS
#undef PF_LSTAT_FIELDS

// The accessors check indices against these counts, so a table of another length would leave
// entries unreachable or let reads run past its end.
static_assert(std::size(kLStatOffsets) == S_SAVE_DATA::kLStatCount);
static_assert(std::size(kIStatOffsets) == S_SAVE_DATA::kIStatCount);

// Compares each offset with its place in an evenly spaced run, so a swapped, missing or padded
// field stops the build. For example, m_lStat 6 must lie at 0x600 + 48 = 0x630, which is
// m_lTotalPlayTime.
constexpr bool RunIsContiguous(const std::size_t* offsets, int count, std::size_t first, std::size_t step) {
    for (int i = 0; i < count; ++i) {
        if (offsets[i] != first + step * static_cast<std::size_t>(i)) return false;
    }
    return true;
}
static_assert(RunIsContiguous(kLStatOffsets, S_SAVE_DATA::kLStatCount, 0x600, 8),
              "m_lStat element i lies at 0x600 + 8 i");
static_assert(RunIsContiguous(kIStatOffsets, S_SAVE_DATA::kIStatCount, 0x6f0, 4),
              "m_iStat element i lies at 0x6f0 + 4 i");

// One per thread, so bad indices used on two threads do not race on a shared variable.
thread_local std::int64_t t_lScratch = 0;
thread_local std::int32_t t_iScratch = 0;

bool InRange(int i, int count) {
    return i >= 0 && i < count;
}

}  // namespace

std::int64_t& S_SAVE_DATA::m_lStat(int i) {
    if (!InRange(i, kLStatCount)) {
        // Cleared on every bad access, so a value written through an earlier bad index is not read
        // back by the next one.
        t_lScratch = 0;
        return t_lScratch;
    }
    return this->*kLStat[i];
}

std::int64_t S_SAVE_DATA::m_lStat(int i) const {
    // Returns by value, so a bad index needs no scratch variable and simply reads as 0.
    return InRange(i, kLStatCount) ? this->*kLStat[i] : 0;
}

std::int32_t& S_SAVE_DATA::m_iStat(int i) {
    if (!InRange(i, kIStatCount)) {
        t_iScratch = 0;
        return t_iScratch;
    }
    return this->*kIStat[i];
}

std::int32_t S_SAVE_DATA::m_iStat(int i) const {
    return InRange(i, kIStatCount) ? this->*kIStat[i] : 0;
}
