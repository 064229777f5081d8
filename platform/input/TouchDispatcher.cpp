/*
 * Turns the host's touch calls into Touch objects and delivers them to registered receivers. Each
 * call runs through dispatch(): it finds or creates the touches, offers them one by one to the
 * targeted receivers in list order, and hands those not swallowed to the standard receivers as one
 * set. Ended and cancelled touches are released after delivery. Receivers may call back in while
 * this runs, so a depth counter gives every nested call its own buffers and postpones changes to
 * the receiver lists until the outermost call is done.
 */
#include "platform/input/TouchDispatcher.h"

#include <algorithm>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace platform {

TouchDispatcher& TouchDispatcher::instance() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() {
    reset();
}

// --- host entry points ------------------------------------------------------------------------

void TouchDispatcher::handleTouchesBegin(int n, const intptr_t ids[], const float xs[], const float ys[],
                                         double time) {
    dispatch(PHASE_BEGAN, n, ids, xs, ys, time);
}

void TouchDispatcher::handleTouchesMove(int n, const intptr_t ids[], const float xs[], const float ys[],
                                        double time) {
    dispatch(PHASE_MOVED, n, ids, xs, ys, time);
}

void TouchDispatcher::handleTouchesEnd(int n, const intptr_t ids[], const float xs[], const float ys[],
                                       double time) {
    dispatch(PHASE_ENDED, n, ids, xs, ys, time);
}

void TouchDispatcher::handleTouchesCancel(int n, const intptr_t ids[], const float xs[], const float ys[],
                                          double time) {
    dispatch(PHASE_CANCELLED, n, ids, xs, ys, time);
}

void TouchDispatcher::cancelAllTouches() {
    if (m_touches.empty()) return;
    // The ids and positions are copied first because dispatch() removes entries from m_touches
    // while it reads its input arrays.
    std::vector<intptr_t> ids;
    std::vector<float> xs, ys;
    // A cancelled touch is never measured, so its time only has to keep the clock monotonic.
    double time = 0;
    for (const Touch* t : m_touches) {
        time = std::max(time, t->getTime());
        ids.push_back(t->getId());
        xs.push_back(t->getLocationInView().x);
        ys.push_back(t->getLocationInView().y);
    }
    handleTouchesCancel(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data(), time);
}

void TouchDispatcher::setHeld(bool held) {
    // Only the change from not held to held cancels. Ending the hold leaves m_unheard alone, so a
    // finger put down during the hold stays silent until it lifts.
    if (held && !m_held) cancelAllTouches();
    m_held = held;
}

Touch* TouchDispatcher::findTouch(intptr_t id) const {
    for (Touch* t : m_touches)
        if (t->getId() == id) return t;
    return nullptr;
}

void TouchDispatcher::dispatch(PHASE phase, int n, const intptr_t ids[], const float xs[], const float ys[],
                               double time) {
    if (n <= 0 || !ids || !xs || !ys) return;
    // A negative time asks for the director's frame clock instead.
    if (time < 0) time = Director::instance().getFrameClock();
    // Each depth has its own heap-allocated buffers, so the outer call's reference stays valid
    // when a nested call makes m_buffers grow.
    if (m_buffers.size() <= static_cast<size_t>(m_depth)) m_buffers.push_back(std::make_unique<t_buffers>());
    t_buffers& buf = *m_buffers[m_depth];
    buf.touches.clear();
    for (int i = 0; i < n; ++i) {
        Vec2 point(xs[i], ys[i]);
        Touch* touch = findTouch(ids[i]);
        if (phase == PHASE_BEGAN) {
            if (touch) continue;  // the host repeated a began; the first one stands
            touch = new Touch(ids[i], point, time);
            m_touches.push_back(touch);
            if (m_held) m_unheard.push_back(touch);
        } else {
            // An unknown id is ignored. After cancelAllTouches() a finger still on the glass
            // therefore sends nothing more until the host reports a new began for it.
            if (!touch) continue;
            touch->moveTo(point, time);
        }
        // Touches begun during a hold are tracked, so that their ids stay known, but never reach a
        // receiver. Their end releases them here because forgetTouches() will not see them.
        if (std::find(m_unheard.begin(), m_unheard.end(), touch) != m_unheard.end()) {
            if (phase == PHASE_ENDED || phase == PHASE_CANCELLED) {
                std::erase(m_unheard, touch);
                std::erase(m_touches, touch);
                touch->release();
            }
            continue;
        }
        // An id listed twice in one call is moved twice but reported once, with the first listed
        // point as its previous location.
        if (std::find(buf.touches.begin(), buf.touches.end(), touch) == buf.touches.end())
            buf.touches.push_back(touch);
    }
    if (buf.touches.empty()) return;

    // From here until the matching decrement, add and remove calls are queued, which keeps list
    // indices and the entry references held during callbacks valid.
    ++m_depth;
    // Swallowed touches are taken out of this copy, while the loop below walks the untouched
    // original.
    buf.remaining = buf.touches;
    for (Touch* touch : buf.touches) offerTargeted(phase, touch, buf.remaining);
    if (!buf.remaining.empty()) deliverStandard(phase, buf.remaining);
    --m_depth;

    // Touches are forgotten only after both kinds of receiver have run, since the standard ones
    // still read them.
    if (phase == PHASE_ENDED || phase == PHASE_CANCELLED) forgetTouches(buf.touches);
    if (m_depth == 0) {
        // Applied in the order they were asked for, so remove-then-add re-registers.
        for (size_t i = 0; i < m_pending.size(); ++i) applyOp(m_pending[i]);
        m_pending.clear();
    }
}

