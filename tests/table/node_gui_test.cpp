// The game table's heads-up display: its pieces and where they lie, the
// background of the hour, the money and score texts, the turn highlight, the
// first-player mark and the display without its pictures or its font.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "framework/framework.h"
#include "framework/test_support.h"
#include "profile/app_manager.h"
#include "profile/wall_clock.h"
#include "rules/game_manager.h"
#include "table/node_gui.h"

namespace {

constexpr fw::Color4B kWhite{255, 255, 255, 255};
// Differs from white by 255 in blue but only by 15 in green, so it is the blue channel that lets
// BoxHolds tell the two apart.
constexpr fw::Color4B kYellow{255, 240, 0, 255};

// The profile and the rules engine are singletons that outlive a test, so SetUp puts back the
// values the display reads. Tests then change single values, before Build to affect what is built
// or after it to see what an update call picks up.
class NodeGuiTest : public fwtest::HeadlessTest {
  protected:
    void SetUp() override {
        fwtest::HeadlessTest::SetUp();
        // Assigns only the saved-data base part of the manager; members declared in AppManager
        // itself keep their values.
        static_cast<S_SAVE_DATA&>(*app) = S_SAVE_DATA{};
        app->m_lUserMoney = 10000;
        app->m_lComMoney = 12345;
        app->m_iBgSetting = 1;  // no dependence on the hour unless a test asks for it
        app->pushCount = 0;
        app->attendBonus = 1;
        for (CGamePlayer* p : gm->players) p->init();
        gm->firstPlayer = PLAYER_USER;
        gm->current = PLAYER_USER;
        // Factors of 1 are neutral: with them a score shows as plain points, without the
        // multiplier suffix.
        gm->nagariMulti = gm->pushMulti = gm->attendMulti = 1;
    }

    // Returns null when creation fails, so callers assert on the result before using it. The bars
    // are filled during creation, which means money and options must be set before this call to
    // appear in them.
    CNodeGUI* Build() {
        CNodeGUI* gui = CNodeGUI::create();
        if (gui) scene()->addChild(gui);
        return gui;
    }

    // Junk worth `value` in single junk cards.
    void GivePi(int player, int value) {
        // In the cases below ten single cards score 1 point and each further one adds 1, so 12
        // give 3 points and 16 give 7.
        for (int i = 0; i < value; ++i) gm->players[player]->insert_card_pi(i, 1);
    }

    static fw::Texture* Picture(const char* name) {
        // Asks the same toolkit the display uses, so a test can tell which picture a sprite
        // carries by comparing texture pointers.
        return CDraw::GetInstance()->GetTexture("qvImage/game/", name);
    }

    // A missing label yields a text no case expects, so the comparison fails instead of
    // dereferencing null.
    static std::string Text(const fw::Label* label) { return label ? label->getString() : "<no label>"; }

    AppManager* app = AppManager::GetInstance();
    CGameManager* gm = CGameManager::GetInstance();
};

// ---- Build and layout ----

TEST_F(NodeGuiTest, BuildStepSetsFieldsAndLeavesTheTurnUnshown) {
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->manager, CGameManager::GetInstance());
    EXPECT_EQ(gui->draw, CDraw::GetInstance());
    // The order of the children is fixed: background, highlight, person's bar, computer's bar. The
    // sprite cases below index into it.
    ASSERT_EQ(gui->getChildrenCount(), 4u);
    EXPECT_EQ(gui->profiles[0], gui->getChildren()[2].get());
    EXPECT_EQ(gui->profiles[1], gui->getChildren()[3].get());
    // -1 stands for no turn painted yet, so the first updateTurn paints whichever player is on
    // turn.
    EXPECT_EQ(gui->shownTurn, -1);
}

TEST_F(NodeGuiTest, InitVarClearsTheToolkitTheBarsAndTheShownTurn) {
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    // A fresh display already holds -1 here, so without another value first the check below would
    // pass even if Init_Var did not touch the field.
    gui->shownTurn = 1;
    gui->Init_Var();
    EXPECT_EQ(gui->draw, nullptr);
    EXPECT_EQ(gui->profiles[0], nullptr);
    EXPECT_EQ(gui->profiles[1], nullptr);
    EXPECT_EQ(gui->shownTurn, -1);
    // The engine stays connected.
    EXPECT_EQ(gui->manager, CGameManager::GetInstance());
}

