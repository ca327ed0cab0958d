// Whole rounds through the real game table, headless: the deal, every turn
// with its animations, the result and its pages, the advertisement screen and
// the next table, with the virtual clock stepped at 60 frames a second and
// nothing drawn. The player takes the first playable card, answers every
// question with its first button (stop at go/stop) and always plays on.
// Beside it, tools/bench-table-vs-rules prints the engine's own rounds per
// second and the ratio. Times are the process's CPU time, since the texture
// cache decodes pictures on worker threads while a new table is built.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_application.h"
#include "bridge/host_bridge.h"
#include "flow/table_popups.h"
#include "framework/headless_runner.h"
#include "host/desktop_channel.h"
#include "host/desktop_services.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "profile/wall_clock.h"
#include "rules/game_manager.h"
#include "screens/layer_pop_menu.h"
#include "screens/scene_menu.h"
#include "shell/scene_navigation.h"
#include "table/layer_pop_game.h"
#include "table/layer_result.h"
#include "table/node_card.h"
#include "table/scene_game.h"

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
        engine_ = CGameManager::GetInstance();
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

    void Press(const S_SELECT_MENU& e) {
        runner_->touch(static_cast<float>(e.left + e.right) / 2.0f,
                       static_cast<float>(e.bottom + e.top) / 2.0f);
    }

    void Act() {
        CVexoLayer* main = FindMainLayer();
        if (auto* menu = dynamic_cast<CSceneMenu*>(main)) {
            if (menu->state == CVexoLayer::kStateInput) runner_->touch(720, 1600);
            return;
        }
        auto* table = dynamic_cast<CSceneGame*>(main);
        if (!table) return;
        if (table->state == CVexoLayer::kStateInput && !table->cardNode->compactHand) {
            for (int i = 0; i < engine_->playerOwnCountCard(PLAYER_USER); ++i) {
                const int t = engine_->playerOwnCardInfoGet(PLAYER_USER, i, 0);
                if (t < 0 || t > 999) continue;
                const int x = (i % CSceneGame::kHandColumns) * CSceneGame::kHandColumnWidth +
                              CSceneGame::kHandColumnWidth / 2;
                const int y = (i / CSceneGame::kHandColumns) * CSceneGame::kHandRowHeight +
                              CSceneGame::kHandRowHeight / 2;
                runner_->touch(static_cast<float>(x), static_cast<float>(y));
                return;
            }
            return;
        }
        CVexoLayer* popup = tableflow::TopPopup(table);
        const S_SELECT_MENU_TABLE* buttons = tableflow::PopupButtons(popup);
        if (!buttons || popup->state != CVexoLayer::kStateInput || buttons->count == 0) return;
        // "확인" on the result's first page, "계속" on its second.
        const bool result = dynamic_cast<CLayerResult*>(popup) != nullptr;
        const int index =
            result && buttons->count > CLayerResult::kEntryRight ? CLayerResult::kEntryRight : 0;
        Press(buttons->menu[index]);
    }

    GameApplication app_;
    WallClock::ScopedPin pin_;
    HostBridge::ScopedChannel channel_;
    std::unique_ptr<fw::HeadlessRunner> runner_;
    AppManager* profile_ = nullptr;
    CGameManager* engine_ = nullptr;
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
