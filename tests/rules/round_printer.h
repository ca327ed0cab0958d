#pragma once
// Writes what happens in rounds played by the round driver as plain text, one
// line for each step that changes something a player would see: the deal, the
// cards played and flipped, what each side takes and steals, the events, the
// scores and go calls, and each settlement with the money before and after.
// Two versions of the engine that part show it at the first differing line.
//
// Cards are written month and kind: K bright, A animal, R ribbon, J junk, JJ
// double junk; B2 and B3 are the bonus cards worth two and three junk.

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "profile/app_manager.h"
#include "rules/game_manager.h"
#include "rules/round_driver.h"

namespace round_printer {

inline std::string CardName(int pic) {
    if (pic < 0 || pic >= CARD_COUNT) return "?";
    const S_CARD_INFO& info = CARD_INFO[pic];
    if (!isMonthPic(pic)) return "B" + std::to_string(info.value);
    std::string name = std::to_string(pic / 4 + 1);
    switch (info.type) {
        case TYPE_KWANG:
            return name + "K";
        case TYPE_TEN:
            return name + "A";
        case TYPE_LINE:
            return name + "R";
        default:
            return name + (info.value >= 2 ? "JJ" : "J");
    }
}

inline const char* Who(int player) {
    return player == PLAYER_USER ? "you" : "com";
}

class RoundPrinter : public round_driver::Observer {
  public:
    explicit RoundPrinter(std::ostream& out) : out_(out) {}

    // Before each round: its number heads the round's lines.
    void beginRound(int round) {
        round_ = round;
        for (auto& g : gained_) g.clear();
        for (auto& s : scores_) s = 0;
        for (auto& g : goes_) g = 0;
    }
    void endRound(round_driver::RoundEnd end) {
        printGoCalls();
        static const char* const kEnds[] = {"stop", "president", "event win", "drawn round"};
        out_ << "round " << round_ << " ends: " << kEnds[static_cast<int>(end)] << "\n\n";
    }

    void afterStep(const char* step, round_driver::Phase, int pendingFlip) override {
        const std::string name = step;
        const int p = gm_->current;
        if (name == "deal") {
            out_ << "round " << round_ << ": " << Who(gm_->firstPlayer) << " first, stakes x"
                 << gm_->pushMulti << ", you " << app_->m_lUserMoney << ", com " << app_->m_lComMoney << "\n";
            for (int q : {PLAYER_USER, PLAYER_COM}) out_ << "  " << Who(q) << " holds" << Hand(q) << "\n";
            out_ << "  floor" << Floor() << "\n";
            noteGains();
        } else if (name == "play") {
            printGoCalls();
            out_ << "  " << Who(p) << " plays";
            for (const S_PLAY_CARD& entry : gm_->played) {
                if (isRealTag(entry.tag)) out_ << " " << CardName(card_->get_pic_by_tag(entry.tag));
            }
            if (isFillerTag(gm_->played[0].tag)) out_ << " (a bomb's filler)";
            out_ << "\n";
        } else if (name == "flip") {
            out_ << "  flips";
            for (const S_PLAY_CARD& entry : gm_->played) {
                if (isRealTag(entry.tag) && entry.handIndex < 0) {
                    out_ << " " << CardName(card_->get_pic_by_tag(entry.tag));
                }
            }
            out_ << " " << CardName(card_->get_pic_by_tag(pendingFlip)) << "\n";
        } else if (name == "capture") {
            printGains(p, "takes");
            if (gm_->sweepFlag != 0) out_ << "  sweeps the floor\n";
        } else if (name == "steal" || name == "hand bonus") {
            printGains(p, name == "steal" ? "steals" : "plays a bonus card, takes");
            printGains(1 - p, "takes");
            if (gm_->turnEvent >= 0 && gm_->turnEvent < TURN_EVENT_NONE) {
                static const char* const kEvents[] = {"first ppeok",  "double ppeok", "first ttadak",
                                                      "three ppeoks", "triple ppeok", "first bomb",
                                                      "first jjok"};
                out_ << "  event: " << kEvents[gm_->turnEvent] << "\n";
            }
        } else if (name == "score") {
            const CGamePlayer* pl = gm_->players[p];
            if (pl->score != scores_[p]) out_ << "  " << Who(p) << " scores " << pl->score << "\n";
            scores_[p] = pl->score;
        }
    }

    void afterMoney(const char* what, std::int64_t userBefore, std::int64_t comBefore, int winner) override {
        out_ << "  " << what << " for " << Who(winner) << ": you " << userBefore << " -> "
             << app_->m_lUserMoney << ", com " << comBefore << " -> " << app_->m_lComMoney;
        if (std::string(what) != "event") {
            out_ << " (score " << gm_->winScore << " x" << gm_->moneyMultiWin << ")";
        }
        out_ << "\n";
    }

  private:
    CGameManager* gm_ = CGameManager::GetInstance();
    CGameCard* card_ = CGameCard::GetInstance();
    AppManager* app_ = AppManager::GetInstance();
    std::ostream& out_;
    int round_ = 0;
    std::set<int> gained_[PLAYER_COUNT];
    int scores_[PLAYER_COUNT] = {};
    int goes_[PLAYER_COUNT] = {};

    std::string Hand(int player) const {
        std::string text;
        for (const S_OWN_CARD& own : gm_->players[player]->own) {
            if (isRealTag(own.tag)) text += " " + CardName(card_->get_pic_by_tag(own.tag));
        }
        return text;
    }

    std::string Floor() const {
        std::string text;
        for (int s = 0; s < BADAK_SLOT_COUNT; ++s) {
            std::string slot;
            for (int k = 0; k < BADAK_POS_COUNT; ++k) {
                const int pic = card_->get_pic_on_badak(s, k);
                if (pic >= 0) slot += (slot.empty() ? "" : "+") + CardName(pic);
            }
            if (!slot.empty()) text += " " + slot;
        }
        return text;
    }

    std::set<int> Gained(int player) const {
        std::set<int> tags;
        const CGamePlayer* pl = gm_->players[player];
        for (const S_GAIN_CARD& g : pl->gainKwang) tags.insert(g.tag);
        for (const S_GAIN_CARD& g : pl->gainTen) tags.insert(g.tag);
        for (const S_GAIN_CARD& g : pl->gainLine) tags.insert(g.tag);
        for (const S_GAIN_CARD& g : pl->gainPi) tags.insert(g.tag);
        tags.erase(NO_CARD);
        return tags;
    }

    // A go is called at the end of a turn: it shows before the next play.
    void printGoCalls() {
        for (int q : {PLAYER_USER, PLAYER_COM}) {
            const int goes = gm_->players[q]->goCount;
            if (goes != goes_[q]) out_ << "  " << Who(q) << " calls go " << goes << "\n";
            goes_[q] = goes;
        }
    }

    void noteGains() {
        for (int q : {PLAYER_USER, PLAYER_COM}) gained_[q] = Gained(q);
    }

    // The cards player holds now and did not at the last look, and those gone.
    void printGains(int player, const char* verb) {
        const std::set<int> now = Gained(player);
        std::string added, lost;
        for (int tag : now) {
            if (!gained_[player].count(tag)) added += " " + CardName(card_->get_pic_by_tag(tag));
        }
        for (int tag : gained_[player]) {
            if (!now.count(tag)) lost += " " + CardName(card_->get_pic_by_tag(tag));
        }
        if (!added.empty()) out_ << "  " << Who(player) << " " << verb << added << "\n";
        if (!lost.empty()) out_ << "  " << Who(player) << " loses" << lost << "\n";
        gained_[player] = now;
    }
};

}  // namespace round_printer
