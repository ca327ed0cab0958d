/*
 * Draws and animates the marks that hang on per-player anchors, and plays the rising score sound.
 * The make functions cut a cell from an effect sheet and attach it to an anchor; the effAni
 * functions find the anchor by tag, call a make function and add the pop-in, ending at kScaleMark.
 * The bakMark flags on the player record which warning marks have been given, so
 * setBak_Mark_by_ScoreInfo does not replay one, and chkBak_Mark takes marks off again when their
 * condition ends. loadCard uses the same make functions without the animation.
 */
#include <cstdio>
#include <utility>

#include "draw/draw.h"
#include "framework/framework.h"
#include "profile/app_manager.h"
#include "rules/game_manager.h"
#include "table/node_card.h"

namespace {

constexpr float kShrinkTime = 0.1f;
constexpr float kCancelTime = 0.2f;
constexpr float kDanLength = 0.8f;
constexpr float kSpinHold = 0.7f;  // the spin in and the hold of popInSpin
constexpr int kMarkW = 296;
constexpr int kMarkH = 120;
constexpr int kSoundPendingSet = 10;
constexpr int kSoundFirstScore = 17;
constexpr int kLastScoreStep = 8;
constexpr int kBakKinds = 4;

// With clearOld the new mark replaces whatever the anchor held; without it the mark is added on
// top. A null anchor gives null, so callers can pass the result of markAnchor straight in.
fw::Sprite* addMark(CNodeCard* layer, fw::Node* anchor, const char* file, const fw::Rect& cell,
                    bool clearOld) {
    if (!anchor) return nullptr;
    if (clearOld) anchor->removeAllChildren(true);
    return layer->draw->createSpriteWithTexture(anchor, layer->draw->GetTexture("qvImage/effect/", file),
                                                cell, fw::Vec2{0, 0}, ALIGN_CENTER, true);
}

}  // namespace

fw::Sprite* CNodeCard::make_kwang_sprite(fw::Node* anchor, int code) {
    // Codes 3, 4 and 5 count brights; below 3 is the rain-bright three.
    if (code > 5) return nullptr;
    // Code 3 takes cell 0 and code 5 takes cell 2, while a code of 2 or lower takes cell 3.
    const int row = code >= 3 ? code - 3 : 3;
    return addMark(this, anchor, "game_eff_5.png", gridCell(row, kMarkW, kMarkH, 1), true);
}

fw::Sprite* CNodeCard::make_dan_sprite(fw::Node* anchor, int kind, bool pending) {
    if (kind < 0 || kind >= JOKBO_COUNT) return nullptr;
    char file[32];
    std::snprintf(file, sizeof file, "game_eff_%d.png", pending ? 2 : 4);
    // Pending marks share game_eff_2.png with the warning marks in cells 0 to 3 and the cross in
    // cell 8. Kind 1 pending is therefore cell 5, and a kind of 4 would run into the cross.
    const fw::Rect cell = pending ? gridCell(4 + kind, kMarkW, kMarkH, 2) : gridCell(kind, kMarkW, kMarkH, 1);
    return addMark(this, anchor, file, cell, true);
}

fw::Sprite* CNodeCard::make_dan_cancel_sprite(fw::Node* anchor) {
    // clearOld is false because the cross has to lie over the set mark already on the anchor.
    return addMark(this, anchor, "game_eff_2.png", gridCell(8, kMarkW, kMarkH, 2), false);
}

fw::Sprite* CNodeCard::make_bak_sprite(fw::Node* anchor, int kind) {
    if (kind < 0 || kind >= kBakKinds) return nullptr;
    return addMark(this, anchor, "game_eff_2.png", gridCell(kind, kMarkW, kMarkH, 2), true);
}

// Runs fn once the mark has settled. When no mark can be made, the layer itself waits kSpinHold +
// kShrinkTime = 0.8 seconds and then calls it, so a turn waiting on fn still goes on. An empty fn
// is allowed.
void CNodeCard::effAni_Kwang(int code, Callback fn) {
    auto done = fw::CallFunc::create([fn = std::move(fn)] {
        if (fn) fn();
    });
    fw::Sprite* mark = make_kwang_sprite(markAnchor(getKwangMarkTag(currentPlayer())), code);
    if (mark) {
        mark->setScale(0);
        mark->runAction(
            fw::Sequence::create({popInSpin(), fw::ScaleTo::create(kShrinkTime, kScaleMark), done}));
    } else {
        runAction(fw::Sequence::create({fw::DelayTime::create(kSpinHold + kShrinkTime), done}));
    }
    PlayEffScore(0);
}

