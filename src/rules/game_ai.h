#pragma once
// The normal and the strong computer. Both know what a player at the table
// knows: their own hand, the floor, both capture piles, the set records and
// how many cards are unseen; neither reads the opponent's hand or the draw
// pile. Each decision is asked at the moment the table asks the computer
// (see CGameManager's getAI... operations) and returns the same kind of answer.

#include <chrono>
#include <cstdint>

#include "rules/game_round_sim.h"

namespace game_ai {

// Rules of thumb, no search: instant.
int NormalCard(int player);
int NormalSelect(int player, int list);
bool NormalDoublePi(int player);
bool NormalGo(int player);
bool NormalPresident(int player);

// Search: the unseen cards are dealt anew between the opponent's hand and
// the draw pile many times, each candidate is played out to the end of the
// round through the engine on a copy of the round, and the candidate with
// the best mean result in money is taken. The engine's state is exactly as
// before when a decision returns. The seed fixes every sample.
int StrongCard(int player, std::uint64_t seed);
int StrongSelect(int player, int list, std::uint64_t seed);
bool StrongDoublePi(int player, std::uint64_t seed);
bool StrongGo(int player, std::uint64_t seed);
bool StrongPresident(int player, std::uint64_t seed);

// Rollouts one strong decision plays at most.
inline constexpr int kStrongRollouts = 1200;

// The decisions the table asks of the computer.
enum DECISION { DECIDE_CARD, DECIDE_SELECT, DECIDE_DOUBLE_PI, DECIDE_GO, DECIDE_PRESIDENT };

// The places whose faces a player cannot see (the opponent's hand and the
// draw pile), and those faces.
struct UnseenCards {
    int tags[CARD_COUNT] = {};
    int faces[CARD_COUNT] = {};
    int count = 0;
    int pileTop = -1;  // the draw cursor: tags 0..pileTop are the draw pile
    int other = 1;     // the opponent

    void collect(int player);
    // Deals the faces anew over the places (and re-sorts the opponent's hand
    // as the table would keep it with them).
    void deal(std::uint64_t seed) const;
};

// One strong decision, searched a slice at a time, so that the table can
// spread it over frames: the engine is as it was between two slices, and the
// answer is the same however the work is sliced (Strong... above are this
// search run in one go).
class CStrongSearch {
  public:
    // At the moment the decision is asked; `list` is the take list of a
    // floor-card choice.
    void begin(int decision, int player, int list, std::uint64_t seed);
    // At most `rollouts` more rollouts; true once the search is complete.
    bool step(int rollouts);
    // Rollouts until the budget is spent (at least one); true once complete.
    bool stepFor(std::chrono::steady_clock::duration budget);
    bool done() const { return world_ >= worlds_; }
    // The answer: the hand index of the card, the floor position to take, or
    // 1 for keeping the September animal as a double junk, for go and for
    // playing on after a president (0 for the other way).
    int answer() const;

  private:
    template <class Stop>
    bool stepUntil(Stop stop);
    void playCandidate(CRoundSim& sim, int c) const;

    int decision_ = DECIDE_CARD;
    int player_ = 0;
    int list_ = 0;
    int candidates_ = 0;
    int entries_[OWN_CAPACITY] = {};
    int worlds_ = 0;
    int world_ = 0;
    int candidate_ = 0;
    std::uint64_t stream_ = 0;
    std::uint64_t worldSeed_ = 0;
    double total_[OWN_CAPACITY] = {};
    S_ROUND_STATE real_{};
    UnseenCards unseen_;
};

// The worth of a card to the player who captures it, in rough points, as the
// rules of thumb weigh it (also the rollouts' quick judgement).
double CardWorth(int player, int pic);

}  // namespace game_ai
