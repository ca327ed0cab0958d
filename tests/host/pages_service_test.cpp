// The host's pages, the share note, the answers that show nothing, and
// quitting.

#include <filesystem>
#include <string>
#include <vector>

#include "bridge/jni_addon.h"
#include "bridge/platform_addon.h"
#include "host/host_texts.h"
#include "host/info_overlays.h"
#include "host_test_support.h"

namespace {

using namespace hosttest;
namespace fs = std::filesystem;

using Pages = HostFixture;

// One row of the page test. The name serves twice, as the test's suffix and as the screenshot's
// file name. open is a plain function pointer, so it fits static calls that take no arguments.
struct Page {
    const char* name;
    void (*open)();
    const char* title;
    const char* body;
};

// HostFixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PageWindow : public HostFixture, public ::testing::WithParamInterface<Page> {};

TEST_P(PageWindow, ShowsTheShippedTextAndClosesByClickOrBackKey) {
    start();
    // Both ways of closing run within one launch, the click first and the back key second, so the
    // second pass also shows that a closed page can be opened again.
    for (bool byBack : {false, true}) {
        GetParam().open();
        HostOverlay* window = overlay();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(hasLabel(window, GetParam().title));
        EXPECT_TRUE(hasLabel(window, GetParam().body));
        // One picture per page is enough: the second pass would write the same file name again.
        if (!byBack) shot(GetParam().name);
        // Keys other than back are swallowed too, and leave it open.
        runner_->pressKey(fw::KeyCode::Enter);
        ASSERT_NE(overlay(), nullptr);
        if (byBack)
            runner_->pressBack();
        else
            runner_->touch(540, 1800);
        EXPECT_EQ(overlay(), nullptr);
    }
    // CountingScreen takes every touch and back key that reaches it, so zeros here mean the window
    // also kept the very click and back key that closed it.
    EXPECT_EQ(screenInput().touches, 0);
    EXPECT_EQ(screenInput().backKeys, 0);
}

// The lambda makes each row's name the end of the test's name. Such names must be unique in the
// suite and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Pages, PageWindow,
                         ::testing::Values(Page{"Privacy", &PlatformAddon::CallPrivacy,
                                                HostTexts::kPrivacyTitle, HostTexts::kPrivacyBody},
                                           Page{"ProjectPage", &PlatformAddon::CallMarketBrowser,
                                                HostTexts::kProjectTitle, HostTexts::kProjectBody}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Pages, ShareCopiesTheTextAndShowsANoteThatGoesByItself) {
    start();
    PlatformAddon::CallAppShare();
    // The text arrives through the clipboard seam that start() installs. The size is asserted
    // because the next line indexes the vector.
    ASSERT_EQ(clipboard_.size(), 1u);
    EXPECT_EQ(clipboard_[0], HostTexts::kShareText);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(hasLabel(overlay(), "공유 문구를 클립보드에 복사했습니다."));
    EXPECT_TRUE(hasLabel(overlay(), HostTexts::kShareText));
    shot("share_note");
    // The two steps stand on either side of the note's lifetime: 0.1 s before kShareNoteSeconds it
    // is still up, 0.1 s after it is gone. No input is sent in between, so only time can close it.
    runner_->step(kShareNoteSeconds - 0.1);
    EXPECT_NE(overlay(), nullptr);
    runner_->step(0.2);
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(Pages, ShareSaysSoWhenTheClipboardRefuses) {
    // The seam reads this flag at each copy, not when it is installed, so it only has to be set
    // before the share call.
    clipboardWorks_ = false;
    start();
    PlatformAddon::CallAppShare();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(hasLabel(overlay(), "클립보드에 복사하지 못했습니다."));
    // The text is still shown, to be copied by hand.
    EXPECT_TRUE(hasLabel(overlay(), HostTexts::kShareText));
}

TEST_F(Pages, TheDefaultClipboardIsSdls) {
    // Under the dummy video driver SDL has no clipboard: the default seam
    // reports the failure instead of claiming a copy.
    auto services = std::make_shared<DesktopServices>();
    start();
    // Installed over the channel from start(), whose clipboard only records, so the share call
    // reaches the services built without a configuration. As a local it is gone before TearDown
    // resets the fixture's own channel.
    HostBridge::ScopedChannel channel(MakeDesktopChannel(services));
    PlatformAddon::CallAppShare();
    ASSERT_NE(overlay(), nullptr);
    const bool copied = hasLabel(overlay(), "공유 문구를 클립보드에 복사했습니다.");
    // The caller owns the returned memory and gives it back with SDL_free. The null check comes
    // first because a std::string must not be built from a null pointer.
    char* text = SDL_GetClipboardText();
    const bool sdlHasIt = text && std::string(text) == HostTexts::kShareText;
    SDL_free(text);
    // Compares the note with what SDL really holds instead of expecting one fixed answer, so the
    // test also works where a clipboard exists.
    EXPECT_EQ(copied, sdlHasIt);
}

TEST_F(Pages, AnEditionShowsItsOwnTexts) {
    // The browser edition keeps the profile in the browser: its pages must
    // not send the player to a data folder.
    DesktopServicesConfig config;
    // Declared ahead of the services and the channel, so it outlives the lambda that holds a
    // reference to it.
    std::vector<std::string> copied;
    config.setClipboard = [&copied](const std::string& text) {
        copied.push_back(text);
        return true;
    };
    config.privacyBody = HostTexts::kBrowserPrivacyBody;
    config.projectBody = HostTexts::kBrowserProjectBody;
    // The shared text is put together here from the edition's wording and an address; the
    // clipboard must receive the joined string unchanged.
    config.shareText = std::string(HostTexts::kBrowserShareText) + "http://example.invalid/";
    // The configuration goes into services of its own because start() replaces setClipboard in
    // whatever it is given, and the copy would then land in clipboard_ instead of copied.
    auto services = std::make_shared<DesktopServices>(config);
    start();
    HostBridge::ScopedChannel channel(MakeDesktopChannel(services));
    PlatformAddon::CallPrivacy();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(hasLabel(overlay(), HostTexts::kBrowserPrivacyBody));
    // hasLabel compares whole strings across the whole window, so this rules out the desktop text
    // standing beside the browser's.
    EXPECT_FALSE(hasLabel(overlay(), HostTexts::kPrivacyBody));
    runner_->pressBack();
    PlatformAddon::CallMarketBrowser();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(hasLabel(overlay(), HostTexts::kBrowserProjectBody));
    runner_->pressBack();
    PlatformAddon::CallAppShare();
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0], config.shareText);
}

