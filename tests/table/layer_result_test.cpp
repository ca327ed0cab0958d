// The result popup page by page: what it shows for each outcome, its buttons
// and what each does, and the push through the rewarded video with every
// answer the host may give, including none.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/label.h"
#include "framework/sprite.h"
#include "layer_result_test_support.h"
#include "profile/vexo_util.h"

namespace resulttest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// A win plays this one when the popup opens and kWin2 when the second page comes up. A loss plays
// kLose at the opening and nothing from the win pair.
constexpr const char* kWin1 = "eff_result_win1.mp3";
constexpr const char* kWin2 = "eff_result_win2.mp3";
constexpr const char* kLose = "eff_result_lose.mp3";
constexpr const char* kButtonSound = "eff_button.mp3";
// These toast texts are looked up by their wording, so a change to a message in the popup has to
// be repeated here.
constexpr const char* kNoNetwork = "네트워크 연결을 확인해 주세요.";
constexpr const char* kLoadFailed = "영상 로드 실패.다시 시도해 주세요.";
constexpr const char* kPushMax = "최대 밀기 배수에 도달했습니다.(512배)";

// Alpha counts too, so a label in the right colour but faded does not pass.
bool SameColour(fw::Color4B a, fw::Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Expected amounts go through the game's own formatter. The tests therefore check which amount is
// shown and where, not how its digits are grouped.
std::string Money(std::int64_t v) {
    return VexoUtil::SetDigitNumText(v, 1, 2, true, 1);
}

// ---- What each outcome shows ----

struct OutcomeCase {
    // Goes into the record unchanged. Kinds 0 and 1 count as won, 2 and 3 as lost.
    int kind;
    const char* title;
    const char* moneyWord;
    // Only the button that differs per outcome is listed for each page. The first page's right
    // button is "확인" and the second page's other two are "그만" and "랭킹" for all four kinds.
    const char* firstLeft;
    const char* secondRight;
    bool won;
};

// Joins the popup fixture with gtest's parameter interface, so the TEST_P body can use the
// ResultTest helpers and GetParam() together.
class ResultOutcome : public ResultTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ResultOutcome, TitleMoneyAndButtonsOfBothPages) {
    const OutcomeCase& c = GetParam();
    ResultRecord r;
    // Only the kind is set. The level 2 and the 12000 expected below rest on the defaults of the
    // fixture and the record, and changing those breaks this test.
    r.kind = c.kind;
    CLayerResult* popup = openAndSettle(r);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->won, c.won);
    const std::vector<std::string> shown = texts(popup->frame);
    EXPECT_THAT(shown, Contains(std::string("레벨2-") + c.title));
    EXPECT_THAT(shown, Contains(std::string(c.moneyWord) + " " + Money(12000)));
    // ElementsAre fixes number and order: left button first, then right.
    EXPECT_THAT(buttons(popup), ElementsAre(c.firstLeft, "확인"));
    EXPECT_EQ(plays(c.won ? kWin1 : kLose), 1);
    EXPECT_EQ(plays(c.won ? kLose : kWin1), 0);

    tap(kRight);
    EXPECT_EQ(popup->page, CLayerResult::kPageSecond);
    // The order is that of the menu entries, not of the screen: "랭킹" is last here although it is
    // touched at kMiddle, between the other two.
    EXPECT_THAT(buttons(popup), ElementsAre("그만", c.secondRight, "랭킹"));
    // The second win sound only for a win.
    EXPECT_EQ(plays(kWin2), c.won ? 1 : 0);
    // The first page's push caption is gone with its buttons.
    EXPECT_THAT(texts(popup->frame), Not(Contains("동영상광고 시청 시 2배판 시작")));
}

// The default record has not been pushed yet, so a plain win offers "2배 밀기". The other kinds show
// the bare word "밀기", also the level clear, which counts as a win.
INSTANTIATE_TEST_SUITE_P(Kinds, ResultOutcome,
                         ::testing::Values(OutcomeCase{0, "승리!", "수입", "2배 밀기", "계속", true},
                                           OutcomeCase{1, "클리어!", "수입", "밀기", "다음레벨", true},
                                           OutcomeCase{2, "패배!", "지출", "밀기", "계속", false},
                                           OutcomeCase{3, "파산!", "지출", "밀기", "재도전", false}));

