// Many whole rounds on the real table, played by a scripted player that taps
// like a person: random hand cards, random answers to every question and
// popup, a look at a floor slot now and then, taps beside the cards, the back
// key (to the menu and back to the round), a few seconds in another app, and
// the desktop host's own advertisements and windows, watched, closed early or
// closed by the back key. Sessions differ in game speed, and every third
// plays against a host whose advertisements never answer. After every frame
// the money may only move as the game moves it; after every round the cards,
// the result, the play time and the save file are checked, and every round
// must end in bounded time.
//
// PF_SOAK_ROUNDS (default 36) rounds are played in sessions of
// PF_SOAK_SESSION (default 12) rounds; session k plays with seed
// PF_SOAK_SEED + k (default 1). Each session is a fresh application whose
// wall clock, and with it every shuffle and the computer's choices, starts at
// a moment taken from its seed, and whose player draws from a generator of
// the same seed. The rules engine's state lives through every session of a
// process, so a failure is repeated exactly by the same run up to it; the
// report prints the line:
//   PF_SOAK_SEED=<first seed> PF_SOAK_ROUNDS=<rounds up to it> PF_SOAK_SESSION=<n> test_soak

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>

#include "flow/table_flow_support.h"
#include "host/host_overlay.h"
#include "screens/scene_ad.h"

namespace tableflow {
namespace {

// A round, counted from the end of the one before (result popups, the
// advertisement screen, a trip to the menu included) must end within this
// much game time, leaving out what the table does not control: waits for
// the host (its windows, an advertisement, a video) and time in another app.
constexpr double kRoundLimit = 300.0;
// Nothing may go this long without the game asking the player for
// something: the longest host wait (a rewarded video never answered) is 60 s.
constexpr double kIdleLimit = 90.0;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    return std::atoi(v);
}

// The names of the record's fields a round changes, for a readable report
// of a save file that does not load back equal.
struct FieldName {
    std::size_t offset;
    std::size_t size;
    const char* name;
};
#define PF_FIELD(f)                                          \
    FieldName {                                              \
        offsetof(S_SAVE_DATA, f), sizeof(S_SAVE_DATA::f), #f \
    }
const FieldName kFields[] = {
    PF_FIELD(m_lMonthIncome),
    PF_FIELD(m_lGainMoney),
    PF_FIELD(m_lTotalGainMoney),
    PF_FIELD(m_lTotalLostMoney),
    PF_FIELD(m_lBestGainMoney),
    PF_FIELD(m_lBestGainScore),
    PF_FIELD(m_lBestUserMoney),
    PF_FIELD(m_lTotalPlayTime),
    PF_FIELD(m_lUserMoney),
    PF_FIELD(m_lComMoney),
    PF_FIELD(m_lPointStake),
    PF_FIELD(m_lUserLevelMoney),
    PF_FIELD(m_iUserLevel),
    PF_FIELD(m_iTotalGames),
    PF_FIELD(m_iWin),
    PF_FIELD(m_iLose),
    PF_FIELD(m_iLevelGames),
    PF_FIELD(m_iLevelWin),
    PF_FIELD(m_iLevelLose),
    PF_FIELD(m_iWinStreak),
    PF_FIELD(m_iLoseStreak),
    PF_FIELD(m_iBestWinStreak),
    PF_FIELD(m_iUserBankrupt),
    PF_FIELD(m_iComBankrupt),
    PF_FIELD(m_iGo),
    PF_FIELD(m_iStop),
    PF_FIELD(m_iPush),
    PF_FIELD(m_iPresident),
    PF_FIELD(m_iNagari),
    PF_FIELD(m_iPpeok),
    PF_FIELD(m_iSweep),
    PF_FIELD(m_iJjok),
    PF_FIELD(m_iTtadak),
};
#undef PF_FIELD

std::string FieldAt(std::size_t offset) {
    for (const FieldName& f : kFields)
        if (offset >= f.offset && offset < f.offset + f.size) return f.name;
    return "byte " + std::to_string(offset);
}

class TableSoak : public TableFlow {
  protected:
    void TearDown() override {
        silent_.reset();
        TableFlow::TearDown();
    }

