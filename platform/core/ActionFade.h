// Interval actions on a node's opacity (0..255). Every value set is truncated to an integer.
// FadeIn and FadeOut run over the whole range whatever the opacity was; FadeTo starts from the
// opacity the node has when the action starts.
#pragma once

#include <cstdint>

#include "platform/core/ActionInterval.h"

namespace platform {

// 0 -> 255.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    void update(float t) override;

private:
    FadeIn() = default;
};

// 255 -> 0.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    void update(float t) override;

private:
    FadeOut() = default;
};

// Current opacity -> the given one.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    FadeTo() = default;
    float m_from = 255, m_to = 255;
};

}  // namespace platform