// Checks the layout of a won first page for three push multipliers. The button and its caption
// name the next multiplier, twice the current one (64 gives 128), while the breakdown line names
// the current one and is left out at 1.
TEST_F(ResultTest, BreakdownLinesAtTheirPlacesAndColours) {
    struct Case {
        int pushMulti;
        bool pushLine;
        const char* button;
        const char* caption;
    };
    for (const Case& c : {Case{1, false, "2배 밀기", "동영상광고 시청 시 2배판 시작"},
                          Case{2, true, "4배 밀기", "동영상광고 시청 시 4배판 시작"},
                          Case{64, true, "128배 밀기", "동영상광고 시청 시 128배판 시작"}}) {
        SCOPED_TRACE(c.pushMulti);
        ResultRecord r;
        // The factors multiply to 100 x 10 x 3 x 5 = 15000, yet the money line below must still
        // read 12000. The popup shows the record's money as given and does not work it out from
        // the breakdown.
        r.stake = 100;
        r.score = 10;
        r.totalMulti = 3;
        r.attendBonus = 5;
        r.pushMulti = c.pushMulti;
        CLayerResult* popup = openAndSettle(r);
        ASSERT_NE(popup, nullptr);

        fw::Label* breakdown = labelWith(popup->frame, "점" + Money(100) + " x 10점 x 3배");
        ASSERT_NE(breakdown, nullptr);
        // Positions are relative to the frame. The breakdown lines step down by 52 (336, 284,
        // 232), so a missing push line leaves its place empty and moves nothing else.
        EXPECT_EQ(breakdown->getPosition(), (fw::Vec2{540, 336}));
        EXPECT_EQ(breakdown->getFontSize(), 46);
        EXPECT_TRUE(SameColour(breakdown->getTextColor(), {255, 255, 255, 255}));

        fw::Label* attend = labelWith(popup->frame, "x출석보너스 5배");
        ASSERT_NE(attend, nullptr);
        EXPECT_EQ(attend->getPosition(), (fw::Vec2{540, 284}));
        EXPECT_TRUE(SameColour(attend->getTextColor(), {0, 250, 250, 255}));

        fw::Label* push = labelWith(popup->frame, "x밀기 " + std::to_string(c.pushMulti) + "배");
        // Presence must match in both directions. The place and colour are looked at only when the
        // line exists, since at multiplier 1 the pointer is null.
        EXPECT_EQ(push != nullptr, c.pushLine);
        if (push) {
            EXPECT_EQ(push->getPosition(), (fw::Vec2{540, 232}));
            EXPECT_TRUE(SameColour(push->getTextColor(), {80, 255, 0, 255}));
        }

        fw::Label* title = labelWith(popup->frame, "레벨2-승리!");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getPosition(), (fw::Vec2{540, 548}));
        EXPECT_EQ(title->getFontSize(), 80);
        fw::Label* money = labelWith(popup->frame, "수입 " + Money(12000));
        ASSERT_NE(money, nullptr);
        EXPECT_EQ(money->getPosition(), (fw::Vec2{540, 422}));
        EXPECT_EQ(money->getFontSize(), 68);

        // The push button: its number, colour, the advertisement mark inside
        // it and the caption under it.
        auto* left = dynamic_cast<fw::Label*>(popup->menuTable.menu[0].node);
        // The menu entry holds a general node, so the cast also proves that the button is a text
        // label.
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->getString(), c.button);
        EXPECT_TRUE(SameColour(left->getTextColor(), {50, 250, 0, 255}));
        EXPECT_EQ(left->getPosition(), (fw::Vec2{276, 110}));
        ASSERT_EQ(left->getChildrenCount(), 1u);
        EXPECT_EQ(left->getChildren()[0]->getPosition(), (fw::Vec2{312, 70}));
        fw::Label* caption = labelWith(popup->frame, c.caption);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getPosition(), (fw::Vec2{276, 54}));
        EXPECT_EQ(caption->getFontSize(), 20);
        EXPECT_TRUE(SameColour(caption->getTextColor(), {120, 120, 120, 255}));
        // The caption hangs under the same tagged node as the buttons. That is why it goes away
        // with them when the page changes.
        EXPECT_EQ(popup->frame->getChildByTag(CLayerResult::kTagButtons), caption->getParent());

        // The touch boxes of the first page.
        EXPECT_EQ(popup->menuTable.menu[0].left, 108);
        // The boxes are in screen coordinates, centred on the labels: 108 to 444 has its middle at
        // 276, the label's x. Vertically 846 to 926 has its middle at 886, which is the frame's
        // lower edge 776 plus the label's y of 110.
        EXPECT_EQ(popup->menuTable.menu[0].right, 444);
        EXPECT_EQ(popup->menuTable.menu[1].left, 636);
        EXPECT_EQ(popup->menuTable.menu[1].right, 972);
        EXPECT_EQ(popup->menuTable.menu[1].bottom, 846);
        EXPECT_EQ(popup->menuTable.menu[1].top, 926);
        // Taken off by hand instead of closed through a button, so that the next round opens its
        // popup on a free stage.
        popup->removeFromParent(true);
    }
}

