// The panel shown at the start of a zone's outer flight: the four star colours with the stars
// collected of each out of the eight needed; complete colours spin and pulse, and when all four
// are complete (the bonus planet opens) a second background turns. Fades out after four
// seconds. Does not count stars: the profile holds them.
#pragma once

#include "platform/core/Node.h"
#include "src/app/Singleton.h"

class RotatingLabel;
class SimpleLabel;

namespace platform {
class Sprite;
class SpriteSheet;
}  // namespace platform

class BonusUI : public platform::Node, public Singleton<BonusUI> {
public:
    static constexpr int kColours = 4;
    static constexpr int kStarsNeeded = 8;

    BonusUI() = default;
    ~BonusUI() override;

    void init(platform::Node* parent);
    using platform::Node::init;
    void updateStarAnim(float dt);

    platform::SpriteSheet* m_sheet = nullptr;
    bool m_allComplete = false;
    bool m_complete[kColours] = {};
    platform::Sprite* m_background = nullptr;
    platform::Sprite* m_stars[kColours] = {};
    SimpleLabel* m_counts[kColours] = {};
    float m_animTime = 0;
    float m_backgroundAngle = 0;
    float m_fadeTime = 4.0f;
    RotatingLabel* m_rotator = nullptr;
};
