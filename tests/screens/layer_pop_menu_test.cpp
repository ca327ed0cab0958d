/*
 * Drives the popup with simulated time, touches and keys, and watches what reaches its parent, the
 * host and the save file. A framed popup is building until its slide ends and then takes input; an
 * answer puts it in the leaving state, and 0.3 s later the parent receives the choice and drops
 * it. The ranking button, quitting, the rating information and the back key depart from that path
 * and have tests of their own. The remaining tests check texts, touch rectangles, sounds and
 * pixels, with a new parent or menu for each popup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/draw_node.h"
#include "framework/label.h"
#include "framework/sprite.h"
#include "screens/layer_pop_menu.h"
#include "screens/pop_menu_layout.h"
#include "screens/popup_test_support.h"

namespace {

using popuptest::findLabel;
using popuptest::ParentLayer;
using popuptest::PopupTest;
using Pop = CLayerPopMenu;

constexpr double kOpen = 0.35;        // the frame's slide and openDone
constexpr double kAfterClose = 0.35;  // the 0.3 s closing delay

// Screen points of the buttons.
constexpr fw::Vec2 kMediumLeft{276, 886}, kMediumRight{804, 886}, kMediumOne{540, 886};
// Each point is the middle of a touch rectangle listed in the layout test: 36 to 372 gives x 204,
// and 846 to 926 gives y 886.
constexpr fw::Vec2 kTripleAt[3] = {{204, 886}, {540, 886}, {876, 886}};
// The exit question has a lower frame of its own, so its rectangles run from 870 to 950 and their
// middle is 910.
constexpr fw::Vec2 kSmallLeft{276, 910}, kSmallRight{804, 910};

// ---- Answers ----

struct AnswerCase {
    const char* name;
    int kind;
    fw::Vec2 at;
    // The value handed to the parent: 0 for closing or confirming, 1 for later, 6 for the button
    // that goes on to the host.
    int choice;
    bool review;       // m_bReview afterwards
    bool saved;        // the review answer reached the save file
    bool share;        // shareAnswered afterwards
    const char* host;  // the host call made, or null
};

// Closing the review question counts as an answer and is saved, just like rating; later leaves the
// flag false. The share answer is kept in shareAnswered alone. Kinds outside the known range, 9
// and -3, still get one centred button that closes with 0, so a bad kind cannot trap the player.
const AnswerCase kAnswers[] = {
    {"review close", Pop::kKindReview, kTripleAt[0], 0, true, true, false, nullptr},
    {"review later", Pop::kKindReview, kTripleAt[1], 1, false, false, false, nullptr},
    {"review rate", Pop::kKindReview, kTripleAt[2], 6, true, true, false, "CallMarketBrowser"},
    {"share close", Pop::kKindShare, kTripleAt[0], 0, false, false, true, nullptr},
    {"share later", Pop::kKindShare, kTripleAt[1], 1, false, false, false, nullptr},
    {"share now", Pop::kKindShare, kTripleAt[2], 6, false, false, true, "CallAppShare"},
    {"exit cancel", Pop::kKindExit, kSmallLeft, 0, false, false, false, nullptr},
    {"money record close", Pop::kKindNewMoney, kMediumLeft, 0, false, false, false, nullptr},
    {"score record close", Pop::kKindNewScore, kMediumLeft, 0, false, false, false, nullptr},
    {"notice ok", Pop::kKindNotice, kMediumOne, 0, false, false, false, nullptr},
    {"unknown kind close", 9, kMediumOne, 0, false, false, false, nullptr},
    {"negative kind close", -3, kMediumOne, 0, false, false, false, nullptr},
};

TEST_F(PopupTest, EachAnswerClosesWithItsValueAfterThreeTenths) {
    for (const AnswerCase& c : kAnswers) {
        SCOPED_TRACE(c.name);
        ParentLayer* parent = enterParent();
        ASSERT_NE(parent, nullptr);
        // These are cleared for each case, since an earlier answer would otherwise look like this
        // one's.
        app->m_bReview = false;
        app->shareAnswered = false;
        host_->Clear();
        Pop* pop = open<Pop>(parent, c.kind);
        ASSERT_NE(pop, nullptr);
        EXPECT_TRUE(parent->popupOpen);
        EXPECT_EQ(parent->state, popuptest::kOpenState);
        runner_->step(kOpen);
        ASSERT_EQ(pop->state, CVexoLayer::kStateInput);

        // Sounds add up over the whole test, so the check compares with the number played so far.
        const int buttons = plays("eff_button.mp3");
        runner_->touchDown(c.at.x, c.at.y);
        EXPECT_EQ(plays("eff_button.mp3"), buttons + 1);
        // The index of the entry held down, which is valid between touch down and touch up. The
        // assertion guards its use as an index below.
        const int entry = pop->menuTable.pressed;
        ASSERT_GE(entry, 0);
        EXPECT_FLOAT_EQ(pop->menuTable.menu[entry].node->getScale(), 0.95f);
        runner_->touchUp(c.at.x, c.at.y);
        EXPECT_FLOAT_EQ(pop->menuTable.menu[entry].node->getScale(), 1.0f);
        // The release gives the answer, not the press: the choice is fixed here, but the parent
        // does not hear of it until the delay has run out.
        EXPECT_EQ(pop->state, CVexoLayer::kStateLeaving);
        EXPECT_EQ(pop->choice, c.choice);
        // A second touch while closing is ignored.
        runner_->touch(c.at.x, c.at.y);
        EXPECT_EQ(plays("eff_button.mp3"), buttons + 1);
        // 0.25 s is short of the 0.3 s delay, and the further 0.1 s takes the time past it.
        runner_->step(0.25);
        EXPECT_TRUE(parent->closed.empty()) << "closes only after 0.3 s";
        runner_->step(0.1);
        EXPECT_EQ(parent->closed, std::vector<int>{c.choice});
        EXPECT_EQ(parent->getChildByTag(2001), nullptr);
        EXPECT_FALSE(parent->popupOpen);
        EXPECT_EQ(parent->state, CVexoLayer::kStateInput);

        EXPECT_EQ(app->m_bReview, c.review);
        S_SAVE_DATA saved{};
        // With no save file savedRecord is false and the flag is not looked at, so an answer that
        // saves nothing compares as false.
        EXPECT_EQ(savedRecord(saved) && saved.m_bReview, c.saved);
        EXPECT_EQ(app->shareAnswered, c.share);
        if (c.host) {
            EXPECT_EQ(host_->Methods(), std::vector<std::string>{c.host});
        } else {
            EXPECT_TRUE(host_->Calls().empty());
        }
        // The next case starts from a fresh save file.
        std::filesystem::remove(std::filesystem::path(runner_->writableDir()) / menutest::kSaveFile);
    }
}

TEST_F(PopupTest, TouchesDuringTheOpeningAreIgnoredAndTheFirstAfterCounts) {
    ParentLayer* parent = enterParent();
    ASSERT_NE(parent, nullptr);
    Pop* pop = open<Pop>(parent, Pop::kKindNewMoney);
    ASSERT_NE(pop, nullptr);
    const int buttons = plays("eff_button.mp3");
    fw::Event event;
    fw::Touch touch;
    touch.location = kMediumLeft;
    // A quarter of a second passes in small steps, each with a touch and a back key, and the popup
    // is still building at the end. The 0.1 s after the loop completes the opening time of 0.35 s.
    for (double t = 0; t < 0.25; t += 0.05) {
        runner_->touch(kMediumLeft.x, kMediumLeft.y);
        // Called directly as well, because a false return shows that the touch is refused at its
        // start rather than dropped later.
        EXPECT_FALSE(pop->onTouchBegan(touch, event));
        runner_->pressBack();
        runner_->step(0.05);
    }
    EXPECT_EQ(pop->state, CVexoLayer::kStateBuilding);
    EXPECT_EQ(pop->menuTable.count, 0) << "no button exists before openDone";
    EXPECT_EQ(plays("eff_button.mp3"), buttons);
    runner_->step(0.1);
    ASSERT_EQ(pop->state, CVexoLayer::kStateInput);
    runner_->touch(kMediumLeft.x, kMediumLeft.y);
    EXPECT_EQ(plays("eff_button.mp3"), buttons + 1);
    runner_->step(kAfterClose);
    EXPECT_EQ(parent->closed, std::vector<int>{0});
}

TEST_F(PopupTest, TheRankingButtonOfARecordOpensTheBoardAndLeavesThePopupOpen) {
    // The board number passed to the host differs by record: 1 for money, 2 for score.
    for (auto [kind, board] : {std::pair{Pop::kKindNewMoney, 1}, std::pair{Pop::kKindNewScore, 2}}) {
        SCOPED_TRACE(kind);
        ParentLayer* parent = enterParent();
        host_->Clear();
        Pop* pop = open<Pop>(parent, kind);
        runner_->step(kOpen);
        // Pressed twice to show that the button stays usable. Each wait of 0.5 s is longer than
        // the closing delay, so a popup that had begun to close would be gone by the check.
        for (int i = 1; i <= 2; ++i) {
            runner_->touch(kMediumRight.x, kMediumRight.y);
            runner_->step(0.5);
            ASSERT_EQ(host_->CallsTo("CallLeaderBoard").size(), static_cast<size_t>(i));
            EXPECT_EQ(host_->CallsTo("CallLeaderBoard").back().Arg(0), board);
            EXPECT_EQ(pop->state, CVexoLayer::kStateInput);
            EXPECT_TRUE(parent->closed.empty());
            EXPECT_EQ(parent->getChildByTag(2001), pop);
        }
        runner_->touch(kMediumLeft.x, kMediumLeft.y);
        runner_->step(kAfterClose);
        EXPECT_EQ(parent->closed, std::vector<int>{0});
    }
}

TEST_F(PopupTest, QuitAsksTheHostToFinishHalfASecondLaterAndThePopupStays) {
    // The quit button sits on the right of the exit question but is the single centred one of the
    // self restriction, so each kind brings its own point.
    for (auto [kind, at] :
         {std::pair{Pop::kKindExit, kSmallRight}, std::pair{Pop::kKindSelfRestriction, kMediumOne}}) {
        SCOPED_TRACE(kind);
        ParentLayer* parent = enterParent();
        host_->Clear();
        Pop* pop = open<Pop>(parent, kind);
        runner_->step(kOpen);
        runner_->touch(at.x, at.y);
        EXPECT_EQ(pop->state, CVexoLayer::kStateLeaving);
        // The request is due after 0.5 s: at 0.45 s there is none, at 0.55 s exactly one.
        runner_->step(0.45);
        EXPECT_EQ(host_->Count("AppFinishRequest"), 0u);
        runner_->step(0.1);
        ASSERT_EQ(host_->Count("AppFinishRequest"), 1u);
        // The signature of a Java method that takes nothing and returns nothing.
        EXPECT_EQ(host_->CallsTo("AppFinishRequest")[0].signature, "()V");
        // The popup waits for the host to end the application.
        runner_->step(1.0);
        EXPECT_EQ(parent->getChildByTag(2001), pop);
        EXPECT_TRUE(parent->closed.empty());
        runner_->touch(at.x, at.y);
        EXPECT_EQ(host_->Count("AppFinishRequest"), 1u) << "no second request while waiting";
        // A host that never ends it gives the question back.
        runner_->step(Pop::kQuitGiveUpDelay);
        // Back in the input state the player can answer again; without this a host that ignores
        // the request would leave a popup that reacts to nothing.
        EXPECT_EQ(pop->state, CVexoLayer::kStateInput);
        EXPECT_EQ(parent->getChildByTag(2001), pop);
    }
}

TEST_F(PopupTest, RatingInformationOpensAtOnceAndClosesOnATouchAnywhere) {
    // The chart's middle, two opposite corners of the screen and a point well away from the chart.
    for (fw::Vec2 at : {fw::Vec2{616, 1594}, fw::Vec2{0, 0}, fw::Vec2{1080, 1920}, fw::Vec2{540, 200}}) {
        SCOPED_TRACE(at.x);
        ParentLayer* parent = enterParent();
        Pop* pop = open<Pop>(parent, Pop::kKindRatingInfo);
        ASSERT_NE(pop, nullptr);
        // There is no frame to slide in, so this kind skips the building state.
        EXPECT_EQ(pop->state, CVexoLayer::kStateInput) << "no opening animation";
        EXPECT_EQ(pop->boxNode, nullptr);
        EXPECT_EQ(findLabel(pop, "등급분류정보"), nullptr) << "the row's title is not drawn";
        EXPECT_EQ(findLabel(pop, "닫기"), nullptr) << "the row's button is not drawn";
        // One frame, not the usual opening time, since the popup has to take a touch straight
        // away. Closing still waits the normal delay.
        runner_->stepFrames(1);
        runner_->touch(at.x, at.y);
        EXPECT_EQ(pop->choice, 0);
        runner_->step(kAfterClose);
        EXPECT_EQ(parent->closed, std::vector<int>{0});
    }
}

TEST_F(PopupTest, BackKeyClosesOnlyTheExitQuestionAndTheRatingInformation) {
    for (int kind = 0; kind < Pop::kKindCount; ++kind) {
        SCOPED_TRACE(kind);
        ParentLayer* parent = enterParent();
        Pop* pop = open<Pop>(parent, kind);
        // While opening the key is not the popup's.
        if (kind != Pop::kKindRatingInfo) {
            // The event is passed in directly so that its stopped flag can be read. While building
            // the popup leaves it unstopped and does not change state. The rating information is
            // left out because it has no building state.
            fw::Event early;
            pop->onKeyReleased(fw::KeyCode::Back, early);
            EXPECT_FALSE(early.isStopped());
            EXPECT_EQ(pop->state, CVexoLayer::kStateBuilding);
        }
        runner_->step(kOpen);
        const int buttons = plays("eff_button.mp3");
        fw::Event event;
        pop->onKeyReleased(fw::KeyCode::Back, event);
        // Kinds that do not close on the key still have to stop it, or the layer beneath would act
        // on it while the popup is up.
        EXPECT_TRUE(event.isStopped()) << "handled by every kind";
        if (kind == Pop::kKindExit || kind == Pop::kKindRatingInfo) {
            EXPECT_EQ(plays("eff_button.mp3"), buttons + 1);
            // The back key bypasses the 0.3 s delay: the parent has the choice, and the popup is
            // gone, before any time is stepped.
            EXPECT_EQ(parent->closed, std::vector<int>{Pop::kChoiceBack}) << "closed at once";
            EXPECT_EQ(parent->getChildByTag(2001), nullptr);
            EXPECT_FALSE(parent->popupOpen);
        } else {
            EXPECT_EQ(plays("eff_button.mp3"), buttons);
            EXPECT_TRUE(parent->closed.empty());
            EXPECT_EQ(pop->state, CVexoLayer::kStateInput);
            // Through the key listener too: the parent beneath never sees it.
            runner_->pressBack();
            // Longer than the closing delay, so a close started by the key would show in the next
            // check.
            runner_->step(0.5);
            EXPECT_EQ(parent->getChildByTag(2001), pop);
        }
    }
}

// ---- Layout ----

struct TextCase {
    // Positions are in the frame's own coordinates, not the screen's: a button text at y 110
    // appears at 886 on the larger frame and at 910 on the exit frame. The text is held as a bare
    // pointer, so its string has to outlive the case.
    const char* text;
    float x, y;
    int size;
    fw::Color4B colour;
};

void ExpectTexts(fw::Node* box, const std::vector<TextCase>& texts) {
    for (const TextCase& t : texts) {
        SCOPED_TRACE(t.text);
        fw::Label* l = popuptest::findLabel(box, t.text);
        // A fatal assertion leaves this helper alone: the remaining texts of the kind are skipped,
        // but the calling test goes on with its other checks. Texts that are not listed go
        // unnoticed.
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getParent(), box);
        EXPECT_EQ(l->getPosition(), (fw::Vec2{t.x, t.y}));
        EXPECT_EQ(l->getFontSize(), t.size);
        EXPECT_EQ(l->getTextColor(), t.colour);
        EXPECT_EQ(l->getAnchorPoint(), (fw::Vec2{0.5f, 0.5f}));
    }
}

constexpr fw::Color4B kWhite{255, 255, 255, 255}, kYellow{255, 240, 0, 255}, kGreen{50, 250, 0, 255};

TEST_F(PopupTest, EachKindDrawsItsRowOnItsFrame) {
    // Set before the popups open, because the two record kinds build their texts from these
    // results.
    app->resultMoney = 1234567;
    app->resultPoints = 42;
    struct KindCase {
        int kind;
        float frameY;  // the frame's centre; 0: no frame
        std::vector<TextCase> texts;
        std::vector<S_SELECT_MENU> entries;
    };
    // The edges come in the order left, right, bottom, top, in screen coordinates. The node is
    // null because the comparison below takes just the edges from here and checks the node
    // separately.
    const S_SELECT_MENU left{nullptr, 108, 444, 846, 926, 0, 1, 0.95f};
    const S_SELECT_MENU right{nullptr, 636, 972, 846, 926, 0, 1, 0.95f};
    const S_SELECT_MENU one{nullptr, 372, 708, 846, 926, 0, 1, 0.95f};
    const std::vector<S_SELECT_MENU> triple = {{nullptr, 36, 372, 846, 926, 0, 1, 0.95f},
                                               {nullptr, 372, 708, 846, 926, 0, 1, 0.95f},
                                               {nullptr, 708, 1044, 846, 926, 0, 1, 0.95f}};
    // Kept in a named string because the case for kind 3 stores its c_str(); a temporary would be
    // gone before the loop reads it.
    const std::string money = "수입 " + VexoUtil::SetDigitNumText(1234567, 1, 2, true, 1);
    const std::vector<KindCase> cases = {
        {0,
         1100,
         {{"제 점수는요?", 540, 548, 80, kWhite},
          {"GooglePlay에 별점을 남겨주세요!", 540, 332, 60, kYellow},
          {"닫기", 204, 110, 70, kWhite},
          {"나중에", 540, 110, 70, kWhite},
          {"별점남기기", 876, 110, 70, kYellow}},
         triple},
        {1,
         960,
         {{"게임을 종료할까요?", 540, 216, 60, kWhite},
          {"취소", 276, 110, 70, kGreen},
          {"종료", 804, 110, 70, kWhite}},
         {{nullptr, 108, 444, 870, 950, 0, 1, 0.95f}, {nullptr, 636, 972, 870, 950, 0, 1, 0.95f}}},
        {3,
         1100,
         {{"신기록 달성!", 540, 548, 80, kWhite},
          {"한판 획득금액", 540, 366, 50, kWhite},
          {money.c_str(), 540, 286, 70, kYellow},
          {"닫기", 276, 110, 70, kWhite},
          {"랭킹확인", 804, 110, 70, kGreen}},
         {left, right}},
        {4,
         1100,
         {{"신기록 달성!", 540, 548, 80, kWhite},
          {"한판 획득점수", 540, 366, 50, kWhite},
          {"42점", 540, 286, 70, kYellow},
          {"랭킹확인", 804, 110, 70, kGreen}},
         {left, right}},
        {5,
         1100,
         {{"우리 모두 다함께!", 540, 548, 80, kWhite},
          {"게임을 주변에 전파해보세요!", 540, 332, 60, kWhite},
          {"전파하기", 876, 110, 70, kYellow}},
         triple},
        {6,
         1100,
         {{"영구정지 이용약관", 540, 548, 80, kWhite},
          {pop_menu_layout::GameText(1), 540, 332, 60, kWhite},
          {"확인", 540, 110, 70, kYellow}},
         {one}},
        {7, 1100, {{"자가 이용제한", 540, 548, 80, kWhite}, {"종료", 540, 110, 70, kWhite}}, {one}},
    };
    // Kind 2, the rating information, is not in the table: it has no frame, so the boxNode check
    // would fail for it.
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        ParentLayer* parent = enterParent();
        // The 7 is an arbitrary value that has to turn up in boxValue unchanged.
        Pop* pop = open<Pop>(parent, c.kind, 7);
        EXPECT_EQ(pop->boxKind, c.kind);
        EXPECT_EQ(pop->boxValue, 7);
        ASSERT_NE(pop->boxNode, nullptr);
        EXPECT_EQ(pop->boxNode->getPosition(), (fw::Vec2{540, c.frameY}));
        EXPECT_EQ(pop->boxNode->getTag(), 5001);
        // The buttons do not exist, and the frame's halves have not met, until the opening has
        // run.
        runner_->step(kOpen);
        ASSERT_EQ(pop->state, CVexoLayer::kStateInput);
        // The two halves lie on each other at the centre.
        EXPECT_EQ(pop->boxNode->getChildByTag(5002)->getPositionX(), 540);
        EXPECT_EQ(pop->boxNode->getChildByTag(5003)->getPositionX(), 540);
        ExpectTexts(pop->boxNode, c.texts);
        // Fatal on purpose, since the loop below indexes the expected entries by the popup's
        // count.
        ASSERT_EQ(pop->menuTable.count, static_cast<int>(c.entries.size()));
        for (int i = 0; i < pop->menuTable.count; ++i) {
            const S_SELECT_MENU& got = pop->menuTable.menu[i];
            const S_SELECT_MENU& want = c.entries[static_cast<std::size_t>(i)];
            EXPECT_EQ(got.left, want.left) << i;
            EXPECT_EQ(got.right, want.right) << i;
            EXPECT_EQ(got.bottom, want.bottom) << i;
            EXPECT_EQ(got.top, want.top) << i;
            // After opening, each entry of a framed popup has its button node, which is what
            // shrinks to 0.95 under a finger.
            ASSERT_NE(got.node, nullptr) << i;
            EXPECT_FLOAT_EQ(got.pressedScale, 0.95f);
        }
    }
}

TEST_F(PopupTest, OpeningSoundsByKind) {
    const struct {
        int kind;
        const char* file;
    } cases[] = {{0, "eff_result_popup.mp3"},
                 {3, "eff_result_new1.mp3"},
                 {4, "eff_result_new2.mp3"},
                 {5, "eff_result_popup.mp3"}};
    for (const auto& c : cases) {
        ParentLayer* parent = enterParent();
        const int before = plays(c.file);
        // The total is compared along with the single file, so a second sound played at the same
        // moment would be caught. No time is stepped: the sound belongs to opening itself.
        const size_t all = runner_->sounds().size();
        open<Pop>(parent, c.kind);
        EXPECT_EQ(plays(c.file), before + 1) << c.kind;
        EXPECT_EQ(runner_->sounds().size(), all + 1) << c.kind;
    }
    for (int kind : {1, 2, 6, 7}) {
        ParentLayer* parent = enterParent();
        const size_t all = runner_->sounds().size();
        open<Pop>(parent, kind);
        // The silent kinds are stepped through the whole opening, so a sound that came late would
        // count as well.
        runner_->step(kOpen);
        EXPECT_EQ(runner_->sounds().size(), all) << kind;
    }
}

TEST_F(PopupTest, RatingInformationDimsTheScreenAndShowsTheChart) {
    ParentLayer* parent = enterParent();
    // A white screen beneath, so the blind has something to dim.
    auto* white = fw::DrawNode::create();
    white->drawSolidRect({0, 0}, {1080, 1920}, {1, 1, 1, 1});
    parent->addChild(white, -1);
    runner_->capture();
    const fw::Color4B before = runner_->readDesignPixel(540, 400);
    // If the screen were not pure white, the dimmed value expected below would mean nothing, so
    // the test stops here.
    ASSERT_EQ(before.r + before.g + before.b, 3 * 255);
    Pop* pop = open<Pop>(parent, Pop::kKindRatingInfo);
    ASSERT_NE(pop, nullptr);
    fw::Sprite* chart = nullptr;
    // The chart carries no tag to look it up by here, so it is found by its type among the direct
    // children.
    for (const auto& c : pop->getChildren())
        if (auto* s = dynamic_cast<fw::Sprite*>(c.get())) chart = s;
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->getPosition(), (fw::Vec2{616, 1594}));
    EXPECT_EQ(chart->getTextureRect(), (fw::Rect{0, 0, 856, 436}));
    ASSERT_EQ(pop->menuTable.count, 1);
    // The single entry has no node, so there is no button to shrink on a press.
    EXPECT_EQ(pop->menuTable.menu[0].node, nullptr);
    runner_->capture();
    // The white beneath is dimmed to 40 % (a blind of black at 0.6) away
    // from the chart, and the chart is drawn over the blind.
    const fw::Color4B dimmed = runner_->readDesignPixel(540, 400);
    // 255 x 0.4 = 102, with a margin of 8 for rounding and blending.
    for (int channel : {dimmed.r, dimmed.g, dimmed.b}) EXPECT_NEAR(channel, 102, 8);
    const fw::Color4B c = runner_->readDesignPixel(616, 1594);
    // The chart's middle must be neither near black nor the dimmed background, so a chart that
    // failed to draw would be noticed.
    EXPECT_GT(c.r + c.g + c.b, 60);
    EXPECT_FALSE(c.r == dimmed.r && c.g == dimmed.g && c.b == dimmed.b);
}

// Every kind over the real menu, as a player sees it once it takes touches.
TEST_F(PopupTest, ScreenshotsOfEveryKindOverTheMenu) {
    app->resultMoney = 123456789;
    app->resultPoints = 57;
    for (int kind = 0; kind < Pop::kKindCount; ++kind) {
        SCOPED_TRACE(kind);
        CSceneMenu* menu = enterAndSettle();
        ASSERT_NE(menu, nullptr);
        // The middle of what each kind draws: the exit frame at 960, the chart at 1594, and the
        // other frames at 1100.
        const fw::Vec2 probe = kind == Pop::kKindExit         ? fw::Vec2{540, 960}
                               : kind == Pop::kKindRatingInfo ? fw::Vec2{616, 1594}
                                                              : fw::Vec2{540, 1100};
        runner_->capture();
        // Read before the popup opens, as the menu's colour at this point is what the last check
        // compares with.
        const fw::Color4B before = runner_->readDesignPixel(probe.x, probe.y);
        Pop* pop = open<Pop>(menu, kind);
        ASSERT_NE(pop, nullptr);
        runner_->step(kOpen);
        // The picture is taken once the opening is over, so it shows the finished frame and its
        // buttons.
        ASSERT_EQ(pop->state, CVexoLayer::kStateInput);
        shot("pop_menu_kind_" + std::to_string(kind) + ".png");
        // The frame (or the chart) now covers the menu there.
        EXPECT_NE(runner_->readDesignPixel(probe.x, probe.y), before);
    }
}

}  // namespace
