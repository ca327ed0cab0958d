// The advertisement screen: the request after its short pause, every answer
// of the host leading on to the chosen screen once, and a host that never
// answers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bridge/exports/native_handlers.h"
#include "scene_menu_test_support.h"
#include "screens/scene_ad.h"
#include "table/scene_game.h"

namespace menutest {
namespace {

class AdScreenTest : public MenuTest {
  protected:
    // The advertisement screen as the table leaves it running.
    CSceneAD* enterAd(int target) {
        app->afterAdTarget = target;
        fw::Director* d = fw::Director::getInstance();
        fw::Scene* scene = CSceneAD::buildScene();
        if (d->getRunningScene()) {
            d->replaceScene(scene);
        } else {
            d->runWithScene(scene);
        }
        runner_->stepFrames(1);
        host_->Clear();
        return dynamic_cast<CSceneAD*>(FindMainLayer());
    }
    // Steps to the moment the host was asked.
    void stepToRequest() {
        runner_->step(CSceneAD::kShowDelay + 0.02);
        ASSERT_EQ(host_->Count("ShowADFront"), 1u);
    }
    CVexoLayer* current() { return FindMainLayer(); }
};

TEST_F(AdScreenTest, AsksTheHostAfterAShortPauseOnABlackScreen) {
    CSceneAD* ad = enterAd(CSceneAD::kTargetMenu);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->state, CVexoLayer::kStateBuilding);
    runner_->step(0.1);
    EXPECT_EQ(host_->Count("ShowADFront"), 0u);
    stepToRequest();
    EXPECT_EQ(ad->state, CSceneAD::kStateWaiting);
    EXPECT_EQ(host_->CallsTo("ShowADFront")[0].signature, "()V");
    // Nothing else is asked of the host while it shows the advertisement.
    EXPECT_THAT(host_->Methods(), ::testing::ElementsAre("ShowADFront"));
    runner_->capture();
    for (fw::Vec2 at : {fw::Vec2{2, 2}, fw::Vec2{540, 960}, fw::Vec2{1077, 1917}}) {
        const fw::Color4B px = runner_->readDesignPixel(at.x, at.y);
        EXPECT_EQ(px.r + px.g + px.b, 0) << at.x << "," << at.y;
    }
}

TEST_F(AdScreenTest, EveryAnswerLeadsOnToTheChosenScreenOnce) {
    struct Case {
        int code;
        int target;
    };
    // 1 is a shown advertisement, anything else a failure: both move on.
    for (const Case& c :
         {Case{1, CSceneAD::kTargetMenu}, Case{0, CSceneAD::kTargetMenu}, Case{-5, CSceneAD::kTargetMenu},
          Case{1, CSceneAD::kTargetNextRound}, Case{0, CSceneAD::kTargetNextRound}}) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " target " << c.target);
        CSceneAD* ad = enterAd(c.target);
        ASSERT_NE(ad, nullptr);
        stepToRequest();
        NativeHandlers::nativeOnInerstialAds(c.code);
        // The bridge hands the answer over 0.3 s later, and the screen leaves
        // 0.1 s after that.
        runner_->step(0.25);
        EXPECT_EQ(ad->state, CSceneAD::kStateWaiting);
        runner_->step(0.08);
        EXPECT_EQ(ad->state, CVexoLayer::kStateLeaving);
        EXPECT_EQ(ad->choice, 0);
        EXPECT_EQ(current(), ad);
        runner_->step(0.12);
        CVexoLayer* next = current();
        // Replaced at once, without a cross-fade (which would hide the screen
        // layer while it runs).
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, ad);
        if (c.target == CSceneAD::kTargetMenu) {
            EXPECT_NE(dynamic_cast<CSceneMenu*>(next), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<CSceneGame*>(next), nullptr);
        }
        // A repeated answer runs the stored actions again: they must not
        // move a second time or reach the freed screen.
        NativeHandlers::nativeOnInerstialAds(c.code);
        NativeHandlers::nativeOnInerstialAds(1 - c.code);
        runner_->step(1);
        EXPECT_EQ(current(), next);
    }
}

