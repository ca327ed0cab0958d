// The plain C++ handlers behind the exported natives.

#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "answers_test_support.h"
#include "bridge/exports/native_handlers.h"
#include "profile/wall_clock.h"

namespace answers_test {
namespace {

namespace nh = NativeHandlers;

// Both handlers share one signature and must have the same effect, so one loop checks them through
// a function pointer.
TEST_F(HostAnswers, AppInfoStoresTheTextsAndValuesAndClearsTheThird) {
    using Handler = void (*)(const std::string(&)[6], std::int32_t, std::int32_t);
    const Handler handlers[] = {&nh::nativeCallAppInfo, &nh::nativeCallAppInfoAA};
    for (Handler handler : handlers) {
        app().appInfo = S_APP_INFO{};
        // Set to a value other than zero, since a fresh S_APP_INFO could not show that the handler
        // clears this field.
        app().appInfo.values[2] = 77;
        const std::string texts[6] = {"pkg", "이름", "104", "1.0.4", "android", "ko"};
        handler(texts, 104, -3);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(app().appInfo.strings[i], texts[i]);
        EXPECT_EQ(app().appInfo.values[0], 104);
        EXPECT_EQ(app().appInfo.values[1], -3);
        EXPECT_EQ(app().appInfo.values[2], 0);
    }
}

// No frame is stepped between call and check: on the main thread the value arrives within the
// call, and in order.
TEST_F(HostAnswers, SendIntValueReachesTheCurrentScreen) {
    nh::nativeOnSendIntValue(42);
    nh::nativeOnSendIntValue(-7);
    EXPECT_EQ(sentValues(), (std::vector<int>{42, -7}));
}

// Three states in which FindMainLayer has no screen to give: a bare scene, a transition and no
// scene. The values 1, 2 and 3 must all be dropped, not kept for the screen that comes later.
TEST_F(HostAnswers, SendIntValueWithoutAScreenDoesNothing) {
    // A scene without a "mainlayer".
    fw::Director::getInstance()->replaceScene(fw::Scene::create());
    runner_->stepFrames(1);
    ASSERT_EQ(FindMainLayer(), nullptr);
    nh::nativeOnSendIntValue(1);
    // During a cross-fade the running scene is the transition.
    ReplaceMainScene(BuildLayerScene<RecordingScreen>(), SceneTransition::CrossFade);
    // Two frames start the cross-fade without finishing it, as the assertion below confirms.
    runner_->stepFrames(2);
    ASSERT_TRUE(fw::Director::getInstance()->isInTransition());
    nh::nativeOnSendIntValue(2);
    // No scene at all.
    fw::Director::getInstance()->reset();
    nh::nativeOnSendIntValue(3);
    EXPECT_TRUE(sentValues().empty());
}

TEST_F(HostAnswers, AchieveSyncSavesOnlyForANegativeCode) {
    struct Case {
        int a;
        bool saves;
    };
    const Case cases[] = {{3, false}, {0, false}, {-1, true}, {-100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        // Removed in each round, or the file of an earlier saving case would hide a missing save.
        std::filesystem::remove(saveFile());
        nh::nativeAchieveSyncComplete(c.a, 0);
        EXPECT_EQ(std::filesystem::exists(saveFile()), c.saves);
    }
    // The last case saves, so the file exists here; it is exactly the raw size of the structure.
    EXPECT_EQ(std::filesystem::file_size(saveFile()), sizeof(S_SAVE_DATA));
}

TEST_F(HostAnswers, AchieveSyncWritesTheProfileAsItIsInMemory) {
    app().m_iUserLevel = 9;
    app().m_lUserMoney = 123456;
    nh::nativeAchieveSyncComplete(-1, 5);
    // Wipes the values in memory, so the 9 and 123456 below can come only from the file.
    static_cast<S_SAVE_DATA&>(app()) = S_SAVE_DATA{};
    ASSERT_EQ(app().Load(), 1);
    EXPECT_EQ(app().m_iUserLevel, 9);
    EXPECT_EQ(app().m_lUserMoney, 123456);
    EXPECT_EQ(nh::nativeGetIntValue(1), 9) << "the host's level query follows the save";
}

// Query 2 depends on pushCount and follows a change without a new Save: 0 gives 2, 11 gives 4096.
// Numbers with no value of their own answer 0 or an empty text.
TEST_F(HostAnswers, ValueQueries) {
    app().m_iUserLevel = 4;
    app().m_bMessageAlarm = true;
    app().pushCount = 0;
    app().Save();
    EXPECT_EQ(nh::nativeGetIntValue(0), 1);
    EXPECT_EQ(nh::nativeGetIntValue(1), 4);
    EXPECT_EQ(nh::nativeGetIntValue(2), 2);
    app().pushCount = 11;
    EXPECT_EQ(nh::nativeGetIntValue(2), 4096);
    app().pushCount = 0;
    EXPECT_EQ(nh::nativeGetIntValue(3), 0);
    {
        // Holds the clock still, so the seconds can be compared exactly.
        WallClock::ScopedPin pin(1700000000);
        EXPECT_EQ(nh::nativeGetInt64Value(1001), 1700000000);
    }
    EXPECT_EQ(nh::nativeGetInt64Value(1000), 0);
    EXPECT_EQ(nh::nativeGetStringValue(0), "");
    EXPECT_EQ(nh::nativeGetStringValue(1001), "");
}

// The level alternates between 2 and 3 while another thread reads it. Any other number would mean
// that a reader saw a half-written value.
TEST_F(HostAnswers, ValueQueriesFromAHostThreadWhileTheMainThreadSaves) {
    app().m_iUserLevel = 2;
    app().Save();
    std::thread host([] {
        for (int i = 0; i < 2000; ++i) {
            const int level = nh::nativeGetIntValue(1);
            if (level != 2 && level != 3) {
                ADD_FAILURE() << "level " << level;
                // Stops at the first wrong level instead of reporting up to 2000 of them.
                return;
            }
            nh::nativeGetInt64Value(1001);
        }
    });
    for (int i = 0; i < 20; ++i) {
        app().m_iUserLevel = 2 + i % 2;
        app().Save();
    }
    // Needed before the test ends: destroying a thread that is still joinable terminates the
    // program.
    host.join();
}

TEST_F(HostAnswers, AppFinishEndsTheMainLoop) {
    EXPECT_FALSE(fw::Director::getInstance()->isEnding());
    nh::nativeAppFinish();
    EXPECT_TRUE(fw::Director::getInstance()->isEnding());
}

// A reward request is left open on purpose, so a handler that wrongly ran the stored pair would be
// counted. The full second covers the answer delays.
TEST_F(HostAnswers, AnswersThatDoNothingLeaveEverythingAsItWas) {
    Outcome o;
    JNITool::getInstance()->showRewardAds(0, o.onSuccess(), o.onFailure());
    nh::nativeOnGoogleSave(0);
    nh::nativeOnGoogleLoad(201);
    nh::nativeGoogleLoginSuccess();
    runner_->step(1.0);
    EXPECT_EQ(o.success + o.failure, 0);
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
    EXPECT_EQ(host_->Calls().size(), 1u) << "only the request itself reached the host";
}

}  // namespace
}  // namespace answers_test
