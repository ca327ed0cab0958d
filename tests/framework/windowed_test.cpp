#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "framework/windowed_runner.h"

namespace {

using namespace fw;

// Drives the desktop loop with synthetic SDL events: a mouse click, the Escape key, focus loss and
// regain, then ends the loop.
class ScriptedApp : public Application {
  public:
    std::vector<Vec2> touches;
    std::vector<KeyCode> keys;
    int backgrounds = 0, foregrounds = 0;

    bool didFinishLaunching() override {
        Director* d = Director::getInstance();
        d->setView(View::create("CPetalfold"));
        d->getView()->setDesignResolutionSize(1080, 1920, ResolutionPolicy::ExactFit);
        Scene* scene = Scene::create();
        Node* layer = Node::create();
        scene->addChild(layer);
        TouchListener* t = TouchListener::create();
        t->onTouchBegan = [this](const Touch& touch, Event&) {
            touches.push_back(touch.getLocation());
            return true;
        };
        t->onTouchEnded = [this](const Touch& touch, Event&) { touches.push_back(touch.getLocation()); };
        KeyListener* k = KeyListener::create();
        k->onKeyReleased = [this](KeyCode key, Event&) { keys.push_back(key); };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(t, layer);
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(k, layer);
        int frame = 0;
        layer->schedule(
            [frame](float) mutable {
                if (++frame == 3) pushEvents();
                if (frame == 40) Director::getInstance()->end();
            },
            "script");
        d->runWithScene(scene);
        return true;
    }
    void didEnterBackground() override { ++backgrounds; }
    void willEnterForeground() override { ++foregrounds; }

  private:
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    static void pushEvents() {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 270;
        e.button.y = 240;
        push(e);
        e.type = SDL_MOUSEBUTTONUP;
        push(e);
        SDL_Event k{};
        k.type = SDL_KEYUP;
        k.key.keysym.sym = SDLK_ESCAPE;
        push(k);
        k.key.keysym.sym = SDLK_AC_BACK;
        push(k);
        SDL_Event w{};
        w.type = SDL_WINDOWEVENT;
        w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        push(w);
        w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        push(w);
    }
};

TEST(WindowedRunner, MapsMouseKeysAndFocusAndWritesAScreenshot) {
    // The dummy video driver stands in for a display here (the test runner sets it).
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto dir = std::filesystem::temp_directory_path() / "pf-windowed-test";
    std::filesystem::create_directories(dir);
    WindowOptions opt;
    opt.writableDir = dir.string();
    opt.screenshotPath = (dir / "window.png").string();
    opt.screenshotAfter = 0.1;
    ScriptedApp app;
    EXPECT_EQ(RunWindowed(app, opt), 0);
    // The 540 × 960 window shows the 1080 × 1920 design space: pixel (270, 240) is design (540, 1440).
    ASSERT_EQ(app.touches.size(), 2u);
    EXPECT_NEAR(app.touches[0].x, 540, 1e-3);
    EXPECT_NEAR(app.touches[0].y, 1440, 1e-3);
    EXPECT_EQ(app.keys, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Back}));
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "window.png"));
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir.string() + "/");
    std::filesystem::remove_all(dir);
}

}  // namespace
