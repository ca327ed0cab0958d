#pragma once
// Every test starts from the same run-time state of the process-wide
// singletons, whatever ran before it in the same program (the programs run
// shuffled): a round neither held nor timed, no push, no result, no drawn
// rounds before the next, the person to play first. The record itself is each fixture's business: the launch
// loads or makes it. Including this header installs the reset for the whole
// program, once, before every test.

#include <gtest/gtest.h>

#include "profile/app_manager.h"
#include "rules/game_manager.h"

namespace runstate {

inline void Reset() {
    AppManager* app = AppManager::GetInstance();
    app->roundInProgress = 0;
    app->pushCount = 0;
    app->resultMoneyMulti = 0;
    app->resultTotalMulti = 0;
    app->resultScore = 0;
    app->resultPoints = 0;
    app->resultMoney = 0;
    app->resultStake = 0;
    app->resultPushMulti = 0;
    app->resultKind = 0;
    app->resultButton = 0;
    app->newBestMoney = false;
    app->newBestScore = false;
    app->newBestStreak = false;
    app->timerRunning = false;
    app->timerPaused = false;
    app->timerStartTime = 0;
    app->timerPauseTime = 0;
    app->timerElapsed = 0;
    app->afterAdTarget = 5004;
    app->shareAnswered = false;
    app->popMenuKind = 0;
    app->popMenuValue = 0;
    CGameManager* engine = CGameManager::GetInstance();
    engine->firstPlayer = PLAYER_USER;
    engine->nagariCount = 0;
}

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Reset(); }
};

inline const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    return true;
}();

}  // namespace runstate
