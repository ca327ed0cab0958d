// The in-round popup: what each kind shows and where, which answer a touch
// writes, when it closes and tells its table, and that nothing reaches the
// table beneath while it is open.

#include <cmath>
#include <string>
#include <vector>

#include "framework/sprite.h"
#include "layer_pop_game_test_support.h"
#include "profile/vexo_util.h"

namespace poptest {
namespace {

// Positions pass when both axes differ by less than 0.01, which absorbs float rounding but would
// still catch a shift of a single pixel.
bool Near(fw::Vec2 a, fw::Vec2 b) {
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
}

// A touch rectangle in screen coordinates with y growing upward, so bottom is the smaller number.
// The edges belong to the box: the answer cases press exactly on 972, 926 and on 108, 846 and
// expect an answer.
struct Box {
    int left, right, bottom, top;
};
// The frame is centred at 540, 1100 and a label at 276, 110 inside it has its box centred at 276,
// 886 on the screen. A place in the frame therefore moves up by 776 and not sideways, and this box
// reaches 168 to each side and 40 up and down from that centre.
constexpr Box kLeftButton{108, 444, 846, 926};
constexpr Box kRightButton{636, 972, 846, 926};
// The box follows the enlarged card: a 196 by 288 face at scale 1.2 is 235.2 by 345.6, which
// around 400, 1048 spans 282.4 to 517.6 and 875.2 to 1220.8. The whole numbers here are the ones
// just inside those edges.
constexpr Box kLeftCard{283, 517, 876, 1220};
constexpr Box kRightCard{563, 797, 876, 1220};

// The place is in the coordinates of the card's parent, not of the screen. A card at y 272 shows
// up at 1048, the centre height of the two card boxes.
struct CardAt {
    int pic;
    float x, y, scale;
};

// One kind of popup with what it must look like once open. Boxes are in screen coordinates while
// cards are in the frame's, so the same card appears with different numbers in the two lists.
struct LayoutCase {
    const char* name;
    int kind;
    std::array<int, 3> args;
    const char* title;
    std::vector<const char*> buttons;  // left, right
    // May be longer than the list of labels: the card choice has two boxes and no text buttons,
    // because its cards are the buttons. Kinds that close by themselves have no boxes.
    std::vector<Box> boxes;
    std::vector<CardAt> cards;
    bool money;
    // 1 is kStateInput, for kinds that wait for a touch. 0 is kStateBuilding, which the notices
    // keep after the slide, so they take no input at all.
    int stateAfterOpening;
};

// Cards of a month come from four pictures in a row starting at month times four: argument 2 gives
// 8 to 11 and argument 11 gives 44 to 47. The four lie 236 apart around the middle, 540. The table
// is built at the first call and stays alive, so returning a reference is sound.
const std::vector<LayoutCase>& LayoutCases() {
    static const std::vector<LayoutCase> cases = {
        {"go", 7, {0, -1, -1}, "고 하시겠습니까?", {"스톱", "1고"}, {kLeftButton, kRightButton}, {}, true, 1},
        {"president",
         8,
         {2, -1, -1},
         "총통입니다!",
         {},
         {},
         {{8, 186, 272, 1.0f}, {9, 422, 272, 1.0f}, {10, 658, 272, 1.0f}, {11, 894, 272, 1.0f}},
         false,
         0},
        {"shake",
         9,
         {20, 21, 23},
         "흔들었습니다!",
         {},
         {},
         {{20, 304, 272, 1.2f}, {21, 540, 272, 1.2f}, {23, 776, 272, 1.2f}},
         false,
         0},
        {"animal",
         10,
         {-1, -1, -1},
         "어디에 놓을까요?",
         {"열끗", "쌍피"},
         {kLeftButton, kRightButton},
         {{32, 540, 322, 1.0f}},
         false,
         1},
        {"select",
         11,
         {17, 19, -1},
         "무엇을 먹을까요?",
         {},
         {kLeftCard, kRightCard},
         {{17, 400, 272, 1.2f}, {19, 680, 272, 1.2f}},
         false,
         1},
        {"floor president",
         12,
         {11, -1, -1},
         "바닥총통!",
         {},
         {},
         {{44, 186, 272, 1.0f}, {45, 422, 272, 1.0f}, {46, 658, 272, 1.0f}, {47, 894, 272, 1.0f}},
         false,
         0},
        {"continue",
         13,
         {-1, -1, -1},
         "계속하시겠습니까?",
         {"스톱", "계속"},
         {kLeftButton, kRightButton},
         {},
         true,
         1},
    };
    return cases;
}

// Takes the popup through its whole opening for each layout case in one fixture. The cases share
// the table and the game manager, so a popup has to be gone before the next one opens.
TEST_F(PopGameTest, EachKindDrawsItsTitleCardsAndButtonsWhereTheyBelong) {
    // Money the questions show: a won score of 10 at twice the stake.
    gm->winScore = 10;
    gm->moneyMultiWin = 2;
    app->m_lComMoney = 100000000;
    app->m_lPointStake = 100;
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.name);
        CLayerPopGame* pop = Open(c.kind, c.args);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->shownKind, c.kind);
        ASSERT_NE(pop->frame, nullptr);
        EXPECT_EQ(pop->frame->getParent(), pop);
        EXPECT_TRUE(Near(pop->frame->getPosition(), {540, 1100}));

