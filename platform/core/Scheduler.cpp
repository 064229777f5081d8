/*
 * Keeps one flat list of callbacks, with at most one live entry per node and selector, and walks
 * it once per tick. Unscheduling only marks entries dead; compact() erases them at once outside a
 * tick, or at the end of the running one, so indices hold while callbacks change the list.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

namespace platform {

namespace {
// Frame times summed in float drift below the exact total (120 steps of 1/60 land just under
// 2.0), so an interval counts as reached within a tenth of a millisecond of its end.
constexpr float kIntervalTolerance = 1e-4f;
}  // namespace

Scheduler& Scheduler::instance() {
    static Scheduler scheduler;
    return scheduler;
}

Scheduler::Entry* Scheduler::find(const Node* target, SEL_SCHEDULE selector) {
    for (Entry& e : m_entries)
        if (!e.dead && e.target == target && e.selector == selector) return &e;
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const Node* target, SEL_SCHEDULE selector) const {
    return const_cast<Scheduler*>(this)->find(target, selector);
}

void Scheduler::schedule(Node* target, SEL_SCHEDULE selector, float interval) {
    if (!target || !selector) return;
    // A repeated schedule keeps the entry's place and its elapsed time: 0.4 s into an interval of
    // 1, changing it to 0.3 makes it fire on the node's next running tick.
    if (Entry* e = find(target, selector)) {
        e->interval = interval;
        return;
    }
    m_entries.push_back({target, selector, interval, 0.0f, false});
}

void Scheduler::unschedule(Node* target, SEL_SCHEDULE selector) {
    if (Entry* e = find(target, selector)) {
        e->dead = true;
        m_needsCompact = true;
    }
    if (!m_ticking) compact();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (Entry& e : m_entries)
        if (e.target == target) {
            e.dead = true;
            m_needsCompact = true;
        }
    if (!m_ticking) compact();
}

bool Scheduler::isScheduled(const Node* target, SEL_SCHEDULE selector) const {
    return find(target, selector) != nullptr;
}

void Scheduler::unscheduleAll() {
    for (Entry& e : m_entries) e.dead = true;
    m_needsCompact = true;
    if (!m_ticking) compact();
}

void Scheduler::compact() {
    if (!m_needsCompact) return;
    std::erase_if(m_entries, [](const Entry& e) { return e.dead; });
    m_needsCompact = false;
}

void Scheduler::tick(float dt) {
    m_ticking = true;
    // Index-based: callbacks may schedule more (appended, run next tick) or unschedule any.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = m_entries[i];
        // Held entries gather no elapsed time, so an interval resumes where it stopped once its
        // node runs again.
        if (e.dead || !e.target->isRunning()) continue;
        Node* target = e.target;
        SEL_SCHEDULE selector = e.selector;
        if (e.interval <= 0) {
            (target->*selector)(dt);
            continue;
        }
        e.elapsed += dt;
        if (e.elapsed + kIntervalTolerance >= e.interval) {
            float elapsed = e.elapsed;
            // Reset before the call, since the callback may schedule and so move the entries,
            // leaving `e` dangling. The overshoot is passed on, not carried over: interval 0.5
            // with steps of 0.2 fires at 0.6 and counts from 0 again.
            e.elapsed = 0;
            (target->*selector)(elapsed);
        }
    }
    m_ticking = false;
    compact();
}

size_t Scheduler::size() const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace platform
