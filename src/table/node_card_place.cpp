/*
 * Moves cards to their places on the floor, in the hands and in the piles, and keeps the count
 * badges beside the piles up to date. Targets come from the position functions and cards are found
 * by tag, with a missing sprite skipped. The compactHand flag records how player 0's hand is laid
 * out; setViewOwnCard changes it and set_sprite_player_arrange reads it to choose the target. Bomb
 * fillers are also made here, since they need both a sprite and a place in the hand.
 */
#include <cstdio>

#include "draw/draw.h"
#include "framework/framework.h"
#include "rules/game_manager.h"
#include "table/node_card.h"

namespace {

constexpr float kArrangeTime = 0.2f;
constexpr float kRepackTime = 0.1f;
constexpr float kCompactTime = 0.15f;
constexpr float kBlinkTime = 1.0f;

// The hint mark on a hand card that blinks, or null.
fw::Node* blinkingMark(fw::Sprite* face) {
    if (!face) return nullptr;
    fw::Node* mark = face->getChildByTag(CNodeCard::kTagHandMark);
    return mark && mark->getName() == CNodeCard::kMatchMarkName ? mark : nullptr;
}

}  // namespace

// Delay and duration both pass through GetSpeed, so callers give unscaled seconds. With raise, the
// z order changes after the delay, just as the card starts to move, and not while it is still
// waiting.
void CNodeCard::sprite_ani_delay_and_move(fw::Node* card, float delay, float duration, fw::Vec2 target,
                                          bool raise) {
    if (!card) return;
    std::vector<fw::FiniteTimeAction*> steps{fw::DelayTime::create(GetSpeed(delay))};
    if (raise) steps.push_back(fw::CallFuncN::create([this](fw::Node* n) { sprite_func_card_zorder_up(n); }));
    steps.push_back(fw::MoveTo::create(GetSpeed(duration), target));
    card->runAction(fw::Sequence::create(steps));
}

void CNodeCard::set_sprite_player_arrange(float delay, int p, int tag, int s) {
    fw::Vec2 target = (p == 0 && compactHand) ? getCompactPosition(s) : getOwnPosition(p, s);
    sprite_ani_delay_and_move(getSpriteCardMainByTag(tag), delay, kArrangeTime, target, false);
}

void CNodeCard::set_sprite_badak_arrange(float delay, float duration, int tag, int slot, int j) {
    fw::Sprite* card = getSpriteCardMainByTag(tag);
    if (!card) return;
    // The z order is set at the call and not when the move starts. Cards of one slot must
    // therefore be arranged from the bottom up, or a lower card would cover a higher one.
    card->setLocalZOrder(zCounter);
    ++zCounter;
    sprite_ani_delay_and_move(card, delay, duration, getBadakPosition(slot, j), false);
}

// Repacks a slot without touching the z order, so the cards keep their stacking. The scale is
// reset at once, while the move takes kRepackTime.
void CNodeCard::set_sprite_badak_arrange_result(int tag, int slot, int j) {
    fw::Sprite* card = getSpriteCardMainByTag(tag);
    if (!card) return;
    card->setScale(kScaleFloor);
    sprite_ani_delay_and_move(card, 0, kRepackTime, getBadakPosition(slot, j), false);
}

// Sets the position directly with no action, always in class 3, and ignores the time argument.
void CNodeCard::set_arrange_move_pi(float /*t*/, int p, int tag, int i) {
    if (fw::Sprite* card = getSpriteCardMainByTag(tag)) card->setPosition(getGainPosition(p, 3, i));
}

void CNodeCard::setViewBadakCard(bool spread, int slot) {
    if (slot < 0 || slot >= BADAK_SLOT_COUNT) return;
    // Starts at 1 because card 0 has the same position in both layouts. Card 3 is offset by 66
    // when spread and by 54 when stacked.
    for (int j = 1; j < BADAK_POS_COUNT; ++j) {
        fw::Sprite* card = getSpriteCardMainByTag(game->card->get_tag_on_badak(slot, j));
        if (!card) continue;
        card->setPosition(spread ? getBadakSpreadPosition(slot, j) : getBadakPosition(slot, j));
    }
}