        // Nothing of the content, nor input, while the frame slides in.
        Run(kOpening - 2 * kFrame);
        EXPECT_EQ(pop->state, CVexoLayer::kStateBuilding);
        EXPECT_EQ(LabelWith(pop, c.title), nullptr);
        // Together with the run before it this ends one frame past kOpening. Checking two frames
        // before and one frame after pins the moment of the change without depending on the exact
        // frame it falls on.
        Run(3 * kFrame);
        EXPECT_EQ(pop->state, c.stateAfterOpening);

        // The title has to be looked up again here, since the earlier search ran before it existed
        // and returned null.
        fw::Label* title = LabelWith(pop, c.title);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getParent(), pop->frame);
        EXPECT_TRUE(Near(title->getPosition(), {540, 548}));
        EXPECT_TRUE(Near(title->getAnchorPoint(), {0.5f, 0.5f}));

        // Buttons: the labels in the frame, their touch boxes on the screen.
        ASSERT_EQ(pop->menuTable.count, static_cast<int>(c.boxes.size()));
        // The entry's position in the table is also the answer it gives, so the left box must be
        // entry 0 and the right box entry 1.
        for (size_t b = 0; b < c.boxes.size(); ++b) {
            SCOPED_TRACE(b);
            const S_SELECT_MENU& e = pop->menuTable.menu[b];
            EXPECT_EQ(e.left, c.boxes[b].left);
            EXPECT_EQ(e.right, c.boxes[b].right);
            EXPECT_EQ(e.bottom, c.boxes[b].bottom);
            EXPECT_EQ(e.top, c.boxes[b].top);
        }
        // Runs for the kinds with text buttons. The menu entry must point to the very label found
        // in the frame, because that node is the one scaled while the button is pressed.
        for (size_t b = 0; b < c.buttons.size(); ++b) {
            fw::Label* label = LabelWith(pop->frame, c.buttons[b]);
            ASSERT_NE(label, nullptr) << c.buttons[b];
            EXPECT_EQ(pop->menuTable.menu[b].node, label);
            EXPECT_TRUE(Near(label->getPosition(), {b == 0 ? 276.0f : 804.0f, 110}));
        }

        // Cards: faces, places and scales.
        std::vector<fw::Sprite*> cards = Cards(pop->frame);
        // Stops the case on a wrong count, as the loop below uses one index for both lists. The
        // order matters too: cards are expected from left to right.
        ASSERT_EQ(cards.size(), c.cards.size());
        for (size_t k = 0; k < cards.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(PicOf(cards[k]), c.cards[k].pic);
            EXPECT_TRUE(Near(cards[k]->getPosition(), {c.cards[k].x, c.cards[k].y}));
            EXPECT_FLOAT_EQ(cards[k]->getScale(), c.cards[k].scale);
        }
        if (c.kind == CLayerPopGame::kKindSelectCard) {
            // The two candidates are their own buttons.
            EXPECT_EQ(pop->menuTable.menu[0].node, cards[0]);
            EXPECT_EQ(pop->menuTable.menu[1].node, cards[1]);
            // A candidate rests at 1.2, not at 1, so the entry has to carry its own resting scale.
            // Going back to 1 after a press would leave the card smaller than it was drawn.
            EXPECT_FLOAT_EQ(pop->menuTable.menu[0].scale, 1.2f);
            EXPECT_FLOAT_EQ(pop->menuTable.menu[0].pressedScale, 1.1f);
        }

        // The money a stop (or a stop after the president) would bring.
        if (c.money) {
            // The go question and the president question take their sums from different methods.
            // The expected text is built from the same methods, so this checks the choice of sum,
            // its format and its place, not the arithmetic. Requiring more than zero keeps an
            // unset sum from passing.
            const std::int64_t money =
                c.kind == CLayerPopGame::kKindGoStop ? gm->getGostopMoney() : gm->getPresidentMoney();
            EXPECT_GT(money, 0);
            fw::Label* line =
                LabelWith(pop->frame, "수입 " + VexoUtil::SetDigitNumText(money, 1, 2, true, 1));
            ASSERT_NE(line, nullptr);
            EXPECT_TRUE(Near(line->getPosition(), {540, 288}));
            fw::Label* word = LabelWith(pop->frame, "스톱 시");
            ASSERT_NE(word, nullptr);
            EXPECT_TRUE(Near(word->getPosition(), {540, 368}));
        } else {
            EXPECT_EQ(LabelWith(pop->frame, "스톱 시"), nullptr);
        }

        // Closed, whatever the kind, before the next case.
        if (c.stateAfterOpening == CVexoLayer::kStateInput) {
            runner().touch(static_cast<float>(c.boxes[0].left + c.boxes[0].right) / 2.0f,
                           static_cast<float>(c.boxes[0].bottom) + 10.0f);
        }
        // Long enough for a notice to finish its hold and for an answered question to leave, so
        // one wait serves both.
        Run(2.0);
        ASSERT_FALSE(PopupAttached());
    }
}

