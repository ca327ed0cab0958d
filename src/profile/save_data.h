#pragma once
// The profile record: the exact bytes of the save file (after the scramble).
// Every field sits at a fixed offset that older files and the host rely on, so
// the layout is pinned by static_asserts below rather than left to the compiler.

#include <bit>
#include <cstddef>
#include <cstdint>

struct S_SAVE_DATA {
    // Money won per ranking month: row = year - 2016, column = month 0..11.
    std::int64_t m_lMonthIncome[16][12];

    // The int64 statistics run (index view m_lStat).
    std::int64_t m_lGainMoney;
    std::int64_t m_lTotalGainMoney;
    std::int64_t m_lTotalLostMoney;
    std::int64_t m_lBestGainMoney;
    std::int64_t m_lBestGainScore;
    std::int64_t m_lBestUserMoney;
    std::int64_t m_lTotalPlayTime;
    std::uint8_t m_reserved638[8];
    std::int64_t m_lCrossSaveTime;
    std::uint8_t m_reserved648[136];

    std::int64_t m_lUserMoney;
    std::int64_t m_lComMoney;
    std::int64_t m_lPointStake;
    std::int64_t m_lUserLevelMoney;

    // The int32 statistics run (index view m_iStat).
    std::int32_t m_iSaveVer;
    std::int32_t m_iBgSetting;
    std::int32_t m_iGameSpeed;
    std::int32_t m_iAttendDate;
    std::int32_t m_iAttendCount;
    std::int32_t m_iUserLevel;
    std::int32_t m_iTotalGames;
    std::int32_t m_iWin;
    std::int32_t m_iLose;
    std::int32_t m_iLevelGames;
    std::int32_t m_iLevelWin;
    std::int32_t m_iLevelLose;
    std::int32_t m_iWinStreak;
    std::int32_t m_iLoseStreak;
    std::int32_t m_iBestWinStreak;
    std::int32_t m_iUserBankrupt;
    std::int32_t m_iComBankrupt;
    std::int32_t m_iGo;
    std::int32_t m_iStop;
    std::int32_t m_iPush;
    std::int32_t m_iPresident;
    std::int32_t m_iNagari;
    std::int32_t m_iFiveBright;
    std::int32_t m_iFourBright;
    std::int32_t m_iThreeBright;
    std::int32_t m_iRainBright;
    std::int32_t m_iGodori;
    std::int32_t m_iRedRibbon;
    std::int32_t m_iBlueRibbon;
    std::int32_t m_iGrassRibbon;
    std::int32_t m_iJjok;
    std::int32_t m_iPpeok;
    std::int32_t m_iSelfPpeok;
    std::int32_t m_iTtadak;
    std::int32_t m_iSweep;
    std::int32_t m_iBrightBak;
    std::int32_t m_iGoBak;
    std::int32_t m_iAnimalBak;
    std::int32_t m_iJunkBak;
    std::int32_t m_iCrossCursor;
    std::uint8_t m_reserved790[864];

    bool m_bSound;
    bool m_bBGM;
    bool m_bVibrate;
    // The computer's strength: 0 gentle, 1 normal, 2 strong (a byte that
    // earlier records left 0, so they play against the gentle computer).
    std::uint8_t m_cAiStrength;
    bool m_bReview;
    bool m_bMessageAlarm;
    std::uint8_t m_reservedAf6[10];

    char m_sUID[40];

    // Index views over the two statistics runs. Element i of m_lStat is the
    // i-th int64 from m_lGainMoney (0..6), element i of m_iStat the i-th int32
    // from m_iSaveVer (0..39). An index outside the run yields a scratch value
    // that is discarded, so a bad index can never reach another field.
    std::int64_t& m_lStat(int i);
    std::int64_t m_lStat(int i) const;
    std::int32_t& m_iStat(int i);
    std::int32_t m_iStat(int i) const;

    static constexpr int kLStatCount = 7;
    static constexpr int kIStatCount = 40;
};

// The file is the in-memory record, so the layout must be the one on disk.
static_assert(std::endian::native == std::endian::little, "the save record is little-endian");
static_assert(sizeof(bool) == 1, "bool fields are one byte in the save record");
static_assert(sizeof(S_SAVE_DATA) == 2856, "the save record is 2856 bytes");
static_assert(alignof(S_SAVE_DATA) == 8);

