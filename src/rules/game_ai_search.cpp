// The strong computer: determinized sampling and rollouts. The cards it
// cannot see are those in the opponent's hand and in the draw pile; their
// faces, as a set, are everything it has not seen. For each sample those
// faces are dealt anew over the same places, every candidate is played out
// to the end of the round by CRoundSim through the engine's own operations,
// and the candidate with the best mean result (what it wins minus what the
// opponent wins, in points of money) is chosen. All candidates meet the same
// samples and the same rollout chances, so their difference is not noise of
// the deal. The round's state is taken out before and put back after.

#include <algorithm>
#include <cstdint>

#include "rules/game_ai.h"
#include "rules/game_manager.h"
#include "rules/game_round_sim.h"

namespace game_ai {
namespace {

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int Below(std::uint64_t& state, int n) {
    return static_cast<int>(SplitMix(state) % static_cast<std::uint64_t>(n));
}

// A quick worth of a face for the rollouts' greedy choices.
int QuickWorth(int pic) {
    if (pic < 0 || pic >= CARD_COUNT) return 0;
    const S_CARD_INFO info = CARD_INFO[pic];
    switch (info.type) {
        case TYPE_KWANG:
            return 10;
        case TYPE_TEN:
            return info.value == 0 ? 4 : 6;
        case TYPE_LINE:
            return info.value == 0 ? 3 : 6;
        default:
            return 2 * info.value;
    }
}

// How both sides play in a rollout: mostly the capture worth most, now and
// then any card; go while the opponent is far from seven points.
class RolloutPolicy : public CRoundPolicy {
  public:
    explicit RolloutPolicy(std::uint64_t seed) : rng_(seed) {}

    int card(int player) override {
        const CGameManager* gm = CGameManager::GetInstance();
        const CGameCard* deck = CGameCard::GetInstance();
        const S_OWN_CARD* own = gm->players[player]->own;
        int entries[OWN_CAPACITY];
        int n = 0, best = -1, bestWorth = -1;
        for (int i = 0; i < OWN_CAPACITY; ++i) {
            const S_OWN_CARD& e = own[i];
            if (e.tag < 0 || e.tag > FILLER_TAG_LAST) continue;
            entries[n++] = i;
            int worth = -1;
            if (e.kind == OWN_BONUS || e.kind == OWN_BOMB) {
                worth = 100;
            } else if (e.destSlot >= 0) {
                const int slot = e.destSlot;
                const int count = deck->get_count_badak_pos_card_except_bonus(slot);
                worth = QuickWorth(deck->get_pic_by_tag(e.tag));
                if (count >= 3) {
                    for (int pos = 0; pos < BADAK_POS_COUNT; ++pos)
                        worth += QuickWorth(deck->get_pic_on_badak(slot, pos));
                } else {
                    worth += std::max(QuickWorth(deck->get_pic_on_badak(slot, 0)),
                                      count >= 2 ? QuickWorth(deck->get_pic_on_badak(slot, 1)) : 0);
                }
            }
            if (worth > bestWorth) {
                bestWorth = worth;
                best = i;
            }
        }
        if (n == 0) return 0;
        if (best >= 0 && bestWorth >= 0 && Below(rng_, 10) < 8) return best;
        return entries[Below(rng_, n)];
    }

    int select(int /*player*/, int list) override {
        const CGameManager* gm = CGameManager::GetInstance();
        const CGameCard* deck = CGameCard::GetInstance();
        const int slot = list == 0 ? gm->slotA : gm->slotB;
        return QuickWorth(deck->get_pic_on_badak(slot, 0)) > QuickWorth(deck->get_pic_on_badak(slot, 1)) ? 0
                                                                                                         : 1;
    }

    bool doublePi(int /*player*/) override { return true; }

    bool go(int player) override {
        const CGameManager* gm = CGameManager::GetInstance();
        const CGamePlayer* opp = gm->players[(player + 1) % PLAYER_COUNT];
        return gm->players[player]->ownCount >= 3 && opp->score <= 3;
    }

    bool president(int /*player*/) override { return false; }

