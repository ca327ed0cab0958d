// When the host is asked for advertisements, and when the share or review
// request follows a level clear.

#include "bridge/platform_addon.h"
#include "profile/app_manager.h"

namespace {

constexpr int kNoRequest = 0;
constexpr int kShareRequest = 1;
constexpr int kReviewRequest = 2;

// Counts of the computer's bankruptcies that bring a request. Zero counts as
// a multiple.
constexpr int kShareFirst = 3;
constexpr int kShareEvery = 15;
constexpr int kReviewFirst = 1;
constexpr int kReviewEvery = 10;

}  // namespace

void AppManager::setRequestAD() {
    PlatformAddon::LoadADFront(0);
}

bool AppManager::chkDisplayAD() {
    return true;
}

int AppManager::chkReviewShare() {
    const int n = m_iComBankrupt;
    if (!shareAnswered && (n == kShareFirst || n % kShareEvery == 0)) return kShareRequest;
    if (!m_bReview && (n == kReviewFirst || n % kReviewEvery == 0)) return kReviewRequest;
    return kNoRequest;
}
