/*
 * Builds flip-book animations from sprite frames and keeps a table of them by name. An animation
 * holds one reference per frame in its list, taken in addFrame and given back in the destructor.
 * The table holds its own reference to each animation, and lookups hand out the pointer without
 * adding one.
 */
#include "platform/render/Animation.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/render/FrameCache.h"
#include "platform/render/SpriteFrame.h"

namespace platform {

Animation* Animation::create() {
    Animation* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addFrame(f);
    // Null entries were skipped above, so they take no time: five pointers with one null at 0.1 s
    // give 4 * 0.1 = 0.4 s.
    a->m_delay = delayPerFrame;
    return a;
}

Animation::~Animation() {
    for (SpriteFrame* f : m_frames) f->release();
}

void Animation::addFrame(SpriteFrame* frame) {
    if (!frame) return;
    // A frame listed twice is retained twice, matching the destructor's release per entry.
    frame->retain();
    m_frames.push_back(frame);
}

bool Animation::addFrameWithName(const std::string& frameName) {
    SpriteFrame* frame = FrameCache::instance().spriteFrameByName(frameName);
    if (!frame) {
        logLine("Animation: no frame named \"%s\"\n", frameName.c_str());
        return false;
    }
    addFrame(frame);
    return true;
}

AnimationCache& AnimationCache::instance() {
    static AnimationCache cache;
    return cache;
}

AnimationCache::~AnimationCache() {
    removeAll();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    Animation*& slot = m_animations[name];
    assignRetained(slot, animation);
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    auto it = m_animations.find(name);
    if (it == m_animations.end()) return;
    Animation* a = it->second;
    m_animations.erase(it);
    a->release();
}

void AnimationCache::removeAll() {
    // The table is emptied before any release, so code run by a destructor finds no dying
    // animation in it.
    auto animations = std::move(m_animations);
    m_animations.clear();
    for (auto& [name, a] : animations) a->release();
}

}  // namespace platform