TEST_F(ResultTest, TitleCarriesTheLevelBeingPlayed) {
    for (int level : {1, 7, 0, -3}) {
        SCOPED_TRACE(level);
        // The level belongs to the profile and not to the record, so it has to be set before the
        // popup opens and builds its title.
        app->m_iUserLevel = level;
        ResultRecord r;
        r.kind = 1;
        CLayerResult* popup = openAndSettle(r);
        ASSERT_NE(popup, nullptr);
        // A damaged level shows as the first.
        const int shownLevel = level > 0 ? level : 1;
        EXPECT_NE(labelWith(popup->frame, "레벨" + std::to_string(shownLevel) + "-클리어!"), nullptr);
        popup->removeFromParent(true);
    }
}

// After a loss the push button is still drawn and still takes the touch, but it is grey, has no
// advertisement mark and asks for no video.
TEST_F(ResultTest, LossOffersAPushButtonThatDoesNothing) {
    ResultRecord r;
    r.kind = 2;
    CLayerResult* popup = openAndSettle(r);
    ASSERT_NE(popup, nullptr);
    auto* left = dynamic_cast<fw::Label*>(popup->menuTable.menu[0].node);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(SameColour(left->getTextColor(), {150, 150, 150, 255}));
    EXPECT_EQ(left->getChildrenCount(), 0u);
    tap(kLeft);
    // Two seconds leave room for a delayed video request or close to show itself before the
    // checks.
    runner().step(2);
    EXPECT_EQ(popup->state, CVexoLayer::kStateInput);
    EXPECT_EQ(popup->page, CLayerResult::kPageFirst);
    EXPECT_EQ(host_->Count("ShowVideoAD"), 0u);
    EXPECT_TRUE(table->closes.empty());
    // The press still answers with the button sound.
    EXPECT_EQ(plays(kButtonSound), 1);
}

// ---- Closing from the second page ----

TEST_F(ResultTest, SecondPageClosesWithItsValueAfterAPause) {
    struct Case {
        fw::Vec2 at;
        int value;
    };
    // Both rounds pass the first page by its right button. The second touch then falls on the left
    // or the right button of the second page.
    for (const Case& c : {Case{kLeft, CLayerResult::kChoiceQuit}, Case{kRight, CLayerResult::kChoiceNext}}) {
        // The rounds share one table, and the ElementsAre below accepts exactly one close.
        table->closes.clear();
        CLayerResult* popup = openAndSettle(ResultRecord{});
        ASSERT_NE(popup, nullptr);
        tap(kRight);
        tap(c.at);
        // The choice is fixed and the state changes with the touch itself, while the table hears
        // of it only after the pause.
        EXPECT_EQ(popup->state, CVexoLayer::kStateLeaving);
        EXPECT_EQ(popup->choice, c.value);
        // A second touch while it closes changes nothing.
        tap(kMiddle);
        EXPECT_EQ(host_->Count("CallLeaderBoard"), 0u);
        // These two steps bracket the pause: nothing is reported after 0.2 s, and the close has
        // arrived by 0.35 s. A change to the pause has to stay between them or move them.
        runner().step(0.2);
        EXPECT_TRUE(table->closes.empty());
        EXPECT_TRUE(table->popupOpen);
        runner().step(0.15);
        EXPECT_THAT(table->closes, ElementsAre(c.value));
        EXPECT_FALSE(table->popupOpen);
        EXPECT_EQ(shown(), nullptr);
    }
}