// The number on the button is the go count plus one, held between 1 and 9: 2 gives 3고, 40 gives
// 9고, and a negative count falls back to 1고.
TEST_F(PopGameTest, GoButtonNamesTheNextGo) {
    struct Case {
        int goCount;
        const char* label;
    };
    // Past the last label the button still says the last go, never nothing.
    for (const Case& c : {Case{0, "1고"}, Case{1, "2고"}, Case{2, "3고"}, Case{8, "9고"}, Case{9, "9고"},
                          Case{40, "9고"}, Case{-1, "1고"}}) {
        SCOPED_TRACE(c.goCount);
        CLayerPopGame* pop = OpenAndSettle(CLayerPopGame::kKindGoStop, {c.goCount, -1, -1});
        fw::Label* go = LabelWith(pop->frame, c.label);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(pop->menuTable.menu[1].node, go);
        EXPECT_TRUE(Near(go->getPosition(), {804, 110}));
        // Any point in the stop box will do, and 880 lies between its edges 846 and 926. Without
        // an answer the question would stay open and block the next case.
        runner().touch(276, 880);
        Run(0.5);
        ASSERT_FALSE(PopupAttached());
    }
}

struct AnswerCase {
    const char* name;
    int kind;
    std::array<int, 3> args;
    float x, y;  // where the finger goes down
    // 0 for the left button and 1 for the right one, whatever the kind asks.
    int answer;
};

TEST_F(PopGameTest, TouchedButtonIsTheAnswerAndTheTableHearsOnce) {
    const AnswerCase cases[] = {
        {"stop", 7, {0, -1, -1}, 276, 886, 0},
        {"go", 7, {2, -1, -1}, 804, 886, 1},
        {"go at the box corner", 7, {2, -1, -1}, 972, 926, 1},
        {"stop at the box corner", 7, {0, -1, -1}, 108, 846, 0},
        {"animal", 10, {-1, -1, -1}, 276, 900, 0},
        {"double junk", 10, {-1, -1, -1}, 804, 870, 1},
        {"left card", 11, {17, 19, -1}, 400, 1048, 0},
        {"right card", 11, {17, 19, -1}, 680, 1048, 1},
        {"left card's edge", 11, {17, 19, -1}, 517, 877, 0},
        {"right card's edge", 11, {17, 19, -1}, 563, 1219, 1},
        {"president stop", 13, {-1, -1, -1}, 276, 886, 0},
        {"president continue", 13, {-1, -1, -1}, 804, 886, 1},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The table stub lives through the whole loop, so its records must be emptied or the count
        // of one close would fail from the second case on.
        owner->closes.clear();
        owner->touchesSeen = 0;
        CLayerPopGame* pop = OpenAndSettle(c.kind, c.args);
        ASSERT_EQ(pop->state, CVexoLayer::kStateInput);
        // Drops the sound played at opening, so that what is heard next can come only from the
        // press.
        runner().audio().clear();
        runner().touchDown(c.x, c.y);
        EXPECT_EQ(pop->pressedButton, c.answer);
        // The default button sound, at the press.
        EXPECT_EQ(SoundIndices(), std::vector<int>{1});
        runner().touchUp(c.x, c.y);
        const double answeredAt = runner().now();
        // The answer is in the record at the release, well before the table is told. The popup
        // then stays for 0.3 seconds in the leaving state.
        EXPECT_EQ(gm->askArg[CLayerPopGame::kAnswerArg], c.answer);
        EXPECT_EQ(pop->state, CVexoLayer::kStateLeaving);
        // This field stays 0 even when the right button was pressed. The answer has to be read
        // from the game manager's arguments.
        EXPECT_EQ(pop->choice, 0);

        // A second touch while it closes changes nothing.
        const float otherX = c.x < 540 ? c.x + 400 : c.x - 400;
        // From 276 this goes to 676, inside the right box, and from 804 to 404, inside the left
        // one. The opposite button is really hit there, and the first answer must still stand.
        runner().touch(otherX, c.y);
        EXPECT_EQ(gm->askArg[CLayerPopGame::kAnswerArg], c.answer);

        Run(0.3 - 2 * kFrame);
        EXPECT_TRUE(owner->closes.empty());
        EXPECT_TRUE(PopupAttached());
        Run(3 * kFrame);
        ASSERT_EQ(owner->closes.size(), 1u);
        EXPECT_EQ(owner->closes[0].kind, c.kind);
        EXPECT_EQ(owner->closes[0].answer, c.answer);
        EXPECT_NEAR(owner->closes[0].time - answeredAt, 0.3, 1.5 * kFrame);
        // The table hears while its popup is still counted as open; afterwards
        // the popup is gone and the flag is down.
        EXPECT_TRUE(owner->closes[0].popupOpen);
        EXPECT_FALSE(PopupAttached());
        EXPECT_FALSE(owner->popupOpen);
        EXPECT_EQ(pop->state, CVexoLayer::kStateClosing);
        // A further second shows that the close is not reported again after the popup has been
        // removed.
        Run(1.0);
        EXPECT_EQ(owner->closes.size(), 1u);
        EXPECT_EQ(owner->touchesSeen, 0);
    }
}

