/*
 * Plays the shuffle before the deal: the cards scatter three times, gather into a pile, and the
 * screen is told that the deal may start. Each step starts its moves and then a timer on the layer
 * that leads to the next step, with readyRounds counting the scatters. It is only a show: sprites
 * are moved and turned, while the order of the deck is not touched.
 */
#include "draw/draw.h"
#include "framework/framework.h"
#include "profile/app_manager.h"
#include "profile/wall_clock.h"
#include "rules/card.h"
#include "table/node_card.h"
#include "table/node_card_screen.h"

namespace {

// The scatter and the gathering run at a fixed pace whatever the game speed.
constexpr float kScatterTime = 0.2f;
constexpr float kGatherTime = 0.3f;
constexpr float kPause = 0.1f;
constexpr int kScatterRounds = 3;
constexpr int kMoveSound = 5;

fw::Vec2 pilePosition(int i) {
    return {540.0f, static_cast<float>(1072 + 2 * i)};
}

}  // namespace

void CNodeCard::setReadyCard_Ani() {
    // The counter must return to 0 here, or a second shuffle would gather after a single scatter.
    readyRounds = 0;
    setReadyCard_RandomPosition();
}

void CNodeCard::setReadyCard_RandomPosition() {
    const std::int64_t t0 = WallClock::Now();
    for (int i = 0; i < CARD_COUNT; ++i) {
        // Both the 2 * i term and the counter grow, so neighbouring cards have seeds 3 apart
        // within a round. The clock alone could give them all the same value and send them to one
        // spot.
        const std::int64_t seed = t0 + 2 * static_cast<std::int64_t>(i) + seedCounter;
        ++seedCounter;
        Random::setSeed(seed);
        const std::int32_t a = Random::next();
        const std::int32_t b = Random::next();
        const std::int32_t c = Random::next();
        fw::Sprite* card = getSpriteCardMainByTag(i);
        if (!card) continue;
        // For non-negative draws x lies in 300 to 779 and y in 900 to 1499.
        fw::Vec2 to{static_cast<float>(300 + b % 480), static_cast<float>(900 + c % 600)};
        card->runAction(fw::Spawn::create({fw::MoveTo::create(kScatterTime, to),
                                           fw::RotateTo::create(kScatterTime, static_cast<float>(a % 360))}));
    }
    app->PlayEff(kMoveSound, false);
    ++readyRounds;
    draw->delay_and_callfunc(this, GetSpeed(kPause) + kScatterTime, [this] {
        // readyRounds was already raised for the scatter just shown, so the third one leads to the
        // gathering.
        if (readyRounds >= kScatterRounds) {
            setReadyCard_FinishMove();
        } else {
            setReadyCard_RandomPosition();
        }
    });
}

void CNodeCard::setReadyCard_FinishMove() {
    for (int i = 0; i < CARD_COUNT; ++i) {
        fw::Sprite* card = getSpriteCardMainByTag(i);
        if (!card) continue;
        card->runAction(fw::Spawn::create(
            {fw::MoveTo::create(kGatherTime, pilePosition(i)), fw::RotateTo::create(kGatherTime, 0)}));
    }
    app->PlayEff(kMoveSound, false);
    // The timer outlasts the gathering by the scaled pause, so the cards can arrive before the
    // finish step.
    draw->delay_and_callfunc(this, GetSpeed(kPause) + kGatherTime, [this] { onReadyCard_Finish(); });
}

void CNodeCard::onReadyCard_Finish() {
    for (int i = 0; i < CARD_COUNT; ++i) {
        fw::Sprite* card = getSpriteCardMainByTag(i);
        if (!card) continue;
        // Any leftover action is stopped before the exact pile position and angle are set, so the
        // deal starts from a settled pile.
        card->stopAllActions();
        card->setPosition(pilePosition(i));
        card->setRotation(0);
    }
    if (CNodeCardScreen* owner = screen()) owner->onEndReadyCard();
}
