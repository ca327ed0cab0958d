// The engine's behaviour over twenty seeded rounds, written as text by the
// round printer and compared with the committed tests/rules/playthrough.txt.
// A change that must keep every behaviour keeps the file; one that means to
// change the rules shows, in the file's diff, where the rounds now part.
//
// To write the file anew after an intended change:
//   PF_WRITE_PLAYTHROUGH=1 build/tests/rules/test_rules --gtest_filter='Playthrough.*'
// and review `git diff tests/rules/playthrough.txt` before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "profile/wall_clock.h"
#include "rules/game_card.h"
#include "rules/game_manager.h"
#include "rules/profile_sandbox.h"
#include "rules/round_driver.h"
#include "rules/round_printer.h"

namespace {

constexpr int kRounds = 20;
constexpr std::uint32_t kSeed = 2024u;
const std::string kFile = std::string(PF_SOURCE_DIR) + "/tests/rules/playthrough.txt";

std::string PlayRounds() {
    ProfileSandbox sandbox;
    ProfileSandbox::Reset(1000000, 1000000);
    AppManager::GetInstance()->saveTarget = AppManager::SaveTarget::Memory;
    // The state a round starts from that earlier tests of this program may have left.
    CGameManager::GetInstance()->firstPlayer = PLAYER_USER;
    CGameManager::GetInstance()->nagariCount = 0;
    CGameManager::GetInstance()->aiCounter = 0;
    CGameCard::GetInstance()->shuffleCount = 0;
    WallClock::ScopedPin pin(1798000000);

    std::ostringstream out;
    round_printer::RoundPrinter printer(out);
    round_driver::RoundDriver driver(kSeed, &printer);
    for (int round = 1; round <= kRounds; ++round) {
        printer.beginRound(round);
        printer.endRound(driver.playRound());
        const AppManager* app = AppManager::GetInstance();
        if (app->m_lUserMoney < 100000 || app->m_lComMoney < 100000) ProfileSandbox::Reset(1000000, 1000000);
        WallClock::Advance(1000);
    }
    AppManager::GetInstance()->saveTarget = AppManager::SaveTarget::File;
    return out.str();
}

// The first line where the two texts differ, both versions of it.
std::string FirstDifference(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA && !moreB) return "no difference";
        if (!moreA || !moreB || la != lb) {
            return "line " + std::to_string(line) + ":\n  committed: " + (moreA ? la : "(end of file)") +
                   "\n  now:       " + (moreB ? lb : "(end of text)");
        }
    }
}

TEST(Playthrough, TwentySeededRoundsPlayAsTheCommittedFileSays) {
    const std::string got = PlayRounds();
    if (std::getenv("PF_WRITE_PLAYTHROUGH")) {
        std::ofstream(kFile, std::ios::binary) << got;
        GTEST_SKIP() << "wrote " << kFile;
    }
    std::ifstream in(kFile, std::ios::binary);
    ASSERT_TRUE(in) << kFile << " is missing";
    const std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The same rounds played twice read the same: the file depends on nothing but the engine.
    EXPECT_EQ(PlayRounds(), got);
    EXPECT_TRUE(want == got) << "the rounds part from " << kFile << " at " << FirstDifference(want, got)
                             << "\n(rewrite it as the head of playthrough_test.cpp says, if that is meant)";
}

}  // namespace
