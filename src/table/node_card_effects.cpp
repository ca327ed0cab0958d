/*
 * Plays the short-lived effects over the table: impact flashes, smoke, floor badges and the large
 * banners. An effect here is a sprite with one action sequence that ends by removing the sprite,
 * so no pointer to it is kept. Banners carry a callback inside that sequence, and when the image
 * is missing the layer itself waits and calls back, so the game flow still goes on. Impact times
 * go through GetSpeed, while banner and badge times are given as plain seconds.
 */
#include <algorithm>

#include "draw/draw.h"
#include "framework/framework.h"
#include "profile/app_manager.h"
#include "rules/game_card.h"
#include "table/node_card.h"

namespace {

constexpr float kBannerX = 540;
constexpr float kBannerY = 1112;
constexpr float kSpinTime = 0.2f;
constexpr float kSpinDegrees = 356;
constexpr float kBannerHold = 0.5f;
constexpr float kPresidentStep = 0.3f;
constexpr float kSparkFade = 0.3f;
constexpr float kFlashHold = 0.2f;
constexpr int kSmogFrames = 9;
constexpr float kSmogFrameTime = 0.1f;
constexpr int kBadakKinds = 4;
// Indexed by kind, like the badge cells in effAni_Badak, so kind 2 plays sound 11; a new kind
// needs an entry here and a cell in the sheet.
constexpr int kBadakSounds[kBadakKinds] = {13, 9, 11, 12};
// Equals kSpinTime plus kBannerHold, 0.2 + 0.5, the run time of popInSpin; change them together or
// the returned wait no longer matches the badge.
constexpr float kBadakLength = 0.7f;
constexpr int kGoCells = 9;

enum Sound {
    kSoundHit = 2,
    kSoundEmpty = 3,
    kSoundSmog = 4,
    kSoundStrong = 8,
    kSoundNagari = 14,
    kSoundSweep = 26,
    kSoundStop = 27
};

}  // namespace

// ScaleTo only sets the end size, so a sprite must be scaled to 0 beforehand if it is to grow. The
// turn is relative and stops 4 degrees short of full, which leaves an upright sprite slightly
// tilted during the hold.
fw::FiniteTimeAction* CNodeCard::popInSpin() {
    return fw::Sequence::create({fw::Spawn::create({fw::ScaleTo::create(kSpinTime, 1.0f),
                                                    fw::RotateBy::create(kSpinTime, kSpinDegrees)}),
                                 fw::DelayTime::create(kBannerHold)});
}

void CNodeCard::effAni_Hit_Ani(int x, int y) {
    fw::Sprite* spark = draw->createSpriteWithTexture(
        this, effectTexture("game_eff_hit_ani.png"), {0, 0, 140, 120},
        {static_cast<float>(x + 52), static_cast<float>(y + 100)}, ALIGN_CENTER, false);
    if (!spark) return;
    spark->setLocalZOrder(kZEffect);
    spark->runAction(fw::Sequence::create(
        {fw::Show::create(), fw::FadeOut::create(GetSpeed(kSparkFade)), fw::RemoveSelf::create()}));
}

void CNodeCard::effAni_Hit_Empty(int x, int y) {
    effAni_Hit_Ani(x, y);
    app->PlayEff(kSoundEmpty, false);
}

namespace {

// A free function cannot reach the private effectTexture, so the texture comes through the public
// draw. The hold is used as given; callers pass it through GetSpeed first.
void flash(CNodeCard* layer, int x, int y, float scale, float hold) {
    fw::Sprite* hit = layer->draw->createSpriteWithTexture(
        layer, layer->draw->GetTexture("qvImage/effect/", "game_eff_hit.png"), {0, 0, 1080, 1080},
        {static_cast<float>(x), static_cast<float>(y)}, ALIGN_CENTER, false, scale);
    if (!hit) return;
    hit->setLocalZOrder(CNodeCard::kZEffect);
    hit->runAction(
        fw::Sequence::create({fw::Show::create(), fw::DelayTime::create(hold), fw::RemoveSelf::create()}));
}

}  // namespace

