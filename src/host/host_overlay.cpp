#include "host/host_overlay.h"

#include "framework/director.h"
#include "framework/draw_node.h"
#include "framework/event_dispatcher.h"
#include "framework/font_cache.h"
#include "framework/transition.h"

namespace {

constexpr float kPanelWidth = 960;
constexpr fw::Color4F kBackdrop{0, 0, 0, 0.72f};
constexpr fw::Color4F kPanelFill{0.10f, 0.16f, 0.13f, 1};
constexpr fw::Color4F kPanelBorder{0.85f, 0.72f, 0.38f, 1};
constexpr fw::Color4F kButtonFill{0.72f, 0.20f, 0.18f, 1};
constexpr float kButtonW = 360;
constexpr float kButtonH = 110;
constexpr float kCornerSide = 96;

bool Contains(const fw::Rect& r, fw::Vec2 p) {
    return p.x >= r.origin.x && p.x <= r.origin.x + r.size.width && p.y >= r.origin.y &&
           p.y <= r.origin.y + r.size.height;
}

}  // namespace

HostOverlay* HostOverlay::create(const std::string& title, float panelHeight) {
    auto* overlay = new HostOverlay();
    if (!overlay->init(title, panelHeight)) {
        delete overlay;
        return nullptr;
    }
    return fw::ReleasePool::adopt(overlay);
}

bool HostOverlay::init(const std::string& title, float panelHeight) {
    setName(kName);
    const fw::Size win = getContentSize();
    auto* backdrop = fw::DrawNode::create();
    backdrop->drawSolidRect({0, 0}, {win.width, win.height}, kBackdrop);
    addChild(backdrop, 0);

    if (panelHeight > win.height - 80) panelHeight = win.height - 80;
    panel_ = {(win.width - kPanelWidth) / 2, (win.height - panelHeight) / 2, kPanelWidth, panelHeight};
    auto* panel = fw::DrawNode::create();
    const float x0 = panel_.origin.x, y0 = panel_.origin.y;
    const float x1 = x0 + panel_.size.width, y1 = y0 + panel_.size.height;
    panel->drawPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, kPanelFill, 6, kPanelBorder);
    addChild(panel, 1);

    if (!title.empty())
        AddText(title, 60, {win.width / 2, y1 - 90}, {kPanelWidth - 200, 90}, {255, 224, 140, 255});

    touch_ = fw::TouchListener::create();
    touch_->setSwallowTouches(true);
    touch_->onTouchBegan = [this](const fw::Touch& t, fw::Event&) { return onTouchBegan(t); };
    touch_->onTouchEnded = [this](const fw::Touch& t, fw::Event&) { onTouchEnded(t); };
    touch_->onTouchCancelled = [this](const fw::Touch&, fw::Event&) { pressedClose_ = false; };
    keys_ = fw::KeyListener::create();
    // Keys go no further while the overlay is open: the screen beneath must
    // not open its own exit question behind it.
    keys_->onKeyPressed = [](fw::KeyCode, fw::Event& e) { e.stopPropagation(); };
    keys_->onKeyReleased = [this](fw::KeyCode key, fw::Event& e) {
        e.stopPropagation();
        if (key == fw::KeyCode::Back && backCloses_) Close(CloseReason::BackKey);
    };
    fw::EventDispatcher* dispatcher = fw::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touch_, this);
    dispatcher->addEventListenerWithSceneGraphPriority(keys_, this);
    return true;
}

namespace {

fw::Scene* StageScene() {
    fw::Scene* scene = fw::Director::getInstance()->getRunningScene();
    // During a cross-fade the running scene is the fade itself, which is
    // dropped when it ends; the overlay belongs on the screen coming in.
    if (auto* fade = dynamic_cast<fw::TransitionFade*>(scene)) scene = fade->getIncoming();
    return scene;
}

}  // namespace

HostOverlay* HostOverlay::Topmost() {
    fw::Scene* scene = StageScene();
    if (!scene) return nullptr;
    HostOverlay* top = nullptr;
    for (const auto& child : scene->getChildren()) {
        auto* overlay = dynamic_cast<HostOverlay*>(child.get());
        if (overlay && !overlay->IsClosed() && (!top || overlay->getLocalZOrder() >= top->getLocalZOrder()))
            top = overlay;
    }
    return top;
}