// The finger leaves the stop button and is lifted in the middle of the go button, yet the answer
// is 0. The press fixes the button; moving and releasing elsewhere neither changes nor cancels it.
TEST_F(PopGameTest, ButtonIsChosenWhereTheFingerWentDown) {
    CLayerPopGame* pop = OpenAndSettle(CLayerPopGame::kKindGoStop, {1, -1, -1});
    runner().touchDown(276, 886);
    runner().touchMove(700, 1500);
    runner().touchUp(804, 886);
    EXPECT_EQ(gm->askArg[CLayerPopGame::kAnswerArg], 0);
    EXPECT_EQ(pop->state, CVexoLayer::kStateLeaving);
}

TEST_F(PopGameTest, CancelledPressIsNotAnsweredByTheNextTouch) {
    // A press whose release never comes (the system took the touch away),
    // then a touch outside every button: nothing is answered.
    CLayerPopGame* pop = OpenAndSettle(CLayerPopGame::kKindSelectCard, {17, 19, -1});
    runner().touchDown(680, 1048);
    // Makes sure there is a pressed button to forget; otherwise the checks below would pass
    // without testing anything.
    ASSERT_EQ(pop->pressedButton, 1);
    fw::Node* card = pop->menuTable.menu[1].node;
    EXPECT_FLOAT_EQ(card->getScale(), 1.1f);
    fw::Touch cancel;
    cancel.location = {680, 1048};
    fw::Director::getInstance()->getEventDispatcher()->dispatchTouch(
        fw::EventDispatcher::TouchPhase::Cancelled, cancel);
    // A new press has to replace the remembered button even when it hits none. If index 1 were
    // kept, lifting this finger would answer with the right card.
    runner().touchDown(540, 1700);
    EXPECT_EQ(pop->pressedButton, -1);
    EXPECT_FLOAT_EQ(card->getScale(), 1.2f);
    runner().touchUp(540, 1700);
    EXPECT_EQ(gm->askArg[CLayerPopGame::kAnswerArg], kNoAnswer);
    EXPECT_EQ(pop->state, CVexoLayer::kStateInput);
    Run(1.0);
    EXPECT_TRUE(owner->closes.empty());
    // The next real press answers as usual.
    runner().touch(400, 1048);
    Run(0.5);
    ASSERT_EQ(owner->closes.size(), 1u);
    EXPECT_EQ(owner->closes[0].answer, 0);
}

TEST_F(PopGameTest, PressedButtonShrinksAndComesBackOnRelease) {
    struct Case {
        int kind;
        std::array<int, 3> args;
        float x, y;
        float normal, pressed;
    };
    for (const Case& c :
         {Case{11, {17, 19, -1}, 680, 1048, 1.2f, 1.1f}, Case{11, {17, 19, -1}, 400, 1048, 1.2f, 1.1f},
          Case{7, {0, -1, -1}, 804, 886, 1.0f, 0.95f}, Case{13, {-1, -1, -1}, 276, 886, 1.0f, 0.95f}}) {
        SCOPED_TRACE(c.kind);
        CLayerPopGame* pop = OpenAndSettle(c.kind, c.args);
        runner().touchDown(c.x, c.y);
        // The index is used on the menu right after this, and -1 would read outside it.
        ASSERT_GE(pop->pressedButton, 0);
        fw::Node* node = pop->menuTable.menu[pop->pressedButton].node;
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->getScale(), c.pressed);
        // The other button is untouched.
        EXPECT_FLOAT_EQ(pop->menuTable.menu[1 - pop->pressedButton].node->getScale(), c.normal);
        runner().touchUp(c.x, c.y);
        EXPECT_FLOAT_EQ(node->getScale(), c.normal);
        Run(0.5);
        ASSERT_FALSE(PopupAttached());
    }
}

