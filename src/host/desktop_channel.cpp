#include "host/desktop_channel.h"

#include <memory>

#include "bridge/exports/native_handlers.h"
#include "bridge/java_text.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"

namespace {

// What a phone host would answer: the earlier edition's text when it left
// some, else "nothing there", which makes the start create a new profile. A
// file with no text before its first zero byte holds nothing to hand over.
void AnswerPrevSave() {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
    std::uint64_t fileSize = 0;
    // One byte past the longest text the import takes is enough for it to
    // refuse a longer one; the rest of a huge file is never read.
    VexoUtil::LoadFileHead(kDesktopPrevSaveFile, AppManager::kPrevSaveTextLimit + 1, &bytes, &size,
                           &fileSize);
    if (!bytes || size == 0 || JavaText::TextUpToZero(bytes.get(), size).empty()) {
        NativeHandlers::nativeonPrevSave(0, nullptr, 0);
        return;
    }
    NativeHandlers::nativeonPrevSave(1, bytes.get(), size);
}

std::int32_t ArgInt(const HostCall& call, std::size_t index) {
    return static_cast<std::int32_t>(call.Arg(index));
}

}  // namespace

std::shared_ptr<InProcessChannel> MakeDesktopChannel(std::shared_ptr<DesktopServices> services,
                                                     const DesktopAppInfo& info) {
    auto channel = std::make_shared<InProcessChannel>();
    DesktopServices* s = services.get();
    // Every handler holds the services, so they live as long as the channel.
    auto on = [&](const char* method, std::function<void(const HostCall&)> fn) {
        channel->OnVoid(method, [services, fn = std::move(fn)](const HostCall& call) { fn(call); });
    };

    // Answered within the call, as the launch expects.
    on("CallAppInfo", [info](const HostCall&) {
        NativeHandlers::nativeCallAppInfo(info.strings, info.values[0], info.values[1]);
    });
    on("AppFinishRequest", [s](const HostCall&) { s->AppFinishRequest(); });
    on("chkPrevSave", [](const HostCall&) { AnswerPrevSave(); });

    on("LoadADFront", [s](const HostCall&) { s->LoadInterstitial(); });
    on("ShowADFront", [s](const HostCall&) { s->ShowInterstitial(); });
    on("ShowVideoAD", [s](const HostCall&) { s->ShowRewardedVideo(); });

    on("SendLeaderBoard", [s](const HostCall& c) { s->SendLeaderBoard(ArgInt(c, 0), c.Arg(1)); });
    on("SendAchievement", [s](const HostCall& c) { s->SendAchievement(ArgInt(c, 0), c.Arg(1)); });
    on("saveAcievement", [s](const HostCall&) { s->SaveAchievements(); });
    on("loadAcievement", [s](const HostCall&) { s->LoadAchievements(); });
    on("CallLeaderBoard", [s](const HostCall& c) { s->CallLeaderBoard(ArgInt(c, 0)); });
    on("CallAchievement", [s](const HostCall&) { s->CallAchievement(); });

    on("CallPrivacy", [s](const HostCall&) { s->CallPrivacy(); });
    on("CallMarketBrowser", [s](const HostCall&) { s->CallMarketBrowser(); });
    on("CallAppShare", [s](const HostCall&) { s->CallAppShare(); });

    // The local profile needs no sign-in: reported as signed in at once,
    // which the core accepts without waiting.
    on("GoogleLogin", [](const HostCall&) { NativeHandlers::nativeGoogleLoginSuccess(); });
    // Desktop notifications are not used; there is nothing to ask for.
    on("AskNotificationPermission", [](const HostCall&) {});
    // No notices and no cross-promotion exist on the desktop.
    on("CallNotice", [](const HostCall&) {});
    on("CallCrossPop", [](const HostCall&) {});
    channel->OnInt("GetCrossCursor", [services](const HostCall&) { return kNoCrossPromotion; });
    // A desktop cannot vibrate; a shaking window for every button press
    // would only distract.
    on("Vibrate", [](const HostCall&) {});
    return channel;
}

std::shared_ptr<InProcessChannel> MakeDesktopChannel(const DesktopAppInfo& info) {
    return MakeDesktopChannel(std::make_shared<DesktopServices>(), info);
}
