// How fast the engine plays: complete random rounds (deal, every turn, the
// settlement with its profile save), the same rounds with the save kept in
// memory, and, for scale, the shuffle alone. The closing lines give each round
// in shuffles, so that figures from a busy machine still compare: run it with
// --benchmark_repetitions=N and the medians are used.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "rules/game_card.h"
#include "rules/profile_sandbox.h"
#include "rules/round_driver.h"

namespace {

void PlayRounds(benchmark::State& state, AppManager::SaveTarget target) {
    ProfileSandbox sandbox;
    ProfileSandbox::Reset(1000000, 10000);
    AppManager* app = AppManager::GetInstance();
    app->saveTarget = target;
    round_driver::RoundDriver driver(12345u);
    for (auto _ : state) {
        benchmark::DoNotOptimize(driver.playRound());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["turns/round"] =
        benchmark::Counter(static_cast<double>(driver.turns) / static_cast<double>(state.iterations()));
    app->saveTarget = AppManager::SaveTarget::File;
}

void BM_RandomRound(benchmark::State& state) {
    PlayRounds(state, AppManager::SaveTarget::File);
}
BENCHMARK(BM_RandomRound);

void BM_RandomRoundSaveInMemory(benchmark::State& state) {
    PlayRounds(state, AppManager::SaveTarget::Memory);
}
BENCHMARK(BM_RandomRoundSaveInMemory);

void BM_Shuffle(benchmark::State& state) {
    CGameCard* card = CGameCard::GetInstance();
    for (auto _ : state) {
        card->suffle_card();
        benchmark::DoNotOptimize(card->pics[0]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Shuffle);

// Prints the usual table, then how many shuffles one round costs: from the
// medians when the benchmarks were repeated, else from the single runs.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> secondsPerItem;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // Aggregates report the time of one iteration.
                medians_[name] = run.GetAdjustedRealTime() * UnitSeconds(run.time_unit);
            } else if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                singles_[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
        for (const auto& [name, seconds] : singles_) secondsPerItem[name] = seconds;
        for (const auto& [name, seconds] : medians_) secondsPerItem[name] = seconds;
    }

  private:
    std::map<std::string, double> singles_, medians_;

    static double UnitSeconds(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1e-9;
            case benchmark::kMicrosecond:
                return 1e-6;
            case benchmark::kMillisecond:
                return 1e-3;
            default:
                return 1.0;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& seconds = reporter.secondsPerItem;
    const auto shuffle = seconds.find("BM_Shuffle");
    if (shuffle != seconds.end() && shuffle->second > 0) {
        std::printf("shuffles/s %.0f\n", 1.0 / shuffle->second);
        for (const char* name : {"BM_RandomRound", "BM_RandomRoundSaveInMemory"}) {
            const auto round = seconds.find(name);
            if (round == seconds.end()) continue;
            std::printf("%s: rounds/s %.0f, one round = %.1f shuffles\n", name, 1.0 / round->second,
                        round->second / shuffle->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
