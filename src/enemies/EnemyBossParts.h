// What every boss has beside its weapon: the boss tuning, a body of its own in the coarse world,
// the tail-tip picture, two wound glows that bleed as life runs down, big bubbles, and the death
// fade of about 200 frames. A boss holds one of these and calls it from its own operations.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>

class Enemy;

namespace platform {
class Node;
class Sprite;
}  // namespace platform

class EnemyBossParts {
public:
    EnemyBossParts() = default;
    EnemyBossParts(const EnemyBossParts&) = delete;
    EnemyBossParts& operator=(const EnemyBossParts&) = delete;
    ~EnemyBossParts();

    // The bosses' shared tuning with their strength as life; Boss 3 turns less sharply.
    static void tune(Enemy& boss, int strength, float maxTurn);
    // Pictures, common initialisation at (x, y), the body (8, 13), the tip (when named) and the
    // glows: the rest of a boss's construction once its tuning is set.
    void finishConstruction(Enemy& boss, platform::Node* parent, float x, float y, const char* head,
                            const char* tail, const char* tip);
    // A boss's hit: the avatar's power plays no part. True when it killed.
    bool hit(Enemy& boss, int damage);
    static void deathParticle(const Enemy& boss);
    // A body of its own at the boss's home, moving, and the boss in play.
    void buildBody(Enemy& boss, float firstOffset, float spacing);
    // Frees the body (called by the boss's destructor).
    void freeBody(Enemy& boss);
    // The tip picture at the last tail body (bosses 1, 2 and 4).
    void createTip(platform::Node* parent, const char* frame, const Enemy& boss);
    void createGlows();

    // Every frame: the tip follows the last tail body, visible glows sit on the head and bleed.
    void updateTip(const Enemy& boss);
    void updateGlows(const Enemy& boss);
    // A hit that did not kill: each glow shows once its life threshold is passed.
    void woundGlows(const Enemy& boss);
    // Unless slowed: with probability 0.1 a big bubble at the head.
    static void bubbles(const Enemy& boss);
    // One frame of the death fade; sets the boss's finished flag at its end.
    void dyingStep(Enemy& boss, platform::Sprite* const* extra = nullptr, int extraCount = 0);

    platform::Sprite* m_tip = nullptr;
    platform::Sprite* m_glows[2] = {};
    float m_glowOffsets[2] = {0, 0};
    float m_bloodLevel = 0.5f;

private:
    b2Vec2 glowPosition(const Enemy& boss, int i) const;
    void release(platform::Sprite*& sprite);
};
