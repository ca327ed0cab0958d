/*
 * Builds the main menu with its sliding pictures outside the screen, brings them in and then opens
 * the menu to touches. init resets the values of this visit, fills the scene and starts a chain of
 * delayed steps: proc_menu_ani, proc_cross, onCrossView if there is something to show, and
 * procStart, which sets kStateInput. The touch and key handlers do nothing before that state, so a
 * path that missed procStart would leave the menu deaf. Sprites are found again by tag, and
 * menuTable holds the touch areas in the order they were added.
 */
#include "screens/scene_menu.h"

#include <cstdio>
#include <string>

#include "bridge/platform_addon.h"
#include "framework/actions_compose.h"
#include "framework/actions_interval.h"
#include "framework/director.h"
#include "framework/label.h"
#include "framework/sprite.h"
#include "framework/texture_cache.h"
#include "profile/vexo_util.h"
#include "screens/scene_menu_layout.h"
#include "shell/build_scene.h"
#include "shell/scene_registry.h"

namespace L = menu_layout;

bool CSceneMenu::crossShown = false;

fw::Scene* CSceneMenu::buildScene() {
    return BuildLayerScene<CSceneMenu>();
}

// Init_Var has to run before Init_sprite_menu: it empties the touch table the build appends to and
// sets the attendDay the stamps read. The listeners can be attached this early because the state
// is still kStateBuilding.
bool CSceneMenu::init() {
    Init_Var();
    addTouchListener();
    addKeyListener();
    Init_sprite_menu();
    app->playBGM(0);
    draw->delay_and_callfunc(this, L::kAniDelay, [this] { proc_menu_ani(); });
    // Under a GPU renderer the table's pictures are decoded and copied while the menu rests, so
    // that the frame the table comes in with copies nothing.
    if (fw::Director::getInstance()->getTextureCache()->copiesToGpu())
        SceneRegistry::PrepareScene(scene_names::kGame);
    return true;
}

void CSceneMenu::Init_Var() {
    menuTable.Clear();
    // The count is read after check_daily, so it is the one that call leaves. It is capped to the
    // seven stamps: a count of 9 gives attendDay 7. attendNew is kept for the toast in procStart.
    attendNew = app->check_daily();
    attendDay = app->m_iAttendCount > L::kStampDays ? L::kStampDays : app->m_iAttendCount;
    app->init_rank_time();
    // Bankruptcies are settled before anything shows the money.
    if (app->m_lUserMoney < 1) app->set_user_pasan();
    if (app->m_lComMoney <= 0) app->set_com_pasan();
    state = kStateBuilding;
}

fw::Sprite* CSceneMenu::addMainSprite(fw::Node* parent, const fw::Rect& rect, fw::Vec2 position, int tag) {
    fw::Texture* texture = draw->GetTexture(L::kDir, L::kMainPicture);
    fw::Sprite* sprite = draw->createSpriteWithTexture(parent, texture, rect, ALIGN_CENTER, tag, -999);
    if (sprite) sprite->setPosition(position);
    return sprite;
}

// The entry number picks the box, but the table index comes from the order of the calls, so
// entries must be added as 0, 1, 2 and so on up to 11. The boxes fit the pictures where their
// slides end: the start button, 800 by 272 around (720, 1600), covers x 320 to 1120 and y 1464 to
// 1736.
void CSceneMenu::addEntry(int entry, fw::Node* node) {
    const L::Box& b = L::kBoxes[entry];
    menuTable.Append(
        S_SELECT_MENU{node, b.left, b.right, b.bottom, b.top, node ? 0 : -1, 1.0f, L::kPressedScale});
}

void CSceneMenu::addIncomeText(fw::Node* button) {
    if (!button) return;
    const std::string amount = VexoUtil::SetDigitNumText(app->fn_get_this_month_get_money(), 1, 2, true, 1);
    char text[128];
    std::snprintf(text, sizeof text, L::kIncomeFormat, amount.c_str());
    draw->DrawText(button, text, L::kIncomeX, L::kIncomeY, L::kFont, L::kIncomeFontSize,
                   fw::Color4B{255, 255, 255, 255}, ALIGN_CENTER);
}

// Each day gets its plain stamp, and the current day gets the lit one on top; earlier days stay
// plain. The cells are as wide in the picture as their spacing on the panel, so cellX serves both.
// With attendDay 3 the lit cell is d = 2: cut at x 288, placed at x 396. An attendDay of 0 lights
// none.
void CSceneMenu::addAttendanceStamps(fw::Node* panel) {
    if (!panel) return;
    fw::Texture* texture = draw->GetTexture(L::kDir, L::kSetPicture);
    for (int d = 0; d < L::kStampDays; ++d) {
        const float cellX = L::kStampW * static_cast<float>(d);
        const fw::Vec2 at{L::kStampX0 + cellX, L::kStampY};
        draw->createSpriteWithTexture(panel, texture, fw::Rect{cellX, L::kStampY0, L::kStampW, L::kStampH},
                                      at, ALIGN_CENTER);
        if (d == attendDay - 1)
            draw->createSpriteWithTexture(
                panel, texture, fw::Rect{cellX, L::kStampLitY, L::kStampW, L::kStampH}, at, ALIGN_CENTER);
    }
}