TEST_F(ResultTest, RankingOpensTheMonthlyBoardAndStays) {
    struct Case {
        int year;
        int month;
        int board;
    };
    // 2026 has no row of monthly income, but its months still have boards.
    for (const Case& c : {Case{2024, 5, 202406}, Case{2016, 0, 201601}, Case{2026, 11, 202612}}) {
        SCOPED_TRACE(c.board);
        // Forgets the calls of the round before, so that the count of 1 below holds for this round
        // alone.
        host_->Clear();
        CLayerResult* popup = openAndSettle(ResultRecord{});
        ASSERT_NE(popup, nullptr);
        // Set after the popup has opened, so the popup may not fix the board number while it is
        // being built.
        app->rankYear = c.year;
        app->rankMonth = c.month;
        tap(kRight);
        tap(kMiddle);
        ASSERT_EQ(host_->Count("CallLeaderBoard"), 1u);
        EXPECT_EQ(host_->CallsTo("CallLeaderBoard")[0].Arg(0), c.board);
        runner().step(1);
        EXPECT_EQ(popup->state, CVexoLayer::kStateInput);
        EXPECT_EQ(popup->page, CLayerResult::kPageSecond);
        EXPECT_THAT(buttons(popup), ElementsAre("그만", "계속", "랭킹"));
        EXPECT_TRUE(table->closes.empty());
        popup->removeFromParent(true);
    }
}

// ---- Input rules ----

TEST_F(ResultTest, TouchesWhileOpeningAreSwallowedAndIgnored) {
    // Uses open() and not openAndSettle(), because the touches must arrive while the popup is
    // still building.
    CLayerResult* popup = open(ResultRecord{});
    ASSERT_NE(popup, nullptr);
    runner().step(0.1);
    EXPECT_EQ(popup->state, CVexoLayer::kStateBuilding);
    tap(kRight);
    tap(kLeft);
    runner().step(0.1);
    tap(kRight);
    tap({540, 1800});
    EXPECT_EQ(plays(kButtonSound), 0);
    // The popup claims every touch, also while it opens.
    EXPECT_EQ(table->touches, 0);
    // Brings the total to 0.4 s, by which time the opening has to be over. The early touches must
    // not have been kept and carried out now.
    runner().step(0.2);
    ASSERT_EQ(popup->state, CVexoLayer::kStateInput);
    EXPECT_EQ(popup->page, CLayerResult::kPageFirst);
    EXPECT_EQ(host_->Count("ShowVideoAD"), 0u);
    // Nothing was drawn before the opening ended, and then everything at once.
    EXPECT_THAT(buttons(popup), ElementsAre("2배 밀기", "확인"));
    tap(kRight);
    EXPECT_EQ(popup->page, CLayerResult::kPageSecond);
}

