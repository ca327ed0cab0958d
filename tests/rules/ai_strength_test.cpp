// The normal and the strong computer: honest (a decision does not change
// when the unseen cards are dealt differently between the person's hand and
// the draw pile), leaving the round and the profile as they were, and playing
// through the profile's option.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "profile/app_manager.h"
#include "profile/wall_clock.h"
#include "profile_sandbox.h"
#include "rules/game_ai.h"
#include "rules/game_round_sim.h"

namespace {

// The bytes of the engine's and the profile's singletons.
std::vector<unsigned char> EngineBytes() {
    std::vector<unsigned char> bytes;
    auto add = [&bytes](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        bytes.insert(bytes.end(), b, b + n);
    };
    // The table's fields; its month-to-slot index is a cache rebuilt at every use.
    const CGameCard* deck = CGameCard::GetInstance();
    add(deck->pics, sizeof deck->pics);
    add(deck->floor, sizeof deck->floor);
    add(deck->ppeokOwner, sizeof deck->ppeokOwner);
    add(deck->jokbo, sizeof deck->jokbo);
    add(&deck->cursor, sizeof deck->cursor);
    add(deck->outMonth, sizeof deck->outMonth);
    add(&deck->shuffleCount, sizeof deck->shuffleCount);
    const CGameManager* gm = CGameManager::GetInstance();
    add(gm, sizeof(CGameManager));
    for (const CGamePlayer* p : gm->players) add(p, sizeof(CGamePlayer));
    return bytes;
}

std::vector<unsigned char> ProfileBytes() {
    const S_SAVE_DATA& record = *AppManager::GetInstance();
    const auto* b = reinterpret_cast<const unsigned char*>(&record);
    return std::vector<unsigned char>(b, b + sizeof(S_SAVE_DATA));
}

// Deals the faces of the unseen places (the person's hand and the draw pile)
// anew, keeping a month card last in the pile, and refreshes the person's
// hand as the table would (summary, face order).
void ReshuffleUnseen(std::mt19937& rng) {
    CGameCard* deck = CGameCard::GetInstance();
    CGameManager* gm = CGameManager::GetInstance();
    std::vector<int> places;
    for (int t = 0; t <= deck->cursor; ++t) places.push_back(t);
    for (const S_OWN_CARD& e : gm->players[PLAYER_USER]->own) {
        if (isRealTag(e.tag)) places.push_back(e.tag);
    }
    std::vector<int> faces;
    for (int t : places) faces.push_back(deck->pics[t]);
    do {
        std::shuffle(faces.begin(), faces.end(), rng);
        for (std::size_t i = 0; i < places.size(); ++i) deck->pics[places[i]] = faces[i];
    } while (deck->cursor >= 0 && !isMonthPic(deck->pics[0]));
    gm->players[PLAYER_USER]->cplayer_set_card_info(gm->current == PLAYER_USER);
    CRoundSim::ArrangeHand(PLAYER_USER);
}

// Plays rounds with the gentle computer for both sides; at each of the
// computer's decisions it asks the strength under test, checks it, and then
// answers as the gentle computer would.
class Checker : public CRoundPolicy {
  public:
    explicit Checker(int strength) : strength_(strength) {}
    int decisions = 0;

    int card(int p) override {
        if (p == PLAYER_COM) check([&] { return gm_->getAICardAt(p, strength_); });
        if (p == PLAYER_COM && strength_ == AI_STRONG) checkSliced(game_ai::DECIDE_CARD, p, 0);
        return gm_->getAICardAt(p, AI_GENTLE);
    }
    int select(int p, int list) override {
        if (p == PLAYER_COM) check([&] { return gm_->getAISelCardAt(p, list, strength_); });
        return gm_->getAISelCardAt(p, list, AI_GENTLE);
    }
    bool doublePi(int p) override {
        if (p == PLAYER_COM) check([&] { return gm_->getAIDpiAt(p, strength_) ? 1 : 0; });
        return gm_->getAIDpiAt(p, AI_GENTLE);
    }
    bool go(int p) override {
        if (p == PLAYER_COM) check([&] { return gm_->getAIGoAt(p, strength_) ? 1 : 0; });
        if (p == PLAYER_COM && strength_ == AI_STRONG) checkSliced(game_ai::DECIDE_GO, p, 0);
        return gm_->getAIGoAt(p, AI_GENTLE);
    }
    bool president(int p) override {
        if (p == PLAYER_COM) check([&] { return gm_->getAIPresidentAt(p, strength_) ? 1 : 0; });
        return gm_->getAIPresidentAt(p, AI_GENTLE);
    }

