#include "platform/core/ActionManager.h"

#include <algorithm>

#include "platform/core/Action.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace platform {

ActionManager& ActionManager::instance() {
    static ActionManager manager;
    return manager;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    if (action->getTarget()) {
        logLine("ActionManager: action %p is already running\n", static_cast<void*>(action));
        return;
    }
    action->retain();
    m_entries.push_back({action, target, true});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : m_entries)
        if (e.action == action && e.target) {
            e.target = nullptr;  // marks the entry dead; the action is released in compact()
            m_needsCompact = true;
            action->stop();
            break;
        }
    if (!m_updating) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target) return;
    for (Entry& e : m_entries)
        if (e.target == target && e.action->getTag() == tag) {
            removeAction(e.action);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
    // By index: a stop() may add or remove entries.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].target == target) {
            m_entries[i].target = nullptr;
            m_needsCompact = true;
            m_entries[i].action->stop();
        }
    if (!m_updating) compact();
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].target) {
            m_entries[i].target = nullptr;
            m_entries[i].action->stop();
        }
    m_needsCompact = true;
    if (!m_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target) return nullptr;
    for (const Entry& e : m_entries)
        if (e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    if (!target) return 0;
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                             [&](const Entry& e) { return e.target == target; }));
}

size_t ActionManager::size() const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                             [](const Entry& e) { return e.target != nullptr; }));
}

void ActionManager::compact() {
    if (!m_needsCompact) return;
    m_needsCompact = false;
    // Take the dead entries out before releasing, so a destructor that calls back in sees a
    // consistent list; the scratch list is swapped out for the same reason.
    std::vector<Action*> dead;
    dead.swap(m_dead);
    std::erase_if(m_entries, [&](const Entry& e) {
        if (e.target) return false;
        dead.push_back(e.action);
        return true;
    });
    for (Action* a : dead) a->release();
    dead.clear();
    if (m_dead.capacity() < dead.capacity()) m_dead.swap(dead);
}

void ActionManager::update(float dt) {
    if (m_updating) return;  // a step that re-enters the frame's update is ignored
    m_updating = true;
    // By index and re-reading the size: entries added by a step join this pass with a zero
    // step. Nothing is erased while the loop runs.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Node* target = m_entries[i].target;
        if (!target || !target->isRunning()) continue;
        Action* action = m_entries[i].action;
        const float stepDt = m_entries[i].fresh ? 0.0f : dt;
        m_entries[i].fresh = false;
        action->step(stepDt);
        // The step may have removed this action, its target, or everything; the entry still
        // holds its reference, so the action itself is alive here.
        if (m_entries[i].target && action->isDone()) {
            m_entries[i].target = nullptr;
            m_needsCompact = true;
            action->stop();
        }
    }
    m_updating = false;
    compact();
}

}  // namespace platform