// One expected sprite, looked up in one of two ways depending on owner. The HUD's own children are
// found by position, because the two bars have no tag of their own (-1) to find them by; the marks
// inside the bars are found by tag.
struct SpriteCase {
    const char* name;
    int owner;  // -1 the HUD itself, else the profile bar of that player
    int index;  // with owner -1: position among the HUD's children, else the child's tag
    int tag;
    const char* picture;
    fw::Rect rect;
    fw::Vec2 position;
    int zOrder;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name on a
// failure instead of its raw bytes.
void PrintTo(const SpriteCase& c, std::ostream* os) {
    *os << c.name;
}

// Positions are sprite centres in a 1080 x 1920 design space. The background centre is therefore
// 540, 960, and the highlight, 556 high and centred at 278, covers y 0 to 556. The bars are 168
// high: the person's covers 528 to 696, the computer's 1530 to 1698. Both marks come from one
// picture, whose left 108 pixels show the first player and the next 108 the second.
const SpriteCase kSprites[] = {
    {"background", -1, 0, 6, "game_bg_1.jpg", {0, 0, 1080, 1920}, {540, 960}, -1},
    {"turnHighlight", -1, 1, 7, "blind_turn.png", {0, 0, 1080, 556}, {540, 278}, 0},
    {"personBar", -1, 2, -1, "game_profile.png", {0, 0, 1080, 168}, {540, 612}, 0},
    {"computerBar", -1, 3, -1, "game_profile.png", {0, 0, 1080, 168}, {540, 1614}, 0},
    {"personFirstMark", 0, 5, 5, "mark_first.png", {0, 0, 108, 108}, {54, 84}, 0},
    {"computerSecondMark", 1, 5, 5, "mark_first.png", {108, 0, 108, 108}, {54, 84}, 0},
};

class NodeGuiSprites : public NodeGuiTest, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(NodeGuiSprites, PictureRectanglePositionAndOrder) {
    const SpriteCase& c = GetParam();
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    // at() throws on a missing child, which GoogleTest reports as a failure, where plain indexing
    // would read past the end.
    fw::Node* node = c.owner < 0 ? gui->getChildren().at(static_cast<size_t>(c.index)).get()
                                 : gui->profiles[c.owner]->getChildByTag(c.index);
    auto* sprite = dynamic_cast<fw::Sprite*>(node);
    ASSERT_NE(sprite, nullptr);
    fw::Texture* expected = Picture(c.picture);
    // Checked for null first, since a sprite without a texture would otherwise equal a picture
    // that failed to load.
    ASSERT_NE(expected, nullptr) << c.picture;
    EXPECT_EQ(sprite->getTexture(), expected);
    EXPECT_EQ(sprite->getTag(), c.tag);
    EXPECT_EQ(sprite->getTextureRect(), c.rect);
    EXPECT_EQ(sprite->getPosition(), c.position);
    EXPECT_EQ(sprite->getLocalZOrder(), c.zOrder);
    EXPECT_EQ(sprite->getAnchorPoint(), fw::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);
    EXPECT_TRUE(sprite->isVisible());
}

// The case name becomes part of the test name, so it must be unique within the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Children, NodeGuiSprites, ::testing::ValuesIn(kSprites),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(NodeGuiTest, BarsAreDrawnOverTheBackgroundAndTheHighlight) {
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    std::vector<fw::Node*> order = gui->getChildrenInDrawOrder();
    ASSERT_EQ(order.size(), 4u);
    // Only the background has a negative z order. The other three share 0 and are drawn in the
    // order they were added, so the bars come out on top only because they are added after the
    // highlight.
    EXPECT_EQ(order[0]->getTag(), CNodeGUI::kTagBackground);
    EXPECT_EQ(order[1]->getTag(), CNodeGUI::kTagTurnHighlight);
    EXPECT_EQ(order[2], gui->profiles[0]);
    EXPECT_EQ(order[3], gui->profiles[1]);
}

