/*
 * Puts hints on the face sprite of a hand card: a grey tint, or one endlessly looping mark added
 * as a child. The match, bomb and shake marks share one tag and a new one first removes the old,
 * so they never pile up; set_sprite_card_init undoes tint and marks alike.
 */
#include "draw/draw.h"
#include "framework/framework.h"
#include "table/node_card.h"

namespace {

constexpr float kBlinkTime = 1.0f;
constexpr float kPulseTime = 0.8f;
constexpr float kSwingDegrees = 15;

}  // namespace

void CNodeCard::set_sprite_card_init(int tag) {
    fw::Sprite* face = getSpriteCardImageByTag(tag);
    if (!face) return;
    face->setColor({255, 255, 255});
    face->removeAllChildren(true);
}

void CNodeCard::set_sprite_card_match_nothing(int tag) {
    if (fw::Sprite* face = getSpriteCardImageByTag(tag)) face->setColor({150, 150, 150});
}

void CNodeCard::set_sprite_card_match(int tag, int variant) {
    if (variant != 0 && variant != 1) return;
    fw::Sprite* face = getSpriteCardImageByTag(tag);
    if (!face) return;
    face->removeChildByTag(kTagHandMark, true);
    fw::Sprite* mark = fw::Sprite::createWithTexture(cardSheet, matchMarkRect(variant));
    if (!mark) return;
    mark->setPosition(98, 144);
    // The name tells this mark apart from the bomb and shake marks, which use the same tag.
    mark->setName(kMatchMarkName);
    face->addChild(mark, 0, kTagHandMark);
    mark->runAction(fw::RepeatForever::create(
        fw::Sequence::create({fw::FadeOut::create(kBlinkTime), fw::FadeIn::create(kBlinkTime)})));
}

void CNodeCard::set_sprite_card_mark_bomb(int tag, int slot) {
    fw::Sprite* face = getSpriteCardImageByTag(tag);
    if (!face) return;
    face->removeChildByTag(kTagHandMark, true);
    // A slot of 0 or more gets the bomb mark, which pulses; a negative slot gets the shake mark,
    // which swings.
    fw::Sprite* mark = fw::Sprite::createWithTexture(cardSheet, slot >= 0 ? bombMarkRect() : shakeMarkRect());
    if (!mark) return;
    mark->setPosition(98, 244);
    face->addChild(mark, 0, kTagHandMark);
    if (slot >= 0) {
        mark->runAction(fw::RepeatForever::create(fw::Sequence::create(
            {fw::ScaleTo::create(kPulseTime, 0.8f), fw::ScaleTo::create(kPulseTime, 1.0f)})));
    } else {
        // Starting at 15 degrees lets the first swing cover the same arc as the later ones.
        mark->setRotation(kSwingDegrees);
        mark->runAction(fw::RepeatForever::create(
            fw::Sequence::create({fw::RotateTo::create(kPulseTime, -kSwingDegrees),
                                  fw::RotateTo::create(kPulseTime, kSwingDegrees)})));
    }
}