    // Every third session plays against a host whose advertisements never
    // answer: the advertisement screen and the push must move on by
    // themselves.
    static bool SilentHost(std::uint64_t seed) { return seed % 3 == 0; }
    void InstallSilentHost() {
        auto channel = MakeDesktopChannel();
        channel->OnVoid("ShowADFront", [](const HostCall&) {});
        channel->OnVoid("ShowVideoAD", [](const HostCall&) {});
        silent_ = std::make_unique<HostBridge::ScopedChannel>(channel);
    }

    // What one session saw, for the closing summary.
    struct Tally {
        int results = 0, drawn = 0, events = 0, pushes = 0, userRestakes = 0, comRestakes = 0;
        int backTrips = 0, peeks = 0, strayTaps = 0, overlaysClosed = 0, awayTrips = 0;
        double longestRound = 0, longestWithHost = 0;
    };

    // Plays `rounds` rounds with `seed`; false (with the failure recorded)
    // when an invariant broke or the game stopped answering.
    bool Session(std::uint64_t seed, int rounds, Tally& tally) {
        rng_.seed(seed);
        seed_ = seed;
        overlay_ = nullptr;
        thinking_ = false;
        tripAway_ = false;
        round_ = 0;
        failure_.clear();
        // A moment of its own for every seed: the shuffles and the
        // computer's seeds follow the wall clock.
        clockBase_ =
            (WallClock::FromLocal(2026, 1, 1, 8, 0, 0) + static_cast<std::int64_t>(seed % 100000) * 3677) *
            1000;
        SyncClock();
        if (SilentHost(seed)) InstallSilentHost();
        if (!ReachMenu()) return Fail("the menu never took touches");
        // Each session at one of the four game speeds, as if chosen on the
        // menu: every animation the table waits for scales with it.
        app->m_iGameSpeed = static_cast<std::int32_t>(seed % 4);
        Remember();
        lastRoundEnd_ = lastAsked_ = runner_->now();
        hostWait_ = 0;
        away_ = false;
        while (round_ < rounds) {
            if (!Act(tally)) return false;
            if (!Step(tally)) return false;
        }
        return true;
    }

    // ---- The clock ----
    void SyncClock() {
        WallClock::PinMillis(clockBase_ + static_cast<std::int64_t>(runner_->now() * 1000.0));
    }

    // One frame, then every check that holds after any frame.
    bool Step(Tally& tally) {
        runner_->stepFrames(1);
        SyncClock();
        return Observe(tally);
    }
    bool StepFrames(int n, Tally& tally) {
        for (int i = 0; i < n; ++i)
            if (!Step(tally)) return false;
        return true;
    }

    // ---- Failures ----
    bool Fail(const std::string& what) {
        if (failure_.empty()) {
            std::ostringstream out;
            out << "soak seed " << seed_ << ", round " << round_ + 1 << ", game time " << runner_->now()
                << " s: " << what << "\n  " << Describe() << "\n  repeat: PF_SOAK_SEED=" << runSeed_
                << " PF_SOAK_ROUNDS=" << runPlayed_ + round_ + 1 << " PF_SOAK_SESSION=" << perSession_
                << " test_soak";
            failure_ = out.str();
        }
        return false;
    }

    // Where the game stands, for a failure report.
    std::string Describe() const {
        std::ostringstream out;
        CVexoLayer* main = FindMainLayer();
        out << "screen " << (main ? typeid(*main).name() : "none");
        if (main) out << " state " << main->state;
        if (CSceneGame* t = Table()) {
            out << "; table dealStep " << t->dealStep << " awaited " << static_cast<int>(t->awaited)
                << " compactHand " << t->cardNode->compactHand << " popupOpen " << t->popupOpen;
            if (CVexoLayer* p = Popup())
                out << "; popup " << typeid(*p).name() << " state " << p->state << " buttons "
                    << (Buttons(p) ? Buttons(p)->count : -1);
        }
        out << "; engine current " << gm->current << " askKind " << gm->askKind << " gameResult "
            << gm->gameResult << " hands " << gm->playerOwnCountCard(0) << "/" << gm->playerOwnCountCard(1)
            << " cursor " << deck->cursor << "; money " << app->m_lUserMoney << "/" << app->m_lComMoney
            << " level " << app->m_iUserLevel << " pushCount " << app->pushCount.load();
        if (HostOverlay::Topmost()) out << "; a host window is open";
        return out.str();
    }