void TouchDispatcher::offerTargeted(PHASE phase, Touch* touch, TouchSet& remaining) {
    // Indices, not iterators: the list does not change during delivery, but a receiver may
    // destroy itself, which only marks its entry dead.
    for (size_t i = 0; i < m_targeted.size(); ++i) {
        t_targeted& h = m_targeted[i];
        // The dead test has to come first: a dead entry's receiver may already be destroyed, and
        // admits() would follow its node pointer.
        if (h.dead || !admits(h.node)) continue;
        bool claimed = false;
        if (phase == PHASE_BEGAN) {
            claimed = h.delegate->ccTouchBegan(touch);
            // A receiver that removed itself inside ccTouchBegan gets no claim recorded, yet its
            // answer still counts for swallowing below.
            if (claimed && !h.dead) h.claimed.push_back(touch);
        } else {
            auto it = std::find(h.claimed.begin(), h.claimed.end(), touch);
            // After began, a targeted receiver hears only of touches it claimed.
            if (it == h.claimed.end()) continue;
            claimed = true;
            if (phase == PHASE_MOVED) {
                h.delegate->ccTouchMoved(touch);
            } else {
                // The claim goes before the callback, which may start a nested dispatch that
                // changes h.claimed and invalidates the iterator.
                h.claimed.erase(it);
                if (phase == PHASE_ENDED)
                    h.delegate->ccTouchEnded(touch);
                else
                    h.delegate->ccTouchCancelled(touch);
            }
        }
        // A swallowing receiver ends the round, so later targeted receivers and all standard ones
        // miss this event. A claim without swallowing lets the touch travel on, and several
        // receivers can then hold it.
        if (claimed && h.swallows) {
            remaining.erase(std::find(remaining.begin(), remaining.end(), touch));
            return;
        }
    }
}

void TouchDispatcher::deliverStandard(PHASE phase, const TouchSet& touches) {
    for (size_t i = 0; i < m_standard.size(); ++i) {
        // No claims are kept for standard receivers, so one registered while a finger is down gets
        // its moves and end without having seen its began.
        t_standard& h = m_standard[i];
        if (h.dead || !admits(h.node)) continue;
        switch (phase) {
            case PHASE_BEGAN:
                h.delegate->ccTouchesBegan(touches);
                break;
            case PHASE_MOVED:
                h.delegate->ccTouchesMoved(touches);
                break;
            case PHASE_ENDED:
                h.delegate->ccTouchesEnded(touches);
                break;
            case PHASE_CANCELLED:
                h.delegate->ccTouchesCancelled(touches);
                break;
        }
    }
}

void TouchDispatcher::forgetTouches(const TouchSet& touches) {
    for (Touch* touch : touches) {
        // Receivers filtered out by the active root may still hold the claim.
        for (t_targeted& h : m_targeted) std::erase(h.claimed, touch);
        auto it = std::find(m_touches.begin(), m_touches.end(), touch);
        // A nested call may have forgotten this touch already; skipping it keeps the release to
        // one.
        if (it == m_touches.end()) continue;
        m_touches.erase(it);
        touch->release();
    }
}

bool TouchDispatcher::admits(const Node* node) const {
    // With no active root everyone is admitted, and so is a receiver that is not a Node. Otherwise
    // the receiver's node must be the root itself or lie below it.
    if (!m_activeRoot || !node) return true;
    for (const Node* p = node; p; p = p->getParent())
        if (p == m_activeRoot) return true;
    return false;
}

// --- receivers --------------------------------------------------------------------------------

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    if (!delegate) return;
    t_pendingOp op{OP_ADD_TARGETED, delegate, priority, swallowsTouches};
    if (m_depth > 0)
        m_pending.push_back(op);
    else
        applyOp(op);
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate) return;
    t_pendingOp op{OP_ADD_STANDARD, delegate, priority, false};
    if (m_depth > 0)
        m_pending.push_back(op);
    else
        applyOp(op);
}