// The kinds that ask a question with buttons, one case each.
class PopGameAskingKind : public PopGameTest, public ::testing::WithParamInterface<int> {
  protected:
    // The places of the kind's left and right buttons.
    static fw::Vec2 LeftButton(int kind) { return kind == 11 ? fw::Vec2{400, 1048} : fw::Vec2{276, 886}; }
    static fw::Vec2 RightButton(int kind) { return kind == 11 ? fw::Vec2{680, 1048} : fw::Vec2{804, 886}; }
};

// Runs each TEST_P body once per kind in a new fixture. The function turns the value into a
// readable ending such as Kind11, so a failure names its kind.
INSTANTIATE_TEST_SUITE_P(Kinds, PopGameAskingKind, ::testing::Values(7, 10, 11, 13),
                         [](const ::testing::TestParamInfo<int>& tested) {
                             return "Kind" + std::to_string(tested.param);
                         });

TEST_P(PopGameAskingKind, TouchesWhileOpeningAreSwallowedAndIgnored) {
    const int kind = GetParam();
    owner->closes.clear();
    owner->touchesSeen = 0;
    // The same arguments serve the four kinds: for the go question the first is a go count of 0,
    // and for the card choice the first two are pictures 0 and 1.
    CLayerPopGame* pop = Open(kind, {0, 1, -1});
    runner().audio().clear();
    // On the right button's place, early and late in the opening slide.
    const float x = RightButton(kind).x;
    const float y = RightButton(kind).y;
    Run(kFrame);
    runner().touch(x, y);
    Run(kOpening - 3 * kFrame);
    ASSERT_EQ(pop->state, CVexoLayer::kStateBuilding);
    runner().touchDown(x, y);
    // A press during the slide leaves no button remembered. That is what makes the release
    // harmless later, when the state has already become input.
    EXPECT_EQ(pop->pressedButton, -1);
    Run(3 * kFrame);
    ASSERT_EQ(pop->state, CVexoLayer::kStateInput);
    // A finger that went down during the opening and is lifted now does
    // not answer either.
    runner().touchUp(x, y);
    EXPECT_EQ(gm->askArg[CLayerPopGame::kAnswerArg], kNoAnswer);
    EXPECT_EQ(pop->state, CVexoLayer::kStateInput);
    EXPECT_TRUE(SoundIndices().empty());
    // Longer than the hold of a notice, so a question that wrongly closed by itself like one would
    // be caught here.
    Run(2.0);
    EXPECT_TRUE(owner->closes.empty());
    EXPECT_TRUE(PopupAttached());
    EXPECT_EQ(owner->touchesSeen, 0);
    // It still answers once open.
    runner().touch(x, y);
    Run(0.5);
    ASSERT_EQ(owner->closes.size(), 1u);
    EXPECT_EQ(owner->closes[0].answer, 1);
}

TEST_F(PopGameTest, TouchesOutsideTheButtonsAreSwallowedAndIgnored) {
    struct Case {
        int kind;
        std::array<int, 3> args;
    };
    // Points just outside each box, the gap between the buttons, the title,
    // the cards of the animal question, and the screen outside the frame.
    const fw::Vec2 misses[] = {{107, 886},  {445, 886},  {540, 886},  {635, 886},  {973, 886}, {276, 845},
                               {276, 927},  {804, 927},  {540, 1324}, {540, 1100}, {540, 300}, {540, 1700},
                               {282, 1048}, {518, 1048}, {562, 1048}, {798, 1048}, {400, 875}, {680, 1221}};
    for (const Case& c :
         {Case{7, {0, -1, -1}}, Case{10, {-1, -1, -1}}, Case{11, {17, 19, -1}}, Case{13, {-1, -1, -1}}}) {
        SCOPED_TRACE(c.kind);
        owner->closes.clear();
        owner->touchesSeen = 0;
        CLayerPopGame* pop = OpenAndSettle(c.kind, c.args);
        runner().audio().clear();
        // One list serves kinds with different boxes, so a miss for one can be a hit for another:
        // 400, 875 is on the stop button but one below the left card, while 445, 886 is beside the
        // stop button but on the left card.
        for (fw::Vec2 p : misses) {
            // Points that lie on this kind's buttons are not misses here.
            bool onButton = false;
            for (int b = 0; b < pop->menuTable.count; ++b) {
                const S_SELECT_MENU& e = pop->menuTable.menu[b];
                // Compares with the edges included, as the popup does; a point on an edge counts
                // as a button and is skipped.
                onButton |= p.x >= static_cast<float>(e.left) && p.x <= static_cast<float>(e.right) &&
                            p.y >= static_cast<float>(e.bottom) && p.y <= static_cast<float>(e.top);
            }
            if (onButton) continue;
            runner().touch(p.x, p.y);
            EXPECT_EQ(pop->pressedButton, -1) << p.x << "," << p.y;
        }
        EXPECT_EQ(gm->askArg[CLayerPopGame::kAnswerArg], kNoAnswer);
        EXPECT_EQ(pop->state, CVexoLayer::kStateInput);
        EXPECT_TRUE(SoundIndices().empty());
        EXPECT_EQ(owner->touchesSeen, 0);
        Run(2.0);
        EXPECT_TRUE(owner->closes.empty());
        runner().touch(c.kind == 11 ? 400 : 276, c.kind == 11 ? 1048 : 886);
        Run(0.5);
        ASSERT_EQ(owner->closes.size(), 1u);
        EXPECT_EQ(owner->closes[0].answer, 0);
    }
}

