// Plays many complete random rounds and checks the whole table after every
// step: no card lost or doubled, counts within their capacity, scores equal to
// a recount from the piles, and money only moving between the two sides.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "profile/wall_clock.h"
#include "profile_sandbox.h"
#include "round_driver.h"

namespace {

using round_driver::Phase;
using round_driver::RoundDriver;
using round_driver::RoundEnd;

// Besides the length of the loop, this scales several coverage limits at the end of the test, such
// as more than kRounds / 2 stopped rounds, so shortening the run lowers those limits with it.
constexpr int kRounds = 10000;

// Points of a player counted afresh from the faces in its piles.
int RecountScore(const CGamePlayer& p) {
    // The recount reads only the faces in the four piles and goCount. It uses neither the value
    // stored with each pile entry nor the set records, so an error in those shows up as a
    // difference instead of being copied.
    const CGameCard* card = CGameCard::GetInstance();
    int brights = 0, animals = 0, birds = 0, ribbons = 0, junk = 0;
    bool rain = false;
    int setCount[JOKBO_COUNT] = {};
    for (const auto& e : p.gainKwang) {
        if (e.tag == NO_CARD) continue;
        ++brights;
        // Face 44 is the one bright that lowers a trio: three brights with it give 2 points, three
        // without it give 3.
        rain = rain || card->pics[e.tag] == 44;
    }
    for (const auto& e : p.gainTen) {
        if (e.tag == NO_CARD) continue;
        ++animals;
        if (jokboOfPic(card->pics[e.tag]) == JOKBO_BIRD) ++birds;
    }
    for (const auto& e : p.gainLine) {
        if (e.tag == NO_CARD) continue;
        ++ribbons;
        // A negative set means the face belongs to none, and must be kept from indexing setCount.
        const int set = jokboOfPic(card->pics[e.tag]);
        if (set >= 0) ++setCount[set];
    }
    for (const auto& e : p.gainPi) {
        if (e.tag == NO_CARD) continue;
        const int pic = card->pics[e.tag];
        // The September animal can lie in the junk pile when it was chosen to count as junk. There
        // it is worth 2, whatever its table entry says.
        junk += pic == PIC_SEPTEMBER_ANIMAL ? 2 : CARD_INFO[pic].value;
    }
    // Each go adds one point to the sum; no doubling is applied here.
    int score = p.goCount;
    if (brights == 5) score += 15;
    // Four brights give 4 with or without face 44; the reduced score applies to exactly three.
    // Five are handled by the line above and give 15.
    if (brights == 3 || brights == 4) score += (brights == 3 && rain) ? 2 : brights;
    // The fifth animal gives the first point, so 5 animals give 1 and 7 give 3. Ribbons follow the
    // same rule, and junk starts at the tenth point of value.
    if (animals >= 5) score += animals - 4;
    if (birds == 3) score += 5;
    if (ribbons >= 5) score += ribbons - 4;
    // The birds are scored above with 5 points, so this walk covers only the sets worth 3. It
    // relies on the set numbers from JOKBO_RED to JOKBO_GRASS being consecutive.
    for (int set = JOKBO_RED; set <= JOKBO_GRASS; ++set) score += setCount[set] == 3 ? 3 : 0;
    if (junk >= 10) score += junk - 9;
    return score;
}

// The round driver calls this after each step and each payment. It reads the game's shared
// singletons directly and gathers failures instead of asserting, so a round runs to its end and
// the test reports once.
class InvariantObserver : public round_driver::Observer {
  public:
    std::int64_t failures = 0;
    std::string firstFailure;
    // Counts by step name. The test reads them afterwards to prove that rare steps such as
    // "choice" and "hand bonus" really happened.
    std::map<std::string, std::int64_t> stepCounts;
    std::int64_t moneyEvents = 0;
    std::int64_t round = 0;

    // Most checks hold in the middle of a turn too, because the phase tells where the cards in
    // motion are. The step named "score" adds the rules that hold only once a turn has settled.
    void afterStep(const char* step, Phase phase, int pendingFlip) override {
        ++stepCounts[step];
        checkCards(step, phase, pendingFlip);
        checkHands(step);
        checkPiles(step);
        checkFloor(step, std::string(step) == "score");
        checkSetsAndMonths(step);
        if (std::string(step) == "score") {
            for (int i = 0; i < PLAYER_COUNT; ++i) {
                CGamePlayer* p = gm->players[i];
                const int expected = RecountScore(*p);
                const int scored = p->get_game_score();
                if (scored != expected)
                    fail(step, "player " + std::to_string(i) + " scores " + std::to_string(scored) +
                                   ", recount " + std::to_string(expected));
            }
            // The stored field is compared for the player on the move only; the other side is
            // covered by get_game_score above.
            if (gm->players[gm->current]->score != RecountScore(*gm->players[gm->current])) {
                fail(step, "mover's stored score differs from the recount");
            }
        }
    }

