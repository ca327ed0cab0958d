/*
 * Supplies the shared life cycle of screens and popups: listeners that forward input to virtual
 * handlers, the hand-over to the next scene, and the opening and closing of popups. state and
 * choice carry the progress and the result, and subclasses override the hooks they need. A popup
 * is an ordinary child of the layer that opened it, so closing it goes through getParent.
 */
#include "shell/vexo_layer.h"

#include <algorithm>

#include "draw/draw.h"
#include "framework/director.h"
#include "framework/event_dispatcher.h"
#include "profile/app_manager.h"
#include "shell/save_failure_notice.h"

CVexoLayer::CVexoLayer()
    : draw(CDraw::GetInstance()),
      app(AppManager::GetInstance()),
      touchListener(nullptr),
      keyListener(nullptr),
      state(kStateBuilding),
      choice(-1),
      popupOpen(false) {}

void CVexoLayer::onSendIntValue(int) {}
void CVexoLayer::onClosePopupValue(int) {}
void CVexoLayer::onNetResult(const std::string&, int) {}

void CVexoLayer::onEnter() {
    fw::Layer::onEnter();
    ShowSaveFailureNotice(this);
}

// onEnter does not put the listeners back, so a layer that comes on stage again has no input until
// they are added anew.
void CVexoLayer::onExit() {
    fw::Layer::onExit();
    fw::EventDispatcher* dispatcher = fw::Director::getInstance()->getEventDispatcher();
    // Cleared once removed: the dispatcher held the last reference.
    if (touchListener) {
        dispatcher->removeEventListener(touchListener);
        touchListener = nullptr;
    }
    if (keyListener) {
        dispatcher->removeEventListener(keyListener);
        keyListener = nullptr;
    }
    onExitCC();
}

void CVexoLayer::pauseScreen() {
    pause();
}

void CVexoLayer::resumeScreen() {
    resume();
}

void CVexoLayer::addTouchListener() {
    if (touchListener) return;
    fw::TouchListener* l = fw::TouchListener::create();
    l->setSwallowTouches(true);
    // The handlers capture a plain this, which is why onExit must remove the listener before the
    // layer can go.
    l->onTouchBegan = [this](const fw::Touch& t, fw::Event& e) { return onTouchBegan(t, e); };
    l->onTouchEnded = [this](const fw::Touch& t, fw::Event& e) { onTouchEnded(t, e); };
    fw::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
    touchListener = l;
}

void CVexoLayer::addKeyListener() {
    if (keyListener) return;
    fw::KeyListener* l = fw::KeyListener::create();
    l->onKeyReleased = [this](fw::KeyCode k, fw::Event& e) { onKeyReleased(k, e); };
    fw::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
    keyListener = l;
}

bool CVexoLayer::onTouchBegan(const fw::Touch&, fw::Event&) {
    return false;
}

void CVexoLayer::onTouchEnded(const fw::Touch&, fw::Event&) {}

void CVexoLayer::onKeyReleased(fw::KeyCode key, fw::Event& event) {
    if (key == fw::KeyCode::Back) onBackKey(event);
}

void CVexoLayer::onBackKey(fw::Event&) {}

void CVexoLayer::beginLeave(std::int32_t leavingState) {
    // This stops every action on the layer, including delayed calls booked earlier, so anything
    // that must still run has to be booked afterwards.
    stopAllActions();
    state = leavingState;
}

void CVexoLayer::handOver(fw::Scene* next, SceneTransition how, std::int32_t leavingState) {
    beginLeave(leavingState);
    ReplaceMainScene(next, how);
}

bool CVexoLayer::openPopup(CVexoLayer* popup, std::int32_t openState, int zOrder) {
    if (!popup) return false;
    // Set before addChild, so that code running as the popup enters finds the parent already
    // marked. closePopup does not restore this state; the parent has to do that itself, for
    // instance in onClosePopupValue.
    state = openState;
    popupOpen = true;
    addChild(popup, zOrder);
    return true;
}

void CVexoLayer::closePopup() {
    closePopup([this](CVexoLayer& parent) { parent.onClosePopupValue(choice); });
}

void CVexoLayer::closePopup(const std::function<void(CVexoLayer& parent)>& tellParent) {
    // Removal may drop the last reference to this popup while it is still closing.
    fw::RefPtr<CVexoLayer> self(this);
    // Fetched before the removal, which cuts the link to the parent. The reference also keeps the
    // parent alive through the callback and the flag update below.
    fw::RefPtr<fw::Node> parentNode(getParent());
    state = kStateClosing;
    stopAllActions();
    auto* parent = dynamic_cast<CVexoLayer*>(parentNode.get());
    // The parent is told while the popup is still attached and its fields can be read.
    if (parent && tellParent) tellParent(*parent);
    // Must come before the search below, which would otherwise find this popup and leave the flag
    // on for good. If the parent opens popup B while A closes, A is gone by then, B is found and
    // popupOpen stays true; with no B it becomes false.
    removeFromParent(true);
    // The parent may have opened its next popup while this one closed.
    if (parent) {
        const auto& children = parent->getChildren();
        parent->popupOpen = std::any_of(children.begin(), children.end(), [](const auto& child) {
            return dynamic_cast<CVexoLayer*>(child.get()) != nullptr;
        });
    }
}
