// The profile's sound and vibration, observed through the headless runner's
// audio recorder and a recording host channel: the profile plays through the
// output the drawing toolkit installs over the framework's audio engine.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bridge/host_bridge.h"
#include "bridge/recording_channel.h"
#include "common/expected_sounds.h"
#include "draw/profile_stage.h"
#include "framework/test_support.h"
#include "profile/profile_test_support.h"

namespace profile_test {
namespace {

using Entry = fw::AudioRecorder::Entry;
using Kind = fw::AudioRecorder::Kind;

// The recorder's entries carry the full path under the asset directory, so expected names go
// through here before they are compared.
std::string SoundPath(const std::string& file) {
    return std::string(PF_ASSET_DIR) + "/sounds/" + file;
}

class SoundTest : public fwtest::HeadlessTest {
  protected:
    // The base set-up comes first because scene() is used right after it. Music and sound start
    // switched on and vibration off, so a test that cares about vibration has to enable it itself.
    void SetUp() override {
        fwtest::HeadlessTest::SetUp();
        InstallProfileStage();
        node_ = fw::Node::create();
        scene()->addChild(node_);
        am().m_bBGM = true;
        am().m_bSound = true;
        am().m_bVibrate = false;
    }

    AppManager& am() { return *am_; }
    std::vector<Entry> Played() { return runner().audio().played(); }
    // Filters the recorder's whole log, which also holds stops, preloads and uncaches, and keeps
    // the order in which they happened.
    std::vector<Entry> OfKind(Kind kind) {
        std::vector<Entry> out;
        for (const Entry& e : runner().sounds())
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    // Gathers the first argument of each recorded Vibrate call in call order; an empty result
    // means the host was not asked to vibrate.
    std::vector<std::int64_t> Vibrations() const {
        std::vector<std::int64_t> out;
        for (const HostCall& c : channel_->CallsTo("Vibrate")) out.push_back(c.Arg(0));
        return out;
    }

    std::unique_ptr<AppManager> am_ = AppManagerTestPeer::Make();
    std::shared_ptr<RecordingChannel> channel_ = std::make_shared<RecordingChannel>();
    // Must stay declared after channel_: members are built in declaration order, so the channel
    // exists when it is installed, and the installation ends before the fixture lets go of the
    // channel.
    HostBridge::ScopedChannel installed_{channel_};
    // Set in SetUp and attached to the scene. The fixture takes no reference of its own, so a test
    // that removes the node from its parent should not use it afterwards.
    fw::Node* node_ = nullptr;
};

// ---- The sound table ----

TEST(SoundTable, NamesEveryIndexAndEachFileExists) {
    const std::vector<std::string> want(std::begin(expected::kSoundFiles), std::end(expected::kSoundFiles));
    ASSERT_EQ(AppManager::kSoundCount, 36);
    ASSERT_EQ(want.size(), 36u);
    for (std::size_t i = 0; i < want.size(); ++i) {
        const char* file = AppManager::SoundFile(static_cast<int>(i));
        ASSERT_NE(file, nullptr) << i;
        // Comparing a C string with a std::string compares the text, not the pointers. The null
        // check above has to come first, since building or comparing a string from null is
        // undefined.
        EXPECT_EQ(file, want[i]) << i;
        EXPECT_TRUE(std::filesystem::is_regular_file(SoundPath(want[i]))) << want[i];
    }
    // The two nearest indices outside the valid range 0 to 35 both give null.
    EXPECT_EQ(AppManager::SoundFile(-1), nullptr);
    EXPECT_EQ(AppManager::SoundFile(36), nullptr);
}

TEST_F(SoundTest, EachIndexPlaysItsOwnFileOnceAtFullVolume) {
    for (int i = 0; i < AppManager::kSoundCount; ++i) {
        int id = am().PlayEff(i, false);
        EXPECT_GE(id, 0) << i;
    }
    std::vector<Entry> played = Played();
    // One entry per call is what lets the loop below use the position in the log as the sound
    // index; a sound played twice or left out would break that match, so the count is asserted
    // first.
    ASSERT_EQ(played.size(), 36u);
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].path, SoundPath(AppManager::kSoundFiles[i])) << i;
        EXPECT_FALSE(played[i].loop) << i;
        EXPECT_FLOAT_EQ(played[i].volume, 1.0f) << i;
    }
}

