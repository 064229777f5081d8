#include "platform/render/Animate.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Animation.h"
#include "platform/render/Sprite.h"

namespace platform {

namespace {
// t * frames lands a hair below a whole number at frame boundaries (0.08 s steps summed from
// 1/60 s frames); this much of a frame counts as reached.
constexpr float kFrameEpsilon = 1e-4f;
}  // namespace

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        logLine("Animate: no animation\n");
        return nullptr;
    }
    auto* a = new Animate();
    a->initWithDuration(animation->getDuration());
    assignRetained(a->m_animation, animation);
    a->autorelease();
    return a;
}

Animate::~Animate() {
    if (m_animation) m_animation->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    m_shown = -1;
}

void Animate::stop() {
    m_sprite = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = m_animation->getFrames();
    if (!m_sprite || frames.empty()) return;
    const int count = static_cast<int>(frames.size());
    int index = static_cast<int>(std::floor(t * static_cast<float>(count) + kFrameEpsilon));
    index = std::clamp(index, 0, count - 1);
    if (index == m_shown) return;
    m_shown = index;
    m_sprite->setDisplayFrame(frames[static_cast<size_t>(index)]);
}

}  // namespace platform
