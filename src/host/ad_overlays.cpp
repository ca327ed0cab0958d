/*
 * Draws the two simulated advertisements as overlay panels and turns the way each one closes into
 * a single answer code. Each show function presents a panel, fills it, registers the answer as the
 * close callback and hands a redraw lambda to RunCountdown, which closes the panel when the time
 * is up. The countdown and the player's close control therefore report through the same callback.
 * When no panel can be presented, the answer is given directly and null is returned.
 */
#include "host/ad_overlays.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "framework/draw_node.h"
#include "host/host_overlay.h"
#include "host/product.h"
#include "profile/app_manager.h"
#include "screens/scene_ad.h"

namespace {

constexpr const char* kTickKey = "ad_countdown";
constexpr fw::Color4B kDim{200, 200, 200, 255};

// Rounds up, so a countdown from 3 starts at 3 and reaches 0 only at the end. The small margin
// absorbs float error in the summed frame times: at 1.99995 of 3 seconds, 1.00005 are left, which
// would round up to 2 without it and gives 1 with it.
int SecondsLeft(float total, float elapsed) {
    return std::max(0, static_cast<int>(std::ceil(total - elapsed - 1e-4f)));
}

// Runs `tick` every frame with the time shown so far, on the overlay's own
// clock: it stops with the overlay and waits while the game is paused.
void RunCountdown(HostOverlay* overlay, float seconds, std::function<void(float elapsed)> tick) {
    // Held by pointer because the scheduled lambda is not mutable: it may change what the pointer
    // refers to, and copies of the callback go on adding to the same count.
    auto elapsed = std::make_shared<float>(0.0f);
    overlay->schedule(
        [overlay, seconds, elapsed, tick = std::move(tick)](float dt) {
            *elapsed += dt;
            // Capped so that the last tick lands exactly on the end: with 5 seconds, a frame that
            // reaches 5.01 still reports 5, which draws 0 and a full bar.
            tick(std::min(*elapsed, seconds));
            if (*elapsed >= seconds) {
                // Stopped before closing, so that no later frame closes the overlay a second time.
                overlay->unschedule(kTickKey);
                overlay->Close(HostOverlay::CloseReason::Finished);
            }
        },
        kTickKey);
}

// The player closed the video: nothing failed, but no reward follows, and
// the window says so, since the game shows nothing for this answer.
void ShowVideoClosedNote() {
    HostOverlay* note = HostOverlay::create("보상형 광고", 560);
    if (!note) return;
    const fw::Rect p = note->panelRect();
    note->AddText(kVideoClosedNote, 42, {p.origin.x + p.size.width / 2, p.maxY() - 270},
                  {p.size.width - 120, 120}, {255, 224, 140, 255});
    note->AddCloseButton("확인");
    // The timer is set only on a note that is on show. If the note fails, it is simply dropped,
    // and the caller still sends its answer.
    if (!note->Present()) return;
    note->scheduleOnce([note](float) { note->Close(HostOverlay::CloseReason::Finished); },
                       kVideoClosedNoteSeconds, "video_closed_note");
}

}  // namespace