struct NoticeCase {
    const char* name;
    int kind;
    std::array<int, 3> args;
    double hold;              // after the opening slide
    std::vector<int> sounds;  // in order
    // The shake writes 0 itself, while the two president notices leave kNoAnswer in place.
    int answer;               // what the table reads
};

TEST_F(PopGameTest, NoticesCloseByThemselvesOnTime) {
    const NoticeCase cases[] = {
        {"president", 8, {3, -1, -1}, 1.5, {16}, kNoAnswer},
        {"floor president", 12, {0, -1, -1}, 1.5, {}, kNoAnswer},
        {"shake", 9, {4, 5, 6}, 1.4, {16, 35}, 0},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        owner->closes.clear();
        owner->touchesSeen = 0;
        runner().audio().clear();
        CLayerPopGame* pop = Open(c.kind, c.args);
        // Touches anywhere never close a notice early.
        Run(kOpening + 0.1);
        EXPECT_EQ(pop->state, CVexoLayer::kStateBuilding);
        for (fw::Vec2 p : {fw::Vec2{276, 886}, fw::Vec2{804, 886}, fw::Vec2{540, 1048}, fw::Vec2{540, 1700}})
            runner().touch(p.x, p.y);
        // Counted from the opening and not from now, so the time already spent on the touches does
        // not move the expected moment.
        const double closeAt = openedAt + kOpening + c.hold;
        Run(closeAt - runner().now() - 2 * kFrame);
        EXPECT_TRUE(owner->closes.empty());
        EXPECT_TRUE(PopupAttached());
        Run(3 * kFrame);
        ASSERT_EQ(owner->closes.size(), 1u);
        EXPECT_EQ(owner->closes[0].kind, c.kind);
        EXPECT_EQ(owner->closes[0].answer, c.answer);
        EXPECT_NEAR(owner->closes[0].time, closeAt, 1.5 * kFrame);
        EXPECT_FALSE(PopupAttached());
        EXPECT_FALSE(owner->popupOpen);
        EXPECT_EQ(SoundIndices(), c.sounds);
        EXPECT_EQ(owner->touchesSeen, 0);
    }
}

// The four questions share sound 15, the president and the shake use 16, and the floor president
// is silent.
TEST_F(PopGameTest, OpeningSoundsByKind) {
    struct Case {
        int kind;
        std::vector<int> sounds;
    };
    for (const Case& c : {Case{7, {15}}, Case{8, {16}}, Case{9, {16}}, Case{10, {15}}, Case{11, {15}},
                          Case{12, {}}, Case{13, {15}}}) {
        SCOPED_TRACE(c.kind);
        runner().audio().clear();
        // Taken before opening, with no run in between, so the sounds must start in the call
        // itself and not on a later frame.
        const double t = runner().now();
        Open(c.kind, {1, 2, 3});
        EXPECT_EQ(SoundIndices(), c.sounds);
        for (const Played& p : Sounds()) EXPECT_NEAR(p.time, t, 1e-9);
        Run(2.0);
        if (PopupAttached()) {
            runner().touch(c.kind == 11 ? 400 : 276, c.kind == 11 ? 1048 : 886);
            Run(0.5);
        }
        ASSERT_FALSE(PopupAttached());
    }
}

