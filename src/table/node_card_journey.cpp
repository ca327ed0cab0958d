/*
 * Moves cards between the draw pile, the hands, the floor and the capture piles. A journey queues
 * one action sequence on the card's sprite, usually with a parallel one on its shadow and a sound
 * timed to the start. The sequence ends in a callback that shows the impact, updates a pile count
 * or tells the screen to carry on. Delays and returned lengths are unscaled seconds; GetSpeed is
 * applied only where an action or sound is created, so scaling a delay beforehand would apply it
 * twice.
 */
#include "draw/draw.h"
#include "framework/framework.h"
#include "profile/app_manager.h"
#include "rules/game_manager.h"
#include "table/node_card.h"
#include "table/node_card_screen.h"

namespace {

constexpr int kMoveSound = 5;
constexpr float kShadowOffset = 40.0f;
constexpr float kDealHandTime = 0.15f;
constexpr float kDealFloorTime = 0.1f;
constexpr float kLiftTime = 0.15f;
constexpr float kFlipHalfTime = 0.15f;
constexpr float kPersonHold = 0.3f;
constexpr float kComHold = 0.6f;
constexpr float kPileHold = 0.5f;
constexpr float kDropEmpty = 0.1f;
constexpr float kDropOnCards = 0.05f;
// Added to the length actionMoveCardBackToBadak reports, not to its sequence, so the reported time
// runs 0.15 beyond the landing.
constexpr float kFlipMargin = 0.15f;
constexpr float kFrontTime = 0.3f;
constexpr float kFrontFlipWait = 0.3f;
constexpr float kFrontHold = 0.2f;
constexpr float kGetTime = 0.3f;
constexpr float kGetSettle = 0.05f;
constexpr int kApproachX = 112;
constexpr int kApproachY = 120;
constexpr int kFanStep = 216;
constexpr int kPileLift = 240;

fw::Vec2 truncated(float x, float y) {
    return {static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y))};
}

}  // namespace

// The card turns from 0 to 90 degrees until it is edge-on, changes its picture there unseen, then
// turns from 270 to 360. This runs as a separate action, so a journey that starts it must leave at
// least 0.3 in its own sequence before moving the card on.
void CNodeCard::sprite_func_rotate_card(fw::Node* card) {
    if (!card) return;
    card->runAction(
        fw::Sequence::create({fw::OrbitCamera::create(GetSpeed(kFlipHalfTime), 0, 90),
                              fw::CallFuncN::create([this](fw::Node* n) { sprite_func_card_display(n); }),
                              fw::OrbitCamera::create(GetSpeed(kFlipHalfTime), 270, 90)}));
}

// Takes unscaled times that must mirror the card's own steps. The shadow moves out and back by the
// same offset, so it ends where it began; the deals pass 0 for hold and drop, which snaps it back
// on landing.
void CNodeCard::sprite_ani_card_shadow(fw::Node* card, float delayT, float liftT, float holdT, float dropT,
                                       float offset) {
    fw::Node* shadow = card ? card->getChildByTag(kTagShadow) : nullptr;
    if (!shadow) return;
    shadow->runAction(fw::Sequence::create(
        {fw::DelayTime::create(GetSpeed(delayT)), fw::MoveBy::create(GetSpeed(liftT), {offset, -offset}),
         fw::DelayTime::create(GetSpeed(holdT)), fw::MoveBy::create(GetSpeed(dropT), {-offset, offset})}));
}

// Unlike sprite_ani_card_shadow this leaves the shadow out, and delayT is used without GetSpeed.
// actionMoveCardToPlayerGetBonus later pulls the shadow back by the same 40.
void CNodeCard::makeAni_CardShadow(fw::Node* card, float delayT, float moveT, float offset) {
    fw::Node* shadow = card ? card->getChildByTag(kTagShadow) : nullptr;
    if (!shadow) return;
    shadow->runAction(fw::Sequence::create(
        {fw::DelayTime::create(delayT), fw::MoveBy::create(GetSpeed(moveT), {offset, -offset})}));
}

void CNodeCard::actionMoveCardBackToPlayer(float delay, int p, int tag, int slot) {
    fw::Sprite* card = getSpriteCardMainByTag(tag);
    if (!card) return;
    const float t = GetSpeed(kDealHandTime);
    std::vector<fw::FiniteTimeAction*> steps{
        fw::DelayTime::create(GetSpeed(delay)),
        fw::CallFuncN::create([this](fw::Node* n) { sprite_func_card_zorder_up(n); }),
        fw::Spawn::create({fw::MoveTo::create(t, getOwnPosition(p, slot)),
                           fw::ScaleTo::create(t, p == 0 ? kScaleOwnHand : kScaleSmallHand)})};
    // Only the person's cards get their display step on arrival; the other hand is dealt without
    // it.
    if (p == 0) steps.push_back(fw::CallFuncN::create([this](fw::Node* n) { sprite_func_card_display(n); }));
    card->runAction(fw::Sequence::create(steps));
    sprite_ani_card_shadow(card, delay, kDealHandTime, 0, 0, kShadowOffset);
    app->PlayEffAfterDelay(GetSpeed(delay), kMoveSound, this, false, 1.0f);
}