HostOverlay* ShowInterstitialOverlay(float seconds, const AdAnswer& answer) {
    HostOverlay* overlay = HostOverlay::create("광고", 1760);
    // The close callback is not registered yet at this point, so a failed start gives the answer
    // once, from here.
    if (!overlay || !overlay->Present()) {
        if (answer) answer(kInterstitialShown);
        return nullptr;
    }
    overlay->setClosesOnAnyClick(false);
    const fw::Rect p = overlay->panelRect();
    const float cx = p.origin.x + p.size.width / 2;
    // The advertised "product": the game's own poster, drawn from nothing.
    const fw::Rect poster{p.origin.x + 80, p.origin.y + 420, p.size.width - 160, 900};
    overlay->AddRect(poster, {0.55f, 0.10f, 0.14f, 1}, 2);
    overlay->AddRect(
        {poster.origin.x + 40, poster.origin.y + 40, poster.size.width - 80, poster.size.height - 80},
        {0.93f, 0.87f, 0.72f, 1}, 2);
    overlay->AddText(Product::kName, 80, {cx, poster.origin.y + 640}, {}, {120, 20, 30, 255});
    overlay->AddText("오늘도 한 판, 고! 스톱!", 56, {cx, poster.origin.y + 460}, {}, {60, 40, 30, 255});
    overlay->AddText("이 컴퓨터에서 보여 주는 연습용 광고입니다.", 38, {cx, poster.origin.y + 260},
                     {poster.size.width - 120, 120}, {60, 40, 30, 255});
    // Where the player goes after it: the next round, or the menu.
    const bool toMenu = AppManager::GetInstance()->afterAdTarget == CSceneAD::kTargetMenu;
    const std::string after = toMenu ? "메뉴로 돌아갑니다" : "게임으로 돌아갑니다";
    fw::Label* count = overlay->AddText("", 44, {cx, p.origin.y + 260}, {}, kDim);
    overlay->AddText("X를 누르면 바로 " + after + ".", 36, {cx, p.origin.y + 170}, {}, kDim);
    overlay->AddCloseCorner();
    // The answer is captured by value: the overlay outlives this call, and the caller's function
    // object may not. The close reason is ignored, as both ways out count as shown.
    overlay->setOnClosed([answer](HostOverlay::CloseReason) {
        if (answer) answer(kInterstitialShown);
    });
    auto show = [count, seconds, after](float elapsed) {
        if (count) count->setString(std::to_string(SecondsLeft(seconds, elapsed)) + "초 후 " + after);
    };
    // Fills the empty label at once instead of leaving it blank until the first scheduled tick.
    show(0);
    RunCountdown(overlay, seconds, show);
    return overlay;
}

HostOverlay* ShowRewardedVideoOverlay(float seconds, const AdAnswer& answer) {
    HostOverlay* overlay = HostOverlay::create("보상형 광고", 1500);
    if (!overlay || !overlay->Present()) {
        if (answer) answer(kVideoNotShown);
        return nullptr;
    }
    overlay->setClosesOnAnyClick(false);
    const fw::Rect p = overlay->panelRect();
    const float cx = p.origin.x + p.size.width / 2;
    // The "video": a dark screen with a moving progress bar.
    const fw::Rect screen{p.origin.x + 80, p.origin.y + 520, p.size.width - 160, 640};
    overlay->AddRect(screen, {0.05f, 0.05f, 0.08f, 1}, 2);
    overlay->AddText("광고 영상 재생 중", 56, {cx, screen.origin.y + 380}, {}, {240, 240, 240, 255});
    const fw::Rect track{screen.origin.x + 60, screen.origin.y + 120, screen.size.width - 120, 36};
    overlay->AddRect(track, {0.3f, 0.3f, 0.3f, 1}, 3);
    auto* bar = fw::DrawNode::create();
    overlay->addChild(bar, 4);
    fw::Label* count = overlay->AddText("", 64, {cx, p.origin.y + 380}, {}, {255, 224, 140, 255});
    overlay->AddText("끝까지 보면 보상을 받습니다. X를 누르면 보상 없이 닫힙니다.", 34,
                     {cx, p.origin.y + 230}, {p.size.width - 120, 100}, kDim);
    overlay->AddCloseCorner();
    overlay->setOnClosed([answer](HostOverlay::CloseReason reason) {
        // The reward hangs on this reason: RunCountdown closes with Finished, and any other reason
        // counts as closed early.
        const bool watched = reason == HostOverlay::CloseReason::Finished;
        if (!watched) ShowVideoClosedNote();
        if (answer) answer(watched ? kVideoWatched : kVideoClosedEarly);
    });
    auto show = [count, bar, track, seconds](float elapsed) {
        if (count) count->setString("보상까지 " + std::to_string(SecondsLeft(seconds, elapsed)) + "초");
        // A length of zero counts as complete, which avoids dividing by it. Otherwise this is the
        // filled share of the track: 1.25 of 5 seconds gives 0.25.
        const float done = seconds > 0 ? std::clamp(elapsed / seconds, 0.0f, 1.0f) : 1.0f;
        // The node keeps what was drawn before, so the old bar goes first.
        bar->clear();
        if (done > 0)
            bar->drawSolidRect(track.origin, {track.origin.x + track.size.width * done, track.maxY()},
                               {0.95f, 0.75f, 0.25f, 1});
    };
    show(0);
    RunCountdown(overlay, seconds, show);
    return overlay;
}