void TouchDispatcher::removeTargetedDelegate(TargetedTouchDelegate* delegate) {
    if (!delegate) return;
    t_pendingOp op{OP_REMOVE_TARGETED, delegate, 0, false};
    if (m_depth == 0) {
        applyOp(op);
        return;
    }
    // The mark silences the receiver for the rest of the running delivery; the queued operation
    // erases the entry later. A receiver removed and added again gets a fresh entry without its
    // old claims.
    for (t_targeted& h : m_targeted)
        if (h.delegate == delegate) h.dead = true;
    m_pending.push_back(op);
}

void TouchDispatcher::removeStandardDelegate(StandardTouchDelegate* delegate) {
    if (!delegate) return;
    t_pendingOp op{OP_REMOVE_STANDARD, delegate, 0, false};
    if (m_depth == 0) {
        applyOp(op);
        return;
    }
    for (t_standard& h : m_standard)
        if (h.delegate == delegate) h.dead = true;
    m_pending.push_back(op);
}

bool TouchDispatcher::hasTargetedDelegate(const TargetedTouchDelegate* delegate) const {
    bool present = std::any_of(m_targeted.begin(), m_targeted.end(),
                               [&](const t_targeted& h) { return h.delegate == delegate; });
    // Queued operations are replayed over the current list, so the answer is the state after
    // delivery. A registered receiver that is removed and then added goes true, false, true.
    for (const t_pendingOp& op : m_pending) {
        if (op.delegate != delegate) continue;
        if (op.kind == OP_ADD_TARGETED) present = true;
        if (op.kind == OP_REMOVE_TARGETED) present = false;
    }
    return present;
}

bool TouchDispatcher::hasStandardDelegate(const StandardTouchDelegate* delegate) const {
    bool present = std::any_of(m_standard.begin(), m_standard.end(),
                               [&](const t_standard& h) { return h.delegate == delegate; });
    for (const t_pendingOp& op : m_pending) {
        if (op.delegate != delegate) continue;
        if (op.kind == OP_ADD_STANDARD) present = true;
        if (op.kind == OP_REMOVE_STANDARD) present = false;
    }
    return present;
}

void TouchDispatcher::applyOp(const t_pendingOp& op) {
    switch (op.kind) {
        case OP_ADD_TARGETED:
            // The queued pointer has lost its type, so it must be cast back to the very type it
            // was stored from. A class with both delegate bases can have a different address for
            // each.
            insertTargeted(static_cast<TargetedTouchDelegate*>(op.delegate), op.priority, op.swallows);
            break;
        case OP_ADD_STANDARD:
            insertStandard(static_cast<StandardTouchDelegate*>(op.delegate), op.priority);
            break;
        case OP_REMOVE_TARGETED:
            eraseTargeted(op.delegate);
            break;
        case OP_REMOVE_STANDARD:
            eraseStandard(op.delegate);
            break;
    }
}

void TouchDispatcher::insertTargeted(TargetedTouchDelegate* delegate, int priority, bool swallows) {
    for (const t_targeted& h : m_targeted) {
        if (h.delegate == delegate) {
            logLine("touch: targeted receiver %p is already registered\n", static_cast<void*>(delegate));
            // The existing entry keeps its priority and swallow flag; changing them takes a
            // removal first.
            return;
        }
    }
    // Before the first entry of equal or higher priority: among equals the newest comes first.
    auto at = std::find_if(m_targeted.begin(), m_targeted.end(),
                           [&](const t_targeted& h) { return h.priority >= priority; });
    // The lookup gives null for a receiver that is not a Node, which admits() then lets through.
    // The position found puts a new priority 0 among -1, 0, 0 at index 1, ahead of both equals.
    m_targeted.insert(at, t_targeted{delegate, dynamic_cast<Node*>(delegate), priority, swallows, false, {}});
}

void TouchDispatcher::insertStandard(StandardTouchDelegate* delegate, int priority) {
    for (const t_standard& h : m_standard) {
        if (h.delegate == delegate) {
            logLine("touch: standard receiver %p is already registered\n", static_cast<void*>(delegate));
            return;
        }
    }
    // Same order as the targeted list: lower priorities first, and the newest first among equals.
    auto at = std::find_if(m_standard.begin(), m_standard.end(),
                           [&](const t_standard& h) { return h.priority >= priority; });
    m_standard.insert(at, t_standard{delegate, dynamic_cast<Node*>(delegate), priority, false});
}

void TouchDispatcher::eraseTargeted(const void* delegate) {
    std::erase_if(m_targeted, [&](const t_targeted& h) { return h.delegate == delegate; });
}

void TouchDispatcher::eraseStandard(const void* delegate) {
    std::erase_if(m_standard, [&](const t_standard& h) { return h.delegate == delegate; });
}

void TouchDispatcher::reset() {
    // Touches in progress are released without a cancelled event to their receivers.
    for (Touch* t : m_touches) t->release();
    m_touches.clear();
    m_unheard.clear();
    m_held = false;
    m_targeted.clear();
    m_standard.clear();
    m_pending.clear();
    m_activeRoot = nullptr;
}

}  // namespace platform
