#pragma once

#include <string>
#include <vector>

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
    // Asset files (below the asset folder) that every screen needs. The window checks them before
    // the launch: a picture that does not decode whole or a font that does not open ends the start
    // with a message naming it, as a missing asset folder does, rather than a game of invisible cards.
    virtual std::vector<std::string> requiredAssets() const { return {}; }
};

}  // namespace fw