struct LabelCase {
    const char* name;
    int tag;
    fw::Vec2 position;
    fw::Vec2 anchor;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

// Positions are local to a bar 1080 wide and 168 high, so y 84 is its middle. The money is
// anchored at its right edge, 24 short of the bar's end, and grows to the left. The score is
// anchored at its left edge, 4 past the 108 wide mark, and grows to the right, so a longer text
// does not move its fixed edge.
const LabelCase kLabels[] = {
    {"money", 4, {1056, 84}, {1.0f, 0.5f}},
    {"score", 3, {112, 84}, {0.0f, 0.5f}},
};

class NodeGuiLabels : public NodeGuiTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(NodeGuiLabels, BothBarsCarryTheLabelInPlace) {
    const LabelCase& c = GetParam();
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        auto* label = dynamic_cast<fw::Label*>(gui->profiles[player]->getChildByTag(c.tag));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getPosition(), c.position);
        EXPECT_EQ(label->getAnchorPoint(), c.anchor);
        EXPECT_FLOAT_EQ(label->getFontSize(), 56.0f);
        // Only the end of the path is compared, because the asset root in front of it differs
        // between machines.
        EXPECT_TRUE(label->getFontPath().ends_with("font/font.ttf")) << label->getFontPath();
        // Both bars are still white, as building paints no turn.
        EXPECT_EQ(label->getTextColor(), kWhite);
    }
}

INSTANTIATE_TEST_SUITE_P(Children, NodeGuiLabels, ::testing::ValuesIn(kLabels),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(NodeGuiTest, BuiltBarsShowTheMoneyAndAnEmptyScore) {
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    // 만 counts ten thousands: 10000 becomes 1만 with nothing after it, and 12345 becomes 1만
    // followed by 2345. The scores stay empty until initGUI, update_score or refresh writes them.
    EXPECT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagMoney)), "1만냥");
    EXPECT_EQ(Text(gui->profileLabel(1, CNodeGUI::kTagMoney)), "1만2345냥");
    EXPECT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagScore)), "");
    EXPECT_EQ(Text(gui->profileLabel(1, CNodeGUI::kTagScore)), "");
}

// ---- Background of the hour ----

struct BackgroundCase {
    // Setting 0 follows the clock, 1 fixes the day picture and 2 the night picture; hour and
    // minute matter only with 0.
    const char* name;
    int setting;
    int hour, minute;
    const char* picture;
};

void PrintTo(const BackgroundCase& c, std::ostream* os) {
    *os << c.name;
}

// Day runs from 7:00 up to and including 18:59. The cases sit on both sides of each edge, 6:59
// against 7:00 and 18:59 against 19:00, and the two fixed settings are tried at an hour when the
// clock would choose the other picture.
const BackgroundCase kBackgrounds[] = {
    {"noonIsDay", 0, 12, 0, "game_bg_1.jpg"},          {"sevenIsDay", 0, 7, 0, "game_bg_1.jpg"},
    {"beforeSevenIsNight", 0, 6, 59, "game_bg_2.jpg"}, {"lastDayMinute", 0, 18, 59, "game_bg_1.jpg"},
    {"nineteenIsNight", 0, 19, 0, "game_bg_2.jpg"},    {"midnightIsNight", 0, 0, 0, "game_bg_2.jpg"},
    {"fixedDayAtNight", 1, 23, 0, "game_bg_1.jpg"},    {"fixedNightAtNoon", 2, 12, 0, "game_bg_2.jpg"},
};

class NodeGuiBackground : public NodeGuiTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(NodeGuiBackground, PictureFollowsTheOptionOrTheHour) {
    const BackgroundCase& c = GetParam();
    // If both names gave the same texture, or both failed to load, the pointer comparison at the
    // end could not tell day from night.
    ASSERT_NE(Picture("game_bg_1.jpg"), Picture("game_bg_2.jpg"));
    app->m_iBgSetting = c.setting;
    // The clock is held at this time until the pin leaves scope. It has to be in place before
    // Build, because the picture is chosen while the display is created.
    WallClock::ScopedPin pin(WallClock::FromLocal(2026, 12, 23, c.hour, c.minute));
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    auto* bg = dynamic_cast<fw::Sprite*>(gui->getChildByTag(CNodeGUI::kTagBackground));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getTexture(), Picture(c.picture));
}

