// Ambient bubbles of an inner stage: ten slots laid over a window-sized tile that repeats across
// the stage; a bubble shows wherever a slot of a visible tile falls inside the stage disc and on
// screen, in two depth layers sliding against the camera. Does not decide when it is shown: the
// game layer sets it active during inner play.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

#include "platform/core/Node.h"

namespace platform {
class Camera;
class Sprite;
}  // namespace platform
class Player;

// One slot of the tile.
struct t_enviroBubbleDataExtra {
    float x = 0, y = 0;  // within the tile, from its centre
    int32_t layer = 0;   // 0 back, 1 front
    float scale = 1;     // 0.3..1.5
};

// One shown bubble.
struct t_enviroBubbleData {
    int32_t layer = -1;  // -1 before first use
    float time = 0;
    float period = 1;
    platform::Sprite* sprite = nullptr;  // retained
    b2Vec2 position{0, 0};               // without parallax
    float tileX = 0, tileY = 0;
    float slotIndex = -1;
};

class EnvironmentalEffect : public platform::Node {
public:
    static constexpr int kSlotCount = 10;
    static constexpr int kMaxBubbles = 21;

    static EnvironmentalEffect* create();
    ~EnvironmentalEffect() override;

    using platform::Node::init;
    void init(platform::Camera* camera, Player* player, int32_t planetId);
    void updateSystem(float dt);
    void createNewBubble(const t_enviroBubbleDataExtra& slot, const b2Vec2& tile, int32_t slotIndex);
    void onExit() override;

    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }
    const std::vector<t_enviroBubbleData*>& getBubbles() const { return m_bubbles; }
    const std::vector<t_enviroBubbleDataExtra>& getSlots() const { return m_slots; }

    // The parallax shift of a layer for a camera centre.
    static b2Vec2 parallaxOffset(int32_t layer, float cx, float cy);

protected:
    EnvironmentalEffect() = default;

private:
    void animate(t_enviroBubbleData& bubble, float cx, float cy);
    float bubbleRadius(float scale) const;

    std::vector<t_enviroBubbleData*> m_bubbles;
    std::vector<t_enviroBubbleDataExtra> m_slots;
    platform::Camera* m_camera = nullptr;
    bool m_active = false;
    Player* m_player = nullptr;
    int32_t m_planetId = 0;
};
