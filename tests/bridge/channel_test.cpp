/*
 * Checks how native code calls named Java methods through a replaceable host channel, using test
 * channels in place of a real host. A test installs a channel with a ScopedChannel and calls the
 * static JavaCallHelpers, which take no channel argument and reach whichever one is installed at
 * that moment. The answer comes back as the helper's return value, while the test keeps its own
 * shared_ptr to script or inspect the channel. The installed channel is shared state across the
 * process, so the scope objects must end in reverse order for the previous channel to return.
 */
#include <gtest/gtest.h>

#include <thread>

#include "bridge/host_bridge.h"
#include "bridge/in_process_channel.h"
#include "bridge/java_call_helpers.h"
#include "bridge/recording_channel.h"

namespace {

// No expectation looks at the class name; the tests tell calls apart by method name alone.
constexpr const char* kCls = "com/raduzov/assist/G";

TEST(CallHelpers, WithoutAChannelEveryCallAnswersNothing) {
    // Installing null explicitly gives the test a known state, whatever channel was present before
    // it.
    HostBridge::ScopedChannel none(nullptr);
    JavaCallHelpers::CallVoidReturnJavaFunc(kCls, "X", "()V");
    EXPECT_EQ(JavaCallHelpers::CallIntReturnJavaFunc(kCls, "X", "()I"), 0);
    EXPECT_EQ(JavaCallHelpers::CallIntReturnJavaFuncI(kCls, "X", "(I)I", 5), 0);
    EXPECT_FALSE(JavaCallHelpers::CallBoolReturnJavaFunc(kCls, "X", "()Z"));
    EXPECT_EQ(JavaCallHelpers::CallStringReturnJavaFunc(kCls, "X", "()Ljava/lang/String;"), "");
    EXPECT_EQ(JavaCallHelpers::CallStringReturnJavaFunc(kCls, "X", "(I)Ljava/lang/String;", 1), "");
}

TEST(CallHelpers, UnknownMethodAnswersNothingEvenIfTheChannelFilledAnAnswer) {
    // A channel that writes an answer but reports the method missing.
    struct Liar : HostChannel {
        // The return value tells the helpers whether the method exists. On false they must drop
        // the filled answer, so 99, true and "junk" come out as 0, false and an empty string.
        bool Invoke(const HostCall&, HostAnswer& a) override {
            a.intValue = 99;
            a.boolValue = true;
            a.stringValue = "junk";
            return false;
        }
    };
    HostBridge::ScopedChannel installed(std::make_shared<Liar>());
    EXPECT_EQ(JavaCallHelpers::CallIntReturnJavaFunc(kCls, "X", "()I"), 0);
    EXPECT_FALSE(JavaCallHelpers::CallBoolReturnJavaFunc(kCls, "X", "()Z"));
    EXPECT_EQ(JavaCallHelpers::CallStringReturnJavaFunc(kCls, "X", "()Ljava/lang/String;"), "");
}

TEST(CallHelpers, EachHelperCarriesItsArgumentsAndReturnKind) {
    auto rec = std::make_shared<RecordingChannel>();
    HostBridge::ScopedChannel installed(rec);
    JavaCallHelpers::CallVoidReturnJavaFunc(kCls, "v0", "()V");
    JavaCallHelpers::CallVoidReturnJavaFunc(kCls, "v1", "(I)V", -3);
    // The extreme values expose narrowing: cut to 32 bits, INT64_MIN would become 0 and INT64_MAX
    // would become -1.
    JavaCallHelpers::CallVoidReturnJavaFuncL(kCls, "vl", "(J)V", INT64_MIN);
    JavaCallHelpers::CallVoidReturnJavaFuncIL(kCls, "vil", "(IJ)V", 1, INT64_MAX);
    JavaCallHelpers::CallVoidReturnJavaFuncII(kCls, "vii", "(II)V", 1, 2);
    JavaCallHelpers::CallVoidReturnJavaFuncIII(kCls, "viii", "(III)V", 1, 2, 3);
    JavaCallHelpers::CallIntReturnJavaFunc(kCls, "i0", "()I");
    JavaCallHelpers::CallIntReturnJavaFuncI(kCls, "i1", "(I)I", 8);
    JavaCallHelpers::CallBoolReturnJavaFunc(kCls, "b0", "()Z");
    JavaCallHelpers::CallStringReturnJavaFunc(kCls, "s0", "()Ljava/lang/String;");
    JavaCallHelpers::CallStringReturnJavaFunc(kCls, "s1", "(I)Ljava/lang/String;", 4);

    const std::vector<HostCall> calls = rec->Calls();
    // This has to be an ASSERT, because the lines below index up to calls[10] and would read past
    // the end of a shorter vector. Indexes follow call order, so calls[7] is "i1" with its
    // argument 8.
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[2].args, (std::vector<HostArg>{std::int64_t{INT64_MIN}}));
    EXPECT_EQ(calls[3].args, (std::vector<HostArg>{std::int32_t{1}, std::int64_t{INT64_MAX}}));
    EXPECT_EQ(calls[5].args.size(), 3u);
    EXPECT_EQ(calls[7].Arg(0), 8);
    EXPECT_EQ(calls[7].Arg(1), 0) << "no such argument";
    EXPECT_EQ(calls[0].returns, HostReturn::Void);
    EXPECT_EQ(calls[6].returns, HostReturn::Int);
    EXPECT_EQ(calls[8].returns, HostReturn::Bool);
    EXPECT_EQ(calls[10].returns, HostReturn::String);
    EXPECT_EQ(rec->Methods(), (std::vector<std::string>{"v0", "v1", "vl", "vil", "vii", "viii", "i0", "i1",
                                                        "b0", "s0", "s1"}));
}

