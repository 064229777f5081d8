// Per-frame and interval callbacks of nodes, run in the order they were scheduled.
// A callback of a node that is not on stage (not running) is held, not dropped.
// Does not own the nodes: a node's destructor unschedules it.
#pragma once

#include <vector>

#include "platform/core/Node.h"

namespace platform {

class Scheduler {
public:
    static Scheduler& instance();

    // interval 0: every frame. Otherwise the callback fires once at least `interval` seconds
    // have passed since it last fired (or was scheduled), and receives the time that passed.
    void schedule(Node* target, SEL_SCHEDULE selector, float interval);
    void unschedule(Node* target, SEL_SCHEDULE selector);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const Node* target, SEL_SCHEDULE selector) const;
    // Forgets every callback (tests, process end).
    void unscheduleAll();

    // One frame's worth: every live callback of a running target, in scheduling order.
    // Callbacks scheduled during the tick first run in the next one.
    void tick(float dt);

    size_t size() const;

private:
    struct Entry {
        Node* target;
        SEL_SCHEDULE selector;
        float interval;
        float elapsed;
        bool dead;
    };
    Entry* find(const Node* target, SEL_SCHEDULE selector);
    const Entry* find(const Node* target, SEL_SCHEDULE selector) const;
    void compact();

    std::vector<Entry> m_entries;
    bool m_ticking = false;
    bool m_needsCompact = false;
};

}  // namespace platform