TEST_F(AdScreenTest, NextSceneByTarget) {
    for (int target : {CSceneAD::kTargetMenu, CSceneAD::kTargetNextRound, 0, -1}) {
        SCOPED_TRACE(target);
        fw::Scene* scene = CSceneAD::buildNextScene(target);
        ASSERT_NE(scene, nullptr);
        auto* layer = scene->getChildByName(kMainLayerName);
        ASSERT_NE(layer, nullptr);
        // Only the menu's target leads to the menu; any other to a new table.
        if (target == CSceneAD::kTargetMenu) {
            EXPECT_NE(dynamic_cast<CSceneMenu*>(layer), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<CSceneGame*>(layer), nullptr);
        }
    }
}

TEST_F(AdScreenTest, SilentHostCountsAsAFailedAdvertisement) {
    CSceneAD* ad = enterAd(CSceneAD::kTargetMenu);
    ASSERT_NE(ad, nullptr);
    stepToRequest();
    runner_->step(CSceneAD::kAnswerTimeout - 0.1);
    EXPECT_EQ(ad->state, CSceneAD::kStateWaiting);
    EXPECT_EQ(current(), ad);
    runner_->step(0.15);
    EXPECT_EQ(ad->state, CVexoLayer::kStateLeaving);
    runner_->step(0.12);
    CVexoLayer* next = current();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(dynamic_cast<CSceneMenu*>(next), nullptr);
    // The host answers at last, once the screen is gone: nothing moves.
    NativeHandlers::nativeOnInerstialAds(1);
    runner_->step(1);
    EXPECT_EQ(current(), next);
}

TEST_F(AdScreenTest, TimeInTheBackgroundDoesNotCountTowardsTheWait) {
    CSceneAD* ad = enterAd(CSceneAD::kTargetMenu);
    ASSERT_NE(ad, nullptr);
    stepToRequest();
    // A phone's advertisement covers the game, which goes to the background
    // for as long as it plays; the shell pauses the screen and the director.
    fw::Director* d = fw::Director::getInstance();
    ad->pauseScreen();
    d->pause();
    runner_->step(3 * CSceneAD::kAnswerTimeout);
    d->resume();
    ad->resumeScreen();
    runner_->step(CSceneAD::kAnswerTimeout / 2);
    EXPECT_EQ(ad->state, CSceneAD::kStateWaiting);
    NativeHandlers::nativeOnInerstialAds(1);
    runner_->step(0.45);
    CVexoLayer* next = current();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, ad);
}

TEST_F(AdScreenTest, AnswerJustBeforeTheWaitEndsMovesOnlyOnce) {
    CSceneAD* ad = enterAd(CSceneAD::kTargetMenu);
    ASSERT_NE(ad, nullptr);
    stepToRequest();
    runner_->step(CSceneAD::kAnswerTimeout - 0.2);
    // The answer's hand-over (0.3 s) ends after the wait: the wait wins and
    // the late answer finds the question closed.
    NativeHandlers::nativeOnInerstialAds(1);
    runner_->step(0.25);
    EXPECT_EQ(ad->state, CVexoLayer::kStateLeaving);
    runner_->step(0.12);
    CVexoLayer* next = current();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, ad);
    runner_->step(1);
    EXPECT_EQ(current(), next);
}

TEST_F(AdScreenTest, TakesNoTouchesAndNoBackKey) {
    CSceneAD* ad = enterAd(CSceneAD::kTargetMenu);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->touchListener, nullptr);
    EXPECT_EQ(ad->keyListener, nullptr);
    stepToRequest();
    runner_->touch(540, 960);
    runner_->pressBack();
    runner_->step(1);
    EXPECT_EQ(ad->state, CSceneAD::kStateWaiting);
    EXPECT_EQ(current(), ad);
    EXPECT_EQ(plays("eff_button.mp3"), 0);
}

}  // namespace
}  // namespace menutest