INSTANTIATE_TEST_SUITE_P(Hours, NodeGuiBackground, ::testing::ValuesIn(kBackgrounds),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(NodeGuiTest, DamagedBackgroundOptionLeavesNoBackgroundAndTheRestStands) {
    // The value lies outside the known settings 0 to 2. No picture is chosen and no background
    // child is added, yet creation succeeds and the other pieces are still there.
    app->m_iBgSetting = 9;
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->getChildByTag(CNodeGUI::kTagBackground), nullptr);
    EXPECT_NE(gui->getChildByTag(CNodeGUI::kTagTurnHighlight), nullptr);
    EXPECT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagMoney)), "1만냥");
}

// ---- Money ----

struct MoneyCase {
    std::int64_t user, com;
    const char* userText;
    const char* comText;
};

void PrintTo(const MoneyCase& c, std::ostream* os) {
    *os << c.user << " / " << c.com;
}

// Digits are grouped by four, with a unit after each group: 만, 억, 조, 경. Two groups at most are
// shown and the rest is cut, not rounded: 123456789 splits into 1억, 2345만 and 6789, and the last
// is dropped. A group is written without leading zeros, so 100005 reads 10만5. An amount of 922경 is
// about 9.22e18, close to the top of a signed 64-bit integer.
const MoneyCase kMoney[] = {
    {0, 5000, "0냥", "5000냥"},
    {100005, 123456789, "10만5냥", "1억2345만냥"},
    {100012345678, 1234567890123, "1000억1234만냥", "1조2345억냥"},
    {AppManager::kMoneyLimit, 1000000, "922경냥", "100만냥"},
};

class NodeGuiMoney : public NodeGuiTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(NodeGuiMoney, UpdateMoneyWritesBothBarsInKoreanUnits) {
    const MoneyCase& c = GetParam();
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    app->m_lUserMoney = c.user;
    app->m_lComMoney = c.com;
    // The amount is read from the profile at the time of the call, while the label keeps its old
    // text until update_money runs.
    EXPECT_EQ(gui->get_player_money(0), c.user);
    EXPECT_EQ(gui->get_player_money(1), c.com);
    gui->update_money();
    EXPECT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagMoney)), c.userText);
    EXPECT_EQ(Text(gui->profileLabel(1, CNodeGUI::kTagMoney)), c.comText);
}

INSTANTIATE_TEST_SUITE_P(Amounts, NodeGuiMoney, ::testing::ValuesIn(kMoney));

TEST_F(NodeGuiTest, MoneyLabelsChangeOnlyWhenAskedAndOnlyForThatPlayer) {
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    app->m_lUserMoney = 50000;
    app->m_lComMoney = 70000;
    // Half a second of frames passes with new amounts in the profile, which shows that the labels
    // are not refreshed by the frame loop. Code that changes the money has to call an update
    // itself.
    frames(30);
    EXPECT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagMoney)), "1만냥");
    EXPECT_EQ(Text(gui->profileLabel(1, CNodeGUI::kTagMoney)), "1만2345냥");
    gui->update_player_money(1);
    EXPECT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagMoney)), "1만냥");
    EXPECT_EQ(Text(gui->profileLabel(1, CNodeGUI::kTagMoney)), "7만냥");
    gui->update_player_money(0);
    EXPECT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagMoney)), "5만냥");
}

TEST_F(NodeGuiTest, NoPlayerHasNoMoney) {
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    // 2 and -1 are the nearest indices outside the two players. Reading gives 0, and updating must
    // neither index past the bars nor alter a label.
    EXPECT_EQ(gui->get_player_money(2), 0);
    EXPECT_EQ(gui->get_player_money(-1), 0);
    gui->update_player_money(2);
    gui->update_player_money(-1);
    EXPECT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagMoney)), "1만냥");
}

// ---- Score and the running multiplier ----

struct ScoreCase {
    // Inputs for both players and the expected result. The score is the value update_score
    // returns, before any multiplier; the texts show the points and the multiplier side by side,
    // not their product.
    const char* name;
    int userPi, comPi;
    int userGo, userShake;
    int nagari, push, attend;
    int score;
    const char* userText;
    const char* comText;
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << c.name;
}

