#include "table/layer_pop_game.h"

#include <algorithm>

#include "draw/draw.h"
#include "framework/actions_compose.h"
#include "framework/actions_instant.h"
#include "framework/actions_interval.h"
#include "framework/ref.h"
#include "framework/sprite.h"
#include "profile/app_manager.h"
#include "rules/card.h"
#include "rules/game_manager.h"
#include "table/game_popup_owner.h"

namespace {

constexpr const char* kFont = "font/font.ttf";
constexpr fw::Color4B kWhite{255, 255, 255, 255};

// ---- Sounds ----
constexpr int kSoundQuestion = 15;
constexpr int kSoundNotice = 16;
constexpr int kSoundShake = 35;

// ---- Button labels ----
constexpr int kLabelContinue = 14;
constexpr int kLabelStop = 16;
constexpr int kLabelAnimal = 17;
constexpr int kLabelDoublePi = 18;
// The go labels "1고" .. "9고" are the first nine entries.
constexpr int kLabelFirstGo = 0;
constexpr int kLabelLastGo = 8;

// ---- Layout, in the frame's own coordinates ----
constexpr int kTitleX = 540;
constexpr int kTitleY = 548;
constexpr int kTitleFontSize = 80;

constexpr int kMoneyX = 540;
constexpr int kMoneyY = 288;
constexpr int kMoneyFontSize = 68;

constexpr float kCardRowY = 272;
constexpr float kPresidentCardX[4] = {186, 422, 658, 894};
constexpr float kShakeCardX[3] = {304, 540, 776};
constexpr float kShakeCardScale = 1.2f;
constexpr float kAnimalCardX = 540;
constexpr float kAnimalCardY = 322;

// The two candidates of the card choice, which are their own buttons.
constexpr float kSelectFirstX = 400;
constexpr float kSelectStepX = 280;
constexpr float kSelectScale = 1.2f;
constexpr float kSelectPressedScale = 1.1f;
constexpr int kSelectHalfWidth = 117;
constexpr int kSelectBottom = 876;
constexpr int kSelectTop = 1220;

const char* TitleOf(int kind) {
    switch (kind) {
        case CLayerPopGame::kKindGoStop:
            return "고 하시겠습니까?";
        case CLayerPopGame::kKindPresident:
            return "총통입니다!";
        case CLayerPopGame::kKindShake:
            return "흔들었습니다!";
        case CLayerPopGame::kKindDoublePi:
            return "어디에 놓을까요?";
        case CLayerPopGame::kKindSelectCard:
            return "무엇을 먹을까요?";
        case CLayerPopGame::kKindPresidentBadak:
            return "바닥총통!";
        case CLayerPopGame::kKindPresidentQst:
            return "계속하시겠습니까?";
        default:
            return nullptr;
    }
}

bool IsQuestion(int kind) {
    return kind == CLayerPopGame::kKindGoStop || kind == CLayerPopGame::kKindDoublePi ||
           kind == CLayerPopGame::kKindSelectCard || kind == CLayerPopGame::kKindPresidentQst;
}

bool IsFace(int pic) {
    return pic >= 0 && pic < CARD_COUNT;
}

}  // namespace

bool CLayerPopGame::init() {
    Init_Var();
    manager = CGameManager::GetInstance();
    addTouchListener();
    addKeyListener();

    shownKind = manager->askKind;
    menuTable.Clear();
    pressedButton = -1;

    frame = app->make_sprite_m_pop_default(this);
    app->make_open_ani_pop(frame, [this] { openDone(); });

    if (IsQuestion(shownKind)) {
        app->PlayEff(kSoundQuestion, false);
    } else if (shownKind == kKindPresident || shownKind == kKindShake) {
        app->PlayEff(kSoundNotice, false);
    }
    state = kStateBuilding;
    return true;
}

void CLayerPopGame::Init_Var() {
    manager = nullptr;
    frame = nullptr;
    shownKind = 0;
}

void CLayerPopGame::openDone() {
    drawTitle();
    switch (shownKind) {
        case kKindGoStop:
            init_sprite_gostop();
            break;
        case kKindDoublePi:
            init_sprite_double_pi();
            break;
        case kKindSelectCard:
            init_sprite_select_card();
            break;
        case kKindPresidentQst:
            init_sprite_president_qst();
            break;
        case kKindPresident:
        case kKindPresidentBadak:
            init_sprite_president();
            return;
        case kKindShake:
            init_sprite_shake();
            return;
        default:
            // Nothing to show and nothing to answer: a popup left open here
            // would hold the round for good, so it goes as a notice would.
            closeAfter(kCloseDelay);
            return;
    }
    state = kStateInput;
}

void CLayerPopGame::init_sprite_gostop() {
    app->make_sprite_get_money(frame, manager->getGostopMoney(), true, kMoneyX, kMoneyY, kMoneyFontSize,
                               true);
    // The go count picks the label; a count past the last label still shows
    // a go button rather than an empty one that could be touched unseen.
    const int goLabel = std::clamp(manager->askArg[0], kLabelFirstGo, kLabelLastGo);
    addButtonRow(kLabelStop, goLabel);
}

void CLayerPopGame::init_sprite_president() {
    const int month = manager->askArg[0];
    if (month >= 0 && month < MONTH_COUNT) {
        for (int i = 0; i < 4; ++i) addCard(frame, 4 * month + i, kPresidentCardX[i], kCardRowY, 1.0f);
    }
    closeAfter(kPresidentHold);
}

