#pragma once

#include <string>
#include <vector>
// The application object the framework calls at launch and when the app
// leaves or regains the foreground.

#include "framework/application.h"

class GameApplication : public fw::Application {
  public:
    GameApplication() = default;
    ~GameApplication() override;

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    // The font, the card sheet and the start screen's and the menu's pictures (both backgrounds).
    std::vector<std::string> requiredAssets() const override;

    // The frame interval the launch sets: 1/60 s as the view keeps it.
    static constexpr double kFrameInterval = 1.0f / 60.0f;
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;
};
