#pragma once
// The normal and the strong computer. Both know what a player at the table
// knows: their own hand, the floor, both capture piles, the set records and
// how many cards are unseen; neither reads the opponent's hand or the draw
// pile. Each decision is asked at the moment the table asks the computer
// (see CGameManager's getAI... operations) and returns the same kind of answer.

#include <cstdint>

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

// The worth of a card to the player who captures it, in rough points, as the
// rules of thumb weigh it (also the rollouts' quick judgement).
double CardWorth(int player, int pic);

}  // namespace game_ai