TEST_F(PopGameTest, ShakeMovesTheCardsThreeTimesAndComesBack) {
    CLayerPopGame* pop = Open(CLayerPopGame::kKindShake, {4, 5, 6});
    Run(kOpening + kFrame);
    std::vector<fw::Sprite*> cards = Cards(pop->frame);
    ASSERT_EQ(cards.size(), 3u);
    // The three cards hang on a node of their own between them and the frame. Moving that node
    // swings them together and leaves the title and the cards' own positions alone.
    fw::Node* row = cards[0]->getParent();
    ASSERT_NE(row, pop->frame);
    EXPECT_EQ(row->getParent(), pop->frame);
    EXPECT_EQ(cards[1]->getParent(), row);
    // The shake sound when the cards appear.
    const std::vector<Played> sounds = Sounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1].index, 35);
    EXPECT_NEAR(sounds[1].time - openedAt, kOpening, 1.5 * kFrame);
    // The answer is already written when the cards appear, long before the notice closes.
    EXPECT_EQ(gm->askArg[CLayerPopGame::kAnswerArg], 0);

    // Sample the row's offset every frame: three swings out to +15 and back.
    int peaks = 0;
    float maxX = 0, minX = 0;
    bool out = false;
    for (int f = 0; f < 54; ++f) {
        Run(kFrame);
        const float x = row->getPositionX();
        maxX = std::max(maxX, x);
        minX = std::min(minX, x);
        // A swing counts once when it passes 12 and the next can count only after falling below 3.
        // The gap between the limits keeps samples wavering near one of them from being taken for
        // extra swings.
        if (!out && x > 12) {
            out = true;
            ++peaks;
        } else if (out && x < 3) {
            out = false;
        }
    }
    EXPECT_EQ(peaks, 3);
    // The samples are a frame apart and can miss the exact top of a swing, hence the margin of
    // 0.5.
    EXPECT_NEAR(maxX, 15, 0.5);
    EXPECT_GE(minX, -0.01f);
    // At rest for the last half second.
    EXPECT_NEAR(row->getPositionX(), 0, 0.01);
    EXPECT_TRUE(PopupAttached());
}

TEST_P(PopGameAskingKind, BackKeyWhileAskingIsStoppedAndDoesNothing) {
    const int kind = GetParam();
    owner->closes.clear();
    owner->backKeysSeen = 0;
    CLayerPopGame* pop = OpenAndSettle(kind, {0, 1, -1});
    runner().audio().clear();
    // Pressed twice, so a popup that stopped only the first key would be noticed.
    runner().pressBack();
    runner().pressBack();
    EXPECT_EQ(owner->backKeysSeen, 0);
    EXPECT_EQ(pop->state, CVexoLayer::kStateInput);
    EXPECT_EQ(gm->askArg[CLayerPopGame::kAnswerArg], kNoAnswer);
    EXPECT_TRUE(SoundIndices().empty());
    Run(2.0);
    EXPECT_TRUE(owner->closes.empty());
    EXPECT_TRUE(PopupAttached());
    runner().touch(LeftButton(kind).x, LeftButton(kind).y);
    Run(0.5);
    ASSERT_EQ(owner->closes.size(), 1u);
}

TEST_F(PopGameTest, BackKeyOutsideInputPassesToTheTable) {
    // Opening, a notice, and after the answer: the popup lets the key through,
    // and only the table's own state decides.
    CLayerPopGame* pop = Open(CLayerPopGame::kKindGoStop, {0, -1, -1});
    // The key reaches the table but does not close the popup, which goes on to open and take its
    // answer below.
    runner().pressBack();
    EXPECT_EQ(owner->backKeysSeen, 1);
    Run(kOpening + kFrame);
    runner().touch(276, 886);
    ASSERT_EQ(pop->state, CVexoLayer::kStateLeaving);
    runner().pressBack();
    EXPECT_EQ(owner->backKeysSeen, 2);
    Run(0.5);
    ASSERT_EQ(owner->closes.size(), 1u);
    EXPECT_EQ(owner->closes[0].answer, 0);

    Open(CLayerPopGame::kKindPresident, {1, -1, -1});
    Run(kOpening + 0.5);
    runner().pressBack();
    EXPECT_EQ(owner->backKeysSeen, 3);
    Run(2.0);
    EXPECT_EQ(owner->closes.size(), 2u);
}

TEST_F(PopGameTest, TableMayOpenTheNextPopupWhileHearingOfTheFirst) {
    // The person's president: the notice, then the question to go on.
    owner->then = [](OwnerStub& o) {
        // The question's close comes through here as well. Without this check it would open
        // another question each time. The kind is read from the newest record, so the close must
        // be recorded before this runs.
        if (o.closes.back().kind == CLayerPopGame::kKindPresident) {
            CGameManager::GetInstance()->askKind = CLayerPopGame::kKindPresidentQst;
            o.openGamePopup();
        }
    };
    Open(CLayerPopGame::kKindPresident, {5, -1, -1});
    Run(kOpening + 1.5 + 2 * kFrame);
    ASSERT_EQ(owner->closes.size(), 1u);
    // This follows the popup that Open made, so it is false even though another one is now on the
    // table. The new one has to be found among the table's children.
    EXPECT_FALSE(PopupAttached());
    // The question is open, and the table still knows it has a popup.
    CLayerPopGame* next = nullptr;
    for (const auto& child : owner->getChildren())
        if (auto* p = dynamic_cast<CLayerPopGame*>(child.get())) next = p;
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->shownKind, CLayerPopGame::kKindPresidentQst);
    // The second popup raises the flag during the first one's close. The first must not lower it
    // again while finishing, or the table would act as if nothing were open.
    EXPECT_TRUE(owner->popupOpen);
    EXPECT_EQ(owner->state, kStatePopupOpen);
    Run(kOpening + kFrame);
    ASSERT_NE(LabelWith(next, "계속"), nullptr);
    runner().touch(804, 886);
    Run(0.5);
    ASSERT_EQ(owner->closes.size(), 2u);
    EXPECT_EQ(owner->closes[1].kind, CLayerPopGame::kKindPresidentQst);
    EXPECT_EQ(owner->closes[1].answer, 1);
    EXPECT_FALSE(owner->popupOpen);
    EXPECT_TRUE(owner->getChildren().empty());
}

