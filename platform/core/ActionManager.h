// Runs the actions of every node, once a frame, in the order they were started.
// Actions of a node that is not on stage are held, not dropped; a node's destructor removes its own.
// Visibility does not matter: hidden nodes' actions run.
#pragma once

#include <cstddef>
#include <vector>

namespace platform {

class Action;
class Node;

class ActionManager {
public:
    static ActionManager& instance();

    // Retains the action and starts it on the target (start values are read now). An action
    // that is already running somewhere is refused with a logged line.
    void addAction(Action* action, Node* target);
    // Safe at any time, also from inside a callback of the action being stepped: the action is
    // stopped at once and released after the current update.
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    // Live actions of every target.
    size_t size() const;

    // Steps every live action of a running target; finished actions are stopped and released.
    // An action's first step is a zero step in the first update after it was added (also when
    // it was added during this update), so its clock reads k * dt k frames after the frame it
    // was run in; later steps get the frame's dt.
    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;  // null once the entry is dead
        bool fresh;    // not yet stepped
    };
    void compact();

    std::vector<Entry> m_entries;
    std::vector<Action*> m_dead;  // reused by compact()
    bool m_updating = false;
    bool m_needsCompact = false;
};

}  // namespace platform
