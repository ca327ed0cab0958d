/*
 * Runs the opening as a chain of steps, each of which makes its call and then books the next one
 * as a delayed action on this layer, without looking at a result. Only the question about an
 * earlier edition waits, since its answer is what continues the chain. state gates input: touches
 * are refused until onStart sets kStateInput. The final timer and a touch both end in Move_Next,
 * which acts on choice.
 */
#include "screens/scene_start.h"

#include "bridge/jni_addon_data.h"
#include "bridge/platform_addon.h"
#include "draw/draw.h"
#include "framework/sprite.h"
#include "profile/app_manager.h"
#include "profile/decimal_reading.h"
#include "screens/scene_menu.h"
#include "shell/build_scene.h"
#include "shell/scene_navigation.h"

namespace {

constexpr const char* kMenuDir = "qvImage/menu/";
constexpr float kPrivacyPressedScale = 0.95f;

}  // namespace

fw::Scene* CSceneStart::buildScene() {
    return BuildLayerScene<CSceneStart>();
}

CSceneStart::~CSceneStart() {
    // self_ is set only when no profile was found, hence the test. Clearing the pointer also
    // covers a callback that holds a locked copy of the handle while the layer goes.
    if (self_) *self_ = nullptr;
}

bool CSceneStart::init() {
    // Init_Var has to come first: it empties the table that Init_sprite_start fills and resets the
    // state that proc_load_data moves on.
    Init_Var();
    addTouchListener();
    // The back key does nothing here, so no key listener.
    draw->make_blind(this, 0, 0, 1080, 1920, {1.0f, 1.0f, 1.0f, 1.0f});
    Init_sprite_start();
    proc_load_data();
    return true;
}

void CSceneStart::Init_Var() {
    app->appVersion = DecimalReading::ReadInt32(app->appInfo.strings[2]);
    menuTable.Clear();
    state = kStateBuilding;
}

void CSceneStart::Init_sprite_start() {
    draw->createSpriteWithTexture(this, draw->GetTexture(kMenuDir, "intro_bg.jpg"), {0, 0, 1080, 1920},
                                  {540, 960}, ALIGN_CENTER, true, 1.0f);
    // Centred on (540, 200), the 386 by 108 picture spans x 347 to 733 and y 146 to 254. Its touch
    // area is 5 wider on each side and just as high.
    fw::Sprite* privacy =
        draw->createSpriteWithTexture(this, draw->GetTexture(kMenuDir, "btn_privacy.png"), {0, 0, 386, 108},
                                      {540, 200}, ALIGN_CENTER, true, 1.0f);
    // A missing button picture leaves its touch area without a press effect.
    menuTable.Append({privacy, 342, 738, 146, 254, privacy ? 0 : -1, 1.0f, kPrivacyPressedScale});
    // The order of the two entries matters, because onTouchEnded compares the index with
    // kMenuPrivacy (0) and kMenuScreen (1).
    menuTable.Append({nullptr, 0, 1080, 0, 1920, -1, 1.0f, 1.0f});
}

void CSceneStart::proc_load_data() {
    // Set before the host is asked, because the answer is accepted only in this state, even if it
    // arrives inside the call.
    state = kStateLoading;
    if (app->Load()) {
        draw->delay_and_callfunc(this, kDelayAfterLoad, [this] { proc_load_achieve(); });
        return;
    }
    // No profile yet: the host says whether an earlier edition left one; its
    // answer makes the profile and goes on at once.
    self_ = std::make_shared<CSceneStart*>(this);
    // The bridge gets only a weak handle, so self_ stays the one lasting owner and the lock fails
    // once this layer is destroyed.
    std::weak_ptr<CSceneStart*> handle = self_;
    JNIAddonData::getPrevSaveData(
        [handle] {
            auto alive = handle.lock();
            // A screen already gone, or an answer repeated after the first,
            // must not start the steps again.
            if (!alive || !*alive || (*alive)->state != kStateLoading) return;
            (*alive)->proc_load_achieve();
        },
        [] {});
}

void CSceneStart::proc_load_achieve() {
    JNIAddonData::loadAcievement();
    draw->delay_and_callfunc(this, kDelayAfterAchieve, [this] { proc_google_login(); });
}

void CSceneStart::proc_google_login() {
    PlatformAddon::GoogleLogin();
    draw->delay_and_callfunc(this, kDelayAfterLogin, [this] { proc_request_permission(); });
}

void CSceneStart::proc_request_permission() {
    PlatformAddon::AskNotificationPermission();
    draw->delay_and_callfunc(this, kDelayAfterPermission, [this] { onStart(); });
}

// With a profile found, the delays add up to 0.7 seconds before this runs (0.1 + 0.3 + 0.2 + 0.1),
// and the menu follows 2 seconds later if no touch comes first.
void CSceneStart::onStart() {
    state = kStateInput;
    // choice starts at -1, and Move_Next opens the menu only for 1, so the timer needs it set
    // here.
    choice = 1;
    draw->delay_and_callfunc(this, kWaitBeforeMenu, [this] { Move_Next(); });
}

void CSceneStart::Move_Next() {
    // Stopping the actions cancels the pending two-second timer.
    beginLeave();
    if (choice == 1) ReplaceMainScene(CSceneMenu::buildScene(), SceneTransition::CrossFade);
}

bool CSceneStart::onTouchBegan(const fw::Touch& touch, fw::Event&) {
    if (state != kStateInput) return false;
    const fw::Vec2 at = touch.getLocation();
    if (menuTable.PressAt(static_cast<int>(at.x), static_cast<int>(at.y)) < 0) return false;
    app->PlayDefaultButton();
    return true;
}

void CSceneStart::onTouchEnded(const fw::Touch&, fw::Event&) {
    // The timer may have started the change of scene between press and release; the release must
    // then do nothing.
    if (state != kStateInput) return;
    const int index = menuTable.Release();
    if (index < 0) return;
    if (index == kMenuPrivacy) {
        // state and the timer are left alone here, so the menu still comes up when the two seconds
        // are over.
        PlatformAddon::CallPrivacy();
    } else if (index == kMenuScreen) {
        choice = 1;
        state = kStateLeaving;
        Move_Next();
    }
}
