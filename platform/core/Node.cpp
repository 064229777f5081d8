/*
 * Keeps the scene tree: a node holds a reference to its children, caches its transform, and passes
 * stage hooks, cleanup and drawing down to them. Moving a node or changing its child order only
 * marks the cached result stale; the matrix or the sort is redone when next needed. A child added
 * under a running node enters at once, and one removed from it exits before it is unlinked.
 * Scheduled callbacks and actions live in the shared Scheduler and ActionManager, so both cleanup
 * and the destructor have to clear them there.
 */
#include "platform/core/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ActionManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Scheduler.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {
// Shared by all nodes and only ever counted up, so no two insertions or reorderings get the same
// stamp.
uint64_t g_arrivalCounter = 0;
constexpr float kDegToRad = 0.017453292519943295f;

// Keeps a snapshot of the children alive while hooks run, since a hook may remove siblings.
template <class F>
void forEachChildSafely(const std::vector<Node*>& children, F&& f) {
    // Every child is retained before the first hook runs, so none can be freed halfway through.
    // Children added by a hook are not in the copy and are not visited by this pass.
    std::vector<Node*> snapshot(children);
    for (Node* c : snapshot) c->retain();
    for (Node* c : snapshot) f(c);
    for (Node* c : snapshot) c->release();
}
}  // namespace

Node* Node::create() {
    Node* n = new Node();
    n->init();
    // The caller gets no reference of its own: it must retain the node or add it to a parent
    // before the pool drains.
    n->autorelease();
    return n;
}

Node::Node() = default;

Node::~Node() {
    // Node singletons are deleted while still in the tree: take this node out of its parent
    // and stop everything that refers to it before the memory goes.
    if (m_parent) m_parent->forgetChild(this);
    Scheduler::instance().unscheduleAllForTarget(this);
    ActionManager::instance().removeAllActionsFromTarget(this);
    for (Node* child : m_children) {
        // Cleared before the release: if that destroys the child, its destructor sees no parent
        // and does not call forgetChild, which would erase from the list this loop is walking.
        child->m_parent = nullptr;
        if (m_running) child->onExit();
        child->release();
    }
    m_children.clear();
    if (m_camera) m_camera->release();
}

// --- transform ------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    m_position = position;
    // The linear part does not depend on the position, so its cache stays valid and a move costs
    // two additions instead of new sines and matrix products.
    m_flags |= DIRTY_TRANSFORM;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    transformChanged();
}

void Node::setScale(float scale) {
    m_scaleX = m_scaleY = scale;
    transformChanged();
}

void Node::setScaleX(float sx) {
    m_scaleX = sx;
    transformChanged();
}

void Node::setScaleY(float sy) {
    m_scaleY = sy;
    transformChanged();
}

void Node::setSkewX(float degrees) {
    m_skewX = degrees;
    transformChanged();
}

void Node::setSkewY(float degrees) {
    m_skewY = degrees;
    transformChanged();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
    transformChanged();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchor = ignore;
    transformChanged();
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    transformChanged();
}

void Node::setVisible(bool visible) {
    if (visible == isVisible()) return;
    // Flipping the bit is correct only because equal values have already returned above.
    m_flags ^= HIDDEN;
    if (m_flags & IN_BATCH) batchedChange();
}

void Node::refreshLinear() const {
    // Clockwise rotation, skew, scale, then the anchor to the origin; the position comes last.
    Vec2 anchor = m_ignoreAnchor ? Vec2() : getAnchorPointInPoints();
    // Negated because positive degrees turn clockwise while y points up: at 90 the matrix maps (1,
    // 0) to (0, -1).
    float r = -m_rotation * kDegToRad;
    // Unrotated nodes skip the trigonometry and get an exact 1 and 0.
    float cr = m_rotation == 0 ? 1 : std::cos(r), sr = m_rotation == 0 ? 0 : std::sin(r);
    AffineTransform t{cr, sr, -sr, cr, 0, 0};
    if (m_skewX != 0 || m_skewY != 0)
        t = t * AffineTransform{1, std::tan(m_skewY * kDegToRad), std::tan(m_skewX * kDegToRad), 1, 0, 0};
    // The rightmost factor applies first. For a 100 x 50 node with anchor (0.5, 0.5) and scale 2,
    // the anchor point (50, 25) moves to the origin and the lower-left corner lands at (-100,
    // -50); a position of (200, 100) then puts that corner at (100, 50).
    m_linear = t * AffineTransform{m_scaleX, 0, 0, m_scaleY, 0, 0} *
               AffineTransform::translation(-anchor.x, -anchor.y);
    m_flags &= uint8_t(~DIRTY_LINEAR);
}

void Node::refreshTransform() const {
    // Adding to tx and ty equals multiplying by a translation on the left, so the position is not
    // itself rotated or scaled.
    m_transform = linearTransform();
    m_transform.tx += m_position.x;
    m_transform.ty += m_position.y;
    m_flags &= uint8_t(~DIRTY_TRANSFORM);
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, nearest first, with its camera shift included. This
    // node's own camera is left out, since that moves its content and not the node.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->contentTransform(p->nodeToParentTransform()) * t;
    return t;
}

// A node or ancestor scaled to 0 has no inverse; AffineTransform::inverse then answers the
// identity, and convertToNodeSpace returns the world point unchanged.
AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