void CNodeCard::actionMoveCardBackToBadakAtDeal(float delay, int tag, int slot, int pos) {
    fw::Sprite* card = getSpriteCardMainByTag(tag);
    if (!card) return;
    const float t = GetSpeed(kDealFloorTime);
    card->runAction(
        fw::Sequence::create({fw::DelayTime::create(GetSpeed(delay)),
                              fw::CallFuncN::create([this](fw::Node* n) { sprite_func_card_zorder_up(n); }),
                              fw::Spawn::create({fw::MoveTo::create(t, getBadakPosition(slot, pos)),
                                                 fw::ScaleTo::create(t, kScaleFloor)}),
                              fw::CallFuncN::create([this](fw::Node* n) { sprite_func_card_display(n); })}));
    sprite_ani_card_shadow(card, delay, kDealFloorTime, 0, 0, kShadowOffset);
    app->PlayEffAfterDelay(GetSpeed(delay), kMoveSound, this, false, 1.0f);
}

float CNodeCard::actionMoveCardPlayerToBadak(float delay, int p, int tag, int slot, int pos, int fanIndex,
                                             bool strong) {
    const float hold = p == 0 ? kPersonHold : kComHold;
    const float drop = pos == 0 ? kDropEmpty : kDropOnCards;
    // Returned even when the sprite is missing, so the caller's timing holds. With delay 0, the
    // person playing to an empty slot takes 0.15 + 0.3 + 0.1 = 0.55, and the other player playing
    // onto cards 0.15 + 0.6 + 0.05 = 0.8.
    const float length = delay + kLiftTime + hold + drop;
    fw::Sprite* card = getSpriteCardMainByTag(tag);
    if (!card) return length;
    // Clears the hand tint and marks, which would otherwise travel to the floor with the card.
    set_sprite_card_init(tag);

    const fw::Vec2 dest = getBadakPosition(slot, pos);
    const int side = isLeftBadakSlot(slot) ? 1 : -1;
    const int fan = fanIndex > 0 ? fanIndex : 0;
    // Left slots are approached from the right and the others from the left. Cards played together
    // fan out by 216 each: fanIndex 2 on a left slot hovers 112 + 432 = 544 to the right of its
    // place. A negative fanIndex counts as 0.
    const fw::Vec2 approach = truncated(dest.x + static_cast<float>(side * (kApproachX + kFanStep * fan)),
                                        dest.y + static_cast<float>(p == 0 ? -kApproachY : kApproachY));
    // An empty slot gives kind 0 even when strong is set, since there is no card to strike.
    const int kind = pos < 1 ? 0 : strong ? 2 : 1;

    std::vector<fw::FiniteTimeAction*> steps{
        fw::DelayTime::create(GetSpeed(delay)),
        fw::CallFuncN::create([this](fw::Node* n) { sprite_func_card_zorder_up(n); }),
        fw::Spawn::create({fw::MoveTo::create(GetSpeed(kLiftTime), approach),
                           fw::ScaleTo::create(GetSpeed(kLiftTime), kScaleLifted)})};
    // The flip takes 0.3 and runs during the 0.6 hold below, leaving the turned card in view for
    // another 0.3.
    if (p != 0) steps.push_back(fw::CallFuncN::create([this](fw::Node* n) { sprite_func_rotate_card(n); }));
    steps.push_back(fw::DelayTime::create(GetSpeed(hold)));
    steps.push_back(fw::Spawn::create(
        {fw::MoveTo::create(GetSpeed(drop), dest), fw::ScaleTo::create(GetSpeed(drop), kScaleFloor)}));
    steps.push_back(
        fw::CallFuncN::create([this, dest, kind](fw::Node* n) { onAddCardBadak(n, dest, kind); }));
    card->runAction(fw::Sequence::create(steps));
    sprite_ani_card_shadow(card, delay, kLiftTime, hold, drop, kShadowOffset);
    app->PlayEffAfterDelay(GetSpeed(delay), kMoveSound, this, false, 1.0f);
    return length;
}