  private:
    // The search a slice at a time, as the table runs it over frames: the
    // engine is as it was between slices, and the answer is the one of the
    // search in one go.
    void checkSliced(int decision, int p, int list) {
        const std::int32_t counter = gm_->aiCounter;
        const std::uint64_t seed = 12345u + static_cast<std::uint64_t>(decisions);
        game_ai::CStrongSearch whole;
        whole.begin(decision, p, list, seed);
        whole.step(1 << 30);
        const std::vector<unsigned char> engine = EngineBytes();
        game_ai::CStrongSearch sliced;
        sliced.begin(decision, p, list, seed);
        int slices = 0;
        while (!sliced.step(37)) {
            ++slices;
            ASSERT_TRUE(EngineBytes() == engine) << "between slices the round is as it was";
        }
        EXPECT_TRUE(whole.done());
        EXPECT_EQ(sliced.answer(), whole.answer());
        gm_->aiCounter = counter;
    }

    template <class Decide>
    void check(Decide decide) {
        ++decisions;
        const std::int32_t counter = gm_->aiCounter;
        const std::vector<unsigned char> engine = EngineBytes();
        const std::vector<unsigned char> profile = ProfileBytes();
        const int answer = decide();
        ASSERT_EQ(gm_->aiCounter, strength_ == AI_STRONG ? counter + 1 : counter);
        gm_->aiCounter = counter;
        EXPECT_TRUE(EngineBytes() == engine) << "a decision leaves the round exactly as it was";
        EXPECT_TRUE(ProfileBytes() == profile) << "a decision touches no profile field";

        const S_ROUND_STATE real = S_ROUND_STATE::Capture();
        for (int k = 0; k < 3; ++k) {
            ReshuffleUnseen(rng_);
            gm_->aiCounter = counter;
            EXPECT_EQ(decide(), answer) << "decision " << decisions << ", reshuffle " << k;
        }
        real.Restore();
        gm_->aiCounter = counter;
    }

    CGameManager* gm_ = CGameManager::GetInstance();
    int strength_;
    std::mt19937 rng_{99};
};

class AiStrength : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        ProfileSandbox::Reset(1000000, 1000000);
        AppManager::GetInstance()->saveTarget = AppManager::SaveTarget::Memory;
    }
    void TearDown() override {
        AppManager::GetInstance()->m_cAiStrength = 0;
        WallClock::Unpin();
    }
    ProfileSandbox sandbox_;
};

TEST_P(AiStrength, DecisionsAreHonestAndLeaveEverythingAsItWas) {
    Checker checker(GetParam());
    const int rounds = GetParam() == AI_STRONG ? 6 : 40;
    for (int r = 0; r < rounds; ++r) {
        WallClock::Pin(1790000000 + r * 7);
        CGameManager::GetInstance()->firstPlayer = r % 2;
        CRoundSim sim(&checker);
        sim.playRound();
        ASSERT_TRUE(sim.over);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(checker.decisions, rounds * 3);
}

INSTANTIATE_TEST_SUITE_P(NormalAndStrong, AiStrength, ::testing::Values(AI_NORMAL, AI_STRONG));

// The table asks getAI...(): they play at the profile's strength, and a value
// out of range plays as the gentle computer.
TEST(AiStrengthOption, TheProfileByteChoosesTheStrength) {
    ProfileSandbox sandbox;
    ProfileSandbox::Reset(1000000, 1000000);
    AppManager* app = AppManager::GetInstance();
    CGameManager* gm = CGameManager::GetInstance();
    WallClock::ScopedPin pin(1790001000);
    for (int stored : {0, 1, 2, 3, 200}) {
        app->m_cAiStrength = static_cast<std::uint8_t>(stored);
        EXPECT_EQ(gm->aiStrength(), stored <= 2 ? stored : AI_GENTLE);
    }
    app->m_cAiStrength = 0;
}

}  // namespace
