// Two views of the engine that do not depend on how busy the machine is.
//
//   round_probe            plays 200 rounds, then 200 shuffles, each batch in a function of its own,
//                          so that an instruction counter (tools/engine-round-instructions runs it
//                          under callgrind) gives one round in shuffles exactly;
//   round_probe --hash N   plays N rounds on a pinned clock and prints a hash of the whole engine
//                          state after every step: a change that must keep every behaviour keeps
//                          the hash.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "profile/wall_clock.h"
#include "rules/game_card.h"
#include "rules/profile_sandbox.h"
#include "rules/round_driver.h"

namespace {

// Both batches share this count, so dividing their instruction totals gives the cost of one round
// in shuffles directly.
constexpr int kBatch = 200;

// FNV-1a over every field of the table, both players and the money.
struct StateHash : round_driver::Observer {
    // Carried through the whole run and never reset, so the printed number depends on every step
    // and on their order.
    std::uint64_t h = 1469598103934665603ull;

    // Each byte is xored in before the multiplication, which wraps modulo 2^64, so the same bytes
    // in another order give another result.
    void mix(const void* data, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes the object's raw bytes. Taking a reference keeps a built-in array whole, so sizeof
    // covers all its elements. It suits only types that hold their values inline: a pointer would
    // add an address, which can differ between runs. Byte order and type sizes count too, so
    // compare hashes from like builds.
    template <class T>
    void mixValue(const T& v) {
        mix(&v, sizeof v);
    }
    // A field missing from this list can change without changing the hash directly, so new engine
    // state belongs here. Adding or reordering entries changes every hash, even when the engine
    // behaves as before.
    void mixAll() {
        const CGameManager* gm = CGameManager::GetInstance();
        const CGameCard* c = CGameCard::GetInstance();
        for (const CGamePlayer* p : gm->players) {
            mixValue(p->own);
            mixValue(p->gainKwang);
            mixValue(p->gainTen);
            mixValue(p->gainLine);
            mixValue(p->gainPi);
            // A braced list needs one element type, so a member of another type does not compile
            // here unless it is converted, as is done further down.
            for (std::int32_t v :
                 {p->scoreKwang,     p->cntKwang,   p->scoreTen,   p->cntTen,      p->scoreLine,
                  p->cntLine,        p->scorePi,    p->cntPi,      p->bonusRed,    p->bonusBlue,
                  p->bonusGrass,     p->bonusBird,  p->ownCount,   p->goScore,     p->score,
                  p->goCount,        p->shakeCount, p->ppeokCount, p->ppeokStreak, p->turnCount,
                  p->presidentMulti, p->totalMulti, p->moneyMulti})
                mixValue(v);
            mixValue(p->bakMark);
            mixValue(p->multiDetail);
        }
        mixValue(c->pics);
        mixValue(c->floor);
        mixValue(c->ppeokOwner);
        mixValue(c->jokbo);
        mixValue(c->cursor);
        mixValue(c->outMonth);
        mixValue(gm->played);
        mixValue(gm->take);
        mixValue(gm->askArg);
        mixValue(gm->winDetail);
        // The three explicit conversions give the list a single type and make those flags count as
        // four bytes each.
        for (std::int32_t v : {gm->current,
                               gm->dpiChoice,
                               gm->slotA,
                               gm->posA,
                               gm->slotB,
                               gm->flipTag,
                               gm->posB,
                               gm->stealCount,
                               std::int32_t{gm->bombPlay},
                               std::int32_t{gm->strongPlay},
                               std::int32_t{gm->strongFlip},
                               gm->askKind,
                               gm->gameResult,
                               gm->nagariCount,
                               gm->kwangEffect,
                               gm->sweepFlag,
                               gm->turnEvent,
                               gm->winScore,
                               gm->winPlayer,
                               gm->totalMultiWin,
                               gm->moneyMultiWin})
            mixValue(v);
        const AppManager* app = AppManager::GetInstance();
        mixValue(app->m_lUserMoney);
        mixValue(app->m_lComMoney);
    }
    // The pending flip is passed in rather than read from the engine, so it is mixed separately.
    // The name and phase are ignored: renaming a step keeps the hash.
    void afterStep(const char*, round_driver::Phase, int pendingFlip) override {
        mixValue(pendingFlip);
        mixAll();
    }
    // The reported amounts and winner go in before the state, so a wrong report shows even when
    // the stored money is right.
    void afterMoney(const char*, std::int64_t user, std::int64_t com, int winner) override {
        mixValue(user);
        mixValue(com);
        mixValue(winner);
        mixAll();
    }
};

// Without noinline the compiler could merge the loop into main, and the profiler would have no
// separate function to charge the rounds to.
__attribute__((noinline)) void PlayRounds(round_driver::RoundDriver& driver, int n) {
    for (int i = 0; i < n; ++i) driver.playRound();
}

__attribute__((noinline)) void Shuffle(int n) {
    CGameCard* card = CGameCard::GetInstance();
    for (int i = 0; i < n; ++i) card->suffle_card();
}

// Keeps a long run from ending with an empty purse. If either side falls below 100,000 the profile
// is reset with main's starting values; exactly 100,000 is left alone.
void Refill() {
    const AppManager* app = AppManager::GetInstance();
    if (app->m_lUserMoney < 100000 || app->m_lComMoney < 100000) ProfileSandbox::Reset(1000000, 10000);
}

}  // namespace

int main(int argc, char** argv) {
    ProfileSandbox sandbox;
    ProfileSandbox::Reset(1000000, 10000);
    // Keeps file writes out of the instruction count and out of the hashed run.
    AppManager::GetInstance()->saveTarget = AppManager::SaveTarget::Memory;
    // Holds the clock still in both modes, so results that depend on the time repeat from run to
    // run.
    WallClock::ScopedPin pin(1798000000);
    if (argc == 3 && std::strcmp(argv[1], "--hash") == 0) {
        // Text that is not a number reads as 0, and then no round is played.
        const long rounds = std::strtol(argv[2], nullptr, 10);
        StateHash hash;
        // The fixed seed makes runs comparable, given the same number of rounds. The driver keeps
        // a pointer to the hash, which is declared first and so outlives it.
        round_driver::RoundDriver driver(777u, &hash);
        for (long i = 0; i < rounds; ++i) {
            driver.playRound();
            // Comes after the round, so the final money is hashed before a reset can replace it.
            Refill();
            WallClock::Advance(1000);
        }
        std::printf("state hash %016llx after %ld rounds, %lld turns\n",
                    static_cast<unsigned long long>(hash.h), rounds, static_cast<long long>(driver.turns));
        return 0;
    }
    // Also reached by --hash without a number, since that gives two arguments instead of three.
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--hash ROUNDS]\n", argv[0]);
        return 64;
    }
    // No observer is passed, so hashing adds nothing to the counted instructions.
    round_driver::RoundDriver driver(12345u);
    PlayRounds(driver, kBatch);
    Shuffle(kBatch);
    std::printf("%d rounds (%lld turns), %d shuffles\n", kBatch, static_cast<long long>(driver.turns),
                kBatch);
    return 0;
}