bool HostOverlay::Present() {
    fw::Scene* scene = StageScene();
    if (!scene) return false;
    // A later overlay goes above an earlier one.
    int z = kZOrder;
    for (const auto& child : scene->getChildren())
        if (child->getName() == kName) z = std::max(z, child->getLocalZOrder() + 1);
    scene->addChild(this, z);
    return true;
}

void HostOverlay::Close(CloseReason reason) {
    if (closed_) return;
    closed_ = true;
    // Held until the report is done: the report may present another overlay
    // or replace the scene.
    fw::RefPtr<HostOverlay> keep(this);
    ClosedFn report = std::move(onClosed_);
    onClosed_ = nullptr;
    removeFromParent();
    if (report) report(reason);
}

void HostOverlay::onExit() {
    fw::Node* parent = getParent();
    fw::Layer::onExit();
    if (!closed_ && rebuild_) {
        closed_ = true;
        auto rebuild = std::move(rebuild_);
        rebuild_ = nullptr;
        // Only onto another scene: the director names the next one before
        // the old one leaves, and names none when the game shuts down.
        fw::Scene* next = StageScene();
        if (next && next != parent) {
            if (HostOverlay* again = rebuild()) again->setOnClosed(std::move(onClosed_));
        }
    }
    fw::EventDispatcher* dispatcher = fw::Director::getInstance()->getEventDispatcher();
    if (touch_) dispatcher->removeEventListener(touch_);
    if (keys_) dispatcher->removeEventListener(keys_);
    touch_ = nullptr;
    keys_ = nullptr;
}

fw::Label* HostOverlay::AddText(const std::string& text, float size, fw::Vec2 at, fw::Size box,
                                fw::Color4B color, fw::TextHAlignment align) {
    fw::Label* label =
        fw::Label::createWithTTF(text, kFontFile, size, box, align, fw::TextVAlignment::Center);
    // Without the game's font, any Korean font of the system will do.
    if (!label)
        label = fw::Label::createWithSystemFont(text, "NanumGothic", size, box, align,
                                                fw::TextVAlignment::Center);
    if (!label) return nullptr;
    label->setTextColor(color);
    label->setPosition(at);
    addChild(label, 3);
    return label;
}

fw::Node* HostOverlay::AddRect(fw::Rect rect, fw::Color4F fill, float z) {
    auto* node = fw::DrawNode::create();
    node->drawSolidRect(rect.origin, {rect.origin.x + rect.size.width, rect.origin.y + rect.size.height},
                        fill);
    addChild(node, static_cast<int>(z));
    return node;
}

void HostOverlay::AddCloseButton(const std::string& text) {
    closeRect_ = {panel_.origin.x + (panel_.size.width - kButtonW) / 2, panel_.origin.y + 40, kButtonW,
                  kButtonH};
    hasClose_ = true;
    AddRect(closeRect_, kButtonFill, 2);
    AddText(text, 48, {closeRect_.origin.x + kButtonW / 2, closeRect_.origin.y + kButtonH / 2});
}

void HostOverlay::AddCloseCorner() {
    closeRect_ = {panel_.origin.x + panel_.size.width - kCornerSide - 20,
                  panel_.origin.y + panel_.size.height - kCornerSide - 20, kCornerSide, kCornerSide};
    hasClose_ = true;
    AddRect(closeRect_, {0.25f, 0.25f, 0.25f, 0.9f}, 4);
    if (fw::Label* x =
            AddText("X", 56, {closeRect_.origin.x + kCornerSide / 2, closeRect_.origin.y + kCornerSide / 2}))
        x->setLocalZOrder(5);
}

bool HostOverlay::onTouchBegan(const fw::Touch& touch) {
    pressedClose_ = hasClose_ && Contains(closeRect_, touch.getLocation());
    // Every touch is taken, so nothing beneath sees it.
    return true;
}

void HostOverlay::onTouchEnded(const fw::Touch& touch) {
    const bool onClose = pressedClose_ && Contains(closeRect_, touch.getLocation());
    pressedClose_ = false;
    if (onClose) {
        Close(CloseReason::CloseControl);
    } else if (anyClick_) {
        Close(CloseReason::Click);
    }
}
