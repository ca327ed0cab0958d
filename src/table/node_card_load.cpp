/*
 * Rebuilds the picture of a round from the state held by the game manager, with no animation.
 * After initCard it places the floor cards, then for each player the hand, the capture piles with
 * their count badges, and the marks, and last the set marks of both players. Cards are looked up
 * by tag and a missing sprite is skipped. zCounter runs through all the card steps, so the order
 * of the loops decides which card covers which.
 */
#include "framework/framework.h"
#include "rules/game_manager.h"
#include "table/node_card.h"

namespace {

// Places read per class when a round is restored: the capacity of each pile.
constexpr int kRestorePlaces[4] = {GAIN_KWANG_CAPACITY, GAIN_TEN_CAPACITY, GAIN_LINE_CAPACITY,
                                   GAIN_PI_CAPACITY};

}  // namespace

void CNodeCard::loadCard() {
    initCard();
    CGameCard* deck = game->card;

    for (int slot = 0; slot < BADAK_SLOT_COUNT; ++slot) {
        for (int j = 0; j < BADAK_POS_COUNT; ++j) {
            fw::Sprite* card = getSpriteCardMainByTag(deck->get_tag_on_badak(slot, j));
            if (!card) continue;
            sprite_func_card_display(card);
            card->setPosition(getBadakPosition(slot, j));
            card->setLocalZOrder(zCounter++);
        }
    }

    for (int p = 0; p < PLAYER_COUNT; ++p) {
        CGamePlayer* player = game->get_player(p);
        // Going from the last place down gives place 0 the highest z order, so a lower place lies
        // over its higher neighbour.
        for (int s = OWN_CAPACITY - 1; s >= 0; --s) {
            int tag = player->getOwnValue(s, 0);
            if (tag == PLAYED_TAG || tag < 0) continue;
            // A tag above 50 is treated as a bomb filler. The stored tag is removed and
            // make_card_bomb creates a new sprite, writes its fresh tag into the same place and
            // returns it, so the lookup below must use the new value.
            if (tag > 50) {
                game->playerOwnRemoveTag(p, s);
                tag = make_card_bomb(p, s);
            }
            fw::Sprite* card = getSpriteCardMainByTag(tag);
            if (!card) continue;
            // Only player 0's hand is turned face up. Fillers are left out because make_card_bomb
            // has already chosen their picture.
            if (p == 0 && tag <= 50) sprite_func_card_display(card);
            card->setPosition(getOwnPosition(p, s));
            card->setLocalZOrder(zCounter + kZHandCard);
            ++zCounter;
            card->setScale(p == 0 ? kScaleOwnHand : kScaleSmallHand);
        }

        for (int c = 0; c < 4; ++c) {
            for (int i = 0; i < kRestorePlaces[c]; ++i) {
                const int tag = player->getGainValue(c, i, 0);
                // An empty place is skipped without closing the gap, because the position comes
                // from the place index i and not from a running count.
                if (tag < 0) continue;
                fw::Sprite* card = getSpriteCardMainByTag(tag);
                if (!card) continue;
                card->setLocalZOrder(zCounter + 2);
                ++zCounter;
                sprite_func_card_display(card);
                card->setPosition(getGainPosition(p, c, i));
                card->setScale(kScalePile);
            }
            // The badge takes its position and number from the player's pile data, so it is
            // refreshed once per class after the pile's cards are placed.
            updateCardNum(p, c, player->get_last_tag(c));
        }

        for (int k = 0; k < 4; ++k) {
            if (!player->bakMark[k]) continue;
            if (fw::Sprite* mark = make_bak_sprite(markAnchor(getBakMarkTag(p, k)), k))
                mark->setScale(kScaleMark);
        }
        if (const int code = game->get_kwang_eff_cnt(p); code > 0) {
            if (fw::Sprite* mark = make_kwang_sprite(markAnchor(getKwangMarkTag(p)), code))
                mark->setScale(kScaleMark);
        }
    }

    // The set marks are scaled on the sprites, not on the anchor as the live
    // effects never do either: a later effect on the same anchor would
    // otherwise be drawn at 0.44 of its size twice over.
    for (int k = 0; k < JOKBO_COUNT; ++k) {
        const S_JOKBO_INFO& info = deck->jokbo[k];
        if (info.owner < 0 || info.owner >= PLAYER_COUNT) continue;
        fw::Node* anchor = markAnchor(getDanMarkTag(info.owner, k));
        if (!anchor) continue;
        fw::Sprite* pendingMark = nullptr;
        fw::Sprite* cross = nullptr;
        // A negative state with two or more cards shows the pending mark with a cross over it. The
        // order matters: make_dan_sprite clears the anchor first, so a cross made earlier would be
        // removed.
        if (info.state < 0 && info.count >= 2) {
            pendingMark = make_dan_sprite(anchor, k, true);
            cross = make_dan_cancel_sprite(anchor);
        } else if (info.state == 1 && info.count == 2) {
            pendingMark = make_dan_sprite(anchor, k, true);
        } else if (info.state == 2) {
            pendingMark = make_dan_sprite(anchor, k, false);
        }
        if (pendingMark) pendingMark->setScale(kScaleMark);
        if (cross) cross->setScale(kScaleMark);
    }
}