TEST_F(PopGameTest, DamagedRecordStillEndsInAClose) {
    struct Case {
        const char* name;
        int kind;
        std::array<int, 3> args;
        size_t cards;
    };
    // Kinds the popup has nothing to show for, a month off the calendar, and
    // faces off the deck: each is shown as far as it can be and closes, so the
    // round never waits on a popup that cannot end.
    const Case cases[] = {
        {"no question", -1, {-1, -1, -1}, 0},    {"a turn event", 3, {-1, -1, -1}, 0},
        {"unknown kind", 99, {-1, -1, -1}, 0},   {"month past december", 8, {12, -1, -1}, 0},
        {"negative month", 12, {-5, -1, -1}, 0}, {"shake with missing faces", 9, {7, -1, 51}, 1},
    };
    // No case is touched, so the closes come from the popup itself. In the shake, -1 and 51 are
    // left out and picture 7 alone is drawn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner->closes.clear();
        CLayerPopGame* pop = Open(c.kind, c.args);
        Run(kOpening + kFrame);
        EXPECT_EQ(Cards(pop->frame).size(), c.cards);
        Run(2.0);
        ASSERT_EQ(owner->closes.size(), 1u);
        // The kind is reported as it was given, even -1 or 99, so the table can tell which request
        // has ended.
        EXPECT_EQ(owner->closes[0].kind, c.kind);
        EXPECT_FALSE(PopupAttached());
        EXPECT_FALSE(owner->popupOpen);
    }
}

TEST_F(PopGameTest, CardChoiceWithAFaceOffTheDeckCanStillBeAnswered) {
    CLayerPopGame* pop = OpenAndSettle(CLayerPopGame::kKindSelectCard, {-1, 30, -1});
    ASSERT_EQ(pop->menuTable.count, 2);
    // The entry keeps its box though it has no card to show. A press on it therefore has to skip
    // the scaling, as there is no node to shrink.
    EXPECT_EQ(pop->menuTable.menu[0].node, nullptr);
    ASSERT_EQ(Cards(pop->frame).size(), 1u);
    runner().touch(400, 1048);
    Run(0.5);
    ASSERT_EQ(owner->closes.size(), 1u);
    EXPECT_EQ(owner->closes[0].answer, 0);
}

TEST_F(PopGameTest, PopupWritesOnlyTheAnswer) {
    CLayerPopGame* pop = OpenAndSettle(CLayerPopGame::kKindSelectCard, {17, 19, -1});
    // These two slots lie on either side of the answer, which is slot 4. Marking them after the
    // opening shows whether the answer spills into a neighbour.
    gm->askArg[3] = 33;
    gm->askArg[5] = 44;
    runner().touch(680, 1048);
    EXPECT_EQ(gm->askKind, CLayerPopGame::kKindSelectCard);
    const int expected[] = {17, 19, -1, 33, 1, 44};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(gm->askArg[i], expected[i]) << i;
    EXPECT_EQ(pop->state, CVexoLayer::kStateLeaving);
}

TEST_F(PopGameTest, PopupWithoutATableStillGoes) {
    // A popup on a plain node closes and is removed; nothing to tell.
    gm->askKind = CLayerPopGame::kKindGoStop;
    // The kind and its argument are set before the layer is built, since here the fixture's own
    // opening helper is not used.
    gm->askArg[0] = 0;
    fw::Node* plain = fw::Node::create();
    scene()->addChild(plain);
    // The counted reference keeps the popup alive after it leaves its parent, so its state can
    // still be read at the end.
    fw::RefPtr<CLayerPopGame> pop(BuildLayer<CLayerPopGame>());
    plain->addChild(pop.get());
    Run(kOpening + kFrame);
    runner().touch(804, 886);
    Run(0.5);
    EXPECT_EQ(pop->getParent(), nullptr);
    EXPECT_EQ(pop->state, CVexoLayer::kStateClosing);
}

}  // namespace
}  // namespace poptest