TEST_F(ResultTest, TouchOutsideTheButtonsIsClaimedAndDoesNothing) {
    CLayerResult* popup = openAndSettle(ResultRecord{});
    ASSERT_NE(popup, nullptr);
    // Just outside the boxes: between the buttons, below and above them.
    for (fw::Vec2 at : {fw::Vec2{540, 886}, fw::Vec2{276, 845}, fw::Vec2{804, 927}, fw::Vec2{445, 886}}) {
        tap(at);
    }
    tap({540, 1800});
    tap({10, 10});
    EXPECT_EQ(plays(kButtonSound), 0);
    EXPECT_EQ(table->touches, 0);
    // The box edges belong to the buttons.
    runner().touchDown(972, 926);
    // The point is the upper right corner of the right button. Press and release are sent apart,
    // so that the pressed entry and its shrunken label can be seen in between.
    EXPECT_EQ(popup->menuTable.pressed, CLayerResult::kEntryRight);
    EXPECT_FLOAT_EQ(popup->menuTable.menu[1].node->getScale(), 0.95f);
    runner().touchUp(972, 926);
    EXPECT_FLOAT_EQ(popup->menuTable.menu[1].node->getScale(), 1.0f);
    EXPECT_EQ(popup->page, CLayerResult::kPageSecond);
}

TEST_F(ResultTest, BackKeyDoesNothingOnEitherPage) {
    CLayerResult* popup = openAndSettle(ResultRecord{});
    ASSERT_NE(popup, nullptr);
    for (int page : {CLayerResult::kPageFirst, CLayerResult::kPageSecond}) {
        SCOPED_TRACE(page);
        if (page == CLayerResult::kPageSecond) tap(kRight);
        // Going to the second page plays the button sound itself, so the record is emptied before
        // the back key is pressed.
        runner().audio().clear();
        runner().pressBack();
        runner().step(1);
        EXPECT_EQ(popup->state, CVexoLayer::kStateInput);
        EXPECT_EQ(popup->page, page);
        EXPECT_EQ(plays(kButtonSound), 0);
        EXPECT_TRUE(table->closes.empty());
        // The popup registers no key listener at all, which is what lets the key through to the
        // table.
        EXPECT_EQ(popup->keyListener, nullptr);
    }
    // The key is not the popup's: it passes to the table, which ignores it
    // while its result popup is open.
    EXPECT_EQ(table->backKeys, 2);
}

// ---- The push ----

TEST_F(ResultTest, WatchedVideoPushesAndClosesAtOnce) {
    // Round sums that differ from each other, so that a transfer in the wrong direction or to the
    // wrong side shows in the result.
    app->m_lUserMoney = 500000;
    app->m_lComMoney = 300000;
    app->m_iPush = 4;
    ResultRecord r;
    r.money = 12000;
    // The count and the multiplier belong together: two pushes double 1 to 2 and then to 4.
    r.pushCount = 2;
    r.pushMulti = 4;
    CLayerResult* popup = openAndSettle(r);
    ASSERT_NE(popup, nullptr);
    tap(kLeft);
    EXPECT_EQ(popup->state, CLayerResult::kStateWaitVideo);
    ASSERT_EQ(host_->Count("ShowVideoAD"), 1u);
    EXPECT_EQ(host_->CallsTo("ShowVideoAD")[0].Arg(0), 0);
    // No input while the video runs.
    tap(kRight);
    // The right button would have led to the second page, so an unchanged page shows that the
    // touch was ignored.
    EXPECT_EQ(popup->page, CLayerResult::kPageFirst);

    NativeHandlers::nativeOnRewardAds(0);
    // The answer takes effect about half a second later: not yet at 0.45 s, but done by 0.55 s.
    // The close comes with it, without the extra pause of the second page.
    runner().step(0.45);
    EXPECT_TRUE(table->closes.empty());
    runner().step(0.1);
    EXPECT_THAT(table->closes, ElementsAre(CLayerResult::kChoicePush));
    EXPECT_EQ(shown(), nullptr);
    EXPECT_FALSE(table->popupOpen);
    // A push gives the winnings back: 12000 moves from the player (488000 left) to the computer
    // (312000), the running count goes from 2 to 3 and the profile's own tally from 4 to 5.
    EXPECT_EQ(app->pushCount.load(), 3);
    EXPECT_EQ(app->m_iPush, 5);
    EXPECT_EQ(app->m_lUserMoney, 500000 - 12000);
    EXPECT_EQ(app->m_lComMoney, 300000 + 12000);
    EXPECT_EQ(app->m_iWin, 2);
    EXPECT_EQ(app->m_iTotalGames, 4);

    // The bridge keeps the action and runs it again on a repeated answer:
    // the push must not happen twice, and the freed popup is not touched.
    NativeHandlers::nativeOnRewardAds(0);
    runner().step(1);
    EXPECT_EQ(app->pushCount.load(), 3);
    EXPECT_EQ(app->m_lUserMoney, 500000 - 12000);
    EXPECT_THAT(table->closes, ElementsAre(CLayerResult::kChoicePush));
}