float CNodeCard::actionMoveCardBackToBadak(float delay, int tag, int slot, int pos, bool strong) {
    const float drop = pos == 0 ? kDropEmpty : kDropOnCards;
    const float length = delay + kLiftTime + kPileHold + drop + kFlipMargin;
    fw::Sprite* card = getSpriteCardMainByTag(tag);
    if (!card) return length;
    const fw::Vec2 dest = getBadakPosition(slot, pos);
    // Read when the journey is queued, not after the delay, so the card must already be at its
    // resting place on the call.
    const fw::Vec2 lift = truncated(card->getPositionX(), card->getPositionY() + kPileLift);
    const int kind = pos == 0 ? 0 : strong ? 2 : 1;
    // The flip starts together with the 0.5 hold and finishes inside it, before the drop begins.
    card->runAction(fw::Sequence::create(
        {fw::DelayTime::create(GetSpeed(delay)),
         fw::CallFuncN::create([this](fw::Node* n) { sprite_func_card_zorder_up(n); }),
         fw::Spawn::create({fw::MoveTo::create(GetSpeed(kLiftTime), lift),
                            fw::ScaleTo::create(GetSpeed(kLiftTime), kScaleLifted)}),
         fw::CallFuncN::create([this](fw::Node* n) { sprite_func_rotate_card(n); }),
         fw::DelayTime::create(GetSpeed(kPileHold)),
         fw::Spawn::create(
             {fw::MoveTo::create(GetSpeed(drop), dest), fw::ScaleTo::create(GetSpeed(drop), kScaleFloor)}),
         fw::CallFuncN::create([this, dest, kind](fw::Node* n) { onAddCardBadak(n, dest, kind); })}));
    sprite_ani_card_shadow(card, delay, kLiftTime, kPileHold, drop, kShadowOffset);
    app->PlayEffAfterDelay(GetSpeed(delay), kMoveSound, this, false, 1.0f);
    return length;
}

void CNodeCard::actionMoveCardPlayerToFront(int p, int tag, int arg) {
    fw::Sprite* card = getSpriteCardMainByTag(tag);
    if (!card) return;
    card->setColor({255, 255, 255});
    fw::Vec2 target{560, 1656};
    if (p == 0) {
        const float x = card->getPositionX();
        // The person's card shifts towards the middle: x 800 becomes 688 and x 300 becomes 412.
        target = truncated(x > 540 ? x - kApproachX : x + kApproachX, card->getPositionY() + 336);
    }
    const float t = GetSpeed(kFrontTime);
    std::vector<fw::FiniteTimeAction*> steps{
        fw::CallFuncN::create([this](fw::Node* n) { sprite_func_card_zorder_up(n); }),
        fw::Spawn::create({fw::MoveTo::create(t, target), fw::ScaleTo::create(t, 1.0f)})};
    if (p != 0) {
        steps.push_back(fw::CallFuncN::create([this](fw::Node* n) { sprite_func_rotate_card(n); }));
        // Waits out both halves of the flip, so that the hold below shows the finished face.
        steps.push_back(fw::DelayTime::create(GetSpeed(kFrontFlipWait)));
    }
    steps.push_back(fw::DelayTime::create(GetSpeed(kFrontHold)));
    // Both endings hand control back to the screen: a filler card vanishes in smoke first, while
    // another card is reported with its arguments.
    if (isFillerTag(tag)) {
        steps.push_back(fw::CallFuncN::create([this](fw::Node* n) { onResToFrontNextBomb(n); }));
    } else {
        steps.push_back(fw::CallFuncN::create(
            [this, p, tag, arg](fw::Node* n) { onResToFrontNextBonus(n, p, tag, arg); }));
    }
    card->runAction(fw::Sequence::create(steps));
    app->PlayEff(kMoveSound, false);
    makeAni_CardShadow(card, 0, kFrontTime, kShadowOffset);
}

void CNodeCard::actionMoveCardToPlayerGet(float delay, int p, int tag, int cardClass, int index, bool steal) {
    fw::Sprite* card = getSpriteCardMainByTag(tag);
    if (!card) return;
    const float t = GetSpeed(kGetTime);
    // Taken before any movement, so the steal smoke rises where the card lay and not where it is
    // heading.
    const fw::Vec2 start = card->getPosition();
    // RotateTo 0 undoes the tilt that onAddCardBadak may have given the card on the floor.
    card->runAction(
        fw::Sequence::create({fw::DelayTime::create(GetSpeed(delay)),
                              fw::CallFuncN::create([this](fw::Node* n) { sprite_func_card_zorder_up(n); }),
                              fw::Spawn::create({fw::ScaleTo::create(t, kScalePile),
                                                 fw::MoveTo::create(t, getGainPosition(p, cardClass, index)),
                                                 fw::RotateTo::create(t, 0)}),
                              fw::DelayTime::create(GetSpeed(kGetSettle)),
                              fw::CallFuncN::create([this](fw::Node* n) { onSpriteAniGet(n); })}));
    app->PlayEffAfterDelay(GetSpeed(delay), kMoveSound, this, false, 1.0f);
    if (steal) {
        effAni_CardSteal(delay, start);
        // A second sequence runs beside the move, because this count callback belongs to the
        // moment the card leaves, while onSpriteAniGet runs 0.35 later, after it has landed.
        card->runAction(fw::Sequence::create(
            {fw::DelayTime::create(GetSpeed(delay)), fw::CallFuncN::create([this, cardClass](fw::Node* n) {
                 onSpriteAniStealOppopNum(n, cardClass);
             })}));
    }
}

