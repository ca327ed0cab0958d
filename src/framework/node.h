#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/geometry.h"
#include "framework/ref.h"

namespace fw {

class Action;
class RenderContext;

// A node of the scene graph.
//
// Coordinates: a child's position is in its parent's local space, whose origin is the parent's
// bottom-left corner; the parent's own anchor point (0..1 of its content size) is the point that lies at
// the parent's position. Rotation is in degrees, clockwise. Opacity and colour cascade to children.
//
// Ownership: a parent holds a reference to each child. Nodes are made by `create` functions (see
// ref.h). Actions and timers of a node advance only while the node is running (on the stage of the
// running scene) and not paused.
class Node : public Ref {
  public:
    static Node* create();

    // --- tree -------------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);

    Node* getParent() const { return parent_; }
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children in drawing order (z-order, ties by order of arrival).
    std::vector<Node*> getChildrenInDrawOrder();

    // Removing with clean-up stops the actions and timers of the node and all its descendants.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Stops actions and timers of this node and its descendants.
    void cleanup();

    // --- identity ---------------------------------------------------------------------------------
    static constexpr int kInvalidTag = -1;
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getLocalZOrder() const { return z_; }
    // Siblings are drawn by z-order, ties by order of arrival; a z-order change counts as arriving anew.
    void setLocalZOrder(int z);

    // --- geometry ---------------------------------------------------------------------------------
    Vec2 getPosition() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    Vec2 getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    virtual Size getContentSize() const { return size_; }
    virtual void setContentSize(Size s) { size_ = s; }

    float getScale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getRotation() const { return rotation_; }
    void setRotation(float degreesClockwise) { rotation_ = degreesClockwise; }
    // Turn about the node's vertical axis, in degrees; drawn as a horizontal scale by its cosine.
    float getOrbitAngle() const { return orbitAngle_; }
    void setOrbitAngle(float degrees) { orbitAngle_ = degrees; }

    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
    // The node's rectangle (0, 0, content size) in its parent's space.
    Rect getBoundingBox() const;
    // The node's rectangle in world (design) space.
    Rect getWorldBoundingBox() const;
    // True when a world point lies inside the node's own rectangle.
    bool hitTest(Vec2 world) const;

    // --- appearance -------------------------------------------------------------------------------
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    uint8_t getOpacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    Color3B getColor() const { return color_; }
    void setColor(Color3B c) { color_ = c; }
    // Effective values after cascading through the ancestors.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // --- life on stage ----------------------------------------------------------------------------
    bool isRunning() const { return running_; }
    // Hooks called when the node (or an ancestor) enters or leaves the stage. Overrides must call the
    // base version.
    virtual void onEnter();
    virtual void onExit();
    // Pausing stops the node's actions, timers and event listeners (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- actions ----------------------------------------------------------------------------------
    // Starts the action on this node; it advances from the next update on. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers -----------------------------------------------------------------------------------
    // Calls fn(dt) every frame (interval 0) or every `interval` seconds while the node runs.
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // --- drawing ----------------------------------------------------------------------------------
    // Draws the node and its subtree. Subclasses draw themselves in draw().
    void visit(RenderContext& ctx, const Affine& parentWorld, uint8_t parentOpacity, Color3B parentColor);

    // Used by the scheduler: advances actions and timers by dt.
    void advance(float dt);
    bool hasWork() const { return !actions_.empty() || !timers_.empty(); }
    // Frame time until one of this node's actions or timers may change something: 0 when the next
    // update may, the shortest wait or timer interval left otherwise; infinity without work.
    double timeUntilWork() const;

  protected:
    Node();
    ~Node() override;
    virtual void draw(RenderContext& ctx, const Affine& world, uint8_t opacity, Color3B color);

  private:
    friend class EventDispatcher;
    friend class Scheduler;

    struct Timer {
        std::string key;
        // Shared so that a callback keeps its own state while the timer list changes under it.
        std::shared_ptr<std::function<void(float)>> fn;
        float interval = 0;
        float elapsed = 0;
        bool once = false;
        bool live = true;
        uint64_t startPass = 0;  // the scheduler pass that scheduled it (0: between passes)
    };

    void sortChildren();
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);
    void wake();

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    bool childrenSorted_ = true;

    int tag_ = kInvalidTag;
    std::string name_;
    int z_ = 0;
    uint64_t arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float orbitAngle_ = 0;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;

    bool running_ = false;
    bool paused_ = false;
    bool registered_ = false;  // in the scheduler's list of nodes with work

    std::vector<RefPtr<Action>> actions_;
    std::vector<Timer> timers_;

    // Filled by the event dispatcher's ordering pass.
    uint64_t eventStamp_ = 0;
    int eventOrder_ = 0;
};

}  // namespace fw
