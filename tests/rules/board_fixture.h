#pragma once
// Lays out the table by picture: a deck whose next draws are chosen, floor
// slots, hands and capture piles, all through the engine's public state. Each
// picture gets the tag that holds it in the fixture's deck.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "rules/game_manager.h"

class BoardFixture : public ::testing::Test {
  protected:
    // A choice marker in a take list, as TakePics shows it.
    static constexpr int kMarker = 1100;

    CGameManager* gm = CGameManager::GetInstance();
    CGameCard* card = CGameCard::GetInstance();

    void SetUp() override { ResetBoard({}); }

    // Empty table; the pictures in `draws` come off the draw pile first, in
    // that order; every other face fills the rest of the deck.
    void ResetBoard(const std::vector<int>& draws) {
        bool used[CARD_COUNT] = {};
        int tag = CARD_COUNT - 1;
        for (int pic : draws) {
            card->pics[tag--] = pic;
            used[pic] = true;
        }
        for (int pic = 0; pic < CARD_COUNT; ++pic) {
            if (!used[pic]) card->pics[tag--] = pic;
        }
        for (auto& slot : card->floor) {
            for (auto& place : slot) place = NO_CARD;
        }
        for (auto& owner : card->ppeokOwner) owner = -1;
        for (auto& record : card->jokbo) record = S_JOKBO_INFO{0, 0, 0, 0};
        for (auto& month : card->outMonth) month = 0;
        card->cursor = CARD_COUNT - 1;
        for (CGamePlayer* p : gm->players) p->init();
        gm->current = 0;
        gm->dpiChoice = 0;
        gm->nagariMulti = gm->pushMulti = gm->attendMulti = 1;
        gm->nagariCount = 0;
        gm->resetPlay();
        gm->clearAsk();
    }

    int Tag(int pic) const {
        for (int t = 0; t < CARD_COUNT; ++t) {
            if (card->pics[t] == pic) return t;
        }
        return NO_CARD;
    }

    void Floor(int slot, const std::vector<int>& pics) {
        int pos = 0;
        for (int pic : pics) card->floor[slot][pos++] = Tag(pic);
    }

    // Hand entries after those already held; the summary is left to the
    // test, as the table refreshes it at a turn start.
    void Hand(int player, const std::vector<int>& pics) {
        for (int pic : pics) gm->playerOwnSetTag(player, Tag(pic), -1);
    }

    // Capture piles by catalogue type, with the catalogue value (junk value 2
    // for the September animal filed as junk with `septemberAsPi`).
    void Pile(int player, const std::vector<int>& pics, bool septemberAsPi = false) {
        CGamePlayer* p = gm->players[player];
        for (int pic : pics) {
            int type = CARD_INFO[pic].type;
            int value = CARD_INFO[pic].value;
            if (pic == PIC_SEPTEMBER_ANIMAL && septemberAsPi) type = TYPE_PI;
            switch (type) {
                case TYPE_KWANG:
                    p->insert_card_kwang(Tag(pic), value);
                    break;
                case TYPE_TEN:
                    p->insert_card_ten(Tag(pic), value);
                    break;
                case TYPE_LINE:
                    p->insert_card_line(Tag(pic), value);
                    break;
                default:
                    p->insert_card_pi(Tag(pic), value);
                    break;
            }
        }
    }

    std::vector<int> FloorPics(int slot) const {
        std::vector<int> out;
        for (int tag : card->floor[slot]) {
            if (tag != NO_CARD) out.push_back(card->pics[tag]);
        }
        return out;
    }

    std::vector<int> TakePics(int list) const {
        std::vector<int> out;
        for (int tag : gm->take[list]) {
            if (tag == TAKE_CHOICE_MARKER) {
                out.push_back(kMarker);
            } else if (isRealTag(tag)) {
                out.push_back(card->pics[tag]);
            }
        }
        return out;
    }

    std::vector<int> PilePics(int player, int type) const {
        std::vector<int> out;
        for (int i = 0;; ++i) {
            const int tag = gm->players[player]->getGainValue(type, i, 0);
            if (tag == -1 && gm->players[player]->getGainValue(type, i, 1) == -1) break;
            if (tag != NO_CARD) out.push_back(card->pics[tag]);
        }
        return out;
    }

    int HandIndexOf(int player, int pic) const {
        for (int i = 0; i < OWN_CAPACITY; ++i) {
            if (card->get_pic_by_tag(gm->players[player]->own[i].tag) == pic) return i;
        }
        return -1;
    }
};
