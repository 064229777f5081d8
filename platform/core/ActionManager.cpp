#include "platform/core/ActionManager.h"

#include <algorithm>

#include "platform/core/Action.h"
#include "platform/core/Node.h"

namespace platform {

ActionManager& ActionManager::instance() {
    static ActionManager manager;
    return manager;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    action->retain();
    m_entries.push_back({action, target});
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
    for (Entry& e : m_entries)
        if (e.target == target && e.action->getTag() == tag) {
            removeAction(e.action);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
    for (Entry& e : m_entries)
        if (e.target == target) {
            e.target = nullptr;
            m_needsCompact = true;
            e.action->stop();
        }
    if (!m_updating) compact();
}

void ActionManager::removeAllActions() {
    for (Entry& e : m_entries)
        if (e.target) {
            e.target = nullptr;
            e.action->stop();
        }
    m_needsCompact = true;
    if (!m_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : m_entries)
        if (e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.target == target; }));
}

void ActionManager::compact() {
    if (!m_needsCompact) return;
    m_needsCompact = false;
    // Releasing may delete actions whose destructors touch nothing here, but take the dead
    // entries out first so a re-entrant call sees a consistent list.
    std::vector<Action*> dead;
    std::erase_if(m_entries, [&](const Entry& e) {
        if (e.target) return false;
        dead.push_back(e.action);
        return true;
    });
    for (Action* a : dead) a->release();
}

void ActionManager::update(float dt) {
    m_updating = true;
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Node* target = m_entries[i].target;
        if (!target || !target->isRunning()) continue;
        Action* action = m_entries[i].action;
        action->step(dt);
        // The step may have removed this action, its target, or everything.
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