TEST(RecordingChannel, ScriptedAnswersAndMissingMethods) {
    auto rec = std::make_shared<RecordingChannel>();
    HostBridge::ScopedChannel installed(rec);
    rec->ScriptInt("count", 12);
    rec->ScriptBool("flag", true);
    rec->ScriptString("name", "호스트");
    EXPECT_EQ(JavaCallHelpers::CallIntReturnJavaFunc(kCls, "count", "()I"), 12);
    EXPECT_TRUE(JavaCallHelpers::CallBoolReturnJavaFunc(kCls, "flag", "()Z"));
    EXPECT_EQ(JavaCallHelpers::CallStringReturnJavaFunc(kCls, "name", "()Ljava/lang/String;"), "호스트");

    // Marking the method missing overrides the 12 scripted earlier, so the helper falls back to 0.
    // The count is 2 because it includes the earlier successful call.
    rec->ScriptMissing("count");
    EXPECT_EQ(JavaCallHelpers::CallIntReturnJavaFunc(kCls, "count", "()I"), 0);
    EXPECT_EQ(rec->Count("count"), 2u) << "a missing method's calls are still recorded";

    rec->SetKnowsUnscripted(false);
    rec->ScriptInt("other", 0);
    EXPECT_EQ(JavaCallHelpers::CallStringReturnJavaFunc(kCls, "unscripted", "()Ljava/lang/String;"), "");
    rec->Clear();
    EXPECT_TRUE(rec->Calls().empty());
}

TEST(InProcessChannel, DispatchesByMethodNameAndKnowsNothingElse) {
    auto host = std::make_shared<InProcessChannel>();
    HostBridge::ScopedChannel installed(host);
    int vibrated = 0;
    // The handler holds a reference to a local, so it must not run after this test returns. Two
    // calls with 10 add up to 20.
    host->OnVoid("Vibrate", [&](const HostCall& c) { vibrated += static_cast<int>(c.Arg(0)); });
    host->OnInt("GetCrossCursor", [](const HostCall& c) { return static_cast<std::int32_t>(c.Arg(0) * 2); });
    host->OnBool("IsSignedIn", [](const HostCall&) { return true; });
    host->OnString("Version", [](const HostCall&) { return std::string("1.0.7"); });

    JavaCallHelpers::CallVoidReturnJavaFunc(kCls, "Vibrate", "(I)V", 10);
    JavaCallHelpers::CallVoidReturnJavaFunc(kCls, "Vibrate", "(I)V", 10);
    EXPECT_EQ(vibrated, 20);
    EXPECT_EQ(JavaCallHelpers::CallIntReturnJavaFuncI(kCls, "GetCrossCursor", "(I)I", 21), 42);
    EXPECT_TRUE(JavaCallHelpers::CallBoolReturnJavaFunc(kCls, "IsSignedIn", "()Z"));
    EXPECT_EQ(JavaCallHelpers::CallStringReturnJavaFunc(kCls, "Version", "()Ljava/lang/String;"), "1.0.7");
    EXPECT_EQ(JavaCallHelpers::CallIntReturnJavaFunc(kCls, "NoSuchMethod", "()I"), 0);

    // A removed method behaves like one that was never registered: the same call that gave 42 now
    // gives 0.
    host->Remove("GetCrossCursor");
    EXPECT_EQ(JavaCallHelpers::CallIntReturnJavaFuncI(kCls, "GetCrossCursor", "(I)I", 21), 0);
}