    // ---- What changes from frame to frame ----
    void Remember() {
        user_ = app->m_lUserMoney;
        com_ = app->m_lComMoney;
        level_ = app->m_iUserLevel;
        games_ = app->m_iTotalGames;
        nagari_ = app->m_iNagari;
        push_ = app->m_iPush;
        userBroke_ = app->m_iUserBankrupt;
        comBroke_ = app->m_iComBankrupt;
        nagariCount_ = gm->nagariCount;
        playTime_ = app->m_lTotalPlayTime;
    }

    bool Observe(Tally& tally) {
        const bool settled = app->m_iTotalGames > games_;
        const bool drawn = app->m_iNagari > nagari_;
        const bool pushed = app->m_iPush > push_;
        const bool userRestaked = app->m_iUserBankrupt > userBroke_;
        const bool comRestaked = app->m_iComBankrupt > comBroke_;
        if (!CheckMoney(settled, pushed, userRestaked, comRestaked, tally)) return false;
        if (settled && !RoundSettled(tally)) return false;
        if (drawn && !RoundDrawn(tally)) return false;
        if (pushed && app->m_iTotalGames != games_ - 1) return Fail("a push did not take back the round");
        if (pushed) tally.pushes++;
        Remember();
        if (AsksSomething()) lastAsked_ = runner_->now();
        if (runner_->now() - lastAsked_ > kIdleLimit)
            return Fail("nothing has asked for the player for " + std::to_string(kIdleLimit) + " s");
        if (WaitsForHost()) hostWait_ += GameApplication::kFrameInterval;
        if (runner_->now() - lastRoundEnd_ - hostWait_ > kRoundLimit)
            return Fail("the round has not ended after " + std::to_string(kRoundLimit) + " s");
        return true;
    }

    // Every change of the two balances is one of: the settlement of a round,
    // a turn event paid by the opponent, a push giving a win back, or a
    // restake after a bankruptcy. All but the restakes move money from one
    // side to the other.
    bool CheckMoney(bool settled, bool pushed, bool userRestaked, bool comRestaked, Tally& tally) {
        const std::int64_t u = app->m_lUserMoney, c = app->m_lComMoney;
        const std::int64_t du = u - user_, dc = c - com_;
        std::ostringstream why;
        why << "money " << user_ << "/" << com_ << " -> " << u << "/" << c << ": ";
        if (userRestaked || comRestaked) {
            if (userRestaked && comRestaked) return Fail(why.str() + "both sides restaked at once");
            // After the result of a bankruptcy, or when the menu is built
            // and finds a side broke: a turn event may take the last money
            // mid-round, and a push may give back all the person holds.
            // The menu is built while the table fades out, before it is
            // the screen.
            if (app->resultKind != (userRestaked ? 3 : 1) && Table())
                return Fail(why.str() + "a restake after a result of kind " +
                            std::to_string(app->resultKind));
            if (c != static_cast<std::int64_t>(app->m_iUserLevel) * 10000)
                return Fail(why.str() + "the computer is not restaked at level x 10 000");
            if (userRestaked) {
                if (user_ >= 1) return Fail(why.str() + "the person was restaked while holding money");
                if (u != app->m_lUserLevelMoney || app->m_iUserLevel != level_)
                    return Fail(why.str() + "the person's restake is not the level's starting money");
                tally.userRestakes++;
            } else {
                if (com_ >= 1) return Fail(why.str() + "the computer was restaked while holding money");
                if (app->m_iUserLevel != level_ + 1 || du != 0 || app->m_lUserLevelMoney != u)
                    return Fail(why.str() +
                                "a level clear did not raise the level and keep the person's money");
                tally.comRestakes++;
            }
            return true;
        }
        if (du == 0 && dc == 0) {
            if (settled && app->resultMoney != 0)
                return Fail(why.str() + "a settlement reported money it did not move");
            return true;
        }
        if (du + dc != 0) return Fail(why.str() + "money appeared or vanished");
        if (settled) {
            const int w = gm->gameResult;
            const std::int64_t won = w == PLAYER_USER ? du : dc;
            const std::int64_t loserHad = w == PLAYER_USER ? com_ : user_;
            const std::int64_t owed = app->resultPoints * app->resultStake;
            if (w != PLAYER_USER && w != PLAYER_COM) return Fail(why.str() + "a settlement without a winner");
            if (won != app->resultMoney)
                return Fail(why.str() + "the settlement moved other money than it reports (" +
                            std::to_string(app->resultMoney) + ")");
            if (won != std::min(owed, loserHad))
                return Fail(why.str() + "the settlement is not points x stake capped at the loser's money (" +
                            std::to_string(owed) + ")");
            if (app->resultPoints != app->resultScore * app->resultMoneyMulti)
                return Fail(why.str() + "points are not score x money factor");
            return true;
        }
        if (pushed) {
            if (dc != std::min(lastResultMoney_, user_))
                return Fail(why.str() + "a push gave back other money than the win (" +
                            std::to_string(lastResultMoney_) + ")");
            return true;
        }
        // A turn event: the mover is paid the event's money, capped at what
        // the opponent holds, during a round.
        CSceneGame* t = Table();
        if (!t || gm->gameResult != -1) return Fail(why.str() + "money moved outside a round");
        const int mover = gm->current;
        const std::int64_t got = mover == PLAYER_USER ? du : dc;
        const std::int64_t payerHad = mover == PLAYER_USER ? com_ : user_;
        bool known = false;
        for (int e : {TURN_EVENT_FIRST_PPEOK, TURN_EVENT_DOUBLE_PPEOK, TURN_EVENT_FIRST_TTADAK,
                      TURN_EVENT_FIRST_BOMB, TURN_EVENT_FIRST_JJOK})
            known = known || got == std::min(gm->getResultEventMoney(e), payerHad);
        if (got <= 0 || !known) return Fail(why.str() + "a payment to the mover that no turn event makes");
        tally.events++;
        return true;
    }