    // The balances from before the payment come in as arguments and the new ones are read from the
    // profile. If the user holds 1000 and the computer 300, a win by the user may move between 0
    // and 300.
    void afterMoney(const char* what, std::int64_t userBefore, std::int64_t comBefore, int winner) override {
        ++moneyEvents;
        const std::int64_t user = app->m_lUserMoney, com = app->m_lComMoney;
        if (user + com != userBefore + comBefore) fail(what, "money not conserved");
        if (user < 0 || com < 0) fail(what, "negative balance");
        const std::int64_t gained = winner == PLAYER_USER ? user - userBefore : com - comBefore;
        if (gained < 0) fail(what, "the winner lost money");
        const std::int64_t loserBefore = winner == PLAYER_USER ? comBefore : userBefore;
        if (gained > loserBefore) fail(what, "the loser paid more than it held");
        // Payments for events during play settle no round, so the result fields and the recorded
        // winner are checked only for the others.
        if (std::string(what) == "event") return;
        if (app->resultMoney != gained) fail(what, "resultMoney differs");
        // The result kind names the winner and whether the loser went broke.
        const int kind = winner == PLAYER_USER ? (com < 1 ? 1 : 0) : (user < 1 ? 3 : 2);
        // With the user winning, a computer left with 0 gives kind 1 and one left with 5 gives
        // kind 0. With the computer winning, the same two cases give 3 and 2.
        if (app->resultKind != kind) fail(what, "result kind " + std::to_string(app->resultKind));
        if (gm->gameResult != winner || gm->firstPlayer != winner) fail(what, "winner not recorded");
    }

  private:
    CGameManager* gm = CGameManager::GetInstance();
    CGameCard* card = CGameCard::GetInstance();
    AppManager* app = AppManager::GetInstance();

    void fail(const char* step, const std::string& what) {
        // Only the first failure is put into words, since later ones are often its consequences;
        // the rest are just counted.
        if (failures++ == 0) {
            std::ostringstream out;
            out << "round " << round << ", after " << step << ": " << what;
            firstFailure = out.str();
        }
    }

    // Each tag must be found exactly once among the draw pile, floor, hands, captured piles and
    // the cards in motion. Which holders of moving cards count depends on the phase, because a
    // card may still be named in one holder after it has reached another.
    void checkCards(const char* step, Phase phase, int pendingFlip) {
        int seen[CARD_COUNT] = {};
        // Empty places, fillers and the choice marker go through here as well; isRealTag keeps
        // them out of the array index.
        auto mark = [&](int tag) {
            if (isRealTag(tag)) ++seen[tag];
        };
        // Undrawn cards are the tags from 0 up to the cursor: a cursor of 4 means five cards
        // remain, and -1 means the pile is empty.
        for (int t = 0; t <= card->cursor && t < CARD_COUNT; ++t) mark(t);
        for (const auto& slot : card->floor) {
            for (int t : slot) mark(t);
        }
        for (const CGamePlayer* p : gm->players) {
            for (const auto& e : p->own) mark(e.tag);
            for (const auto& e : p->gainKwang) mark(e.tag);
            for (const auto& e : p->gainTen) mark(e.tag);
            for (const auto& e : p->gainLine) mark(e.tag);
            for (const auto& e : p->gainPi) mark(e.tag);
        }
        // The played set counts from gm->played until it is resolved. After that its cards are on
        // the floor or in a take list, unless a choice is open: then they still wait here and
        // would otherwise be seen 0 times.
        const bool setWaits = phase == Phase::PlayedSet || phase == Phase::Flipped ||
                              (phase == Phase::Resolved && gm->take[0][0] == TAKE_CHOICE_MARKER);
        if (setWaits) {
            for (const auto& e : gm->played) mark(e.tag);
        }
        if (phase == Phase::Flipped) mark(pendingFlip);
        if (phase == Phase::Resolved) {
            for (const auto& list : gm->take) {
                for (int t : list) mark(t);
            }
            // A flipped card waiting for a choice is in neither the floor nor a list, so it is
            // counted from flipTag.
            if (gm->take[1][0] == TAKE_CHOICE_MARKER) mark(gm->flipTag);
        }
        for (int t = 0; t < CARD_COUNT; ++t) {
            // 0 means the card was lost, 2 or more that it was doubled.
            if (seen[t] != 1) {
                fail(step, "tag " + std::to_string(t) + " (pic " + std::to_string(card->pics[t]) + ") seen " +
                               std::to_string(seen[t]) + " times");
            }
        }
    }

