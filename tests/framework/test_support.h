/*
 * Gives the framework tests a launched application without a window, and PNG bytes made in memory.
 * The fixture hands its TestApp to a headless runner, whose launch leads to the scene that tests
 * then reach through the Director. Time moves when a test steps frames, and the runner is
 * destroyed after each test.
 */
#pragma once

#include <SDL_image.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/framework.h"
#include "framework/headless_runner.h"

namespace fwtest {

// An application whose launch runs the scene built by the test.
class TestApp : public fw::Application {
  public:
    // Has to be set before launch to have an effect; left empty, the application starts with an
    // empty scene.
    std::function<fw::Scene*()> build;
    int backgrounds = 0;
    int foregrounds = 0;

    bool didFinishLaunching() override {
        fw::Director* d = fw::Director::getInstance();
        // The Director is shared, so a view it already holds is kept.
        if (!d->getView()) d->setView(fw::View::create("test"));
        d->getView()->setDesignResolutionSize(1080, 1920, fw::ResolutionPolicy::ExactFit);
        fw::Scene* s = build ? build() : fw::Scene::create();
        d->runWithScene(s);
        return true;
    }
    void didEnterBackground() override { ++backgrounds; }
    void willEnterForeground() override { ++foregrounds; }
};

// A headless runner with a launched, empty scene; tests add their nodes to scene().
class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runner_ = std::make_unique<fw::HeadlessRunner>(app_);
        ASSERT_TRUE(runner_->launch());
    }
    void TearDown() override { runner_.reset(); }

    // Asked afresh on each call, so after a scene swap it gives the new scene, not the launched
    // one.
    fw::Scene* scene() { return fw::Director::getInstance()->getRunningScene(); }
    fw::HeadlessRunner& runner() { return *runner_; }
    void frames(int n) { runner_->stepFrames(n); }

    // Declared before the runner that is constructed with it, so it is destroyed after it.
    TestApp app_;
    std::unique_ptr<fw::HeadlessRunner> runner_;
};

// PNG bytes of a w × h picture whose pixel (x, y) (top-left origin) is colour(x, y).
inline std::vector<uint8_t> makePng(int w, int h, const std::function<fw::Color4B(int, int)>& colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            fw::Color4B c = colour(x, y);
            // Rows are pitch bytes apart, which may exceed w * 4, so the row start is computed in
            // bytes.
            auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
            reinterpret_cast<uint32_t*>(row)[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    // The memory stream cannot grow, so the buffer starts at the raw pixel size plus room for PNG
    // overhead: 8 × 4 pixels give 128 + 4096 bytes.
    std::vector<uint8_t> out(static_cast<size_t>(w * h * 4 + 4096));
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    // The 0 leaves the stream open, because its position afterwards is the length of the PNG.
    IMG_SavePNG_RW(s, rw, 0);
    out.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

inline std::vector<uint8_t> solidPng(int w, int h, fw::Color4B c) {
    return makePng(w, h, [c](int, int) { return c; });
}

}  // namespace fwtest