// Sixteen junk cards give 7 points. A shake doubles, so two shakes make x4 even on a 1-point hand.
// Three gos add 3 points and double once: 7 + 3 = 10, shown as 10점x2배. An opponent holding 3 junk
// cards brings a x2, while one with none does not, as sevenPlain shows. The factor for drawn
// rounds belongs to the round, so it appears in both bars, even beside 0 points.
const ScoreCase kScores[] = {
    {"nothingYet", 0, 0, 0, 0, 1, 1, 1, 0, "0점", "0점"},
    {"sevenPlain", 16, 0, 0, 0, 1, 1, 1, 7, "7점", "0점"},
    {"sevenAfterAShake", 16, 0, 0, 1, 1, 1, 1, 7, "7점x2배", "0점"},
    {"junkBakOnTheOpponent", 16, 3, 0, 0, 1, 1, 1, 7, "7점x2배", "0점"},
    {"threeGos", 16, 0, 3, 0, 1, 1, 1, 10, "10점x2배", "0점"},
    {"twoShakesBelowSeven", 10, 0, 0, 2, 1, 1, 1, 1, "1점x4배", "0점"},
    {"drawnRoundsShowForBoth", 0, 0, 0, 0, 4, 1, 1, 0, "0점x4배", "0점x4배"},
    {"pushAndAttendanceAreNotShown", 16, 0, 0, 0, 1, 2, 3, 7, "7점", "0점"},
};

class NodeGuiScore : public NodeGuiTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(NodeGuiScore, ScoreTextAndReturnedScore) {
    const ScoreCase& c = GetParam();
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    // The cards and counters go straight into the engine after the bars are built, so only the
    // update_score calls below can bring them into the texts.
    GivePi(0, c.userPi);
    GivePi(1, c.comPi);
    gm->players[0]->goCount = c.userGo;
    gm->players[0]->shakeCount = c.userShake;
    gm->nagariMulti = c.nagari;
    gm->pushMulti = c.push;
    gm->attendMulti = c.attend;
    EXPECT_EQ(gui->update_score(0), c.score);
    EXPECT_EQ(gui->update_score(1), 0);
    EXPECT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagScore)), c.userText);
    EXPECT_EQ(Text(gui->profileLabel(1, CNodeGUI::kTagScore)), c.comText);
}

INSTANTIATE_TEST_SUITE_P(Scores, NodeGuiScore, ::testing::ValuesIn(kScores),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(NodeGuiTest, ScoreFollowsTheFactorsAsTheyStandAndTouchesOnlyThatBar) {
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    // The computer scores here, so that a mix-up of the two bars would show in the person's label,
    // which must stay empty.
    GivePi(1, 16);
    EXPECT_EQ(gui->update_score(1), 7);
    EXPECT_EQ(Text(gui->profileLabel(1, CNodeGUI::kTagScore)), "7점");
    EXPECT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagScore)), "");
    // The engine's own record of the factors is brought up to date as well.
    gm->players[1]->shakeCount = 1;
    EXPECT_EQ(gui->update_score(1), 7);
    // update_score also stores the recalculated factor in the player: one shake makes it 2, while
    // the returned score stays at 7.
    EXPECT_EQ(gm->players[1]->totalMulti, 2);
    EXPECT_EQ(Text(gui->profileLabel(1, CNodeGUI::kTagScore)), "7점x2배");
    EXPECT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagScore)), "");
}

TEST_F(NodeGuiTest, ScoreOfNoPlayerIsZeroAndChangesNothing) {
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    // Gives both labels a known text first, so that a write caused by an invalid index would be
    // noticed.
    gui->initGUI();
    EXPECT_EQ(gui->update_score(2), 0);
    EXPECT_EQ(gui->update_score(-1), 0);
    EXPECT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagScore)), "0점");
    EXPECT_EQ(Text(gui->profileLabel(1, CNodeGUI::kTagScore)), "0점");
}

TEST_F(NodeGuiTest, UpdateStatRaisesTheCountOfThePlayerOnTurn) {
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    // The argument selects a counter, not a player: 0 raises goCount, 1 shakeCount and 2
    // ppeokCount. The player is whoever is current in the engine, and the new count is returned.
    gm->current = PLAYER_COM;
    EXPECT_EQ(gui->update_stat(0), 1);
    EXPECT_EQ(gui->update_stat(0), 2);
    EXPECT_EQ(gui->update_stat(1), 1);
    EXPECT_EQ(gui->update_stat(2), 1);
    EXPECT_EQ(gm->players[1]->goCount, 2);
    EXPECT_EQ(gm->players[1]->shakeCount, 1);
    EXPECT_EQ(gm->players[1]->ppeokCount, 1);
    EXPECT_EQ(gm->players[0]->goCount, 0);
}