TEST_F(SoundTest, IndexOutsideTheTablePlaysNothing) {
    EXPECT_EQ(am().PlayEff(-1, false), -1);
    EXPECT_EQ(am().PlayEff(36, false), -1);
    // The delayed form is given the same bad index. The one-second step below runs well past its
    // 0.1 s delay, so a sound that was merely late would still show up in the log.
    am().PlayEffAfterDelay(0.1f, 36, node_, false, 1.0f);
    am().playBGM(-1);
    EXPECT_EQ(am().bgmId, -1);
    runner().step(1.0);
    EXPECT_TRUE(runner().sounds().empty());
}

// ---- Options ----

TEST_F(SoundTest, MusicAndEffectsFollowTheSoundOptionAloneAndButtonsVibrateByTheirOwn) {
    struct Case {
        bool bgm;
        bool sound;
        bool vibrate;
    };
    // In the first four rows the bgm and sound flags differ, which shows which of them governs
    // playback. With {false, true, true} nothing plays but the button still vibrates; with {true,
    // false, false} all three sounds play and nothing vibrates.
    const Case cases[] = {
        {false, true, true},  {false, true, false}, {true, false, true},
        {true, false, false}, {false, false, true}, {true, true, true},
    };
    using Press = void (AppManager::*)();
    const Press presses[] = {&AppManager::PlayDefaultButton, &AppManager::PlayGameDefaultButton};
    for (const Case& c : cases) {
        for (Press press : presses) {
            SCOPED_TRACE(testing::Message()
                         << "bgm " << c.bgm << " sound " << c.sound << " vibrate " << c.vibrate
                         << (press == presses[0] ? " menu button" : " game button"));
            // The recorder and the channel keep their entries between rounds, so both are emptied
            // before each combination.
            runner().audio().clear();
            channel_->Clear();
            // Music left from the previous round would make playBGM(0) ignore the new request, and
            // its old id would fail the rows that expect no music. A Stop entry logged here does
            // no harm, as only plays and vibrations are read below.
            am().stopBGM();
            am().m_bBGM = c.bgm;
            am().m_bSound = c.sound;
            am().m_bVibrate = c.vibrate;

            int id = am().PlayEff(2, false);
            am().playBGM(0);
            (am().*press)();

            EXPECT_EQ(id >= 0, c.bgm);
            EXPECT_EQ(am().bgmId >= 0, c.bgm);
            std::vector<std::string> want;
            if (c.bgm)
                want = {SoundPath("eff_card_basic.mp3"), SoundPath("bgm.mp3"), SoundPath("eff_button.mp3")};
            std::vector<std::string> got;
            for (const Entry& e : Played()) got.push_back(e.path);
            EXPECT_EQ(got, want);
            // Both branches spell out the vector type because a bare braced list cannot be an
            // operand of the conditional operator.
            EXPECT_EQ(Vibrations(), c.vibrate ? std::vector<std::int64_t>{10} : std::vector<std::int64_t>{});
        }
    }
}

TEST_F(SoundTest, VibrationGoesToTheHostsVibrateMethod) {
    am().m_bVibrate = true;
    am().PlayDefaultButton();
    std::vector<HostCall> calls = channel_->CallsTo("Vibrate");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].classPath, "com/raduzov/assist/G");
    // In JNI notation this is a method that takes one int and returns nothing.
    EXPECT_EQ(calls[0].signature, "(I)V");
    EXPECT_EQ(calls[0].Arg(0), 10);
}

// ---- Music ----

TEST_F(SoundTest, SecondRequestWhileMusicPlaysNeitherRestartsNorSwitches) {
    am().playBGM(0);
    int first = am().bgmId;
    EXPECT_GE(first, 0);
    am().playBGM(0);
    runner().step(30.0);  // far longer than a one-shot sound: looped music stays known
    am().playBGM(0);
    // A different index is ignored as well: while music is playing, playBGM keeps the current
    // track and id. To change track, a caller has to stop the music first.
    am().playBGM(5);
    EXPECT_EQ(am().bgmId, first);
    std::vector<Entry> played = Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].path, SoundPath("bgm.mp3"));
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[0].id, first);
    EXPECT_TRUE(OfKind(Kind::Stop).empty());
}

