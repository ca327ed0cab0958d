/*
 * Assembles the shared popup frame on the caller's layer and provides the steps for leaving it.
 * The blind, panel and title are children of the layer, while the close picture is a child of the
 * panel and slides with it. Both ways out set choice and state before Move_Next runs.
 */
#include "screens/stat_popup_frame.h"

#include "draw/draw.h"
#include "framework/actions_compose.h"
#include "framework/actions_instant.h"
#include "framework/actions_interval.h"
#include "framework/event.h"
#include "framework/sprite.h"
#include "shell/vexo_layer.h"

namespace stat_popup {

fw::Sprite* BuildFrame(fw::Node* layer, const char* panelPicture, const fw::Rect& titleRect, Slides slides,
                       S_SELECT_MENU_TABLE& closeTable) {
    CDraw* draw = CDraw::GetInstance();
    draw->make_blind(layer, 0, 0, 1080, 1920, kBlind);

    // At x -540 the 1080 wide panel spans -1080 to 0, just off the screen; at 540 it spans 0 to
    // 1080.
    fw::Sprite* panel = draw->createSpriteWithTexture(layer, draw->GetTexture(kMenuDir, panelPicture),
                                                      kPanelRect, kPanelFrom, ALIGN_CENTER);
    if (!panel) {
        // Without its picture the panel still carries the texts and the close button.
        panel =
            draw->makeDefaultSprite(layer, static_cast<int>(kPanelFrom.x), static_cast<int>(kPanelFrom.y));
        panel->setContentSize(kPanelRect.size);
    }
    panel->runAction(fw::MoveTo::create(slides.panel, kPanelTo));

    fw::Texture* titles = draw->GetTexture(kMenuDir, kTitlePicture);
    fw::Sprite* title = draw->createSpriteWithTexture(layer, titles, titleRect, kTitleFrom, ALIGN_CENTER);
    if (title) title->runAction(fw::MoveTo::create(slides.title, kTitleTo));

    // In panel coordinates (126, 170) is (126, 294) on the screen once the panel has arrived, as
    // its lower edge is at 124. The fixed touch area of kCloseEntry lies around that point.
    fw::Sprite* close =
        draw->createSpriteWithTexture(panel, titles, kCloseRect, kCloseAt, ALIGN_CENTER, false);
    // The wait is a fixed 0.5 seconds and does not follow slides.panel, so a longer slide needs a
    // longer wait.
    if (close)
        close->runAction(fw::Sequence::create({fw::DelayTime::create(kCloseShowDelay), fw::Show::create()}));
    // The close area works even when a picture is missing, so the popup can
    // always be left.
    closeTable.Append(kCloseEntry);
    return panel;
}

// state is not tested here, so the caller must make sure the popup is taking input. Setting it to
// leaving at once keeps handlers that require kStateInput quiet during the delay.
void LeaveByCloseButton(CVexoLayer& popup, float delay) {
    popup.choice = 0;
    popup.state = CVexoLayer::kStateLeaving;
    popup.draw->delay_and_callfunc(&popup, delay, [&popup] { popup.Move_Next(); });
}

void LeaveByBackKey(CVexoLayer& popup, fw::Event& event) {
    // In any other state the event is not stopped, so it can still reach the layers beneath.
    if (popup.state != CVexoLayer::kStateInput) return;
    popup.app->PlayDefaultButton();
    popup.choice = 0;
    popup.state = CVexoLayer::kStateLeaving;
    event.stopPropagation();
    popup.Move_Next();
}

}  // namespace stat_popup