void CNodeCard::effAni_Hit(int x, int y) {
    flash(this, x, y, 1.0f, GetSpeed(kFlashHold));
    app->PlayEff(kSoundHit, false);
    effAni_Hit_Ani(x, y);
}

void CNodeCard::effAni_Hit_Big(int x, int y) {
    flash(this, x, y, 1.5f, GetSpeed(kFlashHold));
    app->PlayEff(kSoundStrong, false);
    effAni_Hit_Ani(x, y);
}

void CNodeCard::effAni_Smog(fw::Vec2 point, bool withSound) {
    fw::Sprite* smog = draw->makeDefaultSprite(this, static_cast<int>(point.x), static_cast<int>(point.y),
                                               true, -1, kZEffect);
    fw::Animate* strip = draw->eff_make_animate(effectTexture("game_eff_smog.png"), kSmogFrames, 320, 320, 3,
                                                1, kSmogFrameTime, 0, 0);
    if (strip) {
        smog->runAction(fw::Sequence::create({strip, fw::RemoveSelf::create()}));
    } else {
        // The strip's sequence is what removes the sprite, so without a strip it has to be removed
        // here.
        smog->removeFromParent(true);
    }
    if (withSound) app->PlayEff(kSoundSmog, false);
}

// The result may be null; runSpinBanner and runRiseBanner accept that.
fw::Sprite* CNodeCard::_get_sprite_effect_1(int k) {
    fw::Sprite* banner =
        draw->createSpriteWithTexture(this, effectTexture("game_eff_1.png"), gridCell(k, 460, 224, 2),
                                      {kBannerX, kBannerY}, ALIGN_CENTER, false);
    if (banner) banner->setLocalZOrder(kZEffect);
    return banner;
}

namespace {

// [show, spin in, hold, fn, remove]; fn runs even without the banner image.
void runSpinBanner(CNodeCard* layer, fw::Sprite* banner, CNodeCard::Callback fn) {
    auto done = fw::CallFunc::create([fn = std::move(fn)] {
        if (fn) fn();
    });
    // With no sprite to act on, the layer waits the same 0.7 before calling back, which keeps the
    // caller's timing unchanged.
    if (!banner) {
        layer->runAction(fw::Sequence::create({fw::DelayTime::create(kSpinTime + kBannerHold), done}));
        return;
    }
    banner->runAction(
        fw::Sequence::create({fw::Show::create(),
                              fw::Spawn::create({fw::RotateBy::create(kSpinTime, kSpinDegrees),
                                                 fw::ScaleTo::create(kSpinTime, 1.0f)}),
                              fw::DelayTime::create(kBannerHold), done, fw::RemoveSelf::create()}));
}

// [show, fade in over 0.2 with a back-out settle over 0.3, hold, fn, remove].
void runRiseBanner(CNodeCard* layer, fw::Sprite* banner, CNodeCard::Callback fn) {
    auto done = fw::CallFunc::create([fn = std::move(fn)] {
        if (fn) fn();
    });
    if (!banner) {
        // The spawn lasts as long as its longer part, the 0.3 settle rather than the 0.2 fade, so
        // the substitute wait is 0.3 + 0.5 = 0.8.
        layer->runAction(fw::Sequence::create({fw::DelayTime::create(kPresidentStep + kBannerHold), done}));
        return;
    }
    banner->setOpacity(0);
    banner->runAction(fw::Sequence::create(
        {fw::Show::create(),
         fw::Spawn::create({fw::FadeIn::create(kSpinTime), fw::EaseBackOut::create(fw::MoveTo::create(
                                                               kPresidentStep, banner->getPosition()))}),
         fw::DelayTime::create(kBannerHold), done, fw::RemoveSelf::create()}));
}

}  // namespace

void CNodeCard::effAni_Stop(Callback fn) {
    runSpinBanner(this, _get_sprite_effect_1(0), std::move(fn));
    app->PlayEff(kSoundStop, false);
}