TEST_F(ResultTest, FailedVideoReturnsToInputWithItsToast) {
    struct Case {
        int code;
        const char* toast;
    };
    // Two codes have a toast of their own. Code 7 stands for the rest: it returns to input just
    // the same, but without a message.
    for (const Case& c : {Case{100, kNoNetwork}, Case{10, kLoadFailed}, Case{7, nullptr}}) {
        SCOPED_TRACE(c.code);
        host_->Clear();
        CLayerResult* popup = openAndSettle(ResultRecord{});
        ASSERT_NE(popup, nullptr);
        // Read anew each round, because the successful push at the end of the round before has
        // already moved money.
        const std::int64_t money = app->m_lUserMoney;
        tap(kLeft);
        ASSERT_EQ(popup->state, CLayerResult::kStateWaitVideo);
        NativeHandlers::nativeOnRewardAds(c.code);
        runner().step(0.55);
        EXPECT_EQ(popup->state, CVexoLayer::kStateInput);
        EXPECT_EQ(popup->page, CLayerResult::kPageFirst);
        EXPECT_EQ(app->pushCount.load(), 0);
        EXPECT_EQ(app->m_lUserMoney, money);
        EXPECT_TRUE(table->closes.empty());
        // The toast fades in after half a second.
        runner().step(0.8);
        const std::string expected = c.toast ? c.toast : "";
        // Both texts are checked every time, so a wrong toast fails as well as a missing one. For
        // code 7 neither may be visible.
        EXPECT_EQ(visibleToast(kNoNetwork), expected == kNoNetwork);
        EXPECT_EQ(visibleToast(kLoadFailed), expected == kLoadFailed);
        // A success arriving now without a new request does not push: the
        // failure already answered this request.
        NativeHandlers::nativeOnRewardAds(0);
        runner().step(0.6);
        EXPECT_EQ(app->pushCount.load(), 0);
        EXPECT_TRUE(table->closes.empty());
        // The push can be asked for again, and then it works.
        tap(kLeft);
        // The failed request and this new one, counted since the clear at the start of the round.
        EXPECT_EQ(host_->Count("ShowVideoAD"), 2u);
        NativeHandlers::nativeOnRewardAds(0);
        runner().step(0.6);
        EXPECT_EQ(app->pushCount.load(), 1);
        EXPECT_THAT(table->closes, ElementsAre(CLayerResult::kChoicePush));
        table->closes.clear();
        // The next round expects no closes and no pushes until its own video succeeds.
        app->pushCount = 0;
        // Lets the toast disappear, or the next round would find it still on screen.
        runner().step(3);
    }
}