void CLayerPopGame::init_sprite_shake() {
    fw::Sprite* row = draw->makeDefaultSprite(frame, 0, 0, true, -1, -1);
    for (int i = 0; i < 3; ++i) addCard(row, manager->askArg[i], kShakeCardX[i], kCardRowY, kShakeCardScale);
    manager->askArg[kAnswerArg] = 0;
    fw::FiniteTimeAction* shakeOnce = fw::Sequence::create({
        fw::MoveBy::create(kShakeStepTime, {kShakeDistance, 0}),
        fw::MoveBy::create(kShakeStepTime, {-kShakeDistance, 0}),
    });
    row->runAction(fw::Sequence::create({
        fw::Repeat::create(shakeOnce, kShakeTimes),
        fw::DelayTime::create(kShakeRest),
        fw::CallFunc::create([this] { Move_Next(); }),
    }));
    app->PlayEff(kSoundShake, false);
}

void CLayerPopGame::init_sprite_double_pi() {
    addCard(frame, PIC_SEPTEMBER_ANIMAL, kAnimalCardX, kAnimalCardY, 1.0f);
    addButtonRow(kLabelAnimal, kLabelDoublePi);
}

void CLayerPopGame::init_sprite_select_card() {
    for (int c = 0; c < 2; ++c) {
        const float x = kSelectFirstX + kSelectStepX * static_cast<float>(c);
        fw::Sprite* card = addCard(frame, manager->askArg[c], x, kCardRowY, kSelectScale);
        // The touch area stays even without a face, so the question can
        // always be answered.
        const int cx = static_cast<int>(x);
        menuTable.Append({card, cx - kSelectHalfWidth, cx + kSelectHalfWidth, kSelectBottom, kSelectTop,
                          card ? 0 : -1, kSelectScale, kSelectPressedScale});
    }
}

void CLayerPopGame::init_sprite_president_qst() {
    app->make_sprite_get_money(frame, manager->getPresidentMoney(), true, kMoneyX, kMoneyY, kMoneyFontSize,
                               true);
    addButtonRow(kLabelStop, kLabelContinue);
}

void CLayerPopGame::Move_Next() {
    if (state == kStateClosing) return;
    // The owner may drop the last reference to this popup, and removal does.
    fw::RefPtr<CLayerPopGame> self(this);
    fw::RefPtr<fw::Node> parentNode(getParent());
    state = kStateClosing;
    stopAllActions();
    auto* owner = dynamic_cast<CGamePopupOwner*>(parentNode.get());
    if (owner) owner->onCloseGamePopup();
    removeFromParent(true);
    auto* parent = dynamic_cast<CVexoLayer*>(parentNode.get());
    if (!parent) return;
    // The owner may already have opened the next popup while hearing of this
    // one; its flag must then stay up.
    bool another = false;
    for (const auto& child : parent->getChildren()) {
        auto* layer = dynamic_cast<CVexoLayer*>(child.get());
        if (layer && layer->state != kStateClosing) another = true;
    }
    parent->popupOpen = another;
}

bool CLayerPopGame::onTouchBegan(const fw::Touch& touch, fw::Event&) {
    // Claimed in every state: the table beneath never sees a touch while the
    // popup is open.
    if (state != kStateInput) return true;
    // A press whose release never came (a cancelled touch) must not be
    // answered by the release of this one.
    releasePressed();
    const int i =
        menuTable.FindAt(static_cast<int>(touch.getLocation().x), static_cast<int>(touch.getLocation().y));
    if (i >= 0) {
        pressedButton = i;
        menuTable.ShowPressed(i, true);
        app->PlayGameDefaultButton();
    }
    return true;
}

void CLayerPopGame::onTouchEnded(const fw::Touch&, fw::Event&) {
    if (state != kStateInput || pressedButton < 0 || pressedButton >= menuTable.count) return;
    const int b = pressedButton;
    releasePressed();
    manager->askArg[kAnswerArg] = b;
    choice = 0;
    state = kStateLeaving;
    closeAfter(kCloseDelay);
}

void CLayerPopGame::onBackKey(fw::Event& event) {
    // A question is answered by touch only; the table must not react either.
    if (state == kStateInput) event.stopPropagation();
}

void CLayerPopGame::drawTitle() {
    const char* title = TitleOf(shownKind);
    if (title) draw->DrawText(frame, title, kTitleX, kTitleY, kFont, kTitleFontSize, kWhite, ALIGN_CENTER);
}

void CLayerPopGame::addButtonRow(int leftLabel, int rightLabel) {
    app->make_popup_button(frame, &menuTable, leftLabel, rightLabel, 0, 0);
}

fw::Sprite* CLayerPopGame::addCard(fw::Node* parent, int pic, float x, float y, float scale) {
    if (!parent || !IsFace(pic)) return nullptr;
    fw::Sprite* card = app->make_sprite_card(pic, x, y, scale);
    if (card) parent->addChild(card);
    return card;
}

void CLayerPopGame::releasePressed() {
    menuTable.ShowPressed(pressedButton, false);
    pressedButton = -1;
}

void CLayerPopGame::closeAfter(float seconds) {
    draw->delay_and_callfunc(this, seconds, [this] { Move_Next(); });
}