    void checkHands(const char* step) {
        for (int i = 0; i < PLAYER_COUNT; ++i) {
            const CGamePlayer* p = gm->players[i];
            int cards = 0;
            for (const auto& e : p->own) {
                // Fillers hold a place in the hand and count like cards: a bomb of three from a
                // hand of four leaves one card and two fillers, so ownCount is 3.
                if (e.tag >= 0 && e.tag <= FILLER_TAG_LAST) ++cards;
            }
            if (cards != p->ownCount) fail(step, "ownCount differs from the hand");
            if (p->ownCount < 0 || p->ownCount > OWN_CAPACITY) fail(step, "hand count out of range");
        }
    }

    void checkPiles(const char* step) {
        for (const CGamePlayer* p : gm->players) {
            auto checkPile = [&](const S_GAIN_CARD* pile, int capacity, int type) {
                for (int k = 0; k < capacity; ++k) {
                    if (pile[k].tag == NO_CARD) continue;
                    const int pic = card->pics[pile[k].tag];
                    const bool september = pic == PIC_SEPTEMBER_ANIMAL;
                    int expectedType = CARD_INFO[pic].type;
                    int expectedValue = CARD_INFO[pic].value;
                    // With choice 2 the September animal must lie in the junk pile with value 2;
                    // with any other choice it stays among the animals with its table value.
                    if (september && gm->dpiChoice == 2) {
                        expectedType = TYPE_PI;
                        expectedValue = 2;
                    }
                    if (expectedType != type) fail(step, "pic " + std::to_string(pic) + " in the wrong pile");
                    if (pile[k].value != expectedValue)
                        fail(step, "pile value of pic " + std::to_string(pic));
                }
            };
            checkPile(p->gainKwang, GAIN_KWANG_CAPACITY, TYPE_KWANG);
            checkPile(p->gainTen, GAIN_TEN_CAPACITY, TYPE_TEN);
            checkPile(p->gainLine, GAIN_LINE_CAPACITY, TYPE_LINE);
            checkPile(p->gainPi, GAIN_PI_CAPACITY, TYPE_PI);
        }
    }

    // The set records and the captured months follow from the piles: set
    // cards and month cards never leave a pile once captured (only junk is
    // stolen, and it moves from pile to pile).
    void checkSetsAndMonths(const char* step) {
        int held[PLAYER_COUNT][JOKBO_COUNT] = {};
        bool out[MONTH_COUNT] = {};
        for (int i = 0; i < PLAYER_COUNT; ++i) {
            const CGamePlayer* p = gm->players[i];
            auto visit = [&](const S_GAIN_CARD* pile, int capacity) {
                for (int k = 0; k < capacity; ++k) {
                    if (pile[k].tag == NO_CARD) continue;
                    const int pic = card->pics[pile[k].tag];
                    // Bonus cards have no month, so they must not reach the division by 4.
                    if (isMonthPic(pic)) out[pic / 4] = true;
                    const int set = jokboOfPic(pic);
                    if (set >= 0) ++held[i][set];
                }
            };
            visit(p->gainKwang, GAIN_KWANG_CAPACITY);
            visit(p->gainTen, GAIN_TEN_CAPACITY);
            visit(p->gainLine, GAIN_LINE_CAPACITY);
            visit(p->gainPi, GAIN_PI_CAPACITY);
        }
        for (int m = 0; m < MONTH_COUNT; ++m) {
            // This works in both directions: a month marked without a captured card fails, and so
            // does a captured card whose month is not marked.
            if ((card->outMonth[m] != 0) != out[m]) fail(step, "outMonth " + std::to_string(m));
        }
        for (int set = 0; set < JOKBO_COUNT; ++set) {
            const S_JOKBO_INFO& r = card->jokbo[set];
            const int total = held[0][set] + held[1][set];
            if (r.state == 0 && total != 0) fail(step, "set " + std::to_string(set) + " untouched yet held");
            if (r.state == 1 || r.state == 2) {
                // In these states one side holds the whole count and the other none. The
                // expression 1 - owner needs the owner to be 0 or 1.
                if (held[r.owner][set] != r.count || held[1 - r.owner][set] != 0) {
                    fail(step, "set " + std::to_string(set) + " count differs from the piles");
                }
            }
            // A broken set needs cards on both sides. One held 2 to 1 passes, one held 2 to 0
            // fails.
            if ((r.state == -2 || r.state == -1) && (held[0][set] == 0 || held[1][set] == 0)) {
                fail(step, "set " + std::to_string(set) + " broken while one side holds none");
            }
        }
    }

