// Runs the actions of every node, once a frame, in the order they were started.
// Actions of a node that is not on stage are held, not dropped; a node's destructor removes its own.
#pragma once

#include <cstddef>
#include <vector>

namespace platform {

class Action;
class Node;

class ActionManager {
public:
    static ActionManager& instance();

    // Retains the action and starts it on the target.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;

    // Steps every live action of a running target; finished actions are stopped and released.
    // Actions added during the update first step in the next one.
    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
    };
    void compact();

    std::vector<Entry> m_entries;
    bool m_updating = false;
    bool m_needsCompact = false;
};

}  // namespace platform
