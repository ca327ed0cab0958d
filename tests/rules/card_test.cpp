/*
 * Checks the card catalogue against the printed deck, then the random generator, the shuffle built
 * on it, and the lookup and drawing of tags. The shuffle seeds the generator with the wall clock
 * plus `shuffleCount`, so the tests pin the clock and read or set the counter to make a deck
 * repeatable. The generator, the clock and the card table are shared by the whole test program. A
 * test therefore seeds, pins or fills what it depends on before using it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "profile/wall_clock.h"
#include "rules/card.h"
#include "rules/game_card.h"

namespace {

TEST(CardCatalogue, TotalsByType) {
    // Indexed by card type, so the four type constants must lie between 0 and 3. The counts add up
    // to the 51 cards: 5 + 9 + 10 + 27.
    int count[4] = {};
    int pi = 0;
    for (const S_CARD_INFO& info : CARD_INFO) {
        ++count[info.type];
        if (info.type == TYPE_PI) pi += info.value;
    }
    EXPECT_EQ(count[TYPE_KWANG], 5);
    EXPECT_EQ(count[TYPE_TEN], 9);
    EXPECT_EQ(count[TYPE_LINE], 10);
    EXPECT_EQ(count[TYPE_PI], 27);
    // 22 single, 2 double, bonus 2 + 2 + 3.
    EXPECT_EQ(pi, 22 + 4 + 7);
}

// Every face of every month, as the deck is printed: type letter and value.
TEST(CardCatalogue, EveryFace) {
    // K bright, T animal, L ribbon, P junk.
    const char* const months[] = {
        "K0 L1 P1 P1", "T1 L1 P1 P1", "K0 L1 P1 P1", "T1 L3 P1 P1", "T0 L3 P1 P1",
        "T0 L2 P1 P1", "T0 L3 P1 P1", "K0 T1 P1 P1", "T2 L2 P1 P1", "T0 L2 P1 P1",
        "K0 P2 P1 P1", "K1 T0 L0 P2", "P2 P2 P3",
    };
    int pic = 0;
    for (const char* month : months) {
        // A face takes two characters plus a space, except the last of a month, where a step of 2
        // lands on the terminator. In "P2 P2 P3" the faces start at 0, 3 and 6, and the walk ends
        // at 8.
        for (const char* c = month; *c; c += (c[2] == ' ') ? 3 : 2) {
            const int type = c[0] == 'K'   ? TYPE_KWANG
                             : c[0] == 'T' ? TYPE_TEN
                             : c[0] == 'L' ? TYPE_LINE
                                           : TYPE_PI;
            // An assert and not an expect, since going on would read past the end of `CARD_INFO`.
            ASSERT_LT(pic, CARD_COUNT);
            EXPECT_EQ(CARD_INFO[pic].type, type) << "pic " << pic;
            EXPECT_EQ(CARD_INFO[pic].value, c[1] - '0') << "pic " << pic;
            ++pic;
        }
    }
    // Catches a month written with too few faces, which the bound inside the loop would miss.
    EXPECT_EQ(pic, CARD_COUNT);
}

TEST(CardCatalogue, SpecialFaces) {
    EXPECT_EQ(CARD_INFO[44].type, TYPE_KWANG);
    EXPECT_EQ(CARD_INFO[44].value, KWANG_RAIN);
    EXPECT_EQ(CARD_INFO[32].type, TYPE_TEN);
    EXPECT_EQ(CARD_INFO[32].value, TEN_SEPTEMBER);
    EXPECT_EQ(CARD_INFO[46].type, TYPE_LINE);
    // Value 0 marks the ribbon that belongs to no set.
    EXPECT_EQ(CARD_INFO[46].value, 0);
    EXPECT_EQ(CARD_INFO[41].value, 2);
    EXPECT_EQ(CARD_INFO[47].value, 2);
    EXPECT_EQ(CARD_INFO[50].value, 3);
}

// The first loop goes from each set to its cards. The second goes through the whole deck, so a
// card with a set value that is absent from `JOKBO_PICS` is found as well.
TEST(CardCatalogue, SetMembersMatchTheirValues) {
    const int expectedValue[JOKBO_COUNT] = {1, 2, 3, TEN_BIRD};
    for (int set = 0; set < JOKBO_COUNT; ++set) {
        for (int pic : JOKBO_PICS[set]) {
            EXPECT_EQ(jokboOfPic(pic), set) << pic;
            EXPECT_EQ(CARD_INFO[pic].value, expectedValue[set]) << pic;
            EXPECT_EQ(CARD_INFO[pic].type, set == JOKBO_BIRD ? TYPE_TEN : TYPE_LINE) << pic;
        }
    }
    // Every red, blue or grass ribbon and every bird belongs to its set.
    for (int pic = 0; pic < CARD_COUNT; ++pic) {
        // The value test leaves out ribbon 46, whose value is 0.
        const bool inSet = (CARD_INFO[pic].type == TYPE_LINE && CARD_INFO[pic].value > 0) ||
                           (CARD_INFO[pic].type == TYPE_TEN && CARD_INFO[pic].value == TEN_BIRD);
        EXPECT_EQ(jokboOfPic(pic) >= 0, inSet) << pic;
    }
}

TEST(RandomGenerator, SeedZeroGives12345) {
    Random::setSeed(0);
    EXPECT_EQ(Random::next(), 12345);
    // One step multiplies by 1103515245, adds 12345 and keeps 31 bits. The product needs 64-bit
    // arithmetic, hence the LL suffix.
    EXPECT_EQ(Random::next(), static_cast<std::int32_t>((12345LL * 1103515245 + 12345) & 0x7FFFFFFF));
}

TEST(RandomGenerator, SeedKeepsThe31LowBits) {
    Random::setSeed(0x180000000LL);  // bit 31 and 32 set, low bits zero
    EXPECT_EQ(Random::next(), 12345);
    // All bits of -1 are set, so its low 31 bits equal 0x7FFFFFFF and both seeds start the same
    // sequence.
    Random::setSeed(-1);
    const std::int32_t a = Random::next();
    Random::setSeed(0x7FFFFFFF);
    EXPECT_EQ(Random::next(), a);
}

// The shuffle uses `next() % n` as an array index, so a negative number would reach outside the
// deck.
TEST(RandomGenerator, StaysInRange) {
    Random::setSeed(987654321);
    for (int i = 0; i < 10000; ++i) {
        const std::int32_t v = Random::next();
        ASSERT_GE(v, 0);
    }
}

class Shuffle : public ::testing::Test {
  protected:
    CGameCard* card = CGameCard::GetInstance();
    // The pinned time is global and would otherwise carry over into later tests.
    void TearDown() override { WallClock::Unpin(); }
};

// The deal order before the bonus-card swap, drawn straight from the generator.
std::vector<int> UnswappedDeck(std::int64_t seed) {
    Random::setSeed(seed);
    int left[CARD_COUNT];
    std::vector<int> out;
    for (int i = 0; i < CARD_COUNT; ++i) left[i] = i;
    // Draws without repeats: the last remaining face moves into the hole, and the range shrinks by
    // one. If the first j is 3, face 3 goes out and face 50 takes its place at index 3.
    for (int n = CARD_COUNT; n > 0; --n) {
        const int j = Random::next() % n;
        out.push_back(left[j]);
        left[j] = left[n - 1];
    }
    return out;
}

TEST_F(Shuffle, EachFaceOnceAndTagZeroNeverBonus) {
    int swaps = 0;
    for (int second = 0; second < 3000; ++second) {
        const std::int64_t now = 1700000000 + second * 7;
        WallClock::Pin(now);
        // Must be read before `init_game`, because shuffling advances the counter and the seed
        // uses the earlier value.
        const std::int64_t seed = now + card->shuffleCount;
        card->init_game();
        std::set<int> faces(std::begin(card->pics), std::end(card->pics));
        // There are 51 different faces, the lowest 0 and the highest 50, so each picture occurs
        // exactly once.
        ASSERT_EQ(faces.size(), 51u);
        ASSERT_EQ(*faces.begin(), 0);
        ASSERT_EQ(*faces.rbegin(), 50);
        ASSERT_LE(card->pics[0], 47);

        std::vector<int> expected = UnswappedDeck(seed);
        if (expected[0] >= 48) {
            // The bonus card trades places with the first month card above it.
            ++swaps;
            // The search always succeeds: there are only three bonus cards, so a month card must
            // follow within the next three places.
            const auto month =
                std::find_if(expected.begin() + 1, expected.end(), [](int p) { return p < 48; });
            std::iter_swap(expected.begin(), month);
        }
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), card->pics)) << "seed " << seed;
    }
    // Tag 0 starts out as a bonus card in about 3 of 51 decks, roughly 176 of these 3000. Without
    // a swap the branch above would have gone untested.
    EXPECT_GT(swaps, 0);
}

TEST_F(Shuffle, InitGameResetsTheTable) {
    // Every part of the table is made dirty first, so a field that `init_game` forgot would show.
    card->floor[3][2] = 7;
    card->ppeokOwner[5] = 1;
    card->jokbo[2] = S_JOKBO_INFO{1, 1, 2, 1};
    card->outMonth[4] = 1;
    card->cursor = 3;
    card->init_game();
    EXPECT_TRUE(card->isClean());
    EXPECT_EQ(card->ppeokOwner[5], -1);
    EXPECT_EQ(card->jokbo[2].state, 0);
    EXPECT_EQ(card->jokbo[2].count, 0);
    EXPECT_EQ(card->outMonth[4], 0);
    EXPECT_EQ(card->cursor, 50);
}

TEST_F(Shuffle, TwoShufflesInOneSecondDiffer) {
    WallClock::Pin(1750000000);
    card->suffle_card();
    // The next shuffle writes into the same array, so the first deck has to be copied.
    std::int32_t first[CARD_COUNT];
    std::copy(std::begin(card->pics), std::end(card->pics), first);
    const int counter = card->shuffleCount;
    card->suffle_card();
    EXPECT_EQ(card->shuffleCount, counter + 1);
    EXPECT_FALSE(std::equal(std::begin(card->pics), std::end(card->pics), first));
}

TEST_F(Shuffle, SameSecondAndCounterGiveTheSameDeck) {
    WallClock::Pin(1750000000);
    const int counter = card->shuffleCount;
    card->suffle_card();
    std::int32_t first[CARD_COUNT];
    std::copy(std::begin(card->pics), std::end(card->pics), first);
    // Putting the counter back restores the seed, as the clock is still pinned to the same second.
    card->shuffleCount = counter;
    card->suffle_card();
    EXPECT_TRUE(std::equal(std::begin(card->pics), std::end(card->pics), first));
}

TEST_F(Shuffle, CounterWrapsInsteadOfOverflowing) {
    WallClock::Pin(1750000000);
    card->shuffleCount = 2147483647;
    card->suffle_card();
    // Written as a subtraction because 2147483648 does not fit an `int` literal.
    EXPECT_EQ(card->shuffleCount, -2147483647 - 1);
    card->suffle_card();
    EXPECT_EQ(card->shuffleCount, -2147483647);
    EXPECT_LE(card->pics[0], 47);
}

TEST_F(Shuffle, SeedIsTimePlusCounter) {
    // The same seed reached through a different second and counter gives
    // the same deck.
    WallClock::Pin(1750000100);
    card->shuffleCount = 0;
    card->suffle_card();
    std::int32_t first[CARD_COUNT];
    std::copy(std::begin(card->pics), std::end(card->pics), first);
    WallClock::Pin(1750000090);
    // 1750000090 + 10 equals 1750000100 + 0, the seed of the first deck.
    card->shuffleCount = 10;
    card->suffle_card();
    EXPECT_TRUE(std::equal(std::begin(card->pics), std::end(card->pics), first));
}

TEST(CardTags, FacelessTagsHaveNoPicture) {
    CGameCard* card = CGameCard::GetInstance();
    // 51 is the first tag past the deck; the others lie further out on either side.
    for (int tag : {-1, -7, 51, 500, 999, 1000}) EXPECT_EQ(card->get_pic_by_tag(tag), -1) << tag;
    for (int tag = 0; tag < CARD_COUNT; ++tag) EXPECT_EQ(card->get_pic_by_tag(tag), card->pics[tag]);
}

// The call returns the current tag and then steps down. Once the cursor is at -1 it stays there,
// so drawing from an empty pile can be repeated without harm. The shared table is left with
// nothing to draw until `init_game` or `ResetBoard` sets the cursor again.
TEST(CardTags, CursorDrawsDownwardAndStopsAtTheBottom) {
    CGameCard* card = CGameCard::GetInstance();
    card->cursor = 1;
    EXPECT_EQ(card->move_card_cursor(), 1);
    EXPECT_EQ(card->move_card_cursor(), 0);
    EXPECT_EQ(card->move_card_cursor(), -1);
    EXPECT_EQ(card->move_card_cursor(), -1);
    EXPECT_EQ(card->cursor, -1);
}

}  // namespace