    // The save file read back through the profile's own loader, against the
    // record in memory; empty when equal.
    std::string SaveMismatch() {
        constexpr std::size_t n = sizeof(S_SAVE_DATA);
        unsigned char memory[n], loaded[n];
        S_SAVE_DATA* record = app;
        std::memcpy(memory, static_cast<const void*>(record), n);
        const int ok = app->Load();
        std::memcpy(loaded, static_cast<const void*>(record), n);
        std::memcpy(static_cast<void*>(record), memory, n);
        if (!ok) return "the save file does not load";
        std::string out;
        std::size_t last = n;
        for (std::size_t i = 0; i < n; ++i) {
            if (memory[i] == loaded[i]) continue;
            const std::string f = FieldAt(i);
            if (last != n && FieldAt(last) == f) continue;
            last = i;
            out += (out.empty() ? "" : ", ") + f;
        }
        return out.empty() ? out : "the saved record differs in " + out;
    }

    bool RoundChecks(const char* how, Tally& tally) {
        const double took = runner_->now() - lastRoundEnd_;
        tally.longestRound = std::max(tally.longestRound, took - hostWait_);
        tally.longestWithHost = std::max(tally.longestWithHost, took);
        lastRoundEnd_ = runner_->now();
        hostWait_ = 0;
        {
            SCOPED_TRACE(failureContext());
            ExpectCardsAccountedFor();
        }
        if (::testing::Test::HasFailure())
            return Fail(std::string("after a ") + how + ": cards lost or doubled");
        if (const std::string m = SaveMismatch(); !m.empty())
            return Fail(std::string("after a ") + how + ": " + m);
        if (app->roundInProgress != 0)
            return Fail(std::string("after a ") + how + ": the round is still marked in play");
        round_++;
        return true;
    }

    std::string failureContext() const {
        return "soak seed " + std::to_string(seed_) + ", round " + std::to_string(round_ + 1);
    }

    bool RoundSettled(Tally& tally) {
        const int w = gm->gameResult;
        const int kind = app->resultKind;
        const bool comBroke = app->m_lComMoney < 1, userBroke = app->m_lUserMoney < 1;
        const int expected = w == PLAYER_USER ? (comBroke ? 1 : 0) : (userBroke ? 3 : 2);
        if (kind != expected)
            return Fail("result kind " + std::to_string(kind) + " for winner " + std::to_string(w) +
                        ", expected " + std::to_string(expected));
        if (gm->nagariCount != 0) return Fail("a decided round left the drawn-round count");
        // The play timer runs on the wall clock, which here follows game
        // time: a round cannot add more than the time it took.
        const std::int64_t played = app->m_lTotalPlayTime - playTime_;
        if (played < 0 || static_cast<double>(played) > runner_->now() - lastRoundEnd_ + 1.0)
            return Fail("the round added " + std::to_string(played) + " s of play time");
        lastResultMoney_ = app->resultMoney;
        tally.results++;
        return RoundChecks("settled round", tally);
    }

