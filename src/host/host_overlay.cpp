#include "host/host_overlay.h"

#include <algorithm>

#include "draw/button_labels.h"
#include "draw/draw.h"
#include "draw/pop_button_row.h"
#include "framework/director.h"
#include "framework/draw_node.h"
#include "framework/event_dispatcher.h"
#include "framework/font_cache.h"
#include "framework/sprite.h"
#include "framework/transition.h"
#include "profile/app_manager.h"

namespace {

constexpr float kPanelWidth = 960;
constexpr fw::Color4F kBackdrop{0, 0, 0, 0.72f};
constexpr fw::Color4F kPanelFill{0.10f, 0.16f, 0.13f, 1};
constexpr fw::Color4F kPanelBorder{0.85f, 0.72f, 0.38f, 1};
constexpr float kCornerSide = 96;

// The game's medium popup frame: its picture holds the left half of the
// frame in its upper 648 rows and the right half in the lower ones. Any
// height is made of each half's top (the rule and the dotted line under the
// title) and its lower part, with a strip of the plain middle, below the
// clouds, stretched between them: rows of text never run over a cloud.
constexpr const char* kMenuDir = "qvImage/menu/";
constexpr const char* kFramePicture = "m_pop_back.png";
constexpr float kFrameWidth = 1080;
constexpr float kFrameHalf = 648;
constexpr float kFrameTop = 200;
constexpr float kFrameStripAt = 320;
constexpr float kFrameStrip = 8;
constexpr float kFrameBottom = kFrameHalf - kFrameStripAt - kFrameStrip;

// The game's popup buttons: a label of the button table in a 336 x 80 box,
// pressed at touch-began, acted on when the finger is lifted.
constexpr int kButtonSize = 70;
constexpr float kButtonW = 2 * pop_button_row::kHalfWidth;
constexpr float kButtonH = 80;
constexpr float kButtonLift = 70;

fw::Color4B ButtonColour(const std::string& text) {
    for (int i = 0;; ++i) {
        const S_BUTTON_LABEL* entry = GetButtonLabel(i);
        if (!entry) return {255, 255, 255, 255};
        if (text == entry->text) return entry->colour;
    }
}

// The frame's slices as sprites on `parent`; false without the picture.
bool AddGameFrame(fw::Node* parent, const fw::Rect& box) {
    fw::Texture* texture = CDraw::GetInstance()->GetTexture(kMenuDir, kFramePicture);
    if (!texture) return false;
    const float halfW = kFrameWidth / 2;
    const float middle = std::max(0.0f, box.size.height - kFrameTop - kFrameBottom);
    for (int half = 0; half < 2; ++half) {
        const float srcX = halfW * static_cast<float>(half);
        const float srcY = kFrameHalf * static_cast<float>(half);
        const float x = box.origin.x + halfW * static_cast<float>(half);
        struct Slice {
            float srcTop, srcHeight, y, height;
        };
        const Slice slices[] = {
            {srcY, kFrameTop, box.maxY() - kFrameTop, kFrameTop},
            {srcY + kFrameStripAt, kFrameStrip, box.origin.y + kFrameBottom, middle},
            {srcY + kFrameHalf - kFrameBottom, kFrameBottom, box.origin.y, kFrameBottom},
        };
        for (const Slice& s : slices) {
            if (s.height <= 0) continue;
            fw::Sprite* sprite = fw::Sprite::createWithTexture(texture, {srcX, s.srcTop, halfW, s.srcHeight});
            if (!sprite) return false;
            sprite->setAnchorPoint({0, 0});
            sprite->setPosition(x, s.y);
            sprite->setScale(1.0f, s.height / s.srcHeight);
            parent->addChild(sprite, 1);
        }
    }
    return true;
}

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
    if (panelHeight < kFrameTop + kFrameBottom) panelHeight = kFrameTop + kFrameBottom;
    panel_ = {(win.width - kPanelWidth) / 2, (win.height - panelHeight) / 2, kPanelWidth, panelHeight};
    const float x0 = panel_.origin.x, y0 = panel_.origin.y;
    const float x1 = x0 + panel_.size.width, y1 = y0 + panel_.size.height;
    // The frame of the game's own popups; a plain box when its picture is missing.
    if (!AddGameFrame(this, {(win.width - kFrameWidth) / 2, y0, kFrameWidth, panelHeight})) {
        auto* panel = fw::DrawNode::create();
        panel->drawPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, kPanelFill, 6, kPanelBorder);
        addChild(panel, 1);
    }

    // Where the game's popups carry their title: white, under the frame's rule.
    if (!title.empty()) AddText(title, 64, {win.width / 2, y1 - 100}, {kPanelWidth - 200, 90});

    touch_ = fw::TouchListener::create();
    touch_->setSwallowTouches(true);
    touch_->onTouchBegan = [this](const fw::Touch& t, fw::Event&) { return onTouchBegan(t); };
    touch_->onTouchEnded = [this](const fw::Touch& t, fw::Event&) { onTouchEnded(t); };
    touch_->onTouchCancelled = [this](const fw::Touch&, fw::Event&) {
        pressedClose_ = false;
        if (closeNode_) closeNode_->setScale(pop_button_row::kScale);
    };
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
    closeRect_ = {panel_.origin.x + (panel_.size.width - kButtonW) / 2, panel_.origin.y + kButtonLift,
                  kButtonW, kButtonH};
    hasClose_ = true;
    closeNode_ =
        AddText(text, kButtonSize, {closeRect_.origin.x + kButtonW / 2, closeRect_.origin.y + kButtonH / 2},
                {kButtonW, kButtonH}, ButtonColour(text));
}

void HostOverlay::AddCloseCorner() {
    closeRect_ = {panel_.origin.x + panel_.size.width - kCornerSide - 20,
                  panel_.origin.y + panel_.size.height - kCornerSide - 20, kCornerSide, kCornerSide};
    hasClose_ = true;
    AddRect(closeRect_, {0.25f, 0.25f, 0.25f, 0.9f}, 4);
    closeNode_ =
        AddText("X", 56, {closeRect_.origin.x + kCornerSide / 2, closeRect_.origin.y + kCornerSide / 2});
    if (closeNode_) closeNode_->setLocalZOrder(5);
}

bool HostOverlay::onTouchBegan(const fw::Touch& touch) {
    pressedClose_ = hasClose_ && Contains(closeRect_, touch.getLocation());
    // As a button of the game's popups: pressed look and sound at once.
    if (pressedClose_) {
        if (closeNode_) closeNode_->setScale(pop_button_row::kPressedScale);
        AppManager::GetInstance()->PlayDefaultButton();
    }
    // Every touch is taken, so nothing beneath sees it.
    return true;
}

void HostOverlay::onTouchEnded(const fw::Touch&) {
    const bool pressed = pressedClose_;
    pressedClose_ = false;
    if (closeNode_) closeNode_->setScale(pop_button_row::kScale);
    // The button pressed is acted on when the finger is lifted, wherever
    // it is then, as the game's buttons are.
    if (pressed) {
        Close(CloseReason::CloseControl);
    } else if (anyClick_) {
        Close(CloseReason::Click);
    }
}