TEST_F(Pages, CrossPromotionIsAbsentAndTheQuietServicesAnswer) {
    start();
    // The answer must not depend on the argument, so two different ones are tried. The menu takes
    // -1 to mean that there is no promotion to wait for.
    EXPECT_EQ(PlatformAddon::GetCrossCursor(0), -1);
    EXPECT_EQ(PlatformAddon::GetCrossCursor(5), -1);
    // Answered (known to the channel) and showing nothing.
    PlatformAddon::CallNotice();
    PlatformAddon::CallCrossPop();
    PlatformAddon::GoogleLogin();
    PlatformAddon::AskNotificationPermission();
    PlatformAddon::Vibrate(10);
    // No frame is stepped between the calls, so a window opened by one of them would still be up
    // at this single check.
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(Pages, EveryHostOperationOfTheCoreHasAHandler) {
    // The channel is asked directly, without a launch. The names are spelled as the channel knows
    // them, loadAcievement included, and the streamed name tells which handler is absent when a
    // check fails.
    auto channel = MakeDesktopChannel();
    for (const char* m : {"CallAppInfo",
                          "Vibrate",
                          "CallPrivacy",
                          "GoogleLogin",
                          "AskNotificationPermission",
                          "CallNotice",
                          "GetCrossCursor",
                          "CallCrossPop",
                          "CallMarketBrowser",
                          "CallAppShare",
                          "CallLeaderBoard",
                          "SendLeaderBoard",
                          "CallAchievement",
                          "SendAchievement",
                          "LoadADFront",
                          "ShowADFront",
                          "ShowVideoAD",
                          "AppFinishRequest",
                          "chkPrevSave",
                          "loadAcievement",
                          "saveAcievement"})
        EXPECT_TRUE(channel->Has(m)) << m;
    // Without this, a channel that said yes to every name would pass the loop above.
    EXPECT_FALSE(channel->Has("NoSuchOperation"));
}

TEST_F(Pages, AppFinishRequestSavesTheProfileAndEndsTheLoop) {
    start();
    AppManager* app = AppManager::GetInstance();
    // AppManager is one instance for the whole process, so values left by an earlier test are
    // cleared first.
    static_cast<S_SAVE_DATA&>(*app) = S_SAVE_DATA{};
    app->m_lUserMoney = 777777;
    app->m_iUserLevel = 4;
    // Leaves an uncommitted batch behind, so quitting has two things to finish: this batch and the
    // profile's file.
    PlatformAddon::SendLeaderBoard(3, 4);
    EXPECT_TRUE(services_->store().InBatch());
    const fs::path save = fs::path(dir_) / "uCPetalfold.100";
    // Checked before quitting, so the file found afterwards can only have come from the request.
    ASSERT_FALSE(fs::exists(save));

    JNIAddon::AppFinishRequest();
    EXPECT_TRUE(fw::Director::getInstance()->isEnding());
    ASSERT_TRUE(fs::exists(save));
    EXPECT_FALSE(services_->store().InBatch());
    // What was written is the profile in memory.
    static_cast<S_SAVE_DATA&>(*app) = S_SAVE_DATA{};
    // The profile in memory was cleared just above, so 777777 and level 4 can only come back from
    // the file.
    ASSERT_EQ(app->Load(), 1);
    EXPECT_EQ(app->m_lUserMoney, 777777);
    EXPECT_EQ(app->m_iUserLevel, 4);
}

}  // namespace