TEST_F(SoundTest, StopEndsTheMusicOnceAndForgetsItsId) {
    am().playBGM(0);
    int id = am().bgmId;
    am().stopBGM();
    EXPECT_EQ(am().bgmId, -1);
    // With bgmId already at -1 the second stop must not reach the engine, hence the single Stop
    // entry expected below.
    am().stopBGM();
    std::vector<Entry> stops = OfKind(Kind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, id);
    // The engine drops a stopped id, and a dropped id reads as Error rather than as a stopped
    // state.
    EXPECT_EQ(runner().audio().state(id), fw::AudioState::Error);
}

TEST_F(SoundTest, SwitchingTheOptionStartsAndStopsTheMusic) {
    // The menu is built with the option off: no music.
    am().m_bBGM = false;
    am().playBGM(0);
    EXPECT_EQ(am().bgmId, -1);
    EXPECT_TRUE(Played().empty());

    am().m_bBGM = true;
    am().playBGM(0);
    int first = am().bgmId;
    ASSERT_GE(first, 0);
    EXPECT_EQ(runner().audio().state(first), fw::AudioState::Playing);

    // Switching off takes two steps: the flag holds back later requests, and stopBGM ends the
    // music that is already running.
    am().m_bBGM = false;
    am().stopBGM();
    EXPECT_EQ(am().bgmId, -1);
    EXPECT_EQ(runner().audio().state(first), fw::AudioState::Error);

    am().m_bBGM = true;
    am().playBGM(0);
    EXPECT_GE(am().bgmId, 0);
    // A restart gets a fresh id, so an id saved before the stop does not refer to the new music.
    EXPECT_NE(am().bgmId, first);
    EXPECT_EQ(Played().size(), 2u);
    EXPECT_EQ(OfKind(Kind::Stop).size(), 1u);
}

TEST_F(SoundTest, MusicStoppedWithEverySoundStartsAgainOnTheNextRequest) {
    am().playBGM(0);
    int first = am().bgmId;
    am().stopAllEffect();
    EXPECT_EQ(OfKind(Kind::StopAll).size(), 1u);
    // The music was ended by the general stop and not by stopBGM. An id that is no longer playing
    // must not hold back this request the way live music would.
    am().playBGM(0);
    EXPECT_NE(am().bgmId, first);
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(SoundTest, ResumeRestartsTheMusicAfterAShortWaitOnTheNode) {
    am().playBGM(0);
    int first = am().bgmId;
    am().resumeBGM(node_, 0);
    // Right after the call bgmId is unchanged; the new id appears only once the wait on the node
    // has run, within the 0.05 s stepped next.
    EXPECT_EQ(am().bgmId, first);
    runner().step(0.05);
    EXPECT_NE(am().bgmId, first);
    EXPECT_GE(am().bgmId, 0);
    EXPECT_EQ(Played().size(), 2u);
    ASSERT_EQ(OfKind(Kind::Stop).size(), 1u);
    EXPECT_EQ(OfKind(Kind::Stop)[0].id, first);

    // A negative index only stops.
    am().resumeBGM(node_, -1);
    runner().step(0.1);
    EXPECT_EQ(am().bgmId, -1);
    EXPECT_EQ(Played().size(), 2u);
}

// ---- Delayed sounds ----

TEST_F(SoundTest, DelayedSoundPlaysWhenItsDelayHasPassedNotBefore) {
    am().PlayEffAfterDelay(0.5f, 2, node_, false, 1.0f);
    // A frame is 1/60 s, so 29 frames reach about 0.483 s and the thirtieth reaches the 0.5 s
    // delay.
    frames(29);
    EXPECT_TRUE(Played().empty());
    frames(1);
    std::vector<Entry> played = Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].path, SoundPath("eff_card_basic.mp3"));
    EXPECT_FALSE(played[0].loop);
    EXPECT_NEAR(played[0].time, 0.5, 1e-6);
    // Another second shows that the delayed request fires once and does not repeat.
    runner().step(1.0);
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(SoundTest, DelayedSoundOfARemovedNodeIsNeverPlayed) {
    fw::Node* staying = fw::Node::create();
    scene()->addChild(staying);
    // Three requests fall due at 0.3 s, two on node_ and one on the node that stays. The removal
    // comes after 6 frames, or 0.1 s, so only the sound of index 3 is left to play.
    am().PlayEffAfterDelay(0.3f, 5, node_, false, 1.0f);
    am().makeEffAfterDelay(0.3f, "eff_card_strong.mp3", node_, false, 1.0f);
    am().PlayEffAfterDelay(0.3f, 3, staying, false, 1.0f);
    frames(6);
    node_->removeFromParent();
    runner().step(2.0);
    std::vector<Entry> played = Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].path, SoundPath("eff_card_empty.mp3"));
}