// ---- Turn highlight ----

TEST_F(NodeGuiTest, TurnHighlightAndColoursMoveWithTheTurn) {
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    fw::Node* highlight = gui->getChildByTag(CNodeGUI::kTagTurnHighlight);
    ASSERT_NE(highlight, nullptr);
    struct Step {
        int current;
        fw::Vec2 at;
    };
    // The third step returns to the person, which checks that the highlight moves back and that
    // the computer's labels lose their yellow again. At y 1950 the 556 high picture starts at
    // 1672, so it reaches into the computer's bar and runs past the 1920 edge of the design space.
    for (Step s : {Step{0, {540, 278}}, Step{1, {540, 1950}}, Step{0, {540, 278}}}) {
        SCOPED_TRACE(s.current);
        gm->current = s.current;
        gui->updateTurn();
        EXPECT_EQ(gui->shownTurn, s.current);
        EXPECT_EQ(highlight->getPosition(), s.at);
        for (int player = 0; player < 2; ++player) {
            fw::Color4B want = player == s.current ? kYellow : kWhite;
            EXPECT_EQ(gui->profileLabel(player, CNodeGUI::kTagMoney)->getTextColor(), want) << player;
            EXPECT_EQ(gui->profileLabel(player, CNodeGUI::kTagScore)->getTextColor(), want) << player;
        }
    }
}

TEST_F(NodeGuiTest, SameTurnTwiceRepaintsNothingUntilTheNextRound) {
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    fw::Node* highlight = gui->getChildByTag(CNodeGUI::kTagTurnHighlight);
    ASSERT_NE(highlight, nullptr);
    gm->current = PLAYER_COM;
    // Paints the computer's turn, so that shownTurn already matches when updateTurn is called
    // below.
    gui->initGUI();
    ASSERT_EQ(highlight->getPosition(), fw::Vec2(540, 1950));

    // Disturb what updateTurn paints; a second call for the same turn must leave it.
    highlight->setPosition(1, 2);
    gui->profileLabel(1, CNodeGUI::kTagMoney)->setTextColor(kWhite);
    gui->updateTurn();
    EXPECT_EQ(highlight->getPosition(), fw::Vec2(1, 2));
    EXPECT_EQ(gui->profileLabel(1, CNodeGUI::kTagMoney)->getTextColor(), kWhite);
    // Stopping the turn neither moves the highlight nor forgets the shown turn, so a later
    // updateTurn for the same player would still paint nothing.
    gui->stopTurn();
    EXPECT_EQ(highlight->getPosition(), fw::Vec2(1, 2));
    EXPECT_EQ(gui->shownTurn, PLAYER_COM);

    // A new round forgets the shown turn, so the same turn is painted again.
    gui->initGUI();
    EXPECT_EQ(highlight->getPosition(), fw::Vec2(540, 1950));
    EXPECT_EQ(gui->profileLabel(1, CNodeGUI::kTagMoney)->getTextColor(), kYellow);
    EXPECT_EQ(gui->profileLabel(0, CNodeGUI::kTagMoney)->getTextColor(), kWhite);
}

// ---- Round start and continuation ----

class NodeGuiFirstPlayer : public NodeGuiTest, public ::testing::WithParamInterface<int> {};