void CNodeCard::actionMoveCardToPlayerGetBonus(int p, int tag, int arg, int cardClass, int index) {
    fw::Sprite* card = getSpriteCardMainByTag(tag);
    if (!card) return;
    const float t = GetSpeed(kGetTime);
    // onSpriteAniGet comes before the report to the screen, so the pile order and count are
    // settled when the next step starts.
    card->runAction(fw::Sequence::create(
        {fw::Spawn::create({fw::ScaleTo::create(t, kScalePile),
                            fw::MoveTo::create(t, getGainPosition(p, cardClass, index))}),
         fw::DelayTime::create(GetSpeed(kGetSettle)),
         fw::CallFuncN::create([this](fw::Node* n) { onSpriteAniGet(n); }),
         fw::CallFunc::create([this, p, tag, arg] { onResActionMoveCardToPlayerGetBonus(p, tag, arg); })}));
    app->PlayEff(kMoveSound, false);
    if (fw::Node* shadow = card->getChildByTag(kTagShadow))
        shadow->runAction(fw::MoveBy::create(t, {-kShadowOffset, kShadowOffset}));
}

void CNodeCard::onAddCardBadak(fw::Node* card, fw::Vec2 point, int kind) {
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    if (kind == 0) {
        effAni_Hit_Empty(x, y);
        return;
    }
    // Each landing on cards uses the next seed, so the tilt follows from seedCounter alone.
    // Random's shared state is reset here, which affects whatever draws from it next.
    Random::setSeed(seedCounter);
    ++seedCounter;
    const int r = Random::next() % 100;
    // The tilt is 1 to 5 degrees either way: r = 73 gives 3 + 1 = 4 and turns by -4, while r = 20
    // gives 1.
    const int t = (r % 5) + 1;
    if (card) card->setRotation(static_cast<float>(r > 50 ? -t : t));
    if (kind == 2) {
        effAni_Hit_Big(x, y);
    } else {
        effAni_Hit(x, y);
    }
}

int CNodeCard::getCardClass(int tag) const {
    const int pic = game->card->get_pic_by_tag(tag);
    // Keeps the CARD_INFO index in range; onSpriteAniGet skips the count when it gets -1.
    if (pic < 0 || pic >= CARD_COUNT) return -1;
    if (pic == PIC_SEPTEMBER_ANIMAL && game->dpiChoice == 2) return TYPE_PI;
    return CARD_INFO[pic].type;
}

void CNodeCard::onSpriteAniGet(fw::Node* card) {
    if (!card) return;
    // The counter grows with each capture, so a later card lies above an earlier one: at 300 this
    // card gets 302 and the next 303.
    card->setLocalZOrder(zCounter + 2);
    ++zCounter;
    const int cardClass = getCardClass(card->getTag());
    // The count goes to whoever holds the turn at landing, since the journey's p is not passed on;
    // the turn must not change while a card is in flight.
    if (cardClass >= 0) updateCardNum(currentPlayer(), cardClass, card->getTag());
}

void CNodeCard::onResToFrontNextBonus(fw::Node* /*card*/, int p, int tag, int arg) {
    if (CNodeCardScreen* owner = screen()) owner->onResPlayBonusCard(p, tag, arg);
}

void CNodeCard::onResToFrontNextBomb(fw::Node* card) {
    if (card) {
        // The position has to be read before the card is removed, and the pointer must not be used
        // after that.
        effAni_Smog(card->getPosition(), false);
        card->removeFromParent(true);
    }
    if (CNodeCardScreen* owner = screen()) owner->game_play_card_back();
}

void CNodeCard::onResActionMoveCardToPlayerGetBonus(int p, int tag, int arg) {
    if (CNodeCardScreen* owner = screen()) owner->onResMoveBonusCard(p, tag, arg);
}

void CNodeCard::effAni_CardSteal(float delayT, fw::Vec2 point) {
    // Scales the delay itself, so the smoke starts together with the stolen card's move.
    draw->delay_and_callfunc(this, GetSpeed(delayT), [this, point] { effAni_Smog(point, true); });
}
