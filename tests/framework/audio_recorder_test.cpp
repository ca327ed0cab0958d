// The recorder behind the headless runner and the window's silent fallback: ids and states hold
// whatever the log keeps, and the log never holds more than it was allowed.

#include <gtest/gtest.h>

#include <string>

#include "framework/audio_recorder.h"

namespace {

using fw::AudioRecorder;
using fw::AudioState;

TEST(AudioRecorder, IdsAndStatesHoldWhateverTheLogKeeps) {
    struct Case {
        const char* name;
        size_t limit;
        size_t mostKept;
    };
    const Case cases[] = {
        {"silent fallback: no log", 0, 0},
        {"short ring", 4, 4},
        {"whole log", AudioRecorder::kWholeLog, 1000},
    };
    for (const Case& c : cases) {
        double now = 0;
        AudioRecorder recorder([&now] { return now; }, 1.0, c.limit);
        const int loop = recorder.play("/bgm.mp3", true, 0.5f);
        int last = -1;
        for (int i = 0; i < 500; ++i) {
            now += 0.25;
            last = recorder.play("/cue" + std::to_string(i) + ".mp3", false, 1);
            EXPECT_LE(recorder.entries().size(), c.mostKept) << c.name;
        }
        EXPECT_EQ(recorder.state(loop), AudioState::Playing) << c.name;
        EXPECT_EQ(recorder.state(last), AudioState::Playing) << c.name;
        now += 1.5;
        EXPECT_EQ(recorder.state(last), AudioState::Error) << c.name;
        recorder.stop(loop);
        EXPECT_EQ(recorder.state(loop), AudioState::Error) << c.name;
        if (c.limit == 0) {
            EXPECT_TRUE(recorder.entries().empty()) << c.name;
            continue;
        }
        // What is kept is the latest, in order.
        ASSERT_GE(recorder.entries().size(), 2u) << c.name;
        EXPECT_EQ(recorder.entries().back().kind, AudioRecorder::Kind::Stop) << c.name;
        const auto played = recorder.played();
        ASSERT_FALSE(played.empty()) << c.name;
        EXPECT_EQ(played.back().path, "/cue499.mp3") << c.name;
        if (c.limit == AudioRecorder::kWholeLog) {
            EXPECT_EQ(recorder.entries().size(), 502u);
            EXPECT_EQ(played.front().path, "/bgm.mp3");
        }
    }
}

}  // namespace