TEST_F(SoundTest, DelayedSoundReadsTheOptionWhenItPlays) {
    am().PlayEffAfterDelay(0.2f, 2, node_, false, 1.0f);
    // The option was on when the request was made and is switched off before the 0.2 s are over.
    // Silence shows that the check is made at playing time.
    am().m_bBGM = false;
    runner().step(1.0);
    EXPECT_TRUE(Played().empty());
}

TEST_F(SoundTest, DelayedSoundUnderTheSpeedModifierRunsAtItsRate) {
    am().PlayEffAfterDelay(0.5f, 2, node_, true, 2.0f);
    // At rate 2 the 0.5 s delay takes 0.25 s, which is 15 frames; after 14 frames nothing may have
    // played.
    frames(14);
    EXPECT_TRUE(Played().empty());
    frames(1);
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(SoundTest, DelayedSoundWithoutANodeIsDropped) {
    // Even with a zero delay the sound is not played at once: the wait runs on the node, so
    // without one the request is dropped.
    am().PlayEffAfterDelay(0.0f, 2, nullptr, false, 1.0f);
    runner().step(1.0);
    EXPECT_TRUE(runner().sounds().empty());
}

// ---- Game table preload ----

TEST_F(SoundTest, GameSoundsArePreloadedAndReleasedInOrder) {
    const std::vector<std::string> files = {
        "eff_card_basic.mp3",  "eff_card_empty.mp3",  "eff_card_hide.mp3", "eff_card_move.mp3",
        "eff_card_strong.mp3", "eff_game_popup2.mp3", "eff_game_stop.mp3"};
    std::vector<std::string> want;
    for (const std::string& f : files) want.push_back(SoundPath(f));
    auto paths = [this](Kind kind) {
        std::vector<std::string> out;
        for (const Entry& e : OfKind(kind)) out.push_back(e.path);
        return out;
    };

    AppManager::PreLoadGameEff(true);
    // The vectors are compared element by element, so the order of the preloads is checked along
    // with their names. The release below has to follow the same order, not the reverse.
    EXPECT_EQ(paths(Kind::Preload), want);
    for (const std::string& p : want) EXPECT_TRUE(runner().audio().isPreloaded(p)) << p;

    AppManager::PreLoadGameEff(false);
    EXPECT_EQ(paths(Kind::Uncache), want);
    for (const std::string& p : want) EXPECT_FALSE(runner().audio().isPreloaded(p)) << p;
    EXPECT_TRUE(Played().empty());
}

// ---- The audio wrappers ----

TEST_F(SoundTest, WrapperPlaysTheJoinedPathOnlyWhenEnabled) {
    // The third argument enables the call and the fourth asks for looping. A disabled call returns
    // -1 and leaves no play in the log, although the file exists.
    EXPECT_EQ(VexoUtil::PlayEngineBGM("sounds/", "bgm.mp3", false, true), -1);
    EXPECT_EQ(VexoUtil::PlayEff("sounds/", "eff_popup.mp3", false, false), -1);
    EXPECT_TRUE(Played().empty());

    int music = VexoUtil::PlayEngineBGM("sounds/", "bgm.mp3", true, true);
    int effect = VexoUtil::PlayEff("sounds/", "eff_popup.mp3", true, false);
    EXPECT_GE(music, 0);
    EXPECT_GE(effect, 0);
    EXPECT_NE(music, effect);
    std::vector<Entry> played = Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].path, SoundPath("bgm.mp3"));
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[1].path, SoundPath("eff_popup.mp3"));
    EXPECT_FALSE(played[1].loop);
}

