/*
 * Turns SDL events into key presses, touches and background or foreground changes for the game.
 * Mouse and finger positions are converted to design space by the view, then pass through one
 * begin, move, end sequence that follows a single pointer at a time and ends in the director's
 * event dispatcher. Focus and app lifecycle events share one flag, so the application hears of a
 * change once. The result tells the caller only about quitting and resizing.
 */
#include "framework/window_input.h"

#include "framework/application.h"
#include "framework/director.h"
#include "framework/view.h"

namespace fw {

// Keys without a case of their own are still dispatched, as Other.
KeyCode MapSdlKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_MENU:
            return KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            return KeyCode::Other;
    }
}

WindowEventResult WindowInput::handle(const SDL_Event& e, const View& view, int windowWidth,
                                      int windowHeight) {
    Director* director = Director::getInstance();
    auto toDesign = [&view](int x, int y) {
        return view.frameToDesign(static_cast<float>(x), static_cast<float>(y));
    };
    switch (e.type) {
        case SDL_QUIT:
            return WindowEventResult::Quit;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // Minimizing a window can bring both events; the flag in goBackground makes the
                // second one do nothing.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    goBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    goForeground();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    director->setNeedsRedraw();
                    return WindowEventResult::Resized;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                    // The window system may have lost the picture.
                    director->setNeedsRedraw();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            director->setNeedsRedraw();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. They are skipped
            // here because the finger events below already carry the same touch.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                touchBegin(-1, toDesign(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                touchMove(-1, toDesign(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                touchEnd(-1, toDesign(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so 0.5 in a window 540 wide
            // becomes 270 before the view converts it.
            const Vec2 p = view.frameToDesign(e.tfinger.x * static_cast<float>(windowWidth),
                                              e.tfinger.y * static_cast<float>(windowHeight));
            // Keeping the low 31 bits makes the id non-negative, so a finger can't be mistaken for
            // the mouse, which uses -1.
            const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            if (e.type == SDL_FINGERDOWN) touchBegin(id, p);
            if (e.type == SDL_FINGERMOTION) touchMove(id, p);
            if (e.type == SDL_FINGERUP) touchEnd(id, p);
            break;
        }
        case SDL_KEYDOWN:
            // A key held down is dispatched as one press; its repeats are dropped.
            if (!e.key.repeat) director->getEventDispatcher()->dispatchKey(MapSdlKey(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP:
            director->getEventDispatcher()->dispatchKey(MapSdlKey(e.key.keysym.sym), false);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            goBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            goForeground();
            break;
        default:
            break;
    }
    return WindowEventResult::None;
}

void WindowInput::goBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    app_.didEnterBackground();
    Director::getInstance()->setNeedsRedraw();
}

void WindowInput::goForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    app_.willEnterForeground();
    Director::getInstance()->setNeedsRedraw();
}

void WindowInput::touchBegin(int id, Vec2 p) {
    // While one pointer is down, further fingers or the mouse are ignored until that pointer
    // lifts.
    if (touching_) return;
    touching_ = true;
    touchId_ = id;
    touchStart_ = touchLast_ = p;
    sendTouch(EventDispatcher::TouchPhase::Began, p);
}

void WindowInput::touchMove(int id, Vec2 p) {
    if (!touching_ || id != touchId_) return;
    sendTouch(EventDispatcher::TouchPhase::Moved, p);
}

void WindowInput::touchEnd(int id, Vec2 p) {
    if (!touching_ || id != touchId_) return;
    // Sent while touching_ is still set, so a touchBegin arriving during the dispatch would be
    // ignored.
    sendTouch(EventDispatcher::TouchPhase::Ended, p);
    touching_ = false;
}

void WindowInput::sendTouch(EventDispatcher::TouchPhase phase, Vec2 p) {
    Touch t;
    // The id is fixed because only one pointer is followed at a time.
    t.id = 0;
    t.location = p;
    // Read before touchLast_ moves on: after a begin at x 10, a move to x 15 reports 10 as
    // previous. For a begin, previous and current are equal.
    t.previousLocation = touchLast_;
    t.startLocation = touchStart_;
    touchLast_ = p;
    Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, t);
}

}  // namespace fw