TEST_P(NodeGuiFirstPlayer, RoundStartResetsScoresAndMarksTheFirstPlayer) {
    const int first = GetParam();
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    GivePi(0, 16);
    GivePi(1, 12);
    gui->update_score(0);
    gui->update_score(1);
    ASSERT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagScore)), "7점");

    gm->firstPlayer = first;
    gm->current = first;
    app->m_lUserMoney = 20000;
    // The engine still holds the junk given above, yet both scores must read 0점: a round start
    // writes zero instead of recalculating. It also rewrites the money, resets both marks and
    // paints the turn, so firstPlayer and current must be set before the call.
    gui->initGUI();
    EXPECT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagScore)), "0점");
    EXPECT_EQ(Text(gui->profileLabel(1, CNodeGUI::kTagScore)), "0점");
    EXPECT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagMoney)), "2만냥");
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        fw::Sprite* mark = gui->firstMark(player);
        ASSERT_NE(mark, nullptr);
        float x = player == first ? 0.0f : 108.0f;
        EXPECT_EQ(mark->getTextureRect(), fw::Rect(x, 0, 108, 108));
        EXPECT_EQ(mark->getPosition(), fw::Vec2(54, 84));
    }
    EXPECT_EQ(gui->shownTurn, first);
    EXPECT_EQ(gui->getChildByTag(CNodeGUI::kTagTurnHighlight)->getPosition(),
              CNodeGUI::turnHighlightPosition(first));
}

INSTANTIATE_TEST_SUITE_P(EachPlayer, NodeGuiFirstPlayer, ::testing::Values(0, 1));

TEST_F(NodeGuiTest, RefreshShowsARoundHeldInMemory) {
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    gm->firstPlayer = PLAYER_USER;
    // The player on turn differs from the first player, so the check can tell whether the mark
    // follows firstPlayer and the highlight follows current.
    gm->current = PLAYER_COM;
    GivePi(0, 12);
    GivePi(1, 16);
    gm->players[1]->shakeCount = 1;
    // Unlike initGUI, this recalculates the scores from the cards the engine holds: 12 junk cards
    // give 3 points, and 16 with one shake give 7 at x2.
    gui->refresh();
    EXPECT_EQ(Text(gui->profileLabel(0, CNodeGUI::kTagScore)), "3점");
    EXPECT_EQ(Text(gui->profileLabel(1, CNodeGUI::kTagScore)), "7점x2배");
    EXPECT_EQ(gui->shownTurn, PLAYER_COM);
    EXPECT_EQ(gui->getChildByTag(CNodeGUI::kTagTurnHighlight)->getPosition(), fw::Vec2(540, 1950));
    EXPECT_EQ(gui->firstMark(0)->getTextureRect().origin.x, 0.0f);
    EXPECT_EQ(gui->firstMark(1)->getTextureRect().origin.x, 108.0f);
}

// ---- Drawn ----

// True when some pixel of the design-space box is close to the colour.
bool BoxHolds(fw::HeadlessRunner& runner, fw::Rect box, fw::Color4B colour) {
    // Scans the box pixel by pixel and stops at the first match. Each channel may be off by up to
    // 11, which allows for small drawing differences but keeps white and yellow apart.
    for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y)
        for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
            fw::Color4B p = runner.readDesignPixel(static_cast<float>(x), static_cast<float>(y));
            if (std::abs(p.r - colour.r) < 12 && std::abs(p.g - colour.g) < 12 &&
                std::abs(p.b - colour.b) < 12)
                return true;
        }
    return false;
}

TEST_F(NodeGuiTest, PlayerOnTurnIsDrawnInYellow) {
    gm->init_start();
    // Set after init_start, so that these values stand whatever the round start chose.
    gm->firstPlayer = gm->current = PLAYER_COM;
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    app->m_lUserMoney = 98765432;
    app->m_lComMoney = 1234567;
    GivePi(0, 12);
    GivePi(1, 16);
    gm->players[1]->shakeCount = 1;
    gui->initGUI();
    gui->update_score(0);
    gui->update_score(1);
    // Taken once all texts and colours are final, before the pixels are read.
    runner().capture();
    // Saves the picture for viewing by eye only when the environment variable names a path; the
    // checks below do not depend on it.
    if (const char* path = std::getenv("PF_GUI_SCREENSHOT")) {
        EXPECT_TRUE(runner().screenshot(path));
    }

    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        for (int tag : {CNodeGUI::kTagMoney, CNodeGUI::kTagScore}) {
            fw::Rect box = gui->profileLabel(player, tag)->getWorldBoundingBox();
            // An empty or collapsed label would have almost no pixels to scan, so its width is
            // required first.
            ASSERT_GT(box.size.width, 20.0f);
            // Each box must hold its own colour and must not hold the other one. This also means
            // that nothing behind the text may come close to the other colour.
            EXPECT_EQ(BoxHolds(runner(), box, kYellow), player == PLAYER_COM) << tag;
            EXPECT_EQ(BoxHolds(runner(), box, kWhite), player == PLAYER_USER) << tag;
        }
    }
}

