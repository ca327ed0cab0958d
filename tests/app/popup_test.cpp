/*
 * Covers the life of a popup on its parent screen: opening, reporting a result, removal and who
 * gets the back key meanwhile. openPopup moves the parent out of its input state, and closing
 * tells the parent, which returns itself to input. The journal's order of events shows which side
 * acts first.
 */
#include <gtest/gtest.h>

#include "app_test_support.h"

namespace {

using namespace apptest;

// Gives each test a running screen and a popup that is built but not yet attached; the test opens
// it itself.
class PopupTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        screen_ = runScreen<TestScreen>();
        ASSERT_NE(screen_, nullptr);
        popup_ = BuildLayer<TestPopup>();
        ASSERT_NE(popup_, nullptr);
    }
    TestScreen* screen_ = nullptr;
    TestPopup* popup_ = nullptr;
};

TEST_F(PopupTest, OpeningMarksTheParentAndShowsThePopupAbove) {
    // Content at order 50 gives the popup something to be drawn above.
    fw::Node* content = fw::Node::create();
    screen_->addChild(content, 50);
    ASSERT_TRUE(screen_->openPopup(popup_, 11, 1000));
    EXPECT_EQ(screen_->state, 11);
    EXPECT_TRUE(screen_->popupOpen);
    EXPECT_EQ(popup_->getParent(), screen_);
    EXPECT_EQ(popup_->getLocalZOrder(), 1000);
    EXPECT_EQ(screen_->getChildrenInDrawOrder().back(), popup_);
    // A null popup is refused and the state passed with it, 12, is not taken over.
    EXPECT_FALSE(screen_->openPopup(nullptr, 12, 1000));
    EXPECT_EQ(screen_->state, 11);
}

TEST_F(PopupTest, ClosingStopsActionsTellsTheParentAndRemovesItself) {
    screen_->openPopup(popup_, 11, 1000);
    popup_->state = CVexoLayer::kStateInput;
    bool fired = false;
    // Still pending when the popup closes; stepping 0.5 s later proves that it was cancelled.
    popup_->draw->delay_and_callfunc(popup_, 0.1f, [&fired] { fired = true; });
    popup_->choice = 4;
    popup_->Move_Next();
    EXPECT_EQ(journal().closedValues, std::vector<int>{4});
    // The parent heard of it while its popup was still marked open; the mark goes last.
    EXPECT_EQ(journal().events.front(), "screen:closed(popupOpen=1)");
    EXPECT_FALSE(screen_->popupOpen);
    EXPECT_EQ(screen_->getChildrenCount(), 0u);
    EXPECT_EQ(screen_->state, CVexoLayer::kStateInput);
    runner().step(0.5);
    EXPECT_FALSE(fired);
}

TEST_F(PopupTest, ClosingWithItsOwnReport) {
    screen_->openPopup(popup_, 11, 1000);
    // Closing removes the popup from its parent, and its state and parent are read after that, so
    // a reference must be held.
    fw::RefPtr<TestPopup> keep(popup_);
    int told = 0;
    popup_->closePopup([&](CVexoLayer& parent) {
        ++told;
        EXPECT_EQ(&parent, screen_);
        EXPECT_EQ(popup_->state, CVexoLayer::kStateClosing);
    });
    EXPECT_EQ(told, 1);
    // A report passed in takes the place of onClosePopupValue, so the parent's journal stays
    // empty.
    EXPECT_TRUE(journal().closedValues.empty());
    EXPECT_FALSE(screen_->popupOpen);
    EXPECT_EQ(popup_->getParent(), nullptr);
    EXPECT_EQ(popup_->state, CVexoLayer::kStateClosing);
}

TEST_F(PopupTest, BackKeyReachesOnlyTheTopLayer) {
    screen_->openPopup(popup_, 11, 1000);
    // Set by hand because TestPopup stays in its building state, in which it would ignore the key.
    popup_->state = CVexoLayer::kStateInput;
    runner().pressBack();
    EXPECT_EQ(journal().backKeys, 0);
    EXPECT_EQ(screen_->getChildrenCount(), 0u);
    EXPECT_FALSE(screen_->popupOpen);
    EXPECT_EQ(journal().closedValues, std::vector<int>{0});
    // With the popup gone, the next back key is the screen's.
    runner().pressBack();
    EXPECT_EQ(journal().backKeys, 1);
    // The parent hears the result before the popup exits, and the first key press does not also
    // reach the screen.
    EXPECT_EQ(journal().events, (std::vector<std::string>{"popup:back", "screen:closed(popupOpen=1)",
                                                          "popup:exit", "screen:back"}));
}

TEST_F(PopupTest, BackKeyWhileThePopupIsOpeningDoesNothing) {
    screen_->openPopup(popup_, 11, 1000);
    ASSERT_EQ(popup_->state, CVexoLayer::kStateBuilding);
    runner().pressBack();
    runner().pressBack();
    EXPECT_EQ(popup_->getParent(), screen_);
    EXPECT_EQ(popup_->state, CVexoLayer::kStateBuilding);
    EXPECT_TRUE(screen_->popupOpen);
    // The screen ignores the key too, since 11 is not its input state; that is why both presses
    // leave no trace.
    EXPECT_EQ(screen_->state, 11);
    EXPECT_EQ(journal().backKeys, 0);
    EXPECT_TRUE(journal().events.empty());
}

}  // namespace
