// Actions made of other actions: a sequence of parts one after another, and an endless repeat.
// Both hand the time one part leaves over to the next (timing rules: Actions.h).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/core/ActionInterval.h"

namespace platform {

// Runs its parts in order; each part starts (reads its start values) when the one before it
// ends. Parts may be sequences themselves. Its duration is the sum of the parts'.
class Sequence : public FiniteTimeAction {
public:
    // Sequence::create(a, b, c): null when any part is null (logged).
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return createWithList({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* createWithList(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    float advance(float dt) override;
    // The part running now (its index), for tests and diagnostics.
    size_t currentIndex() const { return m_index; }

private:
    Sequence() = default;
    template <class It>
    static Sequence* build(It begin, It end);

    std::vector<FiniteTimeAction*> m_actions;  // retained
    size_t m_index = 0;
};

// Runs its action again and again; never done. Time left over at the end of a round goes into
// the next. A round of zero length runs once per step.
class RepeatForever : public Action {
public:
    // Null (logged) for a null action.
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    FiniteTimeAction* getInnerAction() const { return m_inner; }

private:
    RepeatForever() = default;
    FiniteTimeAction* m_inner = nullptr;  // retained
};

}  // namespace platform
