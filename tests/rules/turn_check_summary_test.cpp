// The turn check's summary of both hands in one call must leave exactly what
// summarising player 0 and then player 1 leaves: the same hand entries, the
// same president question.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "profile/wall_clock.h"
#include "profile_sandbox.h"
#include "round_driver.h"

namespace {

using round_driver::Phase;
using round_driver::RoundDriver;

struct Snapshot {
    S_OWN_CARD own[PLAYER_COUNT][OWN_CAPACITY];
    std::int32_t askKind;
    std::int32_t askArg[ASK_ARG_COUNT];

    static Snapshot Take() {
        const CGameManager* gm = CGameManager::GetInstance();
        Snapshot s{};
        for (int p = 0; p < PLAYER_COUNT; ++p) std::memcpy(s.own[p], gm->players[p]->own, sizeof s.own[p]);
        s.askKind = gm->askKind;
        std::memcpy(s.askArg, gm->askArg, sizeof s.askArg);
        return s;
    }
    void Restore() const {
        CGameManager* gm = CGameManager::GetInstance();
        for (int p = 0; p < PLAYER_COUNT; ++p) std::memcpy(gm->players[p]->own, own[p], sizeof own[p]);
        gm->askKind = askKind;
        std::memcpy(gm->askArg, askArg, sizeof askArg);
    }
    bool operator==(const Snapshot& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

// At every settled step, summarises the hands both ways from the same state,
// compares, and puts the state back so that the round goes on untouched.
struct BothWays : round_driver::Observer {
    int compared = 0, presidents = 0, mismatches = 0;
    std::string first;

    void afterStep(const char* step, Phase phase, int) override {
        if (phase != Phase::Idle) return;
        CGameManager* gm = CGameManager::GetInstance();
        const Snapshot before = Snapshot::Take();
        gm->clearAsk();
        const Snapshot cleared = Snapshot::Take();
        gm->playerOwnCardInfoUpdate(0);
        gm->playerOwnCardInfoUpdate(1);
        const Snapshot oneByOne = Snapshot::Take();
        cleared.Restore();
        gm->playerOwnCardInfoUpdateBoth();
        const Snapshot both = Snapshot::Take();
        ++compared;
        if (oneByOne.askKind == ASK_PRESIDENT) ++presidents;
        if (!(both == oneByOne) && mismatches++ == 0) first = step;
        before.Restore();
    }
    void afterMoney(const char*, std::int64_t, std::int64_t, int) override {}
};

TEST(TurnCheckSummary, BothHandsAtOnceEqualsOneAfterTheOther) {
    ProfileSandbox sandbox;
    ProfileSandbox::Reset(1000000, 10000);
    AppManager::GetInstance()->saveTarget = AppManager::SaveTarget::Memory;
    WallClock::Pin(1767225600);
    BothWays observer;
    RoundDriver driver(777u, &observer);
    for (int r = 0; r < 3000; ++r) {
        WallClock::Advance(1000);
        driver.playRound();
        if (AppManager::GetInstance()->m_lComMoney < 1000) ProfileSandbox::Reset(1000000, 10000);
    }
    WallClock::Unpin();
    AppManager::GetInstance()->saveTarget = AppManager::SaveTarget::File;
    EXPECT_EQ(observer.mismatches, 0) << "first after step " << observer.first;
    EXPECT_GT(observer.compared, 30000);
    EXPECT_GT(observer.presidents, 0);
}

}  // namespace