    bool RoundDrawn(Tally& tally) {
        if (gm->playerOwnCountCard(0) != 0 || gm->playerOwnCountCard(1) != 0)
            return Fail("a round drawn with cards in hand");
        if (gm->nagariCount != nagariCount_ + 1)
            return Fail("a drawn round did not raise the drawn-round count");
        tally.drawn++;
        return RoundChecks("drawn round", tally);
    }

    // The game goes to the background for a few seconds and comes back.
    bool AwayFromTheGame(Tally& tally) {
        tally.awayTrips++;
        runner_->background();
        away_ = true;
        const bool ok = StepFrames(30 + Pick(240), tally);
        away_ = false;
        runner_->foreground();
        return ok;
    }

    // Where every card of the round lies and whose turn it is.
    std::vector<int> RoundPicture() const {
        std::vector<int> out{gm->current, deck->cursor};
        for (int i = 0; i < CARD_COUNT; ++i) out.push_back(deck->pics[i]);
        for (int sl = 0; sl < BADAK_SLOT_COUNT; ++sl)
            for (int j = 0; j < BADAK_POS_COUNT; ++j) out.push_back(deck->floor[sl][j]);
        for (int p = 0; p < PLAYER_COUNT; ++p) {
            // A bomb's filler cards have no identity: the card layer numbers
            // them afresh when it lays out a round held in memory.
            for (int i = 0; i < OWN_CAPACITY; ++i) {
                const int tag = gm->playerOwnGetTag(p, i);
                out.push_back(isFillerTag(tag) ? FILLER_TAG_FIRST : tag);
            }
            for (int c = 0; c < 4; ++c)
                for (int i = 0; i < GAIN_PI_CAPACITY; ++i) out.push_back(gm->playerGainGetTag(p, c, i));
        }
        return out;
    }

    // Names the places where two pictures of a round differ.
    static std::string PictureDifference(const std::vector<int>& a, const std::vector<int>& b) {
        if (a.size() != b.size()) return "sizes";
        std::ostringstream out;
        int shown = 0;
        for (std::size_t i = 0; i < a.size() && shown < 8; ++i) {
            if (a[i] == b[i]) continue;
            ++shown;
            std::size_t k = i;
            out << (shown > 1 ? ", " : "");
            if (k == 0) {
                out << "current";
            } else if (k == 1) {
                out << "cursor";
            } else if ((k -= 2) < static_cast<std::size_t>(CARD_COUNT)) {
                out << "pics[" << k << "]";
            } else if ((k -= CARD_COUNT) < static_cast<std::size_t>(BADAK_SLOT_COUNT * BADAK_POS_COUNT)) {
                out << "floor[" << k / BADAK_POS_COUNT << "][" << k % BADAK_POS_COUNT << "]";
            } else {
                k -= BADAK_SLOT_COUNT * BADAK_POS_COUNT;
                const std::size_t per = OWN_CAPACITY + 4 * GAIN_PI_CAPACITY;
                const std::size_t p = k / per, r = k % per;
                if (r < static_cast<std::size_t>(OWN_CAPACITY)) {
                    out << "hand " << p << " place " << r;
                } else {
                    out << "pile " << p << " class " << (r - OWN_CAPACITY) / GAIN_PI_CAPACITY << " place "
                        << (r - OWN_CAPACITY) % GAIN_PI_CAPACITY;
                }
            }
            out << " " << a[i] << " -> " << b[i];
        }
        return out.str();
    }

    // ---- The player ----
    double Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
    bool Chance(double p) { return Uniform() < p; }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Whether the time passing now is the host's or another app's.
    bool WaitsForHost() const {
        if (away_ || HostOverlay::Topmost()) return true;
        if (dynamic_cast<CSceneAD*>(FindMainLayer())) return true;
        CVexoLayer* p = Table() ? Popup() : nullptr;
        return p && dynamic_cast<CLayerResult*>(p) && p->state == CLayerResult::kStateWaitVideo;
    }

