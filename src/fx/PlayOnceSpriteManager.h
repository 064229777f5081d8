// Small flip-book effects that play once at a point and vanish (hits, deaths, a shield popping,
// explosions), from a fixed pool of 64 sprites in the additive world sheet. Every effect steps
// through a range of one shared list of frames at its own speed. Class-wide state: the journey
// initialises it at the start of a run, updates it every frame of play and tears it down.
// When all 64 run, a new effect takes over the oldest one: the newest hit is the one the player
// is looking at.
#pragma once

#include <box2d/b2_math.h>

#include <vector>

#include "src/fx/PlayOnceSprite.h"

namespace platform {
class SpriteFrame;
}

class PlayOnceSpriteManager {
public:
    static constexpr int kPoolSize = 64;
    static constexpr int kMaxFrames = 64;

    PlayOnceSpriteManager() = delete;

    static void init();
    static void update();
    static void denit();

    // Effects at a world position (drawn × 2 on a tablet), some turned by an angle in degrees.
    static void babyHitEffectNormal(const b2Vec2& p, float angle);
    static void babyHitEffectLighting(const b2Vec2& p, float angle);
    static void babyDies(const b2Vec2& p, float angle);
    static void babyHitEffectIce(const b2Vec2& p, float angle);
    static void babyHitEffectExplosion(const b2Vec2& p);
    static void jellyShieldBreaking(const b2Vec2& p);
    static void queenProjectileExplosion(const b2Vec2& p);
    static void dartsExplosion(const b2Vec2& p);

    // An idle record, shown and counted as running; the oldest running one when none is idle.
    // Null only before init.
    static PlayOnceSprite* activatePOS();

    static platform::SpriteFrame* m_animFrameAddictive[kMaxFrames];
    static int m_totalFrame;
    static std::vector<PlayOnceSprite*> m_inactivePOS;
    static std::vector<PlayOnceSprite*> m_activePOS;
    static bool initialized;

private:
    static void start(const b2Vec2& p, int first, int end, float speed, float anchorX, float rotation);
    static float randomRotation();
    static void showFrame(PlayOnceSprite& record, int frame);
};
