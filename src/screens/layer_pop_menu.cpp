// The menu popups: building from the kind's row, the opening, the touches,
// the answers and the close.

#include "screens/layer_pop_menu.h"

#include <cstdio>

#include "bridge/jni_addon.h"
#include "bridge/platform_addon.h"
#include "draw/draw.h"
#include "framework/event.h"
#include "framework/label.h"
#include "framework/sprite.h"
#include "screens/pop_menu_layout.h"

namespace P = pop_menu_layout;

// Init_Var has to run first, because the frame, the sound and the contents are all chosen from
// boxKind. The listeners are added before the popup is ready, but state stays at kStateBuilding
// until openDone, so earlier touches and back keys are refused by the handlers.
bool CLayerPopMenu::init() {
    Init_Var();
    addTouchListener();
    addKeyListener();
    const P::Frame frame = P::RowOf(boxKind).frame;
    if (frame == P::Frame::None) {
        openDone();
    } else {
        boxNode = frame == P::Frame::Small ? app->make_sprite_s_pop_default(this)
                                           : app->make_sprite_m_pop_default(this);
        // Without a frame there is nothing to animate; the popup must still
        // reach its input state.
        if (boxNode)
            app->make_open_ani_pop(boxNode, [this] { openDone(); });
        else
            openDone();
    }
    // A negative number means that this kind opens without a sound.
    const int sound = P::OpeningSound(boxKind);
    if (sound >= 0) app->PlayEff(sound, false);
    return true;
}

// Takes the request out of AppManager and resets the fields that openDone and the input handlers
// rely on. The table must start empty because entry numbers are read as button numbers in
// selectAction.
void CLayerPopMenu::Init_Var() {
    boxKind = app->popMenuKind;
    boxValue = app->popMenuValue;
    menuTable.Clear();
    boxNode = nullptr;
    state = kStateBuilding;
}

// Reached from the end of the opening animation, or straight from init when there is no frame. The
// contents are built first and state is set last, so input begins with menuTable already filled.
void CLayerPopMenu::openDone() {
    if (boxKind == kKindRatingInfo)
        init_sprite_pop_license();
    else if (boxKind == kKindExit)
        init_sprite_s_pop();
    else
        init_sprite_pop();
    state = kStateInput;
}

void CLayerPopMenu::init_sprite_pop() {
    init_sprite_pop_common(boxKind);
}

// Fills the small frame of the exit question. Without a frame nothing is drawn and menuTable stays
// empty, but the back key still closes this kind.
void CLayerPopMenu::init_sprite_s_pop() {
    if (!boxNode) return;
    const P::Row& row = P::RowOf(boxKind);
    fw::Label* message = draw->DrawText(boxNode, P::GameText(row.message), P::kCentreX, row.messageY,
                                        P::kFont, row.messageSize, P::kWhite, ALIGN_CENTER);
    if (message) message->setAlignment(fw::TextHAlignment::Center, fw::TextVAlignment::Center);
    app->make_popup_s_button(boxNode, &menuTable, row.buttonA, row.buttonB, 0, 0);
}

// Draws on the layer itself, since this kind has no frame and boxNode is null.
void CLayerPopMenu::init_sprite_pop_license() {
    draw->make_blind(this, 0, 0, P::kScreenW, P::kScreenH, P::kLicenseBlind);
    fw::Texture* chart = draw->GetTexture(P::kMenuDir, P::kChartPicture);
    draw->createSpriteWithTexture(this, chart, P::kChartRect, P::kChartPos, ALIGN_CENTER);
    // Any touch closes: one area over the whole screen, nothing to press.
    menuTable.Append(S_SELECT_MENU{nullptr, 0, P::kScreenW, 0, P::kScreenH, -1, 1.0f, 1.0f});
}

// Lays out the kinds other than the exit question and the rating information from their table row.
// A negative title or message in the row leaves that text out, and a negative buttonA selects the
// three-button layout at the end.
void CLayerPopMenu::init_sprite_pop_common(int kind) {
    if (!boxNode) return;
    const P::Row& row = P::RowOf(kind);
    if (row.title >= 0)
        draw->DrawText(boxNode, P::GameText(row.title), P::kCentreX, P::kTitleY, P::kFont, P::kTitleSize,
                       P::kWhite, ALIGN_CENTER);
    if (row.message >= 0) {
        const fw::Color4B colour = kind == kKindReview ? P::kYellow : P::kWhite;
        fw::Label* message = draw->DrawText(boxNode, P::GameText(row.message), P::kCentreX, row.messageY,
                                            P::kFont, row.messageSize, colour, ALIGN_CENTER);
        if (message) message->setAlignment(fw::TextHAlignment::Center, fw::TextVAlignment::Center);
    }
    // The new-record kinds add a caption and the value itself, read from AppManager's last result:
    // money through the shared money drawing, points as plain text.
    if (kind == kKindNewMoney || kind == kKindNewScore) {
        const int caption = kind == kKindNewMoney ? P::kTextRoundMoney : P::kTextRoundScore;
        draw->DrawText(boxNode, P::GameText(caption), P::kCentreX, P::kRecordCaptionY, P::kFont,
                       P::kRecordCaptionSize, P::kWhite, ALIGN_CENTER);
        if (kind == kKindNewMoney) {
            app->make_sprite_get_money(boxNode, app->resultMoney, true, P::kCentreX, P::kRecordValueY,
                                       P::kRecordValueSize, false);
        } else {
            // The longest int64 takes 20 characters and the UTF-8 suffix 3 bytes, so 24 bytes with
            // the terminator fit.
            char text[48];
            std::snprintf(text, sizeof text, "%lld점", static_cast<long long>(app->resultPoints));
            draw->DrawText(boxNode, text, P::kCentreX, P::kRecordValueY, P::kFont, P::kRecordValueSize,
                           P::kYellow, ALIGN_CENTER);
        }
    }
    if (row.buttonA >= 0) {
        app->make_popup_button(boxNode, &menuTable, row.buttonA, row.buttonB, 0, 0);
        return;
    }
    // The review and share requests: close, later, and the host's page.
    const int labels[P::kTripleCount] = {P::kLabelClose, P::kLabelLater,
                                         kind == kKindReview ? P::kLabelRate : P::kLabelShare};
    for (int i = 0; i < P::kTripleCount; ++i) {
        const int x = P::kTripleX[i];
        fw::Label* label = app->make_default_button(boxNode, labels[i], x, P::kButtonY);
        // The order of appending gives the button numbers of selectAction: 0 close, 1 later, 2
        // rate or share. An entry is added even when its label is null, so the numbers after it do
        // not shift.
        menuTable.Append(S_SELECT_MENU{label, x - P::kButtonHalfW, x + P::kButtonHalfW, P::kTripleBottom,
                                       P::kTripleTop, 0, 1.0f, P::kPressedScale});
    }
}