    // Whether the game waits for the player (or the host) right now.
    bool AsksSomething() const {
        if (HostOverlay::Topmost()) return true;
        CVexoLayer* main = FindMainLayer();
        if (!main) return false;
        if (auto* ad = dynamic_cast<CSceneAD*>(main)) return ad->state == CSceneAD::kStateWaiting;
        if (Menu()) return Menu()->state == CVexoLayer::kStateInput;
        if (CSceneGame* t = Table()) {
            if (t->state == CVexoLayer::kStateInput && !t->cardNode->compactHand) return true;
            if (PopupButtonsReady() > 0) return true;
            if (CVexoLayer* p = Popup(); p && p->state == CLayerResult::kStateWaitVideo) return true;
        }
        return false;
    }

    // A person looks before touching: a short pause, then the touch if the
    // game still waits.
    bool Think() {
        if (!thinking_) {
            thinking_ = true;
            actAt_ = runner_->now() + 0.05 + 0.6 * Uniform() * Uniform();
            return false;
        }
        if (runner_->now() < actAt_) return false;
        thinking_ = false;
        return true;
    }

    bool Act(Tally& tally) {
        HostOverlay* overlay = HostOverlay::Topmost();
        if (!overlay) overlay_ = nullptr;
        if (overlay) {
            // A host window: decided once, when it appears, whether it runs
            // its course or is closed after a while by its control, a click
            // or the back key.
            if (overlay != overlay_) {
                overlay_ = overlay;
                // An advertisement ends by itself; a window that does not
                // (a leaderboard) is closed once it has been read.
                const bool early = Chance(0.35);
                overlayClose_ = Pick(3);
                overlayAt_ = runner_->now() + (early ? 0.2 + 4.0 * Uniform() : 8.0 + 4.0 * Uniform());
            }
            if (overlayClose_ < 0 || runner_->now() < overlayAt_) return true;
            const fw::Rect r = overlay->closeRect();
            if (overlayClose_ == 0 && r.size.width > 0) {
                runner_->touch(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
            } else if (overlayClose_ == 1) {
                runner_->touch(540, 960);
            } else {
                runner_->pressBack();
            }
            overlayClose_ = -1;
            tally.overlaysClosed++;
            return true;
        }
        if (Menu() && Menu()->state == CVexoLayer::kStateInput) {
            if (!Think()) return true;
            runner_->touch(720, 1600);
            return true;
        }
        CSceneGame* t = Table();
        if (!t) {
            thinking_ = false;
            return true;
        }
        if (t->state == CVexoLayer::kStateInput && !t->cardNode->compactHand) {
            // Compared as soon as the round takes touches again, before this
            // player's own next tap (a stray one included) can play a card.
            if (tripAway_) {
                tripAway_ = false;
                if (const std::string d = PictureDifference(beforeTrip_, RoundPicture()); !d.empty())
                    return Fail("the round came back from the menu changed: " + d);
            }
            if (!Think()) return true;
            const double r = Uniform();
            if (r < 0.02) {
                tally.backTrips++;
                beforeTrip_ = RoundPicture();
                runner_->pressBack();
                // The back key leaves for the menu only from the person's
                // turn, and the round waits in memory for the return.
                tripAway_ = t->state == CVexoLayer::kStateLeaving;
                if (!tripAway_) return Fail("the back key in the person's turn did not leave the table");
                return true;
            }
            if (r < 0.08) {
                // A look at a floor slot, held a moment.
                tally.peeks++;
                const fw::Vec2 p = SlotPoint(Pick(BADAK_SLOT_COUNT));
                runner_->touchDown(p.x, p.y);
                if (!StepFrames(3 + Pick(40), tally)) return false;
                runner_->touchUp(p.x, p.y);
                return true;
            }
            if (r < 0.115) return AwayFromTheGame(tally);
            if (r < 0.14) {
                tally.strayTaps++;
                runner_->touch(static_cast<float>(Pick(1080)), static_cast<float>(Pick(1920)));
                return true;
            }
            {
                SCOPED_TRACE(failureContext());
                ExpectCardsAccountedFor();
            }
            if (::testing::Test::HasFailure()) return Fail("the person's turn: cards lost or doubled");
            const std::vector<int> hand = PlayableHand();
            if (hand.empty()) return Fail("the person's turn with nothing to play");
            TapHand(hand[static_cast<std::size_t>(Pick(static_cast<int>(hand.size())))]);
            if (t->state == CVexoLayer::kStateInput) return Fail("a touch on a playable card was not taken");
            return true;
        }
        if (const int n = PopupButtonsReady(); n > 0) {
            if (!Think()) return true;
            // Now and then the back key first, which a popup or the table
            // behind it must ignore or answer safely.
            if (Chance(0.03)) {
                runner_->pressBack();
                return true;
            }
            TapPopupButton(Pick(n));
            return true;
        }
        thinking_ = false;
        // While the table plays by itself, a person sometimes switches to
        // another app for a while, presses the back key or touches the
        // screen anyway.
        if (Chance(0.0002)) return AwayFromTheGame(tally);
        if (Chance(0.002)) runner_->pressBack();
        if (Chance(0.002)) {
            tally.strayTaps++;
            runner_->touch(static_cast<float>(Pick(1080)), static_cast<float>(Pick(1920)));
        }
        return true;
    }

    std::unique_ptr<HostBridge::ScopedChannel> silent_;
    std::mt19937_64 rng_;
    // The run this session belongs to: the engine's singletons live through
    // every session of a process, so a session is repeated exactly by
    // repeating the run up to it.
    std::uint64_t runSeed_ = 1;
    int runPlayed_ = 0, perSession_ = 1;
    std::uint64_t seed_ = 0;
    int round_ = 0;
    std::string failure_;
    std::int64_t clockBase_ = 0;
    bool thinking_ = false;
    bool tripAway_ = false;
    std::vector<int> beforeTrip_;
    HostOverlay* overlay_ = nullptr;
    int overlayClose_ = -1;
    double overlayAt_ = 0;
    double actAt_ = 0;
    double lastRoundEnd_ = 0, lastAsked_ = 0, hostWait_ = 0;
    bool away_ = false;
    std::int64_t user_ = 0, com_ = 0, lastResultMoney_ = 0, playTime_ = 0;
    int level_ = 0, games_ = 0, nagari_ = 0, push_ = 0, userBroke_ = 0, comBroke_ = 0, nagariCount_ = 0;
};

TEST_F(TableSoak, WholeRoundsByTouchKeepCardsMoneyAndSaveFile) {
    const int rounds = std::max(1, EnvInt("PF_SOAK_ROUNDS", 36));
    const int perSession = std::max(1, EnvInt("PF_SOAK_SESSION", 12));
    const std::uint64_t firstSeed = static_cast<std::uint64_t>(EnvInt("PF_SOAK_SEED", 1));
    Tally total;
    int played = 0;
    for (std::uint64_t seed = firstSeed; played < rounds; ++seed) {
        const int n = std::min(perSession, rounds - played);
        if (played > 0) {
            silent_.reset();
            Restart();
        }
        Tally tally;
        runSeed_ = firstSeed;
        runPlayed_ = played;
        perSession_ = perSession;
        const bool ok = Session(seed, n, tally);
        total.results += tally.results;
        total.drawn += tally.drawn;
        total.events += tally.events;
        total.pushes += tally.pushes;
        total.userRestakes += tally.userRestakes;
        total.comRestakes += tally.comRestakes;
        total.backTrips += tally.backTrips;
        total.peeks += tally.peeks;
        total.strayTaps += tally.strayTaps;
        total.overlaysClosed += tally.overlaysClosed;
        total.awayTrips += tally.awayTrips;
        total.longestRound = std::max(total.longestRound, tally.longestRound);
        total.longestWithHost = std::max(total.longestWithHost, tally.longestWithHost);
        ASSERT_TRUE(ok) << failure_;
        played += n;
    }
    std::printf(
        "[soak] %d rounds: %d settled, %d drawn; %d event payments, %d pushes, %d restakes of the person, "
        "%d level clears; %d trips to the menu, %d to another app, %d floor looks, %d stray taps, %d host "
        "windows closed by the player; longest round %.0f s of game time, %.0f s with the host's waits\n",
        played, total.results, total.drawn, total.events, total.pushes, total.userRestakes, total.comRestakes,
        total.backTrips, total.awayTrips, total.peeks, total.strayTaps, total.overlaysClosed,
        total.longestRound, total.longestWithHost);
    EXPECT_EQ(total.results + total.drawn, played);
}

}  // namespace
}  // namespace tableflow