TEST_F(ResultTest, PushLimitOnlyAnswersWithTheToast) {
    struct Case {
        int pushCount;
        const char* label;
        bool offered;
    };
    // The multiplier is 256 in all three cases, so the label reads 512 throughout. Only the count
    // decides: the push after 8 is still allowed, while 9 and above are refused.
    for (const Case& c :
         {Case{8, "512배 밀기", true}, Case{9, "512배 밀기", false}, Case{12, "512배 밀기", false}}) {
        SCOPED_TRACE(c.pushCount);
        host_->Clear();
        ResultRecord r;
        r.pushCount = c.pushCount;
        r.pushMulti = 256;
        CLayerResult* popup = openAndSettle(r);
        ASSERT_NE(popup, nullptr);
        auto* left = dynamic_cast<fw::Label*>(popup->menuTable.menu[0].node);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->getString(), c.label);
        // Both forms keep the colour of the ordinary push button.
        EXPECT_TRUE(SameColour(left->getTextColor(), {50, 250, 0, 255}));
        // The two forms look alike apart from the mark and the caption. This code is what makes a
        // touch ask for the video or only show the toast.
        EXPECT_EQ(popup->leftCode, c.offered ? CLayerResult::kCodePush : CLayerResult::kCodePushMax);
        EXPECT_EQ(left->getChildrenCount(), c.offered ? 1u : 0u);
        EXPECT_EQ(labelWith(popup->frame, "동영상광고 시청 시 512배판 시작") != nullptr, c.offered);
        tap(kLeft);
        if (c.offered) {
            EXPECT_EQ(popup->state, CLayerResult::kStateWaitVideo);
            EXPECT_EQ(host_->Count("ShowVideoAD"), 1u);
        } else {
            EXPECT_EQ(popup->state, CVexoLayer::kStateInput);
            EXPECT_EQ(host_->Count("ShowVideoAD"), 0u);
            runner().step(0.1);
            EXPECT_TRUE(visibleToast(kPushMax));
            // A refused push must leave the count as it was, even when it is already past the
            // limit, as with 12.
            EXPECT_EQ(app->pushCount.load(), c.pushCount);
        }
        popup->removeFromParent(true);
        runner().step(3);
    }
}

// ---- A host that does not answer ----

TEST_F(ResultTest, SilentHostEndsLikeAVideoThatDidNotLoad) {
    CLayerResult* popup = openAndSettle(ResultRecord{});
    ASSERT_NE(popup, nullptr);
    tap(kLeft);
    // Stops one second short of the limit, and the next step goes 0.1 s beyond it. The steps
    // follow the constant, so the timeout can be changed without touching this test.
    runner().step(CLayerResult::kVideoAnswerTimeout - 1);
    EXPECT_EQ(popup->state, CLayerResult::kStateWaitVideo);
    runner().step(1.1);
    EXPECT_EQ(popup->state, CVexoLayer::kStateInput);
    runner().step(0.8);
    EXPECT_TRUE(visibleToast(kLoadFailed));
    EXPECT_TRUE(table->closes.empty());
    EXPECT_EQ(app->pushCount.load(), 0);

    // The answer arrives at last: the wait already answered it.
    NativeHandlers::nativeOnRewardAds(0);
    runner().step(1);
    EXPECT_EQ(app->pushCount.load(), 0);
    EXPECT_TRUE(table->closes.empty());
    EXPECT_EQ(popup->state, CVexoLayer::kStateInput);
    // And the popup goes on as before.
    tap(kRight);
    // The same place twice: first "확인" on the first page, then the right button of the second
    // page, which closes with kChoiceNext.
    tap(kRight);
    runner().step(0.4);
    EXPECT_THAT(table->closes, ElementsAre(CLayerResult::kChoiceNext));
}

TEST_F(ResultTest, TimeInTheBackgroundDoesNotCountTowardsTheWait) {
    CLayerResult* popup = openAndSettle(ResultRecord{});
    ASSERT_NE(popup, nullptr);
    tap(kLeft);
    // The video covers the game, which goes to the background while it plays.
    fw::Director* d = fw::Director::getInstance();
    table->pauseScreen();
    d->pause();
    // Two full timeouts pass while paused and half of one after the return. If the paused time
    // counted, the wait would be over long before the state is checked.
    runner().step(2 * CLayerResult::kVideoAnswerTimeout);
    d->resume();
    table->resumeScreen();
    runner().step(CLayerResult::kVideoAnswerTimeout / 2);
    EXPECT_EQ(popup->state, CLayerResult::kStateWaitVideo);
    NativeHandlers::nativeOnRewardAds(0);
    runner().step(0.6);
    EXPECT_THAT(table->closes, ElementsAre(CLayerResult::kChoicePush));
    EXPECT_EQ(app->pushCount.load(), 1);
}