    // The floor keeps one month to a slot and one slot to a month; a card of a month spread over
    // two slots would make the capture ambiguous. Bonus cards lying on a stack are left out of
    // both rules.
    void checkFloor(const char* step, bool settled) {
        int slotOfMonth[MONTH_COUNT];
        for (int& s : slotOfMonth) s = -1;
        for (int s = 0; s < BADAK_SLOT_COUNT; ++s) {
            int month = -1;
            for (int pos = 0; pos < BADAK_POS_COUNT; ++pos) {
                const int pic = card->get_pic_on_badak(s, pos);
                if (!isMonthPic(pic)) continue;
                if (month < 0) month = pic / 4;
                if (pic / 4 != month) fail(step, "two months in slot " + std::to_string(s));
            }
            if (month >= 0) {
                if (slotOfMonth[month] >= 0) fail(step, "month " + std::to_string(month) + " in two slots");
                slotOfMonth[month] = s;
            }
            // Taking the bottom card of a pair leaves a hole until the slot is closed up, so this
            // is checked only after the turn has settled.
            if (settled && card->floor[s][0] == NO_CARD && card->get_count_badak_pos_card(s) > 0) {
                fail(step, "slot " + std::to_string(s) + " has cards above an empty bottom");
            }
        }
    }
};

TEST(RandomRounds, EveryStepKeepsTheTableWhole) {
    ProfileSandbox sandbox;
    // The computer starts with a hundredth of the user's money, so lost rounds can leave it broke
    // and reach that result kind.
    ProfileSandbox::Reset(1000000, 10000);
    // The clock is pinned and moved by hand for each round, so the run does not depend on the real
    // time.
    WallClock::Pin(1767225600);
    // The manager is a singleton and may carry these values over from an earlier test in the same
    // program.
    CGameManager::GetInstance()->firstPlayer = 0;
    CGameManager::GetInstance()->nagariCount = 0;

    InvariantObserver observer;
    RoundDriver driver(20261222u, &observer);
    std::map<RoundEnd, int> ends;
    // The loop ends after the first round with a failure, so the coverage limits below may then
    // fail too; the first failure message is the one to read.
    for (int r = 0; r < kRounds && observer.failures == 0; ++r) {
        observer.round = r;
        WallClock::Advance(1000);
        // Odd rounds make the person go on whenever possible, which leads to longer rounds than
        // the even ones.
        driver.personAlwaysGoes = r % 2 == 1;
        const RoundEnd end = driver.playRound();
        ++ends[end];
        // A drawn round may end only when the cards have run out: the draw pile is empty and so is
        // the hand of player 0.
        if (end == RoundEnd::Nagari) {
            CGameCard* card = CGameCard::GetInstance();
            EXPECT_EQ(card->cursor, -1) << "round " << r;
            EXPECT_EQ(CGameManager::GetInstance()->players[0]->ownCount, 0) << "round " << r;
        }
    }
    WallClock::Unpin();
    EXPECT_EQ(observer.failures, 0) << observer.firstFailure;

    // The run must have met the cases it is meant to check.
    EXPECT_GT(ends[RoundEnd::Stop], kRounds / 2);
    // The seed is fixed, so these counts repeat from run to run. A change in the rules or in the
    // driver's choices can shift them without breaking an invariant.
    EXPECT_GT(ends[RoundEnd::Nagari], 0);
    EXPECT_GT(ends[RoundEnd::President], 0);
    EXPECT_GT(ends[RoundEnd::EventWin], 0);
    EXPECT_GT(observer.stepCounts["choice"], 0);
    EXPECT_GT(observer.stepCounts["hand bonus"], 0);
    EXPECT_GT(observer.moneyEvents, kRounds);
    EXPECT_GT(driver.turns, kRounds * 5);
    EXPECT_GT(driver.lastCardPlays, kRounds / 10);
    std::cout << "rounds " << kRounds << ": stop " << ends[RoundEnd::Stop] << ", drawn "
              << ends[RoundEnd::Nagari] << ", president " << ends[RoundEnd::President] << ", last-card plays "
              << driver.lastCardPlays << ", event win " << ends[RoundEnd::EventWin] << "; turns "
              << driver.turns << ", steps " << driver.steps << ", choices " << observer.stepCounts["choice"]
              << "\n";
}

}  // namespace
