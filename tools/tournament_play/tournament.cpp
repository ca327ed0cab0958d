// Rounds between two strengths of the computer through the real engine,
// without screens and without the profile: A sits at place 0, B at place 1,
// and the first mover alternates. Every round starts afresh (no carried
// drawn-round factor, no push, stake 100 as at level 1), so the rounds are
// independent samples. The decision times are the thread's processor time
// of each decision of the stronger side (of both sides when they are equal).
//
//   pf_tournament A B ROUNDS [SEED]     A, B: gentle | normal | strong

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "profile/app_manager.h"
#include "profile/wall_clock.h"
#include "rules/game_manager.h"
#include "rules/game_round_sim.h"

namespace {

constexpr std::int64_t kStake = 100;
const char* const kNames[AI_STRENGTH_COUNT] = {"gentle", "normal", "strong"};

int ParseStrength(const char* s) {
    for (int i = 0; i < AI_STRENGTH_COUNT; ++i) {
        if (std::strcmp(s, kNames[i]) == 0) return i;
    }
    return -1;
}

double ThreadMillis() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

class Seats : public CRoundPolicy {
  public:
    Seats(int a, int b) : strength_{a, b}, timed_{a >= b, b >= a} {}

    std::vector<double> millis;

    template <class F>
    auto timed(int p, F decide) -> decltype(decide()) {
        const double start = ThreadMillis();
        const auto answer = decide();
        if (timed_[p]) millis.push_back(ThreadMillis() - start);
        return answer;
    }

    int card(int p) override {
        return timed(p, [&] { return gm_->getAICardAt(p, strength_[p]); });
    }
    int select(int p, int list) override {
        return timed(p, [&] { return gm_->getAISelCardAt(p, list, strength_[p]); });
    }
    bool doublePi(int p) override {
        return timed(p, [&] { return gm_->getAIDpiAt(p, strength_[p]); });
    }
    bool go(int p) override {
        return timed(p, [&] { return gm_->getAIGoAt(p, strength_[p]); });
    }
    bool president(int p) override {
        return timed(p, [&] { return gm_->getAIPresidentAt(p, strength_[p]); });
    }

  private:
    CGameManager* gm_ = CGameManager::GetInstance();
    int strength_[PLAYER_COUNT];
    bool timed_[PLAYER_COUNT];
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: %s A B ROUNDS [SEED]   (A, B: gentle, normal or strong)\n", argv[0]);
        return 2;
    }
    const int a = ParseStrength(argv[1]);
    const int b = ParseStrength(argv[2]);
    char* end = nullptr;
    const long rounds = std::strtol(argv[3], &end, 10);
    const bool roundsOk = end && *end == '\0' && rounds > 0;
    long long seed = 1;
    if (argc == 5) {
        seed = std::strtoll(argv[4], &end, 10);
        if (!end || *end != '\0') seed = -1;
    }
    if (a < 0 || b < 0 || !roundsOk || seed < 0) {
        std::fprintf(stderr, "usage: %s A B ROUNDS [SEED]   (A, B: gentle, normal or strong)\n", argv[0]);
        return 2;
    }

    // The round factors that init_start reads: no push, attendance factor 1.
    AppManager* app = AppManager::GetInstance();
    app->pushCount = 0;
    app->attendBonus = 1;
    CGameManager* gm = CGameManager::GetInstance();
    Seats seats(a, b);
    long wins = 0, draws = 0, losses = 0;
    double sum = 0, sumSquares = 0;
    // The shuffle and the gentle computer's draws are seeded by the clock:
    // a pinned clock, one second per round, makes the run repeatable.
    const std::int64_t base = 1700000000 + static_cast<std::int64_t>(seed % 100000000) * 1000;
    for (long r = 0; r < rounds; ++r) {
        WallClock::Pin(base + r);
        gm->firstPlayer = static_cast<std::int32_t>(r % 2);
        gm->nagariCount = 0;
        CRoundSim sim(&seats);
        sim.playRound();
        const double money = static_cast<double>((sim.gain[0] - sim.gain[1]) * kStake);
        sum += money;
        sumSquares += money * money;
        if (sim.winner == 0)
            ++wins;
        else if (sim.winner == 1)
            ++losses;
        else
            ++draws;
    }
    const double n = static_cast<double>(rounds);
    const double mean = sum / n;
    const double variance = rounds > 1 ? std::max(0.0, (sumSquares - n * mean * mean) / (n - 1)) : 0.0;
    const double se = std::sqrt(variance / n);
    std::vector<double>& ms = seats.millis;
    std::sort(ms.begin(), ms.end());
    const double median = ms.empty() ? 0.0 : ms[ms.size() / 2];
    const double worst = ms.empty() ? 0.0 : ms.back();
    const long decided = wins + losses;
    std::printf(
        "%s won %.2f %% of the decided rounds (%ld of %ld); money per round 99 %% interval %.1f .. %.1f; "
        "%zu decisions timed\n",
        argv[1], decided ? 100.0 * static_cast<double>(wins) / static_cast<double>(decided) : 0.0, wins,
        decided, mean - 2.576 * se, mean + 2.576 * se, ms.size());
    std::printf(
        "%s vs %s: %ld rounds, %s won %.2f %%, drawn %.2f %%, %s money per round %.1f ± %.1f (95 %%), "
        "decision median %.3f ms, worst %.3f ms\n",
        argv[1], argv[2], rounds, argv[1], 100.0 * static_cast<double>(wins) / n,
        100.0 * static_cast<double>(draws) / n, argv[1], mean, 1.96 * se, median, worst);
    return 0;
}