static_assert(offsetof(S_SAVE_DATA, m_lMonthIncome) == 0x000);
static_assert(offsetof(S_SAVE_DATA, m_lGainMoney) == 0x600);
static_assert(offsetof(S_SAVE_DATA, m_lTotalGainMoney) == 0x608);
static_assert(offsetof(S_SAVE_DATA, m_lTotalLostMoney) == 0x610);
static_assert(offsetof(S_SAVE_DATA, m_lBestGainMoney) == 0x618);
static_assert(offsetof(S_SAVE_DATA, m_lBestGainScore) == 0x620);
static_assert(offsetof(S_SAVE_DATA, m_lBestUserMoney) == 0x628);
static_assert(offsetof(S_SAVE_DATA, m_lTotalPlayTime) == 0x630);
static_assert(offsetof(S_SAVE_DATA, m_reserved638) == 0x638);
static_assert(offsetof(S_SAVE_DATA, m_lCrossSaveTime) == 0x640);
static_assert(offsetof(S_SAVE_DATA, m_reserved648) == 0x648);
static_assert(offsetof(S_SAVE_DATA, m_lUserMoney) == 0x6d0);
static_assert(offsetof(S_SAVE_DATA, m_lComMoney) == 0x6d8);
static_assert(offsetof(S_SAVE_DATA, m_lPointStake) == 0x6e0);
static_assert(offsetof(S_SAVE_DATA, m_lUserLevelMoney) == 0x6e8);
static_assert(offsetof(S_SAVE_DATA, m_iSaveVer) == 0x6f0);
static_assert(offsetof(S_SAVE_DATA, m_iBgSetting) == 0x6f4);
static_assert(offsetof(S_SAVE_DATA, m_iGameSpeed) == 0x6f8);
static_assert(offsetof(S_SAVE_DATA, m_iAttendDate) == 0x6fc);
static_assert(offsetof(S_SAVE_DATA, m_iAttendCount) == 0x700);
static_assert(offsetof(S_SAVE_DATA, m_iUserLevel) == 0x704);
static_assert(offsetof(S_SAVE_DATA, m_iTotalGames) == 0x708);
static_assert(offsetof(S_SAVE_DATA, m_iWin) == 0x70c);
static_assert(offsetof(S_SAVE_DATA, m_iLose) == 0x710);
static_assert(offsetof(S_SAVE_DATA, m_iLevelGames) == 0x714);
static_assert(offsetof(S_SAVE_DATA, m_iLevelWin) == 0x718);
static_assert(offsetof(S_SAVE_DATA, m_iLevelLose) == 0x71c);
static_assert(offsetof(S_SAVE_DATA, m_iWinStreak) == 0x720);
static_assert(offsetof(S_SAVE_DATA, m_iLoseStreak) == 0x724);
static_assert(offsetof(S_SAVE_DATA, m_iBestWinStreak) == 0x728);
static_assert(offsetof(S_SAVE_DATA, m_iUserBankrupt) == 0x72c);
static_assert(offsetof(S_SAVE_DATA, m_iComBankrupt) == 0x730);
static_assert(offsetof(S_SAVE_DATA, m_iGo) == 0x734);
static_assert(offsetof(S_SAVE_DATA, m_iStop) == 0x738);
static_assert(offsetof(S_SAVE_DATA, m_iPush) == 0x73c);
static_assert(offsetof(S_SAVE_DATA, m_iPresident) == 0x740);
static_assert(offsetof(S_SAVE_DATA, m_iNagari) == 0x744);
static_assert(offsetof(S_SAVE_DATA, m_iFiveBright) == 0x748);
static_assert(offsetof(S_SAVE_DATA, m_iFourBright) == 0x74c);
static_assert(offsetof(S_SAVE_DATA, m_iThreeBright) == 0x750);
static_assert(offsetof(S_SAVE_DATA, m_iRainBright) == 0x754);
static_assert(offsetof(S_SAVE_DATA, m_iGodori) == 0x758);
static_assert(offsetof(S_SAVE_DATA, m_iRedRibbon) == 0x75c);
static_assert(offsetof(S_SAVE_DATA, m_iBlueRibbon) == 0x760);
static_assert(offsetof(S_SAVE_DATA, m_iGrassRibbon) == 0x764);
static_assert(offsetof(S_SAVE_DATA, m_iJjok) == 0x768);
static_assert(offsetof(S_SAVE_DATA, m_iPpeok) == 0x76c);
static_assert(offsetof(S_SAVE_DATA, m_iSelfPpeok) == 0x770);
static_assert(offsetof(S_SAVE_DATA, m_iTtadak) == 0x774);
static_assert(offsetof(S_SAVE_DATA, m_iSweep) == 0x778);
static_assert(offsetof(S_SAVE_DATA, m_iBrightBak) == 0x77c);
static_assert(offsetof(S_SAVE_DATA, m_iGoBak) == 0x780);
static_assert(offsetof(S_SAVE_DATA, m_iAnimalBak) == 0x784);
static_assert(offsetof(S_SAVE_DATA, m_iJunkBak) == 0x788);
static_assert(offsetof(S_SAVE_DATA, m_iCrossCursor) == 0x78c);
static_assert(offsetof(S_SAVE_DATA, m_reserved790) == 0x790);
static_assert(offsetof(S_SAVE_DATA, m_bSound) == 0xaf0);
static_assert(offsetof(S_SAVE_DATA, m_bBGM) == 0xaf1);
static_assert(offsetof(S_SAVE_DATA, m_bVibrate) == 0xaf2);
static_assert(offsetof(S_SAVE_DATA, m_cAiStrength) == 0xaf3);
static_assert(offsetof(S_SAVE_DATA, m_bReview) == 0xaf4);
static_assert(offsetof(S_SAVE_DATA, m_bMessageAlarm) == 0xaf5);
static_assert(offsetof(S_SAVE_DATA, m_reservedAf6) == 0xaf6);
static_assert(offsetof(S_SAVE_DATA, m_sUID) == 0xb00);