// ---- Missing pictures or font ----

struct MissingCase {
    // The flags tell what is present, not what is missing: font = true means the font is copied
    // into the test's asset folder.
    const char* name;
    bool font;
    bool pictures;
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

const MissingCase kMissing[] = {
    {"nothing", false, false},
    {"fontOnly", true, false},
    {"picturesOnly", false, true},
};

class NodeGuiMissing : public NodeGuiTest, public ::testing::WithParamInterface<MissingCase> {
  protected:
    void SetUp() override {
        // Must come first, as the runner's writable folder is used right after it.
        NodeGuiTest::SetUp();
        root_ = runner().writableDir() + "/assets/";
        namespace fs = std::filesystem;
        const fs::path source = PF_ASSET_DIR;
        const MissingCase& c = GetParam();
        fs::create_directories(root_ + "font");
        fs::create_directories(root_ + "qvImage/game");
        // copy_file throws when the target already exists, so the asset folder has to start
        // without these files in each test.
        if (c.font) fs::copy_file(source / "font/font.ttf", root_ + "font/font.ttf");
        if (c.pictures)
            for (const char* name :
                 {"game_bg_1.jpg", "game_bg_2.jpg", "blind_turn.png", "game_profile.png", "mark_first.png"})
                fs::copy_file(source / "qvImage/game" / name, root_ + "qvImage/game/" + name);
        // From here on assets are looked up in the reduced folder, so it must be set before a test
        // calls Build.
        fw::FileUtils::getInstance()->setAssetRoot(root_);
    }
    std::string root_;
};

TEST_P(NodeGuiMissing, DisplayStandsAndKeepsWhatItCanShow) {
    const MissingCase& c = GetParam();
    CNodeGUI* gui = Build();
    ASSERT_NE(gui, nullptr);
    // The bars must exist even without their picture, because the labels hang on them and the
    // update methods reach the labels through them.
    ASSERT_NE(gui->profiles[0], nullptr);
    ASSERT_NE(gui->profiles[1], nullptr);
    EXPECT_EQ(gui->getChildByTag(CNodeGUI::kTagBackground) != nullptr, c.pictures);
    EXPECT_EQ(gui->getChildByTag(CNodeGUI::kTagTurnHighlight) != nullptr, c.pictures);
    EXPECT_EQ(gui->firstMark(0) != nullptr, c.pictures);

    // Runs through the update calls with pieces absent. The score still comes out as 7 without a
    // label to show it, since it is calculated from the engine's cards.
    GivePi(1, 16);
    gm->current = PLAYER_COM;
    gui->initGUI();
    EXPECT_EQ(gui->update_score(1), 7);
    gui->update_money();
    gui->refresh();
    gui->stopTurn();
    gm->current = PLAYER_USER;
    gui->updateTurn();
    // The shown turn is tracked even when there is no highlight sprite to move.
    EXPECT_EQ(gui->shownTurn, PLAYER_USER);
    if (fw::Node* highlight = gui->getChildByTag(CNodeGUI::kTagTurnHighlight)) {
        EXPECT_EQ(highlight->getPosition(), fw::Vec2(540, 278));
    }

    fw::Label* money = gui->profileLabel(1, CNodeGUI::kTagMoney);
    EXPECT_EQ(money != nullptr, c.font);
    if (money) {
        // Without the bar's picture the money still lies where the bar would put it.
        EXPECT_EQ(Text(money), "1만2345냥");
        // The bar is centred at 540, 1614 and is 1080 x 168, so its lower left corner is at 0,
        // 1530. The label's local 1056, 84 then lands at 1056, 1614. A bar without a size would
        // shift it.
        EXPECT_EQ(gui->profiles[1]->convertToWorldSpace(money->getPosition()), fw::Vec2(1056, 1614));
        EXPECT_EQ(Text(gui->profileLabel(1, CNodeGUI::kTagScore)), "7점");
    }
    // Drawing a frame checks that the incomplete display can be rendered as well as updated.
    runner().capture();
}

INSTANTIATE_TEST_SUITE_P(Assets, NodeGuiMissing, ::testing::ValuesIn(kMissing),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
