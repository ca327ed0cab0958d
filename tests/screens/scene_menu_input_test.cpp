/*
 * Drives the menu screen by touch and by the back key, and checks each effect where it lands: in
 * the app's option fields, in the saved record, in the recorded sounds and in the calls made to
 * the host. The fixture supplies the app, a scripted host and a runner that advances time. A
 * freshly entered menu is still building and takes no input, so tests that press something use
 * enterAndSettle() first, while tests of the entry itself use enter() and step by hand. A press
 * changes an option at once, whereas a button acts on release. The later tests follow the menu's
 * state as a popup opens and closes or the game table takes over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/draw.h"
#include "screens/scene_menu_test_support.h"
#include "table/scene_game.h"

namespace {

using menutest::MenuTest;

// ---- Entry: music, notice, cross-promotion ----

TEST_F(MenuTest, MusicStartsOnceOnEntry) {
    ASSERT_NE(enterAndSettle(), nullptr);
    EXPECT_EQ(plays("bgm.mp3"), 1);
    // A valid id is zero or more. Stopping the music sets the field to -1, so this check tells
    // music that is running from none.
    EXPECT_GE(app->bgmId, 0);
    EXPECT_EQ(stops(), 0);
}

TEST_F(MenuTest, NoMusicWhenSoundIsOff) {
    app->m_bBGM = false;
    CSceneMenu* menu = enterAndSettle();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(plays("bgm.mp3"), 0);
    // The selectors hang under the panel and not under the menu, hence the lookup in two steps.
    // Tag 6 is the sound row.
    auto* sound = dynamic_cast<fw::Sprite*>(menu->getChildByTag(CSceneMenu::kTagPanel)->getChildByTag(6));
    ASSERT_NE(sound, nullptr);
    // 826 and 364 are the "off" cell, the same numbers as the "sound off" row of kOptions. With
    // the sound on, the selector stands at 458 and is cut from 0.
    EXPECT_EQ(sound->getPositionX(), 826);
    EXPECT_EQ(sound->getTextureRect().origin.x, 364);
}

TEST_F(MenuTest, NoticeOnlyOnTheFirstEntryOfTheProcess) {
    host_->ScriptInt("GetCrossCursor", -1);
    ASSERT_NE(enterAndSettle(), nullptr);
    // The host's list is not cleared between the three entries, so these counts add up: one notice
    // in all, but one cursor question per entry.
    EXPECT_EQ(host_->Count("CallNotice"), 1u);
    ASSERT_NE(enterAndSettle(), nullptr);
    ASSERT_NE(enterAndSettle(), nullptr);
    EXPECT_EQ(host_->Count("CallNotice"), 1u);
    EXPECT_EQ(host_->Count("GetCrossCursor"), 3u);
    EXPECT_EQ(host_->Count("CallCrossPop"), 0u);
    // A static flag, so it outlives the menu object that set it. It is true here although
    // CallCrossPop never ran, so it must not be read as "a popup was shown".
    EXPECT_TRUE(CSceneMenu::crossShown);
}

TEST_F(MenuTest, CrossPromotionShownForACursorAndStored) {
    // A cursor stored today is handed to the host.
    app->m_iCrossCursor = 4;
    app->m_lCrossSaveTime = WallClock::Now();
    host_->ScriptInt("GetCrossCursor", 7);
    CSceneMenu* menu = enter();
    ASSERT_NE(menu, nullptr);
    runner_->step(0.45);  // animation over, cross step run, popup not yet
    // The exact list also fixes the order: the notice goes out before the cursor is asked for, and
    // the popup call is not there yet.
    EXPECT_EQ(host_->Methods(), (std::vector<std::string>{"CallNotice", "GetCrossCursor"}));
    ASSERT_EQ(host_->CallsTo("GetCrossCursor").size(), 1u);
    const HostCall call = host_->CallsTo("GetCrossCursor")[0];
    EXPECT_EQ(call.Arg(0), 4);
    EXPECT_EQ(call.signature, "(I)I");
    EXPECT_EQ(call.classPath, "com/raduzov/assist/G");
    EXPECT_EQ(app->m_iCrossCursor, 7);
    S_SAVE_DATA saved{};
    // Read back from the saved record, not from the app's memory: the new cursor must already be
    // stored at 0.45 s, before the popup opens.
    ASSERT_TRUE(savedRecord(saved));
    EXPECT_EQ(saved.m_iCrossCursor, 7);
    EXPECT_EQ(menu->state, CVexoLayer::kStateBuilding);
    // Brings the total to 0.45 + 0.35 = 0.8 s. The popup call and the change to input both fall
    // into this second stretch.
    runner_->step(0.35);
    EXPECT_EQ(host_->Count("CallCrossPop"), 1u);
    EXPECT_EQ(menu->state, CVexoLayer::kStateInput);

    // A later entry shows it again, after 0.3 s, without the notice.
    host_->Clear();
    // The pointer is taken anew because each entry builds its own menu. The lists below hold this
    // entry's calls alone, so a repeated notice would show up as an extra element.
    menu = enter();
    runner_->step(0.45);
    EXPECT_EQ(host_->Methods(), (std::vector<std::string>{"GetCrossCursor"}));
    EXPECT_EQ(menu->state, CVexoLayer::kStateBuilding);
    runner_->step(0.35);
    EXPECT_EQ(host_->Methods(), (std::vector<std::string>{"GetCrossCursor", "CallCrossPop"}));
    EXPECT_EQ(menu->state, CVexoLayer::kStateInput);
}

// A negative answer means there is nothing to promote: no popup opens and the answer is not
// written over the stored cursor, which stays 4.
TEST_F(MenuTest, NegativeCursorSkipsThePopupAndKeepsTheStoredOne) {
    app->m_iCrossCursor = 4;
    app->m_lCrossSaveTime = WallClock::Now();
    host_->ScriptInt("GetCrossCursor", -1);
    CSceneMenu* menu = enter();
    ASSERT_NE(menu, nullptr);
    runner_->step(0.45);
    EXPECT_EQ(menu->state, CVexoLayer::kStateBuilding);  // the first entry still waits 0.3 s
    runner_->step(0.35);
    EXPECT_EQ(menu->state, CVexoLayer::kStateInput);
    EXPECT_EQ(host_->Count("CallCrossPop"), 0u);
    EXPECT_EQ(app->m_iCrossCursor, 4);

    // Later entries go to input as soon as the cross step runs.
    menu = enter();
    // The same 0.45 s left the first entry still building. Without a popup to wait for, a later
    // entry is already at input by then.
    runner_->step(0.45);
    EXPECT_EQ(menu->state, CVexoLayer::kStateInput);
    EXPECT_EQ(host_->Count("CallCrossPop"), 0u);
}

// ---- Options ----

struct OptionCase {
    const char* name;
    int x;
    int y;
    // Tag of the row's selector sprite under the panel: 5 for speed, 6 for sound, 7 for
    // background.
    int tag;
    int speed, sound, bg;  // the profile afterwards (sound as the selector value)
    // Where the selector must stand, in the panel's coordinates. Speed cells are 184 apart
    // starting at 366, so speed 2 gives 366 + 2 * 184 = 734.
    float selectorX;
    // Left edge of the piece cut from the selector picture, which changes with the value. Speed
    // pieces are 180 wide, so speed 3 is cut from 540, and background pieces are 236 wide, so
    // background 2 is cut from 472.
    float rectX;
};

// The fixture starts at speed 1, sound on (0), background 0.
const OptionCase kOptions[] = {
    {"speed 0", 276, 650, 5, 0, 0, 0, 366, 0},        {"speed 2", 644, 612, 5, 2, 0, 0, 734, 360},
    {"speed 3", 1008, 700, 5, 3, 0, 0, 918, 540},     {"sound off", 700, 540, 6, 1, 1, 0, 826, 364},
    {"background 1", 600, 384, 7, 1, 0, 1, 642, 236}, {"background 2", 1008, 472, 7, 1, 0, 2, 890, 472},
};

TEST_F(MenuTest, OptionTouchChangesSavesAndMovesTheSelector) {
    for (const OptionCase& c : kOptions) {
        SCOPED_TRACE(c.name);
        // A fresh profile for each row. Without it the speed left by "speed 3" would still be set
        // in the "sound off" row, which expects speed 1.
        start(12);
        CSceneMenu* menu = enterAndSettle();
        ASSERT_NE(menu, nullptr);
        // The click is counted as a difference from here. Switching the sound off must add none,
        // because the new setting already applies when the click is due.
        const int buttonsBefore = plays("eff_button.mp3");
        const std::vector<unsigned char> before = saveBytes();
        runner_->touchDown(float(c.x), float(c.y));
        // Applied and saved at the press, not at the release.
        EXPECT_EQ(app->m_iGameSpeed, c.speed);
        // The selector value runs opposite to the flag: 0 is sound on, 1 is sound off.
        EXPECT_EQ(app->m_bBGM, c.sound == 0);
        EXPECT_EQ(app->m_iBgSetting, c.bg);
        EXPECT_NE(saveBytes(), before);
        S_SAVE_DATA saved{};
        // The byte comparison above proves that something was written. Decoding the record proves
        // that the right values were, including the two options this row leaves alone.
        ASSERT_TRUE(savedRecord(saved));
        EXPECT_EQ(saved.m_iGameSpeed, c.speed);
        EXPECT_EQ(saved.m_bBGM, c.sound == 0);
        EXPECT_EQ(saved.m_iBgSetting, c.bg);
        auto* s = dynamic_cast<fw::Sprite*>(menu->getChildByTag(CSceneMenu::kTagPanel)->getChildByTag(c.tag));
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->getPositionX(), c.selectorX);
        EXPECT_FLOAT_EQ(s->getTextureRect().origin.x, c.rectX);
        // The button sound is gated by the sound option itself.
        EXPECT_EQ(plays("eff_button.mp3") - buttonsBefore, c.sound == 0 ? 1 : 0);
        runner_->touchUp(float(c.x), float(c.y));
        EXPECT_EQ(menu->state, CVexoLayer::kStateInput);
        EXPECT_EQ(menu->menuTable.pressed, -1);
    }
}

// The computer's strength row: each value by touch, shown by its selector
// (cut from set_ai.png), kept in the record's byte and saved at once.
TEST_F(MenuTest, StrengthTouchChangesSavesAndMovesTheSelector) {
    struct Case {
        int x, y;
        std::uint8_t strength;
        float selectorX, rectX;
    };
    // 523 lies just below 276 + 248 = 524, where 248 is the distance between two selector
    // positions (642 - 394), so it must still count as value 0.
    for (const Case& c : {Case{276, 717, 0, 394, 0}, Case{700, 750, 1, 642, 236},
                          Case{1008, 781, 2, 890, 472}, Case{523, 760, 0, 394, 0}}) {
        SCOPED_TRACE(c.x);
        start(12);
        // Starts from a value other than the one to be touched, since touching the current value
        // does nothing: a target of 0 starts from 2, the others start from 0.
        app->m_cAiStrength = c.strength == 0 ? 2 : 0;
        // With the starting value in the record, the value read back after the touch can only come
        // from the touch.
        ASSERT_EQ(app->Save(), 1);
        CSceneMenu* menu = enterAndSettle();
        ASSERT_NE(menu, nullptr);
        auto* s = dynamic_cast<fw::Sprite*>(
            menu->getChildByTag(CSceneMenu::kTagPanel)->getChildByTag(CSceneMenu::kTagAiSelect));
        ASSERT_NE(s, nullptr);
        // Counted from the panel's lower edge, which settles at 710 - 820 / 2 = 300. That puts the
        // selector at 749 on the screen, the middle of the touch row from 717 to 781.
        EXPECT_FLOAT_EQ(s->getPositionY(), 449);
        EXPECT_FLOAT_EQ(s->getTextureRect().origin.x, c.strength == 0 ? 472 : 0) << "shows the saved value";
        runner_->touchDown(float(c.x), float(c.y));
        EXPECT_EQ(app->m_cAiStrength, c.strength);
        S_SAVE_DATA saved{};
        ASSERT_TRUE(savedRecord(saved));
        EXPECT_EQ(saved.m_cAiStrength, c.strength);
        EXPECT_EQ(app->m_iGameSpeed, 1) << "the other options stay";
        EXPECT_FLOAT_EQ(s->getPositionX(), c.selectorX);
        EXPECT_FLOAT_EQ(s->getTextureRect().origin.x, c.rectX);
        EXPECT_FLOAT_EQ(s->getTextureRect().size.height, 64);
        runner_->touchUp(float(c.x), float(c.y));
        EXPECT_EQ(menu->state, CVexoLayer::kStateInput);
    }
}

TEST_F(MenuTest, TouchingTheCurrentValueDoesNothing) {
    CSceneMenu* menu = enterAndSettle();
    ASSERT_NE(menu, nullptr);
    const std::vector<unsigned char> before = saveBytes();
    // Two empty results would also compare equal, so the check at the end needs a record that
    // exists.
    ASSERT_FALSE(before.empty());
    // Counts recorded sounds of every kind, so a restart of the music would be noticed as well as
    // a click.
    const int sounds = static_cast<int>(runner_->sounds().size());
    // Speed 1, sound on, background 0.
    for (auto [x, y] : {std::pair{460, 650}, std::pair{276, 540}, std::pair{523, 430}}) {
        runner_->touch(float(x), float(y));
        EXPECT_EQ(menu->menuTable.pressed, -1);
    }
    EXPECT_EQ(app->m_iGameSpeed, 1);
    EXPECT_TRUE(app->m_bBGM);
    EXPECT_EQ(app->m_iBgSetting, 0);
    EXPECT_EQ(saveBytes(), before);
    EXPECT_EQ(static_cast<int>(runner_->sounds().size()), sounds);
}

TEST_F(MenuTest, SoundOptionStopsAndRestartsTheMusic) {
    CSceneMenu* menu = enterAndSettle();
    ASSERT_NE(menu, nullptr);
    // Kept before the touch because stopping resets the field to -1. The id is needed afterwards
    // to find the stop event that belongs to the music.
    const int id = app->bgmId;
    ASSERT_GE(id, 0);
    runner_->touch(700, 540);  // off
    EXPECT_FALSE(app->m_bBGM);
    EXPECT_EQ(app->bgmId, -1);
    ASSERT_EQ(stops(), 1);
    bool stoppedMusic = false;
    for (const auto& e : runner_->sounds())
        stoppedMusic |= e.kind == fw::AudioRecorder::Kind::Stop && e.id == id;
    EXPECT_TRUE(stoppedMusic);
    runner_->touch(300, 540);  // on
    EXPECT_TRUE(app->m_bBGM);
    // One start from the entry and one from switching the sound back on.
    EXPECT_EQ(plays("bgm.mp3"), 2);
    EXPECT_GE(app->bgmId, 0);
}

TEST_F(MenuTest, BackgroundOptionRedrawsThePicture) {
    CSceneMenu* menu = enterAndSettle();
    ASSERT_NE(menu, nullptr);
    runner_->touch(900, 430);  // night
    int backgrounds = 0;
    // Counts the pictures instead of fetching one by tag, because a lookup by tag would not reveal
    // an old background left beneath the new one.
    for (const auto& c : menu->getChildren()) backgrounds += c->getTag() == CSceneMenu::kTagBackground;
    EXPECT_EQ(backgrounds, 1);
    auto* bg = dynamic_cast<fw::Sprite*>(menu->getChildByTag(CSceneMenu::kTagBackground));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getTexture(), CDraw::GetInstance()->GetTexture("qvImage/menu/", "main_bg_2.jpg"));
    // The replacement must go in at -1 again. At the default order it would be drawn over the
    // nodes added before it.
    EXPECT_EQ(bg->getLocalZOrder(), -1);
    EXPECT_EQ(bg->getPosition(), (fw::Vec2{540, 960}));
}

TEST_F(MenuTest, DamagedOptionValuesStillShowAValidCell) {
    // Both values are out of range, one above and one below. They are set before the entry because
    // the menu brings them into range while it is being built.
    app->m_iGameSpeed = 77;
    app->m_iBgSetting = -4;
    CSceneMenu* menu = enterAndSettle();
    ASSERT_NE(menu, nullptr);
    fw::Node* panel = menu->getChildByTag(CSceneMenu::kTagPanel);
    auto* speed = dynamic_cast<fw::Sprite*>(panel->getChildByTag(5));
    auto* bg = dynamic_cast<fw::Sprite*>(panel->getChildByTag(7));
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(speed->getTextureRect().origin.x, 540);
    EXPECT_EQ(bg->getTextureRect().origin.x, 0);
    // The stored options themselves are corrected, not just the picture: 77 becomes the highest
    // speed, 3, cut from 3 * 180 = 540, and -4 becomes 0.
    EXPECT_EQ(app->m_iGameSpeed, 3);
    EXPECT_EQ(app->m_iBgSetting, 0);
}

// ---- Buttons ----

struct HostButtonCase {
    float x, y;
    int tag;
    const char* method;
    // The parameter and return types in JNI notation: "(I)V" takes one int and returns nothing,
    // "()V" takes nothing.
    const char* signature;
};
const HostButtonCase kHostButtons[] = {
    {132, 158, 8, "CallLeaderBoard", "(I)V"},
    {336, 158, 9, "CallAchievement", "()V"},
    {744, 158, 11, "CallMarketBrowser", "()V"},
    {948, 158, 12, "CallAppShare", "()V"},
};

TEST_F(MenuTest, HostButtonsPressScaleAndCallTheHostOnRelease) {
    host_->ScriptInt("GetCrossCursor", -1);
    CSceneMenu* menu = enterAndSettle();
    ASSERT_NE(menu, nullptr);
    for (const HostButtonCase& c : kHostButtons) {
        SCOPED_TRACE(c.method);
        // Cleared for each button so that Calls()[0] is the call of this button and the size check
        // catches a second one.
        host_->Clear();
        const int buttons = plays("eff_button.mp3");
        fw::Node* button = menu->getChildByTag(c.tag);
        runner_->touchDown(c.x, c.y);
        EXPECT_FLOAT_EQ(button->getScale(), 0.95f);
        EXPECT_EQ(plays("eff_button.mp3"), buttons + 1);
        // The press gives the sound and the smaller picture, and the host must hear nothing until
        // the release.
        EXPECT_TRUE(host_->Calls().empty());
        runner_->touchUp(c.x, c.y);
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
        ASSERT_EQ(host_->Calls().size(), 1u);
        const HostCall call = host_->Calls()[0];
        EXPECT_EQ(call.classPath, "com/raduzov/assist/G");
        EXPECT_EQ(call.method, c.method);
        EXPECT_EQ(call.signature, c.signature);
        // For the leaderboard this is the int it passes. The other three pass no argument, and
        // Arg(0) is expected to read 0 for them too.
        EXPECT_EQ(call.Arg(0), 0);
        EXPECT_EQ(menu->state, CVexoLayer::kStateInput);
    }
}

struct ChildCase {
    const char* name;
    float x, y;  // the button; x < 0: the back key
    // The state the menu itself takes while this child is open. The child has its own state, which
    // is checked separately.
    int state;
    int tag;
    int kind;  // the menu popup kind stored, -1: not a menu popup
};

const ChildCase kChildren[] = {
    {"ranking", 720, 1314, CSceneMenu::kStateRank, CSceneMenu::kTagRankPopup, -1},
    {"records", 540, 158, CSceneMenu::kStateRecord, CSceneMenu::kTagRecordPopup, -1},
    {"rating information", 1010, 1850, CSceneMenu::kStateRatingInfo, CSceneMenu::kTagRatingPopup, 2},
    {"exit question", -1, -1, CSceneMenu::kStateExitPopup, CSceneMenu::kTagExitPopup, 1},
};

// Launch, menu, popup, back: each button opens its child above the menu, and
// the back key closes it once it takes input, giving the menu its input back.
TEST_F(MenuTest, EachChildButtonOpensItsPopupAndTheBackKeyReturns) {
    CSceneMenu* menu = enterAndSettle();
    ASSERT_NE(menu, nullptr);
    for (const ChildCase& c : kChildren) {
        SCOPED_TRACE(c.name);
        // 99 is used by no popup here, so a field still holding it was not written. The ranking
        // and the records must leave the kind at 99, while all four children set the value to 0.
        app->popMenuKind = 99;
        app->popMenuValue = 99;
        const int buttons = plays("eff_button.mp3");
        if (c.x < 0)
            runner_->pressBack();
        else
            runner_->touch(c.x, c.y);
        EXPECT_EQ(plays("eff_button.mp3"), buttons + 1);
        EXPECT_EQ(menu->state, c.state);
        EXPECT_TRUE(menu->popupOpen);
        auto* child = dynamic_cast<CVexoLayer*>(menu->getChildByTag(c.tag));
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->getLocalZOrder(), 1000);
        EXPECT_EQ(app->popMenuValue, 0);
        EXPECT_EQ(app->popMenuKind, c.kind < 0 ? 99 : c.kind) << "only the menu popups store a kind";
        // The menu takes nothing while its child is open (a touch would
        // close the rating information, which takes any touch).
        if (c.kind != 2) {
            // Clearing first ties the check to the touch that follows, which lands on the
            // leaderboard button beneath the popup.
            host_->Clear();
            runner_->touch(132, 158);
            EXPECT_TRUE(host_->CallsTo("CallLeaderBoard").empty());
        }
        // The child ignores the back key until it has finished opening, so the key may only come
        // once it is at input.
        runner_->step(0.6);
        ASSERT_EQ(child->state, CVexoLayer::kStateInput);
        // This key removes the child from the menu, so the child pointer must not be used below
        // it. The checks look the node up again by its tag.
        runner_->pressBack();
        EXPECT_EQ(menu->getChildByTag(c.tag), nullptr);
        EXPECT_FALSE(menu->popupOpen);
        EXPECT_EQ(menu->state, CVexoLayer::kStateInput) << "the menu did not open its exit question as well";
        EXPECT_EQ(menu->getChildByTag(CSceneMenu::kTagExitPopup), nullptr);
    }
    EXPECT_TRUE(host_->CallsTo("CallLeaderBoard").empty());
}

TEST_F(MenuTest, StartButtonLeavesAndIgnoresTouchesMeanwhile) {
    host_->ScriptInt("GetCrossCursor", -1);
    CSceneMenu* menu = enterAndSettle();
    ASSERT_NE(menu, nullptr);
    // Within this test the name hides the fixture's start(hour), so a new profile cannot be
    // started from here on.
    fw::Node* start = menu->getChildByTag(CSceneMenu::kTagStart);
    runner_->touchDown(720, 1600);
    EXPECT_FLOAT_EQ(start->getScale(), 0.95f);
    runner_->touchUp(720, 1600);
    EXPECT_FLOAT_EQ(start->getScale(), 1.0f);
    EXPECT_EQ(menu->state, CVexoLayer::kStateLeaving);
    // Matches the start button's index 0 in the touch table.
    EXPECT_EQ(menu->choice, 0);
    // A second touch within 0.3 s: no sound, no host call, no change.
    const size_t sounds = runner_->sounds().size();
    host_->Clear();
    runner_->touch(132, 158);
    // 460 + 184 = 644 is the first x of speed 2. Had the touch been taken, the speed would no
    // longer be 1.
    runner_->touch(460 + 184, 650);
    runner_->step(0.1);
    EXPECT_EQ(runner_->sounds().size(), sounds);
    EXPECT_TRUE(host_->Calls().empty());
    EXPECT_EQ(app->m_iGameSpeed, 1);
    EXPECT_EQ(menu->state, CVexoLayer::kStateLeaving);
    // Then the game table takes over through the cross-fade, and the menu's
    // music stops.
    runner_->step(0.3 + kCrossFadeSeconds + 2.0 / 60.0);
    // The step before this covers the 0.3 s pause, the cross-fade and two more frames for the
    // change of scene. The menu pointer is not used any more, since another screen is running.
    EXPECT_NE(dynamic_cast<CSceneGame*>(FindMainLayer()), nullptr);
    EXPECT_GE(stops(), 1);
    EXPECT_EQ(app->bgmId, -1);
}

TEST_F(MenuTest, TouchesAndBackKeyIgnoredDuringTheEntry) {
    CSceneMenu* menu = enter();
    ASSERT_NE(menu, nullptr);
    const size_t sounds = runner_->sounds().size();
    // Input is tried at 0.1 s and at 0.3 s and the state is read at 0.5 s, all of it before the
    // first entry reaches input.
    runner_->step(0.1);
    for (int i = 0; i < 2; ++i) {
        runner_->touch(720, 1600);
        runner_->touch(276, 650);
        runner_->pressBack();
        runner_->step(0.2);
    }
    EXPECT_EQ(menu->state, CVexoLayer::kStateBuilding);
    EXPECT_EQ(runner_->sounds().size(), sounds);
    EXPECT_EQ(app->m_iGameSpeed, 1);
    EXPECT_EQ(menu->menuTable.pressed, -1);
    EXPECT_EQ(host_->Count("CallLeaderBoard"), 0u);
}

TEST_F(MenuTest, TouchesOutsideEveryEntryAreNotTaken) {
    CSceneMenu* menu = enterAndSettle();
    ASSERT_NE(menu, nullptr);
    // The handler is called directly because its return value, whether the touch was taken, is
    // what counts here.
    fw::Event event;
    fw::Touch touch;
    // The last two points probe the edges: 275 is one short of the option rows' left edge at 276,
    // and 1462 lies between the ranking box, which ends at 1460, and the start box, which begins
    // at 1464.
    for (fw::Vec2 p : {fw::Vec2{10, 1000}, fw::Vec2{1050, 300}, fw::Vec2{275, 650}, fw::Vec2{500, 1462}}) {
        touch.location = p;
        EXPECT_FALSE(menu->onTouchBegan(touch, event));
    }
    touch.location = {320, 1464};  // the corner of the start button's box is inside
    EXPECT_TRUE(menu->onTouchBegan(touch, event));
    EXPECT_EQ(menu->menuTable.pressed, 0);
}

TEST_F(MenuTest, BackKeyInInputPlaysTheButtonAndAsksForTheExitQuestion) {
    CSceneMenu* menu = enterAndSettle();
    ASSERT_NE(menu, nullptr);
    const int buttons = plays("eff_button.mp3");
    // An event of the test's own, so that it can be asked afterwards whether the menu stopped it.
    // Stopping keeps the same key from reaching another listener.
    fw::Event event;
    menu->onKeyReleased(fw::KeyCode::Back, event);
    EXPECT_TRUE(event.isStopped());
    EXPECT_EQ(plays("eff_button.mp3"), buttons + 1);
    EXPECT_NE(menu->getChildByTag(CSceneMenu::kTagExitPopup), nullptr);
    EXPECT_TRUE(menu->popupOpen);
    EXPECT_EQ(menu->state, CSceneMenu::kStateExitPopup);
    // While the question opens, a second back key reaches neither of them.
    runner_->pressBack();
    EXPECT_EQ(plays("eff_button.mp3"), buttons + 1);
    EXPECT_EQ(menu->state, CSceneMenu::kStateExitPopup);

    // Outside input the key is left alone.
    for (int s : {0, 2, 11, 12}) {
        // The states are forced by hand and the handler is called directly, so the open popup
        // plays no part in the result.
        menu->state = s;
        fw::Event other;
        menu->onKeyReleased(fw::KeyCode::Back, other);
        EXPECT_FALSE(other.isStopped());
    }
    EXPECT_EQ(plays("eff_button.mp3"), buttons + 1);
    // The loop left the state at 12. It is put back so that closing is tried from the state an
    // open exit question gives.
    menu->state = CSceneMenu::kStateExitPopup;
    menu->onClosePopupValue(4);
    EXPECT_EQ(menu->state, CVexoLayer::kStateInput);
}

TEST_F(MenuTest, OtherPopupTypesAndSentValuesChangeNothing) {
    CSceneMenu* menu = enterAndSettle();
    ASSERT_NE(menu, nullptr);
    // An unexpected popup would be added as a child, so the count catches it even if its tag is
    // not known here.
    const size_t children = menu->getChildrenCount();
    for (int type : {0, 2, 5, 11, 13, -1}) menu->openPopUp(type, 3);
    menu->onSendIntValue(9);
    EXPECT_EQ(menu->state, CVexoLayer::kStateInput);
    EXPECT_EQ(menu->getChildrenCount(), children);
}

}  // namespace