// A touch that hits no entry is declined and makes no sound.
bool CLayerPopMenu::onTouchBegan(const fw::Touch& touch, fw::Event&) {
    if (state != kStateInput) return false;
    const fw::Vec2 at = touch.getLocation();
    if (menuTable.PressAt(static_cast<int>(at.x), static_cast<int>(at.y)) < 0) return false;
    app->PlayDefaultButton();
    return true;
}

// The state is tested again because the back key may have started the close while the finger was
// down. A negative entry means that the release chose nothing.
void CLayerPopMenu::onTouchEnded(const fw::Touch&, fw::Event&) {
    if (state != kStateInput) return;
    const int entry = menuTable.Release();
    if (entry >= 0 && entry <= 2) selectAction(entry);
}

// Turns an entry number into an action whose meaning depends on the kind. A number without a case
// leaves the popup open and still taking input.
void CLayerPopMenu::selectAction(int button) {
    switch (boxKind) {
        case kKindReview:
            if (button == 1) {
                closeWith(kChoiceLater);
                return;
            }
            // Rating now and closing both mean: do not ask again.
            app->m_bReview = true;
            // Saved before the market page opens, so the answer is already stored if the player
            // does not come back from there.
            app->Save();
            if (button == 2) {
                PlatformAddon::CallMarketBrowser();
                closeWith(kChoiceHostPage);
            } else {
                closeWith(kChoiceDone);
            }
            return;
        case kKindExit:
            if (button == 0)
                closeWith(kChoiceDone);
            else if (button == 1)
                requestQuit();
            return;
        case kKindNewMoney:
        case kKindNewScore:
            if (button == 0) {
                closeWith(kChoiceDone);
            } else if (button == 1) {
                // The board opens over the popup, which stays for another look.
                PlatformAddon::CallLeaderBoard(boxKind == kKindNewMoney ? 1 : 2);
            }
            return;
        case kKindShare:
            if (button == 1) {
                closeWith(kChoiceLater);
                return;
            }
            // Set for both closing and sharing; the "later" answer has returned above and leaves
            // it unchanged.
            app->shareAnswered = true;
            if (button == 2) {
                PlatformAddon::CallAppShare();
                closeWith(kChoiceHostPage);
            } else {
                closeWith(kChoiceDone);
            }
            return;
        // Quitting is the one answer here: no button closes this notice, and onBackKey swallows
        // the key without closing it.
        case kKindSelfRestriction:
            if (button == 0) requestQuit();
            return;
        default:
            // The rating information, the notice and an unknown kind: one answer.
            if (button == 0) closeWith(kChoiceDone);
            return;
    }
}

// Leaving the input state at once keeps a second touch during the 0.3 seconds from answering
// again. The choice is stored before Move_Next closes the popup.
void CLayerPopMenu::closeWith(int value) {
    choice = value;
    state = kStateLeaving;
    draw->delay_and_callfunc(this, kCloseDelay, [this] { Move_Next(); });
}

// Blocks input, asks the host to quit after 0.5 seconds and, if the popup is still there 3 seconds
// later, returns to the input state. The player can thus answer again about 3.5 seconds after the
// touch.
void CLayerPopMenu::requestQuit() {
    state = kStateLeaving;
    draw->delay_and_callfunc(this, kQuitDelay, [this] {
        onAppQuit();
        draw->delay_and_callfunc(this, kQuitGiveUpDelay, [this] {
            if (state == kStateLeaving) state = kStateInput;
        });
    });
}

void CLayerPopMenu::onAppQuit() {
    JNIAddon::AppFinishRequest();
}

// The event is stopped before the kind is tested, so a popup that does not close on this key still
// keeps it from reaching other listeners. The two kinds that do close skip the delay of closeWith.
void CLayerPopMenu::onBackKey(fw::Event& event) {
    if (state != kStateInput) return;
    event.stopPropagation();
    if (boxKind != kKindExit && boxKind != kKindRatingInfo) return;
    app->PlayDefaultButton();
    choice = kChoiceBack;
    state = kStateLeaving;
    Move_Next();
}

void CLayerPopMenu::Move_Next() {
    closePopup();
}
