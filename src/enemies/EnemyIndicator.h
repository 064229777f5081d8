// Arrows at the screen's edge towards monsters that are off screen but near the avatar (a
// distinct picture for bosses), and on the bonus planet a pulsing arrow towards the stage
// centre while the bonus key waits there. Owns its arrows, never a monster.
#pragma once

#include <box2d/b2_math.h>

#include "platform/core/Geometry.h"
#include "platform/core/Node.h"

class Enemy;
class Player;

namespace platform {
class Camera;
class Sprite;
class SpriteFrame;
}  // namespace platform

class EnemyIndicator : public platform::Node {
public:
    static constexpr int kEnemySlots = 30;
    static constexpr int kKeySlot = 30;
    // Arrows show only for monsters nearer than this to the avatar.
    static constexpr float kShowDistance = 500.0f;
    // The bonus indicator position while the key arrow is not shown.
    static constexpr float kHiddenPosition = 100000.0f;

    struct t_slot {
        Enemy* enemy = nullptr;
        platform::Sprite* sprite = nullptr;
        bool showsBoss = false;
    };

    EnemyIndicator();
    ~EnemyIndicator() override;

    void init(platform::Camera* camera, Player* player);
    using platform::Node::init;
    void updateIndicator(float dt);
    int isExistEnemy(Enemy* enemy) const;
    int findEmptyList() const;
    void addEnemyToList(Enemy* enemy);
    b2Vec2 getBonusIndicatorPos() const { return m_bonusIndicatorPos; }
    const t_slot& getSlot(int i) const { return m_slots[i]; }
    void onExit() override;

private:
    void removeArrows();
    b2Vec2 avatarPosition() const;
    // The screen in display coordinates, centred on the camera.
    platform::Rect screenRect(b2Vec2& centre) const;

    platform::Camera* m_camera = nullptr;
    Player* m_player = nullptr;
    // Not shown until the key arrow is placed: (0, 0) would read as an arrow at the centre.
    b2Vec2 m_bonusIndicatorPos{kHiddenPosition, kHiddenPosition};
    t_slot m_slots[kEnemySlots + 1];
    // While the frame's new monsters are offered: each full slot's squared distance to the
    // avatar, worked out once rather than for every monster offered (nothing moves meanwhile).
    float m_slotDistanceSq[kEnemySlots] = {};
    bool m_offering = false;
    bool m_slotDistancesKnown = false;
    platform::SpriteFrame* m_normalFrame = nullptr;
    platform::SpriteFrame* m_bossFrame = nullptr;
};