TEST_F(ResultTest, LateAnswerAfterThePopupIsGoneTouchesNothing) {
    for (int code : {0, 100}) {
        SCOPED_TRACE(code);
        table->closes.clear();
        openAndSettle(ResultRecord{});
        tap(kLeft);
        // Runs past the timeout, because the popup takes no touches while it waits. Only then can
        // it be left by the second page.
        runner().step(CLayerResult::kVideoAnswerTimeout + 1);
        tap(kRight);
        tap(kLeft);
        runner().step(0.4);
        ASSERT_THAT(table->closes, ElementsAre(CLayerResult::kChoiceQuit));
        ASSERT_EQ(shown(), nullptr);
        // Let the frame's release pool free the popup before the answer.
        frames(2);
        // A success and a failure are both tried, since either could reach for the popup that is
        // gone.
        NativeHandlers::nativeOnRewardAds(code);
        runner().step(1);
        EXPECT_EQ(app->pushCount.load(), 0);
        EXPECT_THAT(table->closes, ElementsAre(CLayerResult::kChoiceQuit));
    }
}

TEST_F(ResultTest, PopupLeavingWhileTheVideoIsPendingDropsItsWait) {
    CLayerResult* popup = openAndSettle(ResultRecord{});
    ASSERT_NE(popup, nullptr);
    tap(kLeft);
    // The table goes (say the application is closed under it).
    table->removeFromParent(true);
    // The table was just taken off the stage, so the pointer is cleared before the frames that may
    // free it.
    table = nullptr;
    frames(2);
    NativeHandlers::nativeOnRewardAds(0);
    // Waits beyond the timeout too, so that neither the answer nor the end of the wait can act for
    // a popup that has left.
    runner().step(CLayerResult::kVideoAnswerTimeout + 2);
    EXPECT_EQ(app->pushCount.load(), 0);
    // This toast is what a wait that had outlived its popup would show when its time ran out.
    EXPECT_FALSE(visibleToast(kLoadFailed));
}

// ---- Pictures ----

TEST_F(ResultTest, ScreenshotsOfBothPages) {
    struct Case {
        const char* name;
        int kind;
        int pushMulti;
    };
    // The win has a multiplier of 2 and the loss one of 1, so the pictures show the first page
    // with and without the push line.
    for (const Case& c : {Case{"result_win", 0, 2}, Case{"result_loss", 2, 1}}) {
        SCOPED_TRACE(c.name);
        ResultRecord r;
        r.kind = c.kind;
        r.money = 1234500;
        r.score = 12;
        r.totalMulti = 4;
        r.pushMulti = c.pushMulti;
        CLayerResult* popup = openAndSettle(r);
        ASSERT_NE(popup, nullptr);
        screenshot(std::string(c.name) + "_page1.png");
        // Each line is drawn in its colour at its height on the screen (the
        // frame's lower edge lies at y 776).
        const fw::Color4B money = c.kind == 0 ? fw::Color4B{255, 240, 0, 255} : fw::Color4B{240, 80, 80, 255};
        EXPECT_GT(inkIn(776 + 548, {255, 255, 255, 255}), 20) << "title";
        EXPECT_GT(inkIn(776 + 422, money), 20) << "money";
        EXPECT_GT(inkIn(776 + 284, {0, 250, 250, 255}), 20) << "attendance";
        // Compares two truths, so the green must be there at multiplier 2 and absent at 1.
        EXPECT_EQ(inkIn(776 + 232, {80, 255, 0, 255}) > 20, c.pushMulti > 1) << "push line";
        // The buttons lie at 776 + 110 = 886. The range from 650 to 960 keeps the search inside
        // the right button's box of 636 to 972.
        EXPECT_GT(inkIn(886, {255, 240, 0, 255}, 650, 960), 20) << "확인";
        tap(kRight);
        runner().step(0.1);
        screenshot(std::string(c.name) + "_page2.png");
        // The left and middle ranges overlap from 400 to 430, so it is the colour, red against
        // white, that tells the two buttons apart there.
        EXPECT_GT(inkIn(886, {240, 80, 80, 255}, 120, 430), 20) << "그만";
        EXPECT_GT(inkIn(886, {255, 255, 255, 255}, 400, 680), 20) << "랭킹";
        popup->removeFromParent(true);
        frames(1);
    }
}

}  // namespace
}  // namespace resulttest
