// Delivers the host's touches to registered receivers: targeted receivers first, in ascending
// priority (ties: the later registration first), then standard receivers get what no claiming
// swallower took. Does not hit-test anything itself; receivers decide what a touch means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/input/Touch.h"
#include "platform/input/TouchDelegate.h"

namespace platform {

class Node;

class TouchDispatcher {
public:
    static TouchDispatcher& instance();

    // --- host entry points: n touches, positions in view coordinates ---------------------------
    // A began id that is already down, or another event for an id that is not, is ignored.
    // `time` is the host's frame clock in seconds when the call arrived; left out, the
    // director's clock (the frame time it has been stepped by) stands in.
    static constexpr double kDirectorClock = -1.0;
    void handleTouchesBegin(int n, const intptr_t ids[], const float xs[], const float ys[],
                            double time = kDirectorClock);
    void handleTouchesMove(int n, const intptr_t ids[], const float xs[], const float ys[],
                           double time = kDirectorClock);
    void handleTouchesEnd(int n, const intptr_t ids[], const float xs[], const float ys[],
                          double time = kDirectorClock);
    void handleTouchesCancel(int n, const intptr_t ids[], const float xs[], const float ys[],
                             double time = kDirectorClock);
    // Cancels every touch that is down (the app goes to the background).
    void cancelAllTouches();
    size_t touchCount() const { return m_touches.size(); }

    // --- receivers -------------------------------------------------------------------------
    // A receiver that is also a Node is known by that node for the active-root test. Changes
    // made while a touch is being delivered take effect after it; a removed receiver gets
    // nothing more at once. Adding a receiver twice is refused.
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeTargetedDelegate(TargetedTouchDelegate* delegate);
    void removeStandardDelegate(StandardTouchDelegate* delegate);
    // Whether the receiver is (or, once the current delivery ends, will be) registered.
    bool hasTargetedDelegate(const TargetedTouchDelegate* delegate) const;
    bool hasStandardDelegate(const StandardTouchDelegate* delegate) const;

    // While set, only receivers whose node is the root or lies under it get events (receivers
    // that are not nodes always do). Not retained: the setter clears it before the root goes.
    void setActiveRoot(Node* root) { m_activeRoot = root; }
    Node* getActiveRoot() const { return m_activeRoot; }

    // While held (a scene transition runs) no receiver hears of anything: the touches that are
    // down are cancelled when the hold starts, and a touch that begins during it stays unheard
    // until it ends, even when the hold is released meanwhile.
    void setHeld(bool held);
    bool isHeld() const { return m_held; }

    // Forgets receivers, touches and the active root without sending events (tests, process end).
    void reset();

private:
    TouchDispatcher();
    ~TouchDispatcher();

    enum PHASE { PHASE_BEGAN, PHASE_MOVED, PHASE_ENDED, PHASE_CANCELLED };

    struct t_targeted {
        TargetedTouchDelegate* delegate;
        Node* node;
        int priority;
        bool swallows;
        bool dead;
        std::vector<Touch*> claimed;
    };
    struct t_standard {
        StandardTouchDelegate* delegate;
        Node* node;
        int priority;
        bool dead;
    };
    enum OP_KIND { OP_ADD_TARGETED, OP_ADD_STANDARD, OP_REMOVE_TARGETED, OP_REMOVE_STANDARD };
    struct t_pendingOp {
        OP_KIND kind;
        void* delegate;
        int priority;
        bool swallows;
    };
    // Per delivery depth, so a receiver that feeds touches back in cannot clobber its caller.
    struct t_buffers {
        TouchSet touches;
        TouchSet remaining;
    };

    void dispatch(PHASE phase, int n, const intptr_t ids[], const float xs[], const float ys[], double time);
    void offerTargeted(PHASE phase, Touch* touch, TouchSet& remaining);
    void deliverStandard(PHASE phase, const TouchSet& touches);
    void forgetTouches(const TouchSet& touches);
    bool admits(const Node* node) const;
    Touch* findTouch(intptr_t id) const;

    void applyOp(const t_pendingOp& op);
    void insertTargeted(TargetedTouchDelegate* delegate, int priority, bool swallows);
    void insertStandard(StandardTouchDelegate* delegate, int priority);
    void eraseTargeted(const void* delegate);
    void eraseStandard(const void* delegate);

    std::vector<t_targeted> m_targeted;
    std::vector<t_standard> m_standard;
    std::vector<t_pendingOp> m_pending;
    std::vector<Touch*> m_touches;
    std::vector<Touch*> m_unheard;  // began while held; not retained (m_touches holds them)
    std::vector<std::unique_ptr<t_buffers>> m_buffers;
    Node* m_activeRoot = nullptr;
    bool m_held = false;
    int m_depth = 0;
};

}  // namespace platform
