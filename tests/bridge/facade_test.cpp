// Every facade operation reaches the host as the Java call it stands for.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "bridge/host_bridge.h"
#include "bridge/jni_addon.h"
#include "bridge/jni_addon_data.h"
#include "bridge/platform_addon.h"
#include "bridge/recording_channel.h"

namespace {

// The two Java classes the facades call: chkPrevSave goes to the second, the other operations in
// the table to this one.
constexpr const char* kG = "com/raduzov/assist/G";
constexpr const char* kPrevSave = "com/raduzov/assist/PrevSave";

// One row of the table: an operation to run and the single host call it must produce.
struct FacadeCase {
    const char* name;
    std::function<void()> call;
    const char* classPath;
    const char* method;
    // A JNI descriptor: "(IJ)V" takes an int and a long and returns nothing. The J matters for
    // scores, which do not fit in an int.
    const char* signature;
    // Widened to 64 bits so that int and long arguments compare in one list.
    std::vector<std::int64_t> args;
};

// Each row gets its own channel, so calls of one case cannot be counted in another. channel_ must
// be declared before installed_, which is built from it and is destroyed first.
class FacadeTest : public ::testing::TestWithParam<FacadeCase> {
  protected:
    std::shared_ptr<RecordingChannel> channel_ = std::make_shared<RecordingChannel>();
    HostBridge::ScopedChannel installed_{channel_};
};

// Exactly one call is required, so a facade that also made a second call would fail even if the
// first were right.
TEST_P(FacadeTest, MakesExactlyItsHostCall) {
    const FacadeCase& c = GetParam();
    c.call();
    const std::vector<HostCall> calls = channel_->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].classPath, c.classPath);
    EXPECT_EQ(calls[0].method, c.method);
    EXPECT_EQ(calls[0].signature, c.signature);
    // The whole list is compared, so a missing or extra argument fails as well as a wrong value.
    std::vector<std::int64_t> args;
    for (std::size_t i = 0; i < calls[0].args.size(); ++i) args.push_back(calls[0].Arg(i));
    EXPECT_EQ(args, c.args);
}

// The method called need not share the facade's name: ShowInterstialAds calls ShowADFront, and
// ShowRewardAds calls ShowVideoAD with 0. The SendLeaderBoard rows pin the upper limit of a score:
// 9220000000000000000 passes unchanged, one more is cut back to it, and so is the largest unsigned
// 64-bit value, which would turn negative if merely cast to a Java long.
const FacadeCase kFacades[] = {
    {"CallAppInfo", [] { PlatformAddon::CallAppInfo(); }, kG, "CallAppInfo", "()V", {}},
    {"Vibrate", [] { PlatformAddon::Vibrate(10); }, kG, "Vibrate", "(I)V", {10}},
    {"CallPrivacy", [] { PlatformAddon::CallPrivacy(); }, kG, "CallPrivacy", "()V", {}},
    {"GoogleLogin", [] { PlatformAddon::GoogleLogin(); }, kG, "GoogleLogin", "()V", {}},
    {"AskNotificationPermission",
     [] { PlatformAddon::AskNotificationPermission(); },
     kG,
     "AskNotificationPermission",
     "()V",
     {}},
    {"CallNotice", [] { PlatformAddon::CallNotice(); }, kG, "CallNotice", "()V", {}},
    {"GetCrossCursor", [] { PlatformAddon::GetCrossCursor(4); }, kG, "GetCrossCursor", "(I)I", {4}},
    {"CallCrossPop", [] { PlatformAddon::CallCrossPop(); }, kG, "CallCrossPop", "()V", {}},
    {"CallMarketBrowser", [] { PlatformAddon::CallMarketBrowser(); }, kG, "CallMarketBrowser", "()V", {}},
    {"CallAppShare", [] { PlatformAddon::CallAppShare(); }, kG, "CallAppShare", "()V", {}},
    {"CallLeaderBoard",
     [] { PlatformAddon::CallLeaderBoard(202412); },
     kG,
     "CallLeaderBoard",
     "(I)V",
     {202412}},
    {"SendLeaderBoard",
     [] { PlatformAddon::SendLeaderBoard(5, 123456789ULL); },
     kG,
     "SendLeaderBoard",
     "(IJ)V",
     {5, 123456789}},
    {"SendLeaderBoardAtLimit",
     [] { PlatformAddon::SendLeaderBoard(6, 9220000000000000000ULL); },
     kG,
     "SendLeaderBoard",
     "(IJ)V",
     {6, 9220000000000000000LL}},
    {"SendLeaderBoardAboveLimit",
     [] { PlatformAddon::SendLeaderBoard(6, 9220000000000000001ULL); },
     kG,
     "SendLeaderBoard",
     "(IJ)V",
     {6, 9220000000000000000LL}},
    {"SendLeaderBoardMax",
     [] { PlatformAddon::SendLeaderBoard(1, std::numeric_limits<std::uint64_t>::max()); },
     kG,
     "SendLeaderBoard",
     "(IJ)V",
     {1, 9220000000000000000LL}},
    {"CallAchievement", [] { PlatformAddon::CallAchievement(); }, kG, "CallAchievement", "()V", {}},
    {"SendAchievement",
     [] { PlatformAddon::SendAchievement(14, 3); },
     kG,
     "SendAchievement",
     "(II)V",
     {14, 3}},
    {"LoadADFront", [] { PlatformAddon::LoadADFront(0); }, kG, "LoadADFront", "(I)V", {0}},
    {"ShowInterstialAds", [] { PlatformAddon::ShowInterstialAds(); }, kG, "ShowADFront", "()V", {}},
    {"ShowRewardAds", [] { PlatformAddon::ShowRewardAds(); }, kG, "ShowVideoAD", "(I)V", {0}},
    {"AppFinishRequest", [] { JNIAddon::AppFinishRequest(); }, kG, "AppFinishRequest", "()V", {}},
    {"chkPrevSave", [] { JNIAddonData::chkPrevSave(); }, kPrevSave, "chkPrevSave", "()V", {}},
    {"loadAcievement", [] { JNIAddonData::loadAcievement(); }, kG, "loadAcievement", "()V", {}},
    {"saveAcievement", [] { JNIAddonData::saveAcievement(); }, kG, "saveAcievement", "()V", {}},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Operations, FacadeTest, ::testing::ValuesIn(kFacades),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The table above checks what is sent; this checks what comes back through the one operation there
// whose signature returns a value.
TEST(FacadeAnswers, CrossCursorIsTheHostsAnswer) {
    auto channel = std::make_shared<RecordingChannel>();
    HostBridge::ScopedChannel installed(channel);
    EXPECT_EQ(PlatformAddon::GetCrossCursor(0), 0) << "unscripted: 0";
    // Computes the answer from the argument, so 2 must come back as 3. A fixed answer could not
    // show that both directions work.
    channel->Script("GetCrossCursor", [](const HostCall& c) {
        HostAnswer a;
        a.intValue = static_cast<std::int32_t>(c.Arg(0)) + 1;
        return a;
    });
    EXPECT_EQ(PlatformAddon::GetCrossCursor(2), 3);
    // Replaces the script above: the same argument now gives -1, and the negative value reaches
    // the caller unchanged.
    channel->ScriptInt("GetCrossCursor", -1);
    EXPECT_EQ(PlatformAddon::GetCrossCursor(2), -1);
}

}  // namespace
