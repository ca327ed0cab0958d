#pragma once

#include <functional>

#include "framework/geometry.h"
#include "framework/ref.h"

namespace fw {

class Node;

// Keys the game reacts to. The desktop backend maps Escape, Backspace and the Android back key to Back.
enum class KeyCode { None, Back, Menu, Enter, Space, Left, Right, Up, Down, Other };

// One finger (or the mouse), in design-space coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
    Vec2 getLocation() const { return location; }
    Vec2 getDelta() const { return location - previousLocation; }
};

// Passed to every listener callback; a listener stops the event from reaching the listeners beneath.
class Event {
  public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    bool stopped_ = false;
};

class EventListener : public Ref {
  public:
    Node* getNode() const { return node_; }
    bool isRegistered() const { return registered_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

  protected:
    EventListener() = default;

  private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool registered_ = false;
    bool enabled_ = true;
};

// A single-touch listener: claims the touch by returning true from onTouchBegan, then receives the rest
// of that touch. With swallowing on, a claimed touch reaches no listener beneath.
class TouchListener : public EventListener {
  public:
    static TouchListener* create();

    std::function<bool(const Touch&, Event&)> onTouchBegan;
    std::function<void(const Touch&, Event&)> onTouchMoved;
    std::function<void(const Touch&, Event&)> onTouchEnded;
    std::function<void(const Touch&, Event&)> onTouchCancelled;

    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

  private:
    TouchListener() = default;
    bool swallow_ = false;
};

class KeyListener : public EventListener {
  public:
    static KeyListener* create();

    std::function<void(KeyCode, Event&)> onKeyPressed;
    std::function<void(KeyCode, Event&)> onKeyReleased;

  private:
    KeyListener() = default;
};

}  // namespace fw
