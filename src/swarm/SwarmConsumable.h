// One collectible lying in an inner stage: an egg, a power-up item, a star, the bonus key or a
// bonus-planet egg. A sprite with a type, a contact radius, a variant and a stage position that
// places itself by its type's rules and animates while it is near the camera. The consumable
// manager owns it and applies its effect when the avatar touches it.
#pragma once

#include <box2d/b2_math.h>

#include <vector>

#include "platform/render/Sprite.h"

enum enumConsumableType : int {
    CONSUMABLE_EGG_A = 0,
    CONSUMABLE_EGG_B = 1,
    CONSUMABLE_EGG_C = 2,
    CONSUMABLE_POWER_SHOCK = 3,
    CONSUMABLE_POWER_FREEZING = 4,
    CONSUMABLE_POWER_LIGHTING = 5,
    CONSUMABLE_POWER_BOMB = 6,
    CONSUMABLE_POWER_DARTS = 7,
    CONSUMABLE_POWER_NET = 8,
    CONSUMABLE_POWER_SHIELD = 9,
    CONSUMABLE_POWER_HEALTH = 10,
    CONSUMABLE_POWER_TAIL = 11,
    CONSUMABLE_BONUS_KEY = 13,
    CONSUMABLE_BONUS_EGG = 15,
    CONSUMABLE_BONUS_EGG_N2 = 16,
    CONSUMABLE_BONUS_EGG_N4 = 17,
    CONSUMABLE_BONUS_EGG_N8 = 18,
    CONSUMABLE_BONUS_EGG_P2 = 19,
    CONSUMABLE_BONUS_EGG_P4 = 20,
    CONSUMABLE_STAR_BLUE = 23,
    CONSUMABLE_STAR_GREEN = 24,
    CONSUMABLE_STAR_ORANGE = 25,
    CONSUMABLE_STAR_PURPLE = 26,
};

class SwarmConsumable : public platform::Sprite {
public:
    // Redraws before placement gives up: a band lying wholly within the forbidden distance of
    // the avatar, or a stage too crowded for one more, could otherwise never be left. An item
    // that finds no place is dropped by the manager (see isPlaced).
    static constexpr int kMaxPlacementDraws = 1000;

    SwarmConsumable(enumConsumableType type, float radius, int variant, bool farFromView, bool farFromAvatar);
    ~SwarmConsumable() override;

    b2Vec2 getPositionB2() const { return m_position; }
    // Moves the item (and its badge) to a stage position, past the placement rules.
    void setPositionB2(const b2Vec2& position);
    enumConsumableType getType() const { return m_type; }
    float getRadius() const { return m_radius; }
    int getVariant() const { return m_variant; }
    bool isEgg() const { return m_type <= CONSUMABLE_EGG_C; }
    bool isBonusEgg() const { return m_type >= CONSUMABLE_BONUS_EGG && m_type <= CONSUMABLE_BONUS_EGG_P4; }
    bool isStar() const { return m_type >= CONSUMABLE_STAR_BLUE && m_type <= CONSUMABLE_STAR_PURPLE; }
    // A star shows its colour outside zone 1 and outside the stage a run resumed into.
    bool showsStarColour() const;
    platform::Sprite* getOverlay() const { return m_overlay; }
    // False when every draw of the placement broke one of its rules.
    bool isPlaced() const { return m_placed; }

    static bool checkIfOverlapped(const b2Vec2& position, float r);
    using platform::Sprite::update;
    void update();

    // Display factor of world positions: 2 on a tablet.
    static float displayScale();

private:
    void choosePicture();
    void place(bool farFromView, bool farFromAvatar);
    bool drawCandidate(b2Vec2& candidate);
    void applyDisplayPosition();

    enumConsumableType m_type;
    float m_radius;
    int m_variant;
    b2Vec2 m_position{0, 0};
    int m_sparkleCountdown = 60;
    int m_swingCount = 0;
    float m_angularSpeed = 0;
    float m_angularAcceleration = 0.01f;
    std::vector<platform::SpriteFrame*> m_animationFrames;
    float m_animationPosition = 0;
    float m_pauseTimer = 0;
    int m_targetFrame = 0;
    platform::Sprite* m_overlay = nullptr;
    bool m_placed = true;
};
