// Flip-book animations (frames shown one after another with a fixed delay) and the
// process-wide table of named ones. Does not run anything: the Animate action does.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class SpriteFrame;

class Animation : public Ref {
public:
    // Autoreleased. Null frames are skipped.
    static Animation* create();
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
    ~Animation() override;

    void addFrame(SpriteFrame* frame);
    // Looks the frame up in the frame cache; false (one log line) when it is missing.
    bool addFrameWithName(const std::string& frameName);

    const std::vector<SpriteFrame*>& getFrames() const { return m_frames; }
    // Seconds each frame stays.
    float getDelay() const { return m_delay; }
    void setDelay(float seconds) { m_delay = seconds; }
    float getDuration() const { return m_delay * float(m_frames.size()); }

protected:
    Animation() = default;

private:
    std::vector<SpriteFrame*> m_frames;
    float m_delay = 0;
};

class AnimationCache {
public:
    static AnimationCache& instance();

    // The cache retains the animation; a name already in use is replaced.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when there is none of that name.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAll();
    size_t count() const { return m_animations.size(); }

private:
    AnimationCache() = default;
    ~AnimationCache();
    std::map<std::string, Animation*> m_animations;
};

}  // namespace platform