// The result is in the parent's space and encloses all four turned corners. A 100 x 50 node at the
// origin with a zero anchor, rotated by 90, gives about (0, -100, 50, 100).
Rect Node::boundingBox() const {
    AffineTransform t = nodeToParentTransform();
    Vec2 p[4] = {t.apply({0, 0}), t.apply({m_contentSize.width, 0}), t.apply({0, m_contentSize.height}),
                 t.apply({m_contentSize.width, m_contentSize.height})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform Node::contentTransform(const AffineTransform& world) const {
    if (!m_camera || !m_camera->isDirty()) return world;
    const Vec3& c = m_camera->center();
    // Multiplied on the right, so the shift is in the node's own units: a centre of (30, 0) moves
    // the content 30 points left before the node's scale and rotation apply.
    return world * AffineTransform::translation(-c.x, -c.y);
}

// --- tree -----------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    // A child that already has a parent is refused, not moved; it must be removed from the old
    // parent first.
    if (!child || child == this || child->m_parent) return;
    child->retain();
    child->m_tag = tag;
    insertChild(child, zOrder);
    // Linked before the enter hooks, so that they can already reach the parent.
    child->m_parent = this;
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = ++g_arrivalCounter;
    m_children.push_back(child);
    m_childrenDirty = true;
    m_flags |= HAS_CHILDREN;
    if (m_flags & IN_BATCH) batchedChange();
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this) return;
    child->m_zOrder = zOrder;
    // A fresh stamp even when zOrder is unchanged: with A and B both at 0 and stamped 1 and 2,
    // reordering A to 0 stamps it 3 and it now draws after B.
    child->m_orderOfArrival = ++g_arrivalCounter;
    m_childrenDirty = true;
    if (m_flags & IN_BATCH) batchedChange();
}

void Node::sortChildrenIfNeeded() const {
    if (!m_childrenDirty) return;
    // Arrival stamps are unique, so the order is total and a plain sort gives what a stable one
    // would, without the scratch buffer stable_sort takes from the heap (sheets whose children
    // come and go are sorted every frame).
    std::sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_zOrder != b->m_zOrder) return a->m_zOrder < b->m_zOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenDirty = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    // This is the live list, not a copy: adding or removing children while iterating over it
    // invalidates the iterators.
    return m_children;
}

// With duplicate tags the first in the current list order wins, and that order may not be sorted
// yet.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Hooks run while the child is still linked, as a leaving node expects its parent.
    if (m_running) child->onExit();
    // Without cleanup the child keeps its actions and scheduled callbacks, which suits a node that
    // will be added again.
    if (cleanup) child->cleanup();
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;  // a hook already took it out
    // Erasing keeps the others in order, so no new sort is needed.
    m_children.erase(it);
    if (m_children.empty()) m_flags &= uint8_t(~HAS_CHILDREN);
    if (m_flags & IN_BATCH) batchedChange();
    child->m_parent = nullptr;
    // Last, because this may destroy the child.
    child->release();
}

// Used by a child's destructor: no hooks and no release, since the child is already being
// destroyed.
void Node::forgetChild(Node* child) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) m_children.erase(it);
    if (m_children.empty()) m_flags &= uint8_t(~HAS_CHILDREN);
    if (m_flags & IN_BATCH) batchedChange();
    child->m_parent = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.back(), cleanup);
}

// --- lifecycle ------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter: a child added by one of their hooks is then entered by
    // addChild, and being absent from the snapshot it does not enter twice.
    m_running = true;
    forEachChildSafely(m_children, [](Node* c) { c->onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely(m_children, [](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExit() {
    // Cleared first, so a sibling detached by a hook gets no onExit from detachChild; the snapshot
    // still delivers its one call.
    m_running = false;
    forEachChildSafely(m_children, [](Node* c) { c->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChildSafely(m_children, [](Node* c) { c->cleanup(); });
}

// --- drawing --------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    // Hides the whole subtree, as the children are not visited either.
    if (m_flags & HIDDEN) return;
    AffineTransform world = contentTransform(parentWorld * nodeToParentTransform());
    sortChildrenIfNeeded();
    // One index runs through both loops and relies on the sort: children at -1, 0 and 2 give the
    // order -1, this node, 0, 2.
    size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) m_children[i]->visit(renderer, world);
    render(renderer, world);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, world);
}

void Node::render(Renderer&, const AffineTransform&) {}

void DrawNode::render(Renderer& renderer, const AffineTransform& world) { renderer.drawCustom(*this, world); }

Camera* Node::getCamera() {
    if (!m_camera) {
        m_camera = Camera::create();
        // This reference is held until the destructor releases it.
        m_camera->retain();
        m_flags |= HAS_CAMERA;
        if (m_flags & IN_BATCH) batchedChange();
    }
    return m_camera;
}

// --- scheduling -----------------------------------------------------------------------------

void Node::schedule(SEL_SCHEDULE selector, float interval) { Scheduler::instance().schedule(this, selector, interval); }

void Node::unschedule(SEL_SCHEDULE selector) { Scheduler::instance().unschedule(this, selector); }

bool Node::isScheduled(SEL_SCHEDULE selector) const { return Scheduler::instance().isScheduled(this, selector); }

void Node::unscheduleAllSelectors() { Scheduler::instance().unscheduleAllForTarget(this); }

// Registered like any other selector, so unscheduleAllSelectors and cleanup stop it too.
void Node::scheduleUpdate() { schedule(&Node::update, 0); }

void Node::unscheduleUpdate() { unschedule(&Node::update); }

// --- actions --------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    ActionManager::instance().addAction(action, this);
    return action;
}

void Node::stopAllActions() { ActionManager::instance().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { ActionManager::instance().removeAction(action); }

void Node::stopActionByTag(int tag) { ActionManager::instance().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return ActionManager::instance().getActionByTag(tag, this); }

size_t Node::numberOfRunningActions() const { return ActionManager::instance().numberOfRunningActionsInTarget(this); }

}  // namespace platform
