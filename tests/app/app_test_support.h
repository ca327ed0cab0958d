/*
 * Small layers and a fixture for driving the application shell without a window. The layers write
 * what reaches them into one shared journal, as counters, values and an ordered list of labelled
 * events, and tests compare that record after stepping frames. The fixture replaces the journal
 * and launches the shell before the test body; runScreen then puts a test screen in place of the
 * launched one.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/build_scene.h"
#include "app/game_application.h"
#include "app/scene_navigation.h"
#include "app/vexo_layer.h"
#include "common/run_state.h"
#include "framework/framework.h"
#include "framework/headless_runner.h"

namespace apptest {

// What the test layers saw, shared so that it outlives the layers.
struct Journal {
    std::vector<std::string> events;
    int backKeys = 0;
    int touchesBegan = 0;
    int touchesEnded = 0;
    int exitCalls = 0;
    std::vector<int> closedValues;
    std::vector<int> sentValues;
    void add(const std::string& e) { events.push_back(e); }
};

// Being a static local of an inline function, this is one object for all test sources of the
// program, so it also survives from one test to the next until ShellTest::SetUp replaces it.
inline Journal& journal() {
    static Journal j;
    return j;
}

// A full screen that takes input: touches, the back key in state 1.
class TestScreen : public CVexoLayer {
  public:
    std::string label = "screen";

    bool init() override {
        addTouchListener();
        addKeyListener();
        state = kStateInput;
        return true;
    }
    bool onTouchBegan(const fw::Touch&, fw::Event&) override {
        if (state != kStateInput) return false;
        ++journal().touchesBegan;
        journal().add(label + ":began");
        return true;
    }
    void onBackKey(fw::Event& event) override {
        if (state != kStateInput) return;
        ++journal().backKeys;
        journal().add(label + ":back");
        event.stopPropagation();
    }
    void onClosePopupValue(int value) override {
        journal().closedValues.push_back(value);
        // The mark is written down as the parent sees it during the report, which lets tests check
        // that it is cleared afterwards.
        journal().add(label + ":closed(popupOpen=" + std::to_string(popupOpen) + ")");
        // Without this the screen would keep the state openPopup gave it and go on ignoring
        // touches and the back key.
        state = kStateInput;
    }
    void onSendIntValue(int value) override { journal().sentValues.push_back(value); }
    void onExitCC() override {
        ++journal().exitCalls;
        journal().add(label + ":exit");
    }
    void pauseScreen() override {
        journal().add(label + ":pause");
        CVexoLayer::pauseScreen();
    }
    void resumeScreen() override {
        journal().add(label + ":resume");
        CVexoLayer::resumeScreen();
    }
};

// A popup that swallows every touch and closes on the back key in state 1.
class TestPopup : public CVexoLayer {
  public:
    bool init() override {
        addTouchListener();
        addKeyListener();
        return true;  // state stays 0 until its opening ends
    }
    bool onTouchBegan(const fw::Touch&, fw::Event&) override {
        journal().add("popup:began");
        return true;
    }
    void onTouchEnded(const fw::Touch&, fw::Event&) override {
        ++journal().touchesEnded;
        journal().add("popup:ended");
    }
    void onBackKey(fw::Event& event) override {
        // While opening, the key is ignored without being stopped, so a layer below must refuse it
        // by its own state.
        if (state != kStateInput) return;
        journal().add("popup:back");
        // Closing reports this value to the parent, so the back key arrives there as 0.
        choice = 0;
        state = kStateLeaving;
        // This takes the popup off its parent, so only the event is used afterwards, no member.
        Move_Next();
        event.stopPropagation();
    }
    void Move_Next() override { closePopup(); }
    void onExitCC() override { journal().add("popup:exit"); }
};

// The real application shell, launched headless, with a fresh journal.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        journal() = Journal{};
        runner_ = std::make_unique<fw::HeadlessRunner>(app_);
        ASSERT_TRUE(runner_->launch());
    }
    void TearDown() override { runner_.reset(); }

    // Makes a scene built by the screen pattern the running one.
    template <class T>
    T* runScreen() {
        fw::Scene* scene = BuildLayerScene<T>();
        fw::Director::getInstance()->runWithScene(scene);
        // The scene becomes the running one at a frame step; before that FindMainLayer would not
        // find the new layer. The cast gives null when the main layer is not a T.
        runner_->stepFrames(1);
        return dynamic_cast<T*>(FindMainLayer());
    }
    fw::HeadlessRunner& runner() { return *runner_; }
    fw::Director* director() { return fw::Director::getInstance(); }
    size_t listeners() { return director()->getEventDispatcher()->listenerCount(); }
    int audioCount(fw::AudioRecorder::Kind kind) {
        int n = 0;
        for (const auto& e : runner_->sounds()) n += e.kind == kind;
        return n;
    }

    // Declared before the runner that drives it, so it is also destroyed after it.
    GameApplication app_;
    std::unique_ptr<fw::HeadlessRunner> runner_;
};

}  // namespace apptest
