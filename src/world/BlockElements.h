// The obstacles of an inner stage: created from the level table's counts and the block
// definitions, placed apart from each other, animated, and pushing or pulling the avatar every
// frame of inner play. Readers (swarm, enemies, item placement) use each obstacle's sprite
// position and radius. Does not move the avatar itself: it hands forces to the JellyFish.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Node.h"
#include "src/app/Singleton.h"

namespace platform {
class Layer;
class Sprite;
class SpriteFrame;
}  // namespace platform
class JellyFish;

// Slots of the property keywords, in this order.
enum BLOCK_PROPERTY : int32_t {
    BP_BOUNCE = 0,
    BP_GRAV,
    BP_GRAVTIMER,
    BP_KILLER,
    BP_SPEED,
    BP_TIMELENGTH,
    BP_POWERUP_TYPE,
    BP_ROTATION_SPEED,
    BP_SCALING_SPEED,
    BP_COUNT,
};

// One obstacle of a stage.
struct t_BlockData {
    std::optional<float> properties[BP_COUNT];  // absent without such a line
    platform::Sprite* sprite = nullptr;         // retained, in m_batchNode01 at z 2
    platform::Sprite* filterSprite = nullptr;   // retained, in m_batchNode01 at z 100
    float radius = 0;                           // world units
    float filterScale = 1.0f;
    float animationClock = 0;
    float animationSpeed = 1.0f;
    int32_t frame = 0;
    int32_t frameStep = 1;
    float filterClock = 0;
    float filterSpeed = 0;
    float pulse = 0;
    std::vector<platform::SpriteFrame*> frames;  // retained
    int32_t type = 0;

    // The property, or its default when the definition has no such line.
    float get(BLOCK_PROPERTY slot, float fallback) const { return properties[slot].value_or(fallback); }
    bool has(BLOCK_PROPERTY slot) const { return properties[slot].has_value(); }
    // World position (the sprite's position, halved on a tablet).
    b2Vec2 position() const;
};

class BlockElements : public platform::Node, public Singleton<BlockElements> {
public:
    static constexpr int32_t kFirstType = 10000;
    static constexpr int32_t kTypeCount = 4;
    // Draws tried for one obstacle before it is left out of the stage.
    static constexpr int32_t kMaxPlacementDraws = 4000;

    BlockElements();
    ~BlockElements() override;

    using platform::Node::init;
    void init(platform::Layer* layer);
    void setupNewWorld(bool bonusPlanet);
    void releaseAll();
    void updateWithPlayer(JellyFish* avatar, float dt);
    t_BlockData* createNewBlock(int32_t type);
    // False when no free place was found within the bound; the block is then not placed.
    bool setANonOverlappedPos(t_BlockData* block);
    // Whether a circle (an item) would overlap an obstacle.
    bool checkIfPosOverlapped(const b2Vec2& position, float radius) const;

    // Releases any hold (the stage edge bounced the avatar).
    void releaseHold();

    const std::vector<t_BlockData*>& getBlocks() const { return m_blocks; }
    uint8_t getHoldState() const { return m_holdState; }
    uint8_t getSteeringLock() const { return m_steeringLock; }
    t_BlockData* getHeldBlock() const { return m_heldBlock; }

    std::vector<t_BlockData*> m_blocks;
    t_BlockData* m_heldBlock = nullptr;
    t_BlockData* m_lastTouched = nullptr;
    uint8_t m_holdState = 0;  // 0 free, 1 pulled, 2 pull paused, 3 bounced
    float m_holdTime = 0;
    b2Vec2 m_bounceVector{0, 0};
    uint8_t m_steeringLock = 0;

private:
    void animate(t_BlockData& block, float dt);
    void destroyBlock(t_BlockData* block);
};