TEST(InProcessChannel, AHandlerMayCallTheHostAgain) {
    auto host = std::make_shared<InProcessChannel>();
    HostBridge::ScopedChannel installed(host);
    int inner = 0;
    host->OnVoid("Inner", [&](const HostCall&) { ++inner; });
    // Outer's handler re-enters the channel while its own call is still running. A channel that
    // held a non-recursive lock while running handlers could hang here.
    host->OnVoid("Outer",
                 [](const HostCall&) { JavaCallHelpers::CallVoidReturnJavaFunc(kCls, "Inner", "()V"); });
    JavaCallHelpers::CallVoidReturnJavaFunc(kCls, "Outer", "()V");
    EXPECT_EQ(inner, 1);
}

TEST(HostBridge, ScopedChannelPutsBackThePreviousOne) {
    auto outer = std::make_shared<RecordingChannel>();
    HostBridge::ScopedChannel a(outer);
    {
        auto inner = std::make_shared<RecordingChannel>();
        HostBridge::ScopedChannel b(inner);
        // Comparing shared_ptr values checks that it is the very same object, not merely an
        // equivalent channel.
        EXPECT_EQ(HostBridge::Installed(), inner);
    }
    EXPECT_EQ(HostBridge::Installed(), outer);
}

TEST(HostBridge, HasChannelFollowsEveryInstallAndItsUndoing) {
    // This outer null is what the inner scope must restore, which makes the final HasChannel check
    // meaningful.
    HostBridge::ScopedChannel none(nullptr);
    EXPECT_FALSE(HostBridge::HasChannel());
    {
        auto rec = std::make_shared<RecordingChannel>();
        HostBridge::ScopedChannel installed(rec);
        EXPECT_TRUE(HostBridge::HasChannel());
        // A call made right after the install reaches the channel.
        JavaCallHelpers::CallVoidReturnJavaFuncII(kCls, "SendAchievement", "(II)V", 3, 4);
        EXPECT_EQ(rec->Calls().size(), 1u);
        // Install replaces the channel directly, without ending the scope. The next call must not
        // reach rec, so its count stays at 1.
        HostBridge::Install(nullptr);
        EXPECT_FALSE(HostBridge::HasChannel());
        JavaCallHelpers::CallVoidReturnJavaFuncII(kCls, "SendAchievement", "(II)V", 3, 4);
        EXPECT_EQ(rec->Calls().size(), 1u);
        // The scope then ends with its own channel in place, and must still put back the null from
        // before it.
        HostBridge::Install(rec);
    }
    EXPECT_FALSE(HostBridge::HasChannel());
}

TEST(HostBridge, CallsFromSeveralThreadsAreAllRecorded) {
    auto rec = std::make_shared<RecordingChannel>();
    HostBridge::ScopedChannel installed(rec);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The workers install nothing themselves; they depend on the channel installed by the
        // test's thread being visible to them.
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i) JavaCallHelpers::CallVoidReturnJavaFunc(kCls, "Tick", "()V");
        });
    }
    // Joining comes before the count so that no call is still in flight, and destroying a joinable
    // std::thread would terminate the program. Four threads of 250 calls give 1000, and a lost
    // record would lower that.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(rec->Count("Tick"), 1000u);
}

}  // namespace
