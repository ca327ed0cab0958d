/*
 * Plays real sound files through the mixer on SDL's dummy device and checks the ids and states it
 * reports. The fixture writes two WAV files into a fresh directory, opens the mixer and undoes
 * both afterwards. Each test calls play for an id, then follows that id through state, where Error
 * also means that the sound is no longer known.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "framework/audio_mixer.h"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of `seconds` of a square wave.
void writeWav(const fs::path& path, double seconds) {
    const uint32_t rate = 22050;
    auto samples = static_cast<uint32_t>(rate * seconds);
    std::vector<int16_t> data(samples);
    // The sign flips every 50 samples, so one period is 100 samples, about 220 Hz at this rate.
    for (uint32_t i = 0; i < samples; ++i) data[i] = (i / 50) % 2 ? 8000 : -8000;
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The size counts everything after these first 8 bytes: 36 bytes of remaining header and 2
    // bytes per sample.
    u32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, samples * 2);
    o.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(samples * 2));
}

class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dummy device whatever the machine has: a real sound server may be busy, absent or slow.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A directory of its own: other builds may run this test at the same time.
        std::string pattern = (fs::temp_directory_path() / "pf-mixer-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real name only after
        // this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        writeWav(dir_ / "long.wav", 5.0);
        writeWav(dir_ / "blip.wav", 0.05);
        mixer_ = fw::AudioMixer::open();
        if (!mixer_) GTEST_SKIP() << "no audio device, not even the dummy one";
    }
    void TearDown() override {
        // The mixer has to go before SDL_Quit, while the audio system it uses still exists. It may
        // be null here after a skipped set-up.
        mixer_.reset();
        SDL_Quit();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path(const char* name) { return (dir_ / name).string(); }
    fs::path dir_;
    std::unique_ptr<fw::AudioMixer> mixer_;
};

TEST_F(MixerTest, IdsFollowPlayStopPauseAndResume) {
    int a = mixer_->play(path("long.wav"), false, 1.0f);
    // Loops, so b cannot run out while the pause, resume and stop of the other sound are checked.
    int b = mixer_->play(path("long.wav"), true, 0.5f);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(mixer_->state(a), fw::AudioState::Playing);
    mixer_->pauseAll();
    EXPECT_EQ(mixer_->state(b), fw::AudioState::Paused);
    mixer_->resumeAll();
    EXPECT_EQ(mixer_->state(b), fw::AudioState::Playing);
    mixer_->stop(a);
    EXPECT_EQ(mixer_->state(a), fw::AudioState::Error);
    EXPECT_EQ(mixer_->state(b), fw::AudioState::Playing);
    mixer_->stopAll();
    EXPECT_EQ(mixer_->state(b), fw::AudioState::Error);
}

TEST_F(MixerTest, MissingOrBrokenFilesGiveTheInvalidId) {
    EXPECT_EQ(mixer_->play(path("none.wav"), false, 1), -1);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is played.
    std::ofstream(dir_ / "broken.wav") << "not a sound";
    EXPECT_EQ(mixer_->play(path("broken.wav"), false, 1), -1);
}

TEST_F(MixerTest, AFinishedSoundIsNoLongerKnown) {
    int id = mixer_->play(path("blip.wav"), false, 1);
    ASSERT_GE(id, 0);
    // The device plays in real time; a loaded machine may be slow to get through 50 ms of sound.
    for (int i = 0; i < 1000 && mixer_->state(id) != fw::AudioState::Error; ++i) SDL_Delay(10);
    // The loop above gives up after 1000 × 10 ms, about 10 s, and this check fails if the sound is
    // still known then.
    EXPECT_EQ(mixer_->state(id), fw::AudioState::Error);
}

TEST_F(MixerTest, UncachingAPlayingSoundStopsItFirst) {
    mixer_->preload(path("long.wav"));
    // Looped, so it cannot end by itself: the Error below can come only from uncache.
    int id = mixer_->play(path("long.wav"), true, 1);
    ASSERT_GE(id, 0);
    mixer_->uncache(path("long.wav"));
    EXPECT_EQ(mixer_->state(id), fw::AudioState::Error);
    // It loads again on the next play.
    EXPECT_GE(mixer_->play(path("long.wav"), false, 1), 0);
}

TEST_F(MixerTest, PlaysTheGamesMp3Assets) {
    std::string mp3 = std::string(PF_ASSET_DIR) + "/sounds/eff_button.mp3";
    if (!fs::exists(mp3)) GTEST_SKIP() << "assets not generated";
    EXPECT_GE(mixer_->play(mp3, false, 1), 0);
}

}  // namespace
