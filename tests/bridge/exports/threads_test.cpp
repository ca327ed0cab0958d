// A host calling every export from many threads at once, as a JVM may: with
// the game loop running (the work is handed to it) and without one (the work
// runs on the calling threads, one at a time). Run under the thread and the
// address sanitizers as well as in the normal build.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "answers_test_support.h"
#include "bridge/exports/native_handlers.h"

namespace answers_test {
namespace {

namespace nh = NativeHandlers;

constexpr int kThreads = 8;
constexpr int kRounds = 12;

// The earlier edition's text of thread t: every value it sets names t, so a
// profile mixing two texts shows.
std::string PrevText(int t) {
    const int level = 2 + t;
    return "_m_i유저레벨=" + std::to_string(level) + "\n_m_l유저머니=" + std::to_string(1000 * level) +
           "\n_m_i승리=" + std::to_string(10 * level) + "\n";
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Every export once, with values that name thread t and round r. The answers
// that need a screen or a request are made only when withLoop.
void EveryExport(int t, int r, bool withLoop) {
    const std::string tag = std::to_string(t) + "-" + std::to_string(r);
    const std::string texts[6] = {"pkg" + tag, "이름" + tag, "104", "1.0." + tag, "android", tag};
    nh::nativeCallAppInfo(texts, t, r);
    nh::nativeCallAppInfoAA(texts, t, r);
    const std::vector<std::uint8_t> prev = Bytes(PrevText(t));
    nh::nativeonPrevSave(1, prev.data(), prev.size());
    nh::nativeOnGoogleLoadWithData(prev.data(), prev.size());
    nh::nativeAchieveSyncComplete(-1, 0);
    nh::nativeAchieveSyncComplete(1, 0);
    nh::nativeOnGoogleSave(r);
    nh::nativeOnGoogleLoad(r);
    nh::nativeGoogleLoginSuccess();
    // The value queries answer on the calling thread.
    const std::int32_t level = nh::nativeGetIntValue(1);
    if (level < 0 || level > 2 + kThreads) ADD_FAILURE() << "level " << level;
    (void)nh::nativeGetIntValue(2);
    (void)nh::nativeGetInt64Value(1001);
    (void)nh::nativeGetStringValue(0);
    if (!withLoop) return;
    nh::nativeOnSendIntValue(t * kRounds + r);
    nh::nativeOnRewardAds(0);
    nh::nativeOnInerstialAds(1);
}

// The profile on disk is whole: it loads, and its values all come from one
// thread's text.
void ExpectSavedProfileWhole(const std::filesystem::path& dir) {
    std::size_t temps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".tmp") != std::string::npos) ++temps;
    }
    EXPECT_EQ(temps, 0u) << "no temporary file is left";
    AppManager& app = *AppManager::GetInstance();
    static_cast<S_SAVE_DATA&>(app) = S_SAVE_DATA{};
    ASSERT_EQ(app.Load(), 1);
    const int level = app.m_iUserLevel;
    EXPECT_GE(level, 2);
    EXPECT_LT(level, 2 + kThreads);
    EXPECT_EQ(app.m_lUserMoney, 1000 * level);
    EXPECT_EQ(app.m_iWin, 10 * level);
}

void ExpectAppInfoFromOneCall() {
    const S_APP_INFO& info = AppManager::GetInstance()->appInfo;
    const std::string tag = info.strings[5];
    EXPECT_EQ(info.strings[0], "pkg" + tag);
    EXPECT_EQ(info.strings[3], "1.0." + tag);
    EXPECT_EQ(std::to_string(info.values[0]) + "-" + std::to_string(info.values[1]), tag);
}

TEST_F(HostAnswers, EveryExportFromManyThreadsReachesTheLoopWhole) {
    Outcome reward;
    JNITool::getInstance()->showRewardAds(0, reward.onSuccess(), reward.onFailure());
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int r = 0; r < kRounds; ++r) EveryExport(t, r, true);
        });
    }
    std::thread joiner([&] {
        for (std::thread& th : threads) th.join();
        done = true;
    });
    // The game goes on meanwhile, as the loop would.
    while (!done.load()) runner_->stepFrames(1);
    joiner.join();
    // The last answers' delayed actions.
    runner_->step(1.0);

    std::vector<int> sent = sentValues();
    std::sort(sent.begin(), sent.end());
    std::vector<int> want(kThreads * kRounds);
    for (std::size_t i = 0; i < want.size(); ++i) want[i] = static_cast<int>(i);
    EXPECT_EQ(sent, want) << "every value reached the screen once";
    // Both ad kinds share the stored pair: each answer ran the success.
    EXPECT_EQ(reward.success, 2 * kThreads * kRounds);
    EXPECT_EQ(reward.failure, 0);
    ExpectAppInfoFromOneCall();
    ExpectSavedProfileWhole(runner_->writableDir());
}

TEST_F(HostAnswers, EveryExportFromManyThreadsWithoutALoopRunsOneAtATime) {
    runner_.reset();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pf-threads-" + std::to_string(::getpid()));
    std::filesystem::create_directory(dir);
    VexoUtil::SetWritablePath(dir.string());
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int r = 0; r < kRounds; ++r) EveryExport(t, r, false);
        });
    }
    for (std::thread& th : threads) th.join();
    ExpectAppInfoFromOneCall();
    ExpectSavedProfileWhole(dir);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace answers_test
