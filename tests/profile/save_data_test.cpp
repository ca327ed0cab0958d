/*
 * Checks the memory layout of the save record: the indexed views must reach the same storage as
 * the named fields, at fixed offsets, because a saved file holds the record byte for byte. A stray
 * index must change nothing, and a new AppManager must start from a zero record.
 */
#include <cstring>

#include "profile_test_support.h"

namespace profile_test {
namespace {

std::size_t OffsetOf(const S_SAVE_DATA& r, const void* field) {
    return static_cast<std::size_t>(static_cast<const unsigned char*>(field) -
                                    reinterpret_cast<const unsigned char*>(&r));
}

TEST(SaveData, IndexViewsAddressTheRunsAtTheirOffsets) {
    S_SAVE_DATA r{};
    for (int i = 0; i < S_SAVE_DATA::kLStatCount; ++i)
        EXPECT_EQ(OffsetOf(r, &r.m_lStat(i)), 0x600u + 8u * static_cast<unsigned>(i)) << i;
    for (int i = 0; i < S_SAVE_DATA::kIStatCount; ++i)
        EXPECT_EQ(OffsetOf(r, &r.m_iStat(i)), 0x6f0u + 4u * static_cast<unsigned>(i)) << i;
    EXPECT_EQ(&r.m_iStat(7), &r.m_iWin);
    EXPECT_EQ(&r.m_iStat(16), &r.m_iComBankrupt);
    EXPECT_EQ(&r.m_iStat(39), &r.m_iCrossCursor);
    EXPECT_EQ(&r.m_lStat(5), &r.m_lBestUserMoney);
}

TEST(SaveData, IndexOutsideARunTouchesNoField) {
    S_SAVE_DATA r{};
    // 40 is one past the last index the view accepts, since index 39 is m_iCrossCursor; -1 tests
    // the other end.
    r.m_iStat(40) = 5;
    r.m_iStat(-1) = 6;
    r.m_lStat(7) = 7;
    // The cast binds the temporary to a const reference, which gives an lvalue whose address can
    // be taken; the temporary lives until the comparison is done.
    EXPECT_EQ(std::memcmp(&r, &static_cast<const S_SAVE_DATA&>(S_SAVE_DATA{}), sizeof r), 0);
    const S_SAVE_DATA& c = r;
    EXPECT_EQ(c.m_iStat(40), 0);
    EXPECT_EQ(c.m_lStat(-3), 0);
    r.m_iWin = 9;
    EXPECT_EQ(c.m_iStat(7), 9);
}

TEST(SaveData, AppManagerStartsWithAZeroRecordAndItsInitialRunTimeValues) {
    auto app = AppManagerTestPeer::Make();
    EXPECT_EQ(RecordBytes(*app), std::vector<unsigned char>(2856, 0));
    EXPECT_EQ(app->attendBonus, 1);
    EXPECT_EQ(app->afterAdTarget, 5004);
    EXPECT_EQ(app->pushCount.load(), 0);
    EXPECT_EQ(app->roundInProgress, 0);
    EXPECT_EQ(AppManager::GetInstance(), AppManager::GetInstance());
}

}  // namespace
}  // namespace profile_test