  private:
    std::uint64_t rng_;
};

}  // namespace

void UnseenCards::collect(int player) {
    other = (player + 1) % PLAYER_COUNT;
    count = 0;
    const CGameManager* gm = CGameManager::GetInstance();
    const CGameCard* deck = CGameCard::GetInstance();
    pileTop = deck->cursor;
    bool place[CARD_COUNT] = {};
    for (int t = 0; t <= pileTop && t < CARD_COUNT; ++t) place[t] = true;
    for (const S_OWN_CARD& e : gm->players[other]->own) {
        if (isRealTag(e.tag)) place[e.tag] = true;
    }
    for (int t = 0; t < CARD_COUNT; ++t) {
        if (!place[t]) continue;
        tags[count] = t;
        faces[count] = deck->pics[t];
        ++count;
    }
    // In face order: the set of faces is all that is known of them (it is
    // every face not seen elsewhere), never where each one lies.
    std::sort(faces, faces + count);
}

void UnseenCards::deal(std::uint64_t seed) const {
    int shuffled[CARD_COUNT];
    std::copy(faces, faces + count, shuffled);
    std::uint64_t rng = seed;
    for (int i = count - 1; i > 0; --i) std::swap(shuffled[i], shuffled[Below(rng, i + 1)]);
    // The last card of the draw pile is never a bonus card.
    if (count > 0 && tags[0] == 0 && !isMonthPic(shuffled[0])) {
        for (int i = 1; i < count; ++i) {
            if (isMonthPic(shuffled[i]) && tags[i] <= pileTop) {
                std::swap(shuffled[0], shuffled[i]);
                break;
            }
        }
    }
    CGameCard* deck = CGameCard::GetInstance();
    for (int i = 0; i < count; ++i) deck->pics[tags[i]] = shuffled[i];
    // The opponent's hand as the table would keep it with these cards:
    // its summary and its order come from the faces, so the real ones
    // must not show through either.
    CGamePlayer* opp = CGameManager::GetInstance()->players[other];
    for (S_OWN_CARD& e : opp->own) {
        if (isRealTag(e.tag)) e.sameMonth = e.destSlot = e.kind = 0;
    }
    opp->cplayer_set_card_info(false);
    CRoundSim::ArrangeHand(other);
}

void CStrongSearch::begin(int decision, int player, int list, std::uint64_t seed) {
    decision_ = decision;
    player_ = player;
    list_ = list;
    stream_ = seed;
    world_ = 0;
    candidate_ = 0;
    for (double& t : total_) t = 0;
    candidates_ = 2;
    if (decision == DECIDE_CARD) {
        const CGamePlayer* me = CGameManager::GetInstance()->players[player];
        candidates_ = 0;
        for (int i = 0; i < OWN_CAPACITY; ++i) {
            const int tag = me->own[i].tag;
            if (tag >= 0 && tag <= FILLER_TAG_LAST) entries_[candidates_++] = i;
        }
    }
    worlds_ = candidates_ <= 1 ? 0 : std::max(16, kStrongRollouts / candidates_);
    real_ = S_ROUND_STATE::Capture();
    unseen_.collect(player);
}

bool CStrongSearch::step(int rollouts) {
    return stepUntil([&rollouts] { return --rollouts < 0; });
}

bool CStrongSearch::stepFor(std::chrono::steady_clock::duration budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    return stepUntil([until] { return std::chrono::steady_clock::now() >= until; });
}

template <class Stop>
bool CStrongSearch::stepUntil(Stop stop) {
    const int other = (player_ + 1) % PLAYER_COUNT;
    bool played = false;
    while (world_ < worlds_) {
        if (played && stop()) break;
        if (candidate_ == 0) worldSeed_ = SplitMix(stream_);
        real_.Restore();
        unseen_.deal(worldSeed_);
        RolloutPolicy policy(worldSeed_ ^ 0x5bd1e995u);
        CRoundSim sim(&policy);
        playCandidate(sim, candidate_);
        total_[candidate_] += static_cast<double>(sim.gain[player_] - sim.gain[other]);
        played = true;
        if (++candidate_ == candidates_) {
            candidate_ = 0;
            ++world_;
        }
    }
    if (played) real_.Restore();
    return done();
}

void CStrongSearch::playCandidate(CRoundSim& sim, int c) const {
    switch (decision_) {
        case DECIDE_CARD:
            sim.fromCard(entries_[c]);
            break;
        case DECIDE_SELECT:
            sim.fromSelect(list_, c);
            break;
        case DECIDE_DOUBLE_PI:
            sim.fromDoublePi(c == 0);
            break;
        case DECIDE_GO:
            sim.fromGo(c == 1);
            break;
        default:
            sim.fromPresident(c == 1);
            break;
    }
}

int CStrongSearch::answer() const {
    int best = 0;
    for (int c = 1; c < candidates_; ++c) {
        if (total_[c] > total_[best]) best = c;
    }
    switch (decision_) {
        case DECIDE_CARD:
            return candidates_ > 0 ? entries_[best] : 0;
        case DECIDE_DOUBLE_PI:
            return best == 0 ? 1 : 0;  // candidate 0 keeps it as a double junk
        default:
            return best;
    }
}

namespace {

int Decide(int decision, int player, int list, std::uint64_t seed) {
    CStrongSearch search;
    search.begin(decision, player, list, seed);
    while (!search.step(kStrongRollouts)) {
    }
    return search.answer();
}

}  // namespace

int StrongCard(int player, std::uint64_t seed) {
    return Decide(DECIDE_CARD, player, 0, seed);
}

int StrongSelect(int player, int list, std::uint64_t seed) {
    return Decide(DECIDE_SELECT, player, list, seed);
}

bool StrongDoublePi(int player, std::uint64_t seed) {
    return Decide(DECIDE_DOUBLE_PI, player, 0, seed) == 1;
}

bool StrongGo(int player, std::uint64_t seed) {
    return Decide(DECIDE_GO, player, 0, seed) == 1;
}

bool StrongPresident(int player, std::uint64_t seed) {
    return Decide(DECIDE_PRESIDENT, player, 0, seed) == 1;
}

}  // namespace game_ai