TEST_F(SoundTest, MissingFileIsSilent) {
    EXPECT_EQ(VexoUtil::PlayEff("sounds/", "no_such_sound.mp3", true, false), -1);
    // Preloading a missing file must leave no entry either, which is why the whole log is checked
    // and not just the plays.
    VexoUtil::PreLoadEff("sounds/", "no_such_sound.mp3", true);
    EXPECT_TRUE(runner().sounds().empty());
}

TEST_F(SoundTest, JoinedPathIsCutAtTwoHundredFiftyFiveCharacters) {
    // "./" steps keep the directory pointing at sounds/ while making it long:
    // 248 characters of directory leave room for exactly "bgm.mp3".
    std::string dir;
    // 120 steps of two characters make 240, and "sounds//" adds 8. With the 7 characters of
    // "bgm.mp3" the joined path is exactly 255 long, so the tail in the first call is what gets
    // cut.
    for (int i = 0; i < 120; ++i) dir += "./";
    dir += "sounds//";
    ASSERT_EQ(dir.size(), 248u);
    EXPECT_GE(VexoUtil::PlayEff(dir, "bgm.mp3.tail-that-is-cut-off", true, false), 0);
    // One character more of directory cuts the name short of any file.
    EXPECT_EQ(VexoUtil::PlayEff("./" + dir, "bgm.mp3", true, false), -1);
    ASSERT_EQ(Played().size(), 1u);
    // The limit applies to the joined directory and name only; the asset directory and its slash
    // are put in front afterwards and come on top of the 255.
    EXPECT_EQ(Played()[0].path.size(), std::string(PF_ASSET_DIR).size() + 1 + 255);
}

TEST_F(SoundTest, PlayingStateLastsWhileTheEngineKnowsTheId) {
    EXPECT_FALSE(VexoUtil::IsPlayingEngineBGM(-1));
    int effect = VexoUtil::PlayEff("sounds/", "eff_button.mp3", true, false);
    // The query goes by the id alone, so it answers for a one-shot effect as well as for music.
    EXPECT_TRUE(VexoUtil::IsPlayingEngineBGM(effect));
    runner().step(1.5);  // longer than the recorder's one-shot sound
    EXPECT_FALSE(VexoUtil::IsPlayingEngineBGM(effect));

    // Stopping an id the engine no longer knows asks nothing of it.
    VexoUtil::StopEngineBGM(effect);
    VexoUtil::StopEngineBGM(-1);
    EXPECT_TRUE(OfKind(Kind::Stop).empty());

    int music = VexoUtil::PlayEngineBGM("sounds/", "bgm.mp3", true, true);
    VexoUtil::StopEngineBGM(music);
    ASSERT_EQ(OfKind(Kind::Stop).size(), 1u);
    EXPECT_EQ(OfKind(Kind::Stop)[0].id, music);
    EXPECT_FALSE(VexoUtil::IsPlayingEngineBGM(music));
}

TEST_F(SoundTest, StopEffectByIdAndStopEverything) {
    VexoUtil::StopEff(-1);
    EXPECT_TRUE(runner().sounds().empty());
    int a = VexoUtil::PlayEff("sounds/", "eff_button.mp3", true, false);
    int b = VexoUtil::PlayEngineBGM("sounds/", "bgm.mp3", true, true);
    VexoUtil::StopEff(a);
    ASSERT_EQ(OfKind(Kind::Stop).size(), 1u);
    EXPECT_EQ(OfKind(Kind::Stop)[0].id, a);
    // Stopping one id leaves the other sound playing.
    EXPECT_TRUE(VexoUtil::IsPlayingEngineBGM(b));
    VexoUtil::StopEffAll();
    // Stopping everything is logged as one StopAll entry, not as a Stop for each sound, so tests
    // have to look for that kind.
    EXPECT_EQ(OfKind(Kind::StopAll).size(), 1u);
    EXPECT_FALSE(VexoUtil::IsPlayingEngineBGM(b));
}

TEST_F(SoundTest, VibrateReachesTheHostOnlyWhenEnabled) {
    VexoUtil::Vibrate(10, false);
    EXPECT_TRUE(Vibrations().empty());
    // The fixture leaves m_bVibrate off, yet the call gets through: the wrapper goes by its own
    // argument, and applying the option is up to the caller.
    VexoUtil::Vibrate(25, true);
    EXPECT_EQ(Vibrations(), std::vector<std::int64_t>{25});
}

}  // namespace
}  // namespace profile_test
