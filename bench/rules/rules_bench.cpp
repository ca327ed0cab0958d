// How fast the engine plays: complete random rounds (deal, every turn, the
// settlement with its profile save) and, for scale, the shuffle alone.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "rules/game_card.h"
#include "rules/profile_sandbox.h"
#include "rules/round_driver.h"

namespace {

void BM_RandomRound(benchmark::State& state) {
    ProfileSandbox sandbox;
    ProfileSandbox::Reset(1000000, 10000);
    round_driver::RoundDriver driver(12345u);
    for (auto _ : state) {
        benchmark::DoNotOptimize(driver.playRound());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["turns/round"] =
        benchmark::Counter(static_cast<double>(driver.turns) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RandomRound);

void BM_Shuffle(benchmark::State& state) {
    CGameCard* card = CGameCard::GetInstance();
    for (auto _ : state) {
        card->suffle_card();
        benchmark::DoNotOptimize(card->pics[0]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Shuffle);

// Prints the usual table, then how many shuffles one round costs.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> secondsPerItem;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration) {
                secondsPerItem[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto round = reporter.secondsPerItem.find("BM_RandomRound");
    const auto shuffle = reporter.secondsPerItem.find("BM_Shuffle");
    if (round != reporter.secondsPerItem.end() && shuffle != reporter.secondsPerItem.end() &&
        shuffle->second > 0) {
        std::printf("rounds/s %.0f, shuffles/s %.0f, one round = %.1f shuffles\n", 1.0 / round->second,
                    1.0 / shuffle->second, round->second / shuffle->second);
    }
    benchmark::Shutdown();
    return 0;
}