namespace {

// Looks at direct children only, while hasLabel walks the whole tree and returns no node. The node
// must not be null, and it keeps ownership of the label, so the pointer is good only while the
// window lives.
fw::Label* LabelWithText(fw::Node* node, const std::string& text) {
    for (const auto& child : node->getChildren())
        if (auto* l = dynamic_cast<fw::Label*>(child.get()); l && l->getString() == text) return l;
    return nullptr;
}

// The window's button is one of the game's: its label in the game's font and
// colour, smaller while pressed, acted on when the finger is lifted even off
// the button; a touch that did not start on it closes an information window
// as any click does.
TEST_F(Pages, TheCloseButtonPressesAndActsAsTheGamesButtonsDo) {
    start();
    PlatformAddon::CallPrivacy();
    HostOverlay* window = overlay();
    ASSERT_NE(window, nullptr);
    // Starts with a reason other than the expected one, so a callback that never runs makes the
    // check below fail.
    HostOverlay::CloseReason reason = HostOverlay::CloseReason::Finished;
    window->setOnClosed([&](HostOverlay::CloseReason r) { reason = r; });
    fw::Label* button = LabelWithText(window, "닫기");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getScale(), 1.0f);
    const fw::Rect r = window->closeRect();
    runner_->touchDown(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    EXPECT_EQ(button->getScale(), 0.95f);
    // Pressing only shrinks the label; the window must stay until the finger is lifted.
    EXPECT_EQ(overlay(), window);
    runner_->touchMove(540, 1500);
    runner_->touchUp(540, 1500);
    EXPECT_EQ(overlay(), nullptr);
    // An empty overlay() would follow from a click anywhere. The reason shows that the touch still
    // counted as the button's, although it ended at another point.
    EXPECT_EQ(reason, HostOverlay::CloseReason::CloseControl);
    EXPECT_EQ(screenInput().touches, 0);
}

}  // namespace
