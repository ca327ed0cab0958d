// The hand summary is written for speed (packed month counts, one floor count
// per month). Here it is checked against the rules stated plainly, on random
// hands that mix every kind of entry (cards, bonus cards, fillers, played and
// empty places, values no place should hold) and random floors, with the
// kinds a previous summary left behind.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "board_fixture.h"

namespace {

struct Expected {
    S_OWN_CARD own[OWN_CAPACITY];
    int reported;
};

// The rules of the summary, one card at a time.
Expected Plain(const CGamePlayer& before, const CGameCard& deck, bool isCurrent) {
    Expected out{};
    for (int i = 0; i < OWN_CAPACITY; ++i) out.own[i] = before.own[i];
    out.reported = -1;
    auto monthOf = [&](int tag) {
        const int pic = deck.get_pic_by_tag(tag);
        return isMonthPic(pic) ? pic / 4 : -1;
    };
    for (int i = 0; i < OWN_CAPACITY; ++i) {
        S_OWN_CARD& entry = out.own[i];
        const int month = monthOf(entry.tag);
        int same = 0;
        if (month >= 0) {
            for (const S_OWN_CARD& other : before.own) same += monthOf(other.tag) == month ? 1 : 0;
            // The first slot whose bottom card is of the month.
            entry.destSlot = -1;
            for (int slot = 0; slot < BADAK_SLOT_COUNT && entry.destSlot < 0; ++slot) {
                if (monthOf(deck.floor[slot][0]) == month) entry.destSlot = slot;
            }
        }
        entry.sameMonth = same;
        if (entry.tag == NO_CARD || entry.tag == PLAYED_TAG) continue;
        if (isFillerTag(entry.tag)) {
            entry.kind = OWN_FILLER;
        } else if (month < 0) {
            entry.kind = isBonusPic(deck.get_pic_by_tag(entry.tag)) ? OWN_BONUS : OWN_NORMAL;
        } else if (same == 3 ||
                   (same == 2 && deck.get_count_badak_pos_card_except_bonus(entry.destSlot) == 2)) {
            entry.kind = OWN_BOMB;
        } else if (same != 4) {
            entry.kind = OWN_NORMAL;
        } else if (isCurrent && entry.kind != OWN_PRESIDENT) {
            if (out.reported < 0) {
                entry.kind = OWN_PRESIDENT;
                out.reported = month;
            } else {
                entry.kind = month == out.reported ? OWN_PRESIDENT : OWN_PRESIDENT_OTHER;
            }
        }
    }
    return out;
}

class HandSummaryRandom : public BoardFixture {};

TEST_F(HandSummaryRandom, AgreesWithThePlainRules) {
    std::mt19937 rng(20261224u);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    CGamePlayer* player = gm->players[0];
    int bombs = 0, presidents = 0, twoOnFloor = 0;
    for (int round = 0; round < 20000; ++round) {
        ResetBoard({});
        // Cards of few months, so that pairs, threes and fours are common.
        const int months = 2 + pick(5);
        auto randomCard = [&] { return Tag(pick(months) * 4 + pick(4)); };
        for (int i = 0; i < OWN_CAPACITY; ++i) {
            int tag;
            switch (pick(8)) {
                case 0:
                    tag = NO_CARD;
                    break;
                case 1:
                    tag = PLAYED_TAG;
                    break;
                case 2:
                    tag = FILLER_TAG_FIRST + pick(40);
                    break;
                case 3:
                    tag = Tag(MONTH_CARD_COUNT + pick(3));  // a bonus card
                    break;
                case 4:
                    tag = pick(2) ? -7 : 5000;  // no place should hold these
                    break;
                default:
                    tag = randomCard();
                    break;
            }
            player->own[i] = S_OWN_CARD{tag, pick(5), pick(14) - 1, pick(6)};
        }
        for (int slot = 0; slot < BADAK_SLOT_COUNT; ++slot) {
            for (int pos = 0; pos < BADAK_POS_COUNT; ++pos) {
                const int roll = pick(10);
                if (pos > 3 || roll < 5) continue;
                card->floor[slot][pos] = roll == 5 ? Tag(MONTH_CARD_COUNT + pick(3)) : randomCard();
            }
        }
        const bool isCurrent = pick(2) == 0;
        const Expected expected = Plain(*player, *card, isCurrent);
        const int reported = player->cplayer_set_card_info(isCurrent);
        ASSERT_EQ(reported, expected.reported) << "round " << round;
        for (int i = 0; i < OWN_CAPACITY; ++i) {
            const S_OWN_CARD& got = player->own[i];
            const S_OWN_CARD& want = expected.own[i];
            ASSERT_EQ(got.tag, want.tag) << "round " << round << " entry " << i;
            ASSERT_EQ(got.sameMonth, want.sameMonth) << "round " << round << " entry " << i;
            ASSERT_EQ(got.destSlot, want.destSlot) << "round " << round << " entry " << i;
            ASSERT_EQ(got.kind, want.kind) << "round " << round << " entry " << i;
            bombs += got.kind == OWN_BOMB && got.sameMonth == 2;
            twoOnFloor += got.sameMonth == 2;
        }
        presidents += reported >= 0;
    }
    // The cases the summary treats specially must have come up.
    EXPECT_GT(bombs, 100);
    EXPECT_GT(twoOnFloor, 1000);
    EXPECT_GT(presidents, 100);
}

}  // namespace