void CNodeCard::effAni_Nagari(Callback fn) {
    runSpinBanner(this, _get_sprite_effect_1(1), std::move(fn));
    app->PlayEff(kSoundNagari, false);
}

void CNodeCard::effAni_President(Callback fn, bool /*flag*/) {
    runRiseBanner(this, _get_sprite_effect_1(2), std::move(fn));
}

void CNodeCard::effAni_3Puk(Callback fn, bool inARow) {
    runRiseBanner(this, _get_sprite_effect_1(inARow ? 4 : 3), std::move(fn));
}

void CNodeCard::effAni_Go(int count, Callback fn) {
    // A count below one has no banner of its own; the first go's stands in
    // rather than a cell outside the sheet.
    const int cell = std::clamp(count - 1, 0, kGoCells - 1);
    fw::Sprite* banner =
        draw->createSpriteWithTexture(this, effectTexture("game_eff_0.png"), gridCell(cell, 340, 224, 3),
                                      {kBannerX, kBannerY}, ALIGN_CENTER, false);
    if (banner) {
        banner->setLocalZOrder(kZEffect);
        // runSpinBanner scales to 1, so starting from 0 makes the banner grow while it turns.
        banner->setScale(0);
    }
    runSpinBanner(this, banner, std::move(fn));
    PlayEffScore(0);
}

float CNodeCard::effAni_Badak(int kind, int /*player*/, int slot, int pos) {
    // Only the four floor events have a badge and a sound; anything else
    // shows nothing and costs the screen no wait.
    if (kind < 0 || kind >= kBadakKinds || slot < 0 || slot >= BADAK_SLOT_COUNT) return 0;
    const fw::Vec2 origin = getBadakPosition(slot, 0);
    const int limit = kind <= 1 ? 1004 : 974;
    // The badge follows the stack by its usual step of 18 per card and is then capped on the
    // right. With origin x 950, pos 2 and kind 2, 950 + 36 + 36 = 1022 becomes 974, while y drops
    // by 36.
    const int x = std::min(static_cast<int>(origin.x) + 18 * pos + 36, limit);
    const int y = static_cast<int>(origin.y) - 18 * pos;
    fw::Sprite* badge =
        draw->createSpriteWithTexture(this, effectTexture("game_eff_3.png"), gridCell(kind, 244, 144, 2),
                                      {static_cast<float>(x), static_cast<float>(y)}, ALIGN_CENTER, true);
    if (badge) {
        badge->setLocalZOrder(kZAnchor);
        badge->setScale(0);
        badge->runAction(fw::Sequence::create({popInSpin(), fw::RemoveSelf::create()}));
    }
    // Sound and length do not depend on the badge, so a missing image changes neither the audio
    // nor the wait.
    app->PlayEff(kBadakSounds[kind], false);
    return kBadakLength;
}

void CNodeCard::effAni_Clean(Callback fn) {
    auto done = fw::CallFunc::create([fn = std::move(fn)] {
        if (fn) fn();
    });
    fw::Sprite* hit =
        draw->createSpriteWithTexture(this, effectTexture("game_eff_hit.png"), {0, 0, 1080, 1080},
                                      {kBannerX, kBannerY}, ALIGN_CENTER, false, 3.0f);
    if (hit) {
        hit->setLocalZOrder(0);
        // Two flashes of 0.3 with a 0.1 gap put the callback at 0.7, the same moment as in the
        // branch without the image.
        hit->runAction(fw::Sequence::create(
            {fw::Show::create(), fw::DelayTime::create(0.3f), fw::Hide::create(), fw::DelayTime::create(0.1f),
             fw::Show::create(), fw::DelayTime::create(0.3f), done, fw::RemoveSelf::create()}));
    } else {
        runAction(fw::Sequence::create({fw::DelayTime::create(0.7f), done}));
    }
    app->PlayEff(kSoundSweep, false);
}

void CNodeCard::effAni_Bomb() {}
