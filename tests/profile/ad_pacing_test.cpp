// The advertisement pacing: the interstitial is prepared at every round,
// always shown on the way out of the table, and the share or review request
// follows the counts of the computer's bankruptcies.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "bridge/host_bridge.h"
#include "bridge/recording_channel.h"
#include "profile_test_support.h"

namespace {

class AdPacingTest : public ::testing::Test {
  protected:
    std::unique_ptr<AppManager> app_ = AppManagerTestPeer::Make();
    std::shared_ptr<RecordingChannel> channel_ = std::make_shared<RecordingChannel>();
    HostBridge::ScopedChannel scoped_{channel_};
};

TEST_F(AdPacingTest, EveryRoundAsksTheHostToPrepareAnInterstitial) {
    app_->setRequestAD();
    app_->setRequestAD();
    const auto calls = channel_->CallsTo("LoadADFront");
    ASSERT_EQ(calls.size(), 2u);
    for (const HostCall& c : calls) {
        EXPECT_EQ(c.classPath, "com/raduzov/assist/G");
        EXPECT_EQ(c.signature, "(I)V");
        EXPECT_EQ(c.Arg(0), 0);
    }
    // Preparing is all: nothing is shown.
    EXPECT_EQ(channel_->Count("ShowADFront"), 0u);
}

TEST_F(AdPacingTest, AnAdvertisementIsAlwaysDue) {
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(app_->chkDisplayAD());
    EXPECT_TRUE(channel_->Calls().empty());
}

TEST_F(AdPacingTest, ReviewOrShareByTheCountOfBankruptcies) {
    struct Case {
        int bankrupt;
        bool shareAnswered;
        bool reviewed;
        int expected;
    };
    const Case cases[] = {
        // The share first at 3 and at every 15th.
        {3, false, false, 1},
        {15, false, false, 1},
        {45, false, true, 1},
        // The review at the first and at every 10th.
        {1, false, false, 2},
        {10, false, false, 2},
        {20, true, false, 2},
        // 30 is due for both: the share wins until it is answered.
        {30, false, false, 1},
        {30, true, false, 2},
        {30, true, true, 0},
        // Answered share or a given review: nothing instead.
        {3, true, false, 0},
        {1, false, true, 0},
        {10, true, true, 0},
        // Counts due for neither.
        {2, false, false, 0},
        {4, false, false, 0},
        {11, false, false, 0},
        {16, false, false, 0},
        // Zero counts as a multiple of both.
        {0, false, false, 1},
        {0, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "n=" << c.bankrupt << " share=" << c.shareAnswered << " review=" << c.reviewed);
        app_->m_iComBankrupt = c.bankrupt;
        app_->shareAnswered = c.shareAnswered;
        app_->m_bReview = c.reviewed;
        EXPECT_EQ(app_->chkReviewShare(), c.expected);
    }
}

TEST_F(AdPacingTest, ShareIsOfferedAgainOnlyAfterARestart) {
    app_->m_iComBankrupt = 15;
    EXPECT_EQ(app_->chkReviewShare(), 1);
    app_->shareAnswered = true;
    app_->m_iComBankrupt = 45;
    EXPECT_EQ(app_->chkReviewShare(), 0);
    // A new process starts with the share unanswered; the review flag is
    // saved, the share answer is not.
    std::unique_ptr<AppManager> restarted = AppManagerTestPeer::Make();
    EXPECT_FALSE(restarted->shareAnswered);
    restarted->m_iComBankrupt = 45;
    EXPECT_EQ(restarted->chkReviewShare(), 1);
}

}  // namespace
