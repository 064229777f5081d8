// The base of everything in the scene graph: transform, children ordered by z (ties in insertion
// order, later on top), tags, lifecycle hooks, per-node camera, scheduling and actions.
// A node does not draw by itself: subclasses submit to the Renderer from render().
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/NodeHeap.h"
#include "platform/core/Ref.h"

namespace platform {

class Action;
class Camera;
class Node;
class Renderer;
struct Quad;

using SEL_SCHEDULE = void (Node::*)(float);

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    // Nodes live in the node heap, packed into few pages (NodeHeap.h).
    static void* operator new(size_t size) { return NodeHeap::allocate(size); }
    static void* operator new(size_t size, std::align_val_t align) {
        if (size_t(align) > NodeHeap::kAlignment) return ::operator new(size, align);
        return NodeHeap::allocate(size);
    }
    static void operator delete(void* p, size_t size) { NodeHeap::deallocate(p, size); }
    static void operator delete(void* p, size_t size, std::align_val_t align) {
        if (size_t(align) > NodeHeap::kAlignment) return ::operator delete(p, align);
        NodeHeap::deallocate(p, size);
    }
    virtual bool init() { return true; }

    // --- transform -------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }

    // Degrees, clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    virtual void setScale(float scale);
    // The uniform scale; meaningful when both axes agree.
    float getScale() const { return m_scaleX; }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Degrees.
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    // Normalised; values outside 0..1 are allowed.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // Scenes and layers place their lower-left corner at the position, whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    // Hidden nodes and their subtrees are not drawn and take no touches; their actions and
    // scheduled callbacks keep running.
    virtual void setVisible(bool visible);
    bool isVisible() const { return !(m_flags & HIDDEN); }

    // Colour and opacity: plain storage here, so actions can fade any node; sprites, labels,
    // menu items and colour layers give them meaning.
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    virtual uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    virtual const Color3B& getColor() const { return m_color; }

    // Parent space <- node space.
    AffineTransform nodeToParentTransform() const {
        if (m_flags & DIRTY_TRANSFORM) refreshTransform();
        return m_transform;
    }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Box of the content in the parent's space (axis-aligned bounds of the transformed box).
    Rect boundingBox() const;

    // --- tree ------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // With cleanup, the child's subtree loses its actions and scheduled callbacks.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup = true);
    // Re-sorts the child among its siblings; it then counts as added last among equal z.
    virtual void reorderChild(Node* child, int zOrder);

    Node* getChildByTag(int tag) const;
    // Children in drawing order (ascending z, insertion order among equals).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    int getZOrder() const { return m_zOrder; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // Arbitrary pointer the game may hang on a node.
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }

    // --- lifecycle -------------------------------------------------------------------------
    // Entering the stage: callbacks and actions of this node start or resume.
    virtual void onEnter();
    // The transition that brought the scene in has ended.
    virtual void onEnterTransitionDidFinish();
    // Leaving the stage: callbacks and actions pause.
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops actions and callbacks of the whole subtree.
    virtual void cleanup();

    // --- drawing ---------------------------------------------------------------------------
    // Walks the subtree in z order: children below 0, the node itself, the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld);
    // The node's own drawing with its world transform (camera applied). Default: nothing.
    virtual void render(Renderer& renderer, const AffineTransform& world);
    // GL calls of custom draw nodes; see DrawNode. The base does nothing.
    virtual void draw() {}

    // The node's camera, created on first use. Drawing uses the node's own camera, never an
    // override of this accessor.
    virtual Camera* getCamera();
    bool hasCamera() const { return m_camera != nullptr; }

    // --- scheduling ------------------------------------------------------------------------
    // Member callbacks of this node. Scheduling before the node is on stage is fine: the
    // callback starts when the node enters. Scheduling the same callback again changes its
    // interval. Unscheduling from inside the callback is fine.
    void schedule(SEL_SCHEDULE selector, float interval = 0);
    void unschedule(SEL_SCHEDULE selector);
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0) {
        schedule(static_cast<SEL_SCHEDULE>(selector), interval);
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) {
        unschedule(static_cast<SEL_SCHEDULE>(selector));
    }
    bool isScheduled(SEL_SCHEDULE selector) const;
    void unscheduleAllSelectors();
    // The virtual per-frame update slot.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    // --- actions ---------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

protected:
    Node();
    // Bits of m_flags. What the cached transforms still need: DIRTY_TRANSFORM, m_transform is
    // stale; DIRTY_LINEAR, so is the part without the position; DIRTY_SHAPE, the linear part
    // changed since a subclass last rebuilt geometry it derives from it (only that subclass
    // clears it). The state bits let a batch tell in one test that a child needs no special
    // care; SUBCLASS_FLAG is a subclass's to use; IN_BATCH asks for batchedChange calls.
    enum : uint8_t {
        DIRTY_TRANSFORM = 1,
        DIRTY_LINEAR = 2,
        DIRTY_SHAPE = 4,
        DIRTY_ALL = 7,
        HIDDEN = 8,
        HAS_CHILDREN = 16,
        HAS_CAMERA = 32,
        SUBCLASS_FLAG = 64,
        IN_BATCH = 128,
    };
    // Anything but the position changed. A flag write: the setters above are the virtuals.
    void transformChanged() {
        m_flags |= DIRTY_ALL;
        if (m_flags & IN_BATCH) batchedChange();
    }
    // Called on a node with IN_BATCH set after each change but a move that can alter its
    // drawing, so that a batch which keeps last frame's vertices knows they went stale.
    virtual void batchedChange() {}
    // The parent transform without the position.
    const AffineTransform& linearTransform() const {
        if (m_flags & DIRTY_LINEAR) refreshLinear();
        return m_linear;
    }
    void sortChildrenIfNeeded() const;
    // Takes the child out of the list without releasing it (its destructor is running).
    void forgetChild(Node* child);
    // Children (and the node) drawn through the camera when it moved.
    AffineTransform contentTransform(const AffineTransform& world) const;

    // Read by every frame's drawing (sheets walk thousands of these): kept together at the front.
    Vec2 m_position;
    mutable uint8_t m_flags = DIRTY_ALL;
    mutable bool m_childrenDirty = false;
    bool m_ignoreAnchor = false;
    int m_zOrder = 0;
    // The parent transform without the position (rotation, skew, scale, anchor), valid while
    // DIRTY_LINEAR is clear, so that moving a node (the common change) costs no trigonometry.
    mutable AffineTransform m_linear;
    // The quad a sprite batch that keeps last frame's vertices wants each move to shift; null
    // when none does. Here, in the first cache line with the position, so that a move touches
    // one line of the node.
    Quad* m_batchQuad = nullptr;
    Camera* m_camera = nullptr;
    mutable std::vector<Node*> m_children;
    mutable AffineTransform m_transform;

    float m_rotation = 0;
    float m_scaleX = 1, m_scaleY = 1;
    float m_skewX = 0, m_skewY = 0;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    bool m_running = false;
    uint8_t m_opacity = 255;
    Color3B m_color;
    int m_tag = kInvalidTag;
    uint64_t m_orderOfArrival = 0;
    void* m_userData = nullptr;
    Node* m_parent = nullptr;

private:
    void refreshTransform() const;
    void refreshLinear() const;
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
};

// A node whose draw() issues GL calls itself. The renderer sets up state and the transform first.
class DrawNode : public Node {
public:
    void render(Renderer& renderer, const AffineTransform& world) override;
};

}  // namespace platform
