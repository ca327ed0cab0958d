#pragma once

namespace fw {

// The game's application object; the runner calls it at launch and when the app leaves or regains
// the foreground. One instance exists at a time.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Sets up the view and runs the first scene; false aborts the start.
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
};

}  // namespace fw
