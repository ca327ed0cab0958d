#pragma once
// A window of the desktop host drawn over the current screen: a dimmed
// backdrop, a panel with a title, texts and a close control. It swallows
// every touch and key while it is open, so the screen beneath waits, and it
// reports once how it was closed. It looks and answers like the game's own
// popups (their frame picture, font and button labels, a button pressed at
// touch-began and acted on at release), but knows nothing of the screens.

#include <functional>
#include <string>

#include "framework/event.h"
#include "framework/geometry.h"
#include "framework/label.h"
#include "framework/scene.h"

class HostOverlay : public fw::Layer {
  public:
    enum class CloseReason { Click, CloseControl, BackKey, Finished };
    using ClosedFn = std::function<void(CloseReason)>;

    // Above every screen and popup of the game.
    static constexpr int kZOrder = 1 << 20;
    static constexpr const char* kName = "hostoverlay";
    static constexpr const char* kFontFile = "font/font.ttf";

    // A panel of the given height (design pixels) centred on the screen.
    static HostOverlay* create(const std::string& title, float panelHeight);

    // Puts the overlay on top of the running scene (or of the scene a
    // cross-fade leads to). False when there is no scene to show it on.
    bool Present();
    // Removes the overlay and reports the reason; later calls do nothing.
    void Close(CloseReason reason);
    bool IsClosed() const { return closed_; }
    // The topmost overlay on the running scene (or the scene a cross-fade
    // leads to), or null.
    static HostOverlay* Topmost();

    void setOnClosed(ClosedFn fn) { onClosed_ = std::move(fn); }
    // Information windows close on any click; an advertisement only on its close control.
    void setClosesOnAnyClick(bool on) { anyClick_ = on; }
    void setBackKeyCloses(bool on) { backCloses_ = on; }
    // An information window outlives the screen it was opened on (the start
    // screen hands over to the menu by itself): when its scene leaves while
    // it is open, `rebuild` shows it again on the screen that follows.
    void setCarriedOver(std::function<HostOverlay*()> rebuild) { rebuild_ = std::move(rebuild); }

    // A text in the panel. `at` is the centre of its box in design space;
    // a zero box keeps the text's own size. Null when no font can be opened:
    // the overlay still works, only without that text.
    fw::Label* AddText(const std::string& text, float size, fw::Vec2 at, fw::Size box = {},
                       fw::Color4B color = {255, 255, 255, 255},
                       fw::TextHAlignment align = fw::TextHAlignment::Center);
    // A filled rectangle in design space (bottom-left origin and size).
    fw::Node* AddRect(fw::Rect rect, fw::Color4F fill, float z = 1);

    // The close control: a button with the given text in the panel's
    // bottom centre, or a small "X" at its top right corner.
    void AddCloseButton(const std::string& text = "닫기");
    void AddCloseCorner();
    const fw::Rect& closeRect() const { return closeRect_; }
    const fw::Rect& panelRect() const { return panel_; }

    void onExit() override;

  protected:
    HostOverlay() = default;
    bool init(const std::string& title, float panelHeight);

  private:
    bool onTouchBegan(const fw::Touch& touch);
    void onTouchEnded(const fw::Touch& touch);

    fw::Rect panel_;
    fw::Rect closeRect_;
    bool hasClose_ = false;
    bool pressedClose_ = false;
    // The close control's label, scaled while pressed.
    fw::Node* closeNode_ = nullptr;
    bool anyClick_ = true;
    bool backCloses_ = true;
    bool closed_ = false;
    ClosedFn onClosed_;
    std::function<HostOverlay*()> rebuild_;
    fw::TouchListener* touch_ = nullptr;
    fw::KeyListener* keys_ = nullptr;
};
