/*
 * Runs child actions back to back on one target, passing unused time along so that long frames do
 * not add delay. Sequence::advance returns the time left after its last part, and
 * RepeatForever::step feeds what a round leaves into the next. Children are retained at creation
 * and released in the destructors. Both compare m_epoch around a child's step, because a callback
 * in it may stop or restart them.
 */
#include "platform/core/ActionComposite.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

// --- Sequence -----------------------------------------------------------------------------

template <class It>
Sequence* Sequence::build(It begin, It end) {
    // Checked before anything is allocated or retained, so a refused list leaves nothing to undo.
    if (std::find(begin, end, nullptr) != end) {
        logLine("Sequence: a part is null\n");
        return nullptr;
    }
    auto* s = new Sequence();
    s->m_actions.assign(begin, end);
    for (FiniteTimeAction* a : s->m_actions) {
        a->retain();
        s->m_duration += a->getDuration();
    }
    s->autorelease();
    return s;
}

Sequence* Sequence::createWithList(std::initializer_list<FiniteTimeAction*> actions) {
    return build(actions.begin(), actions.end());
}

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return build(actions.begin(), actions.end());
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_index = 0;
    if (!m_actions.empty()) m_actions[0]->startWithTarget(target);
}

void Sequence::stop() {
    // After the last part m_index equals the size, so no part is stopped twice. The target test
    // skips a part that is not running.
    if (m_index < m_actions.size() && m_actions[m_index]->getTarget()) m_actions[m_index]->stop();
    FiniteTimeAction::stop();
}

float Sequence::advance(float dt) {
    dt = std::max(dt, 0.0f);
    if (m_done) return dt;
    const unsigned epoch = m_epoch;
    float left = dt;
    while (m_index < m_actions.size()) {
        FiniteTimeAction* part = m_actions[m_index];
        // With parts of 0.5 s and 1 s, a first step of 0.7 s ends the first part and gives the
        // second the remaining 0.2 s.
        left = part->advance(left);
        if (epoch != m_epoch) return 0;  // a callback in the part stopped or restarted us
        if (!part->isDone()) return 0;
        part->stop();
        // The next part starts in the same step and gets what is left, even 0, so its start
        // state shows (and an instant fires) in the frame the previous part ended.
        if (++m_index < m_actions.size()) m_actions[m_index]->startWithTarget(m_target);
    }
    m_done = true;
    return left;
}

// --- RepeatForever ------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        logLine("RepeatForever: no action\n");
        return nullptr;
    }
    auto* r = new RepeatForever();
    r->m_inner = action;
    action->retain();
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() {
    m_inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_inner->getTarget()) m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!m_target) return;
    const unsigned epoch = m_epoch;
    float left = m_inner->advance(dt);
    // With a 1 s action, a step of 2.5 s from the start completes two rounds and leaves the third
    // at 0.5 s. The epoch is tested first, so a stopped repeat does not start its child again.
    while (epoch == m_epoch && m_inner->isDone()) {
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // A round this short uses up no time, so without the break the loop would never end.
        if (m_inner->getDuration() <= FiniteTimeAction::kTimeEpsilon) break;
        left = m_inner->advance(left);
    }
}

}  // namespace platform
