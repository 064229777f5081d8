// Actions that happen at one instant: hiding a node and calling back into the game.
// An instant fires on the first step it gets, exactly once per run, and uses no time.
#pragma once

#include <functional>
#include <type_traits>

#include "platform/core/ActionInterval.h"
#include "platform/core/Node.h"

namespace platform {

class ActionInstant : public FiniteTimeAction {
public:
    float advance(float dt) override;
    // An instant has no curve: any update fires it.
    void update(float t) final;

protected:
    ActionInstant() = default;
    virtual void execute() = 0;
};

// Hides the target.
class Hide : public ActionInstant {
public:
    static Hide* create();

protected:
    void execute() override;
};

// Calls a member function of a target object, or a function. The target is not retained while
// the action waits (a node's action holding the node would keep it alive for ever), so it must
// outlive the action: the node itself, or an owner of it. During the call the target and the
// sender are retained, so a callback may remove its node from the tree or stop the node's
// actions, this one included, and go on using both; it must not delete either outright.
class CallFunc : public ActionInstant {
public:
    template <class T, class M>
    static CallFunc* create(T* target, void (M::*method)()) {
        static_assert(std::is_base_of_v<Ref, T> && std::is_base_of_v<M, T>);
        if (!target || !method) return refuse("CallFunc");
        M* object = target;
        return make(new CallFunc(), target, [object, method](Node*) { (object->*method)(); });
    }
    static CallFunc* create(std::function<void()> fn);

protected:
    CallFunc() = default;
    void execute() override;
    template <class A>
    static A* make(A* action, Ref* target, std::function<void(Node*)> call) {
        action->m_callTarget = target;
        action->m_call = std::move(call);
        action->autorelease();
        return action;
    }
    static std::nullptr_t refuse(const char* kind);

private:
    Ref* m_callTarget = nullptr;
    std::function<void(Node*)> m_call;  // gets the node the action runs on (the sender)
};

// The callback gets the node the action runs on (the sender).
class CallFuncN : public CallFunc {
public:
    template <class T, class M, class S>
    static CallFuncN* create(T* target, void (M::*method)(S*)) {
        static_assert(std::is_base_of_v<Ref, T> && std::is_base_of_v<M, T>);
        static_assert(std::is_convertible_v<Node*, S*>, "the sender is a Node");
        if (!target || !method) return refuse("CallFuncN");
        M* object = target;
        return make(new CallFuncN(), target, [object, method](Node* sender) { (object->*method)(sender); });
    }
    static CallFuncN* create(std::function<void(Node*)> fn);

protected:
    CallFuncN() = default;
};

// The callback gets a data pointer given at creation (a button's record, say), with or
// without the sender before it.
class CallFuncND : public CallFunc {
public:
    template <class T, class M, class S>
    static CallFuncND* create(T* target, void (M::*method)(S*, void*), void* data) {
        static_assert(std::is_base_of_v<Ref, T> && std::is_base_of_v<M, T>);
        static_assert(std::is_convertible_v<Node*, S*>, "the sender is a Node");
        if (!target || !method) return refuse("CallFuncND");
        M* object = target;
        return make(new CallFuncND(), target,
                    [object, method, data](Node* sender) { (object->*method)(sender, data); });
    }
    template <class T, class M>
    static CallFuncND* create(T* target, void (M::*method)(void*), void* data) {
        static_assert(std::is_base_of_v<Ref, T> && std::is_base_of_v<M, T>);
        if (!target || !method) return refuse("CallFuncND");
        M* object = target;
        return make(new CallFuncND(), target, [object, method, data](Node*) { (object->*method)(data); });
    }

protected:
    CallFuncND() = default;
};

}  // namespace platform
