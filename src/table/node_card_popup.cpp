/*
 * Shows the sliding banners for a money event and for a new level. makeSlidingPopup brings two
 * halves together in the middle, and makeContent adds a holder whose texts appear when the slide
 * ends. Both effects play their sound and return kPopupLength whether or not a banner could be
 * made. The level banner also drives the game: when its time is up, it tells the owning screen to
 * start the round.
 */
#include <cstdio>
#include <string>

#include "draw/draw.h"
#include "framework/framework.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "table/node_card.h"
#include "table/node_card_screen.h"

namespace {

constexpr int kHalfTags[] = {5002, 5003};
constexpr float kSlideTime = 0.3f;
constexpr float kSlideRate = 2.8f;
constexpr float kPopupLife = 1.4f;
constexpr float kContentDelay = 0.3f;
constexpr float kPopupLength = 1.5f;
constexpr int kSoundMoneyPop = 16;
constexpr int kSoundLevelPop = 15;
constexpr const char* kFont = "font/font.ttf";

const char* eventTitle(int type) {
    switch (type) {
        case 0:
            return "첫뻑!";
        case 1:
            return "2연뻑!";
        case 2:
            return "첫따닥!";
        case 4:
            return "3연뻑!";
        case 5:
            return "첫폭탄!";
        case 6:
            return "첫쪽!";
        // Type 3 has no case of its own and gets this title, as does any value not listed.
        default:
            return "쓰리뻑!";
    }
}

// An empty hidden holder for the popup's texts, shown once the halves meet.
fw::Sprite* makeContent(CDraw* draw, fw::Node* popup) {
    fw::Sprite* content = draw->makeDefaultSprite(popup, 0, 0, false);
    // The delay equals kSlideTime, 0.3 seconds, so the texts show as the halves arrive; change the
    // two together.
    content->runAction(fw::Sequence::create({fw::DelayTime::create(kContentDelay), fw::Show::create()}));
    return content;
}

}  // namespace

fw::Node* CNodeCard::makeSlidingPopup() {
    fw::Sprite* popup = app->make_sprite_s_pop_default(this);
    if (!popup) return nullptr;
    popup->setLocalZOrder(kZEffect);
    for (int tag : kHalfTags) {
        fw::Node* half = popup->getChildByTag(tag);
        if (!half) continue;
        // Only x is animated, to the centre at 540. Each half keeps the y it was created with.
        half->runAction(
            fw::EaseOut::create(fw::MoveTo::create(kSlideTime, {540, half->getPositionY()}), kSlideRate));
    }
    return popup;
}

// Reports a payment from player 0's point of view: receiver 0 is shown as income, any other
// receiver as an expense in red. The returned 1.5 seconds outlast the banner's 1.4, so a caller
// that waits for them continues after it has gone.
float CNodeCard::effAni_GamePop(int receiver, std::int64_t amount, int type) {
    if (fw::Node* popup = makeSlidingPopup()) {
        popup->runAction(fw::Sequence::create({fw::DelayTime::create(kPopupLife), fw::RemoveSelf::create()}));
        fw::Sprite* content = makeContent(draw, popup);
        draw->DrawText(content, eventTitle(type), 540, 216, kFont, 80, {255, 255, 255, 255}, ALIGN_CENTER);
        const std::string money = VexoUtil::SetDigitNumText(amount, 1, 2, true, 1);
        const bool expense = receiver != 0;
        char text[160];
        std::snprintf(text, sizeof text, expense ? "지출 %s" : "수입 %s", money.c_str());
        const fw::Color4B colour = expense ? fw::Color4B{255, 80, 80, 255} : fw::Color4B{198, 255, 0, 255};
        draw->DrawText(content, text, 540, 110, kFont, 60, colour, ALIGN_CENTER);
    }
    app->PlayEff(kSoundMoneyPop, false);
    return kPopupLength;
}

float CNodeCard::effAni_LvUp() {
    if (fw::Node* popup = makeSlidingPopup()) {
        // start_game runs before the popup removes itself, after 1.4 seconds and so before the
        // returned length has passed. The screen is looked up when the callback fires, and nothing
        // is called if there is none.
        popup->runAction(
            fw::Sequence::create({fw::DelayTime::create(kPopupLife), fw::CallFunc::create([this] {
                                      if (CNodeCardScreen* owner = screen()) owner->start_game();
                                  }),
                                  fw::RemoveSelf::create()}));
        fw::Sprite* content = makeContent(draw, popup);
        char text[32];
        std::snprintf(text, sizeof text, "레벨 %d", app->m_iUserLevel);
        draw->DrawText(content, text, 540, 160, kFont, 120, {255, 255, 255, 255}, ALIGN_CENTER);
    } else {
        // The round must start even when no banner could be made.
        draw->delay_and_callfunc(this, kPopupLife, [this] {
            if (CNodeCardScreen* owner = screen()) owner->start_game();
        });
    }
    app->PlayEff(kSoundLevelPop, false);
    return kPopupLength;
}
