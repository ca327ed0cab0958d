#pragma once
// The base of every full screen and every popup: the shared fields, the hooks
// through which screens hand over and popups report back, input wiring, and
// the popup convention.

#include <cstdint>
#include <functional>
#include <string>

#include "draw/draw.h"
#include "framework/event.h"
#include "framework/scene.h"
#include "profile/app_manager.h"
#include "shell/scene_navigation.h"

class CVexoLayer : public fw::Layer {
  public:
    // Common values of `state`; screens add their own beyond these.
    static constexpr std::int32_t kStateBuilding = 0;
    static constexpr std::int32_t kStateInput = 1;
    static constexpr std::int32_t kStateLeaving = 2;
    static constexpr std::int32_t kStateClosing = 3;

    CDraw* draw;
    AppManager* app;
    fw::TouchListener* touchListener;
    fw::KeyListener* keyListener;
    std::int32_t state;
    std::int32_t choice;
    bool popupOpen;

    // Fields are set here, before the subclass's build step runs.
    CVexoLayer();

    // The build step, run once by BuildLayer / BuildLayerScene. False means the
    // layer could not be built and is thrown away.
    virtual bool init() { return true; }

    virtual void onExitCC() {}
    virtual void Move_Next() {}
    virtual void onSendIntValue(int value);
    virtual void onClosePopupValue(int value);
    virtual void onNetResult(const std::string& data, int value);

    // A full screen coming on stage shows a save-failure toast still owed.
    void onEnter() override;
    // Leaving the stage drops both listeners, after the node's own exit work
    // and before onExitCC.
    void onExit() override;

    // Called by the application when it loses and regains the foreground
    // while this layer is the current screen. The game table extends them to
    // hold its play timer.
    virtual void pauseScreen();
    virtual void resumeScreen();

    // ---- Input ----
    // A single-touch listener that swallows what it claims; began and ended go
    // to the handlers below.
    void addTouchListener();
    // A key listener whose key releases go to onKeyReleased.
    void addKeyListener();
    virtual bool onTouchBegan(const fw::Touch& touch, fw::Event& event);
    virtual void onTouchEnded(const fw::Touch& touch, fw::Event& event);
    // The back key reaches the layer drawn on top first; the base hands it to
    // onBackKey and ignores other keys.
    virtual void onKeyReleased(fw::KeyCode key, fw::Event& event);
    // A layer that reacts stops the event's propagation, so the layers
    // beneath never see the key.
    virtual void onBackKey(fw::Event& event);

    // ---- Hand-over between full screens ----
    // The start of every Move_Next: no action of the old screen may fire after
    // the choice is made.
    void beginLeave(std::int32_t leavingState = kStateLeaving);
    // beginLeave, then the next screen replaces the running one.
    void handOver(fw::Scene* next, SceneTransition how, std::int32_t leavingState = kStateLeaving);

    // ---- Popups ----
    // Marks this layer as having a popup open in `openState` and shows the
    // popup above its content. False (and nothing changed) for a null popup.
    bool openPopup(CVexoLayer* popup, std::int32_t openState, int zOrder);
    // Closes this popup: state 3, actions stopped, the parent told through its
    // onClosePopupValue(choice), removed with clean-up; the parent's popupOpen
    // stays on only when it opened another popup meanwhile.
    void closePopup();
    // The same with another way of telling the parent.
    void closePopup(const std::function<void(CVexoLayer& parent)>& tellParent);

  protected:
    ~CVexoLayer() override = default;
};