void CSceneMenu::Init_sprite_menu() {
    _set_menu_bg();
    addMainSprite(this, L::kSide.rect, L::kSide.from, kTagSide);

    addEntry(0, addMainSprite(this, L::kStart.rect, L::kStart.from, kTagStart));
    fw::Sprite* income = addMainSprite(this, L::kIncome.rect, L::kIncome.from, kTagIncome);
    addIncomeText(income);
    addEntry(1, income);

    fw::Texture* set = draw->GetTexture(L::kDir, L::kSetPicture);
    // The panel needs its tag and its place in the scene before the selectors are added, because
    // set_option looks it up by kTagPanel.
    fw::Sprite* panel =
        draw->createSpriteWithTexture(this, set, L::kPanel.rect, ALIGN_CENTER, kTagPanel, -999);
    if (panel) panel->setPosition(L::kPanel.from);
    addAttendanceStamps(panel);
    addSelector(panel, kOptionSpeed, app->m_iGameSpeed);
    addSelector(panel, kOptionSound, app->m_bBGM ? 0 : 1);
    addSelector(panel, kOptionBackground, app->m_iBgSetting);

    // Button k becomes touch entry 5 + k and carries tag 8 + k, by which proc_menu_ani finds it.
    // For k = 2 that is entry 7, cut at x 392 and placed at x 540, below the screen's lower edge.
    for (int k = 0; k < kSmallButtonCount; ++k) {
        const float fk = static_cast<float>(k);
        const fw::Rect rect{L::kSmallRectStep * fk, L::kSmallRectY, L::kSmallW, L::kSmallH};
        const fw::Vec2 at{L::kSmallX0 + L::kSmallXStep * fk, L::kSmallFromY};
        addEntry(5 + k, addMainSprite(this, rect, at, kTagSmallFirst + k));
    }
    addEntry(10, addMainSprite(this, L::kCornerRect, L::kCornerPos, -1));
    // This selector stands on the panel like the other three but is added last, so that its touch
    // record gets index 11, the value of kOptionAiStrength.
    addSelector(panel, kOptionAiStrength, app->m_cAiStrength);
}

// Also called by set_option after a new background is picked; the tag is what lets the old picture
// be removed first.
void CSceneMenu::_set_menu_bg() {
    char name[32];
    std::snprintf(name, sizeof name, L::kBackgroundFormat, app->get_bg_num());
    fw::Texture* texture = draw->GetTexture(L::kDir, name);
    fw::Sprite* bg =
        draw->createSpriteWithTexture(this, texture, L::kBackgroundRect, ALIGN_CENTER, kTagBackground, -1);
    if (bg) bg->setPosition(L::kBackgroundPos);
}

// A picture that could not be created has no node under its tag and is skipped. The next step
// waits as long as the slides take, so it starts once they have arrived.
void CSceneMenu::proc_menu_ani() {
    auto slide = [this](int tag, fw::Vec2 to) {
        if (fw::Node* node = getChildByTag(tag)) node->runAction(fw::MoveTo::create(L::kSlideSeconds, to));
    };
    slide(kTagSide, L::kSide.to);
    slide(kTagStart, L::kStart.to);
    slide(kTagIncome, L::kIncome.to);
    slide(kTagPanel, L::kPanel.to);
    for (int k = 0; k < kSmallButtonCount; ++k)
        slide(kTagSmallFirst + k, {L::kSmallX0 + L::kSmallXStep * static_cast<float>(k), L::kSmallToY});
    draw->delay_and_callfunc(this, L::kSlideSeconds, [this] { proc_cross(); });
}

// The saved cursor goes through the host and the answer is stored again on each entry; a negative
// one means there is nothing to show. The first entry of the process waits kCrossDelay either way,
// after the notice. Later entries with a negative cursor go straight to procStart.
void CSceneMenu::proc_cross() {
    const bool first = !crossShown;
    if (first) {
        crossShown = true;
        PlatformAddon::CallNotice();
    }
    const int cursor = PlatformAddon::GetCrossCursor(app->get_cross_save_csr());
    app->set_cross_save_csr(cursor);
    if (first) {
        draw->delay_and_callfunc(this, L::kCrossDelay, [this, cursor] {
            if (cursor < 0)
                procStart();
            else
                onCrossView();
        });
    } else if (cursor < 0) {
        procStart();
    } else {
        draw->delay_and_callfunc(this, L::kCrossDelay, [this] { onCrossView(); });
    }
}

// No answer from the host is waited for: the menu opens to input right after the call.
void CSceneMenu::onCrossView() {
    PlatformAddon::CallCrossPop();
    procStart();
}

// The end of the opening steps. The toast appears only if check_daily reported a new day, with a
// fixed text on day 1 and the day number, at most 7, after that.
void CSceneMenu::procStart() {
    if (attendNew) {
        std::string text;
        if (attendDay == 1) {
            text = "매일매일 출석해서 보너스를 받으세요!";
        } else {
            char buf[96];
            std::snprintf(buf, sizeof buf, "%d일차 출석보너스를 받았습니다!", attendDay);
            text = buf;
        }
        app->showImgToast(this, text, L::kToastHold, L::kToastDelay);
    }
    state = kStateInput;
}