// Returns the length of the animation alone, 0.8 seconds; delay is not included, so a caller that
// chains effects must add it. The mark stays hidden until the delay is over.
float CNodeCard::effAni_Dan(int kind, bool pending, float delay) {
    if (fw::Sprite* mark = make_dan_sprite(markAnchor(getDanMarkTag(currentPlayer(), kind)), kind, pending)) {
        mark->setVisible(false);
        mark->setScale(0);
        mark->runAction(fw::Sequence::create({fw::DelayTime::create(delay), fw::Show::create(), popInSpin(),
                                              fw::ScaleTo::create(kShrinkTime, kScaleMark)}));
    }
    if (pending) {
        app->PlayEffAfterDelay(delay, kSoundPendingSet, this, false, 1.0f);
    } else {
        PlayEffScore(delay);
    }
    return kDanLength;
}

void CNodeCard::effAni_Dan_Cancel(int owner, int kind) {
    if (fw::Sprite* cross = make_dan_cancel_sprite(markAnchor(getDanMarkTag(owner, kind)))) {
        cross->setScale(0);
        cross->runAction(fw::ScaleTo::create(kCancelTime, kScaleMark));
    }
}

void CNodeCard::effAni_Bak(int player, int kind) {
    if (fw::Sprite* mark = make_bak_sprite(markAnchor(getBakMarkTag(player, kind)), kind)) {
        mark->setScale(0);
        mark->runAction(fw::Sequence::create({popInSpin(), fw::ScaleTo::create(kShrinkTime, kScaleMark)}));
    }
}

void CNodeCard::setBak_Mark_by_ScoreInfo(int /*player*/) {
    if (game->winPlayer < 0 || game->winPlayer >= PLAYER_COUNT) return;
    const int atRisk = 1 - game->winPlayer;
    CGamePlayer* p = game->get_player(atRisk);
    for (int k = 0; k < kBakKinds; ++k) {
        // A detail value of 2 turns a mark on, with kind k stored at index k + 1. A flag already
        // set is skipped so the pop-in plays once.
        if (game->winDetail[k + 1] != 2 || p->bakMark[k]) continue;
        p->bakMark[k] = true;
        effAni_Bak(atRisk, k);
    }
    // Kind 2 does not apply to a player whose junk count is 0. The check follows the loop, so it
    // also takes back a mark set a moment ago in this call.
    if (p->bakMark[2] && p->get_pi_count(true, -1) == 0) {
        p->bakMark[2] = false;
        if (fw::Node* anchor = markAnchor(getBakMarkTag(atRisk, 2))) anchor->removeAllChildren(true);
    }
}

void CNodeCard::chkBak_Mark(int arg) {
    const int player = currentPlayer();
    CGamePlayer* p = game->get_player(player);
    for (int k = 0; k < kBakKinds; ++k) {
        if (!p->bakMark[k]) continue;
        bool withdraw = false;
        if (k == 0) {
            withdraw = p->countGain(TYPE_KWANG) >= 1;
        } else if (k == 2) {
            const int junk = p->get_pi_count(true, -1);
            // The mark holds for a junk count of 1 to 7: at 7 it stays, at 8 or at 0 it is
            // withdrawn.
            withdraw = junk > 7 || junk < 1;
        } else {
            withdraw = game->isGoScore(player, arg);
        }
        if (!withdraw) continue;
        fw::Node* anchor = markAnchor(getBakMarkTag(player, k));
        if (k == 0 || k == 2) {
            // The smoke needs the anchor's position, and the anchor itself survives; only its
            // children are removed below.
            if (anchor) effAni_Smog(anchor->getPosition(), true);
            p->bakMark[k] = false;
        }
        if (anchor) anchor->removeAllChildren(true);
    }
}

// Plays a higher sound for each score event of the current player: the first is 17, the ninth and
// later ones are 25. The step lives in the game manager and moves on at the call, even when the
// sound is delayed.
void CNodeCard::PlayEffScore(float delay) {
    std::int32_t& step = game->scoreSoundStep[currentPlayer()];
    // A step outside the table (a damaged round) plays the nearest sound.
    if (step < 0) step = 0;
    if (step > kLastScoreStep) step = kLastScoreStep;
    const int sound = kSoundFirstScore + step;
    if (delay > 0) {
        app->PlayEffAfterDelay(delay, sound, this, false, 1.0f);
    } else {
        app->PlayEff(sound, false);
    }
    // Stopping the increment at 7 lets step reach 8 and stay there, which matches kLastScoreStep.
    if (step <= 7) ++step;
}