void CNodeCard::setViewOwnCard(bool compact) {
    const float t = GetSpeed(kCompactTime);
    CGamePlayer* person = game->get_player(0);
    for (int s = 0; s < OWN_CAPACITY && person; ++s) {
        const int tag = person->getOwnValue(s, 0);
        // Played places are passed over but s still counts them, so the remaining cards keep their
        // own places.
        if (tag == PLAYED_TAG || tag < 0) continue;
        fw::Sprite* card = getSpriteCardMainByTag(tag);
        if (!card) continue;
        // A move still running would compete with the new one for the card's position, so it is
        // stopped first.
        card->stopAllActions();
        fw::Vec2 target = compact ? getCompactPosition(s) : getOwnPosition(0, s);
        const float scale = compact ? kScaleSmallHand : kScaleOwnHand;
        card->runAction(fw::Spawn::create({fw::MoveTo::create(t, target), fw::ScaleTo::create(t, scale)}));
        if (fw::Node* mark = blinkingMark(getSpriteCardImageByTag(tag))) {
            mark->stopAllActions();
            // The blink may have been stopped halfway through a fade, so full opacity is restored.
            // Blinking resumes only in the full-size hand.
            mark->setOpacity(255);
            if (!compact)
                mark->runAction(fw::RepeatForever::create(
                    fw::Sequence::create({fw::FadeOut::create(kBlinkTime), fw::FadeIn::create(kBlinkTime)})));
        }
    }
    // Folding sets the flag at once, but unfolding clears it only after the move time. Until then
    // set_sprite_player_arrange still aims at the compact places.
    if (compact) {
        compactHand = true;
    } else {
        draw->delay_and_callfunc(this, t, [this] { sprite_func_own_view(); });
    }
}

void CNodeCard::sprite_func_own_view() {
    compactHand = false;
}

// Shows the class's points in black when there are any, otherwise a card count in white. A
// negative tag or an empty pile hides the badge.
void CNodeCard::updateCardNum(int p, int c, int tag) {
    if (p < 0 || p >= PLAYER_COUNT || c < 0 || c > 3) return;
    fw::Node* badge = cardLayer->getChildByTag(getCardNumTag(p, c));
    if (!badge) return;
    if (tag < 0) {
        badge->setVisible(false);
        return;
    }
    CGamePlayer* player = game->get_player(p);
    // This count places the badge next to the last card. The number shown without points comes
    // from a second call with true as its middle argument, so the two can differ.
    const int n = player->_get_count_getcard(c, false, tag);
    if (n == 0) {
        badge->setVisible(false);
        return;
    }
    badge->setVisible(true);
    const int points = player->get_score_by_type(c);
    auto* label = dynamic_cast<fw::Label*>(badge->getChildByTag(kTagBadgeLabel));
    auto* sprite = dynamic_cast<fw::Sprite*>(badge);
    char text[16];
    if (points != 0) {
        if (sprite) sprite->setTextureRect({40, 0, 40, 40});
        if (label) label->setTextColor({0, 0, 0, 255});
        std::snprintf(text, sizeof text, "%d", points);
    } else {
        if (sprite) sprite->setTextureRect({0, 0, 40, 40});
        if (label) label->setTextColor({255, 255, 255, 255});
        std::snprintf(text, sizeof text, "%d", player->_get_count_getcard(c, true, tag));
    }
    if (label) label->setString(text);
    badge->setPosition(getCardNumPostion(p, c, n));
    badge->setLocalZOrder(kZBadge);
}

void CNodeCard::updateCardNumOppo(int c, int p) {
    // p is the player who took the cards; the badge refreshed is the opponent's, whose pile has
    // changed.
    const int other = 1 - p;
    updateCardNum(other, c, game->playerGainGetLastCardTag(other, c));
}

void CNodeCard::onSpriteAniStealOppopNum(fw::Node* /*node*/, int c) {
    updateCardNumOppo(c, currentPlayer());
}

int CNodeCard::make_card_bomb(int p, int s) {
    fw::Vec2 at = getOwnPosition(p, s);
    // Each filler takes the next tag from the counter, so two fillers made by this layer do not
    // share one. The sprite exists before the tag is written to the hand, so a later lookup by
    // that tag can find it.
    const int tag = nextBombTag++;
    fw::Sprite* card = makeDefaultCard(tag, tag + kZHandCard, static_cast<int>(at.x), static_cast<int>(at.y),
                                       p == 0 ? fillerRect() : backRect());
    card->setScale(p == 0 ? kScaleOwnHand : kScaleSmallHand);
    game->playerOwnSetTag(p, tag, s);
    return tag;
}
