#include "platform/core/ActionInstant.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

float ActionInstant::advance(float dt) {
    dt = std::max(dt, 0.0f);
    if (m_done) return dt;
    // Marked first, so a callback that steps the action again cannot fire it twice.
    m_done = true;
    execute();
    return dt;
}

void ActionInstant::update(float) {
    if (!m_done) advance(0);
}

Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}

void Hide::execute() {
    if (m_target) m_target->setVisible(false);
}

std::nullptr_t CallFunc::refuse(const char* kind) {
    logLine("%s: no target or no function\n", kind);
    return nullptr;
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    if (!fn) return refuse("CallFunc");
    return make(new CallFunc(), nullptr, [fn = std::move(fn)](Node*) { fn(); });
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    if (!fn) return refuse("CallFuncN");
    return make(new CallFuncN(), nullptr, std::move(fn));
}

void CallFunc::execute() {
    Node* sender = m_target;
    Ref* object = m_callTarget;
    // The callback may drop the last other reference to either; the action itself stays alive
    // through the step (the manager or its parent action holds it).
    if (object) object->retain();
    if (sender) sender->retain();
    m_call(sender);
    if (sender) sender->release();
    if (object) object->release();
}

}  // namespace platform
