#pragma once

#include <SDL.h>

#include "framework/event.h"
#include "framework/event_dispatcher.h"
#include "framework/geometry.h"

namespace fw {

class Application;
class View;

// SDL's key to the game's: Escape, Backspace and the phone's back key are all the back key.
KeyCode MapSdlKey(SDL_Keycode key);

// What one SDL event asks of the window, besides what it hands to the director itself.
enum class WindowEventResult { None, Quit, Resized };

// Hands SDL's events to the director: the mouse or the first finger as the one touch, keys, and the
// window's focus as the application's background and foreground. Everything that may have changed the
// picture asks for a redraw.
class WindowInput {
  public:
    explicit WindowInput(Application& app) : app_(app) {}

    // `windowWidth` × `windowHeight`: the window's size in screen coordinates (fingers come in 0..1 of it).
    WindowEventResult handle(const SDL_Event& e, const View& view, int windowWidth, int windowHeight);

  private:
    void goBackground();
    void goForeground();
    void touchBegin(int id, Vec2 p);
    void touchMove(int id, Vec2 p);
    void touchEnd(int id, Vec2 p);
    void sendTouch(EventDispatcher::TouchPhase phase, Vec2 p);

    Application& app_;
    bool inBackground_ = false;
    // The single touch made by the mouse or the first finger.
    bool touching_ = false;
    int touchId_ = 0;
    Vec2 touchStart_, touchLast_;
};

}  // namespace fw
