// Whole rounds through the real game table, headless: the deal, every turn
// with its animations, the result and its pages, the advertisement screen and
// the next table, with the virtual clock stepped at 60 frames a second and
// nothing drawn, by the scripted player of table_player.h.
// Beside it, tools/bench-table-vs-rules prints the engine's own rounds per
// second and the ratio. Times are the process's CPU time, worker threads
// included (the headless runner decodes no picture nobody draws, and starts no
// decode ahead, but the measure stays honest should that change).

#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_application.h"
#include "bridge/host_bridge.h"
#include "framework/headless_runner.h"
#include "host/desktop_channel.h"
#include "host/desktop_services.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "profile/wall_clock.h"
#include "rules/game_manager.h"
#include "shell/scene_navigation.h"
#include "table_player.h"

namespace {

// The application, its host and its clock for the length of one benchmark.
class HeadlessGame {
  public:
    explicit HeadlessGame(AppManager::SaveTarget target)
        : pin_(WallClock::FromLocal(2026, 12, 24, 10, 0, 0)),
          channel_(MakeDesktopChannel(std::make_shared<DesktopServices>(InstantAds()))) {
        fw::HeadlessOptions options;
        options.surfaceWidth = 540;
        options.surfaceHeight = 960;
        runner_ = std::make_unique<fw::HeadlessRunner>(app_, options);
        VexoUtil::SetWritablePath(runner_->writableDir());
        profile_ = AppManager::GetInstance();
        runner_->launch();
        profile_->saveTarget = target;
    }
    ~HeadlessGame() {
        runner_.reset();
        VexoUtil::SetWritablePath("");
        profile_->roundInProgress = 0;
        profile_->pushCount = 0;
        profile_->saveTarget = AppManager::SaveTarget::File;
    }

    // Plays until one more round has been settled or drawn; the frames it
    // took, or -1 when the game stopped moving.
    int PlayRound() {
        const int games = profile_->m_iTotalGames;
        const int drawn = profile_->m_iNagari;
        for (int frame = 1; frame <= kFrameLimit; ++frame) {
            Act();
            runner_->stepFrames(1);
            WallClock::Advance(16);
            if (profile_->m_iTotalGames != games || profile_->m_iNagari != drawn) return frame;
        }
        return -1;
    }

  private:
    // Ten minutes of game time: far beyond any round.
    static constexpr int kFrameLimit = 60 * 600;

    static DesktopServicesConfig InstantAds() {
        DesktopServicesConfig config;
        // The length of a simulated advertisement is the host's, not the
        // table's: it is left out of the measure.
        config.instantAds = true;
        return config;
    }

    void Act() {
        tableplayer::Act([this](float x, float y) { runner_->touch(x, y); });
    }

    GameApplication app_;
    WallClock::ScopedPin pin_;
    HostBridge::ScopedChannel channel_;
    std::unique_ptr<fw::HeadlessRunner> runner_;
    AppManager* profile_ = nullptr;
};

void PlayRounds(benchmark::State& state, AppManager::SaveTarget target) {
    HeadlessGame game(target);
    // The first round includes the launch and the menu: not measured.
    if (game.PlayRound() < 0) {
        state.SkipWithError("the first round did not end");
        return;
    }
    long frames = 0;
    for (auto _ : state) {
        const int f = game.PlayRound();
        if (f < 0) {
            state.SkipWithError("a round did not end");
            return;
        }
        frames += f;
    }
    state.SetItemsProcessed(state.iterations());
    const double perRound = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["frames/round"] = benchmark::Counter(perRound);
    state.counters["game_s/round"] = benchmark::Counter(perRound / 60.0);
}

// The profile saved to its file in a temporary directory after every round,
// as the game does.
void BM_TableRound(benchmark::State& state) {
    PlayRounds(state, AppManager::SaveTarget::File);
}
BENCHMARK(BM_TableRound)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same with the save kept in memory: the table without the disk.
void BM_TableRoundSaveInMemory(benchmark::State& state) {
    PlayRounds(state, AppManager::SaveTarget::Memory);
}
BENCHMARK(BM_TableRoundSaveInMemory)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
