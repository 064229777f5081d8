// The flock of rescued babies: a fixed pool of 150 that follow the avatar's tail by flocking
// rules (steering recomputed on each baby's group frame, every third frame), avoid obstacles and
// the stage edge, are hurt by monsters and die, and swim for the gate when the avatar leaves the
// stage. Also owns the swarm's projectiles: 16 homing darts and 64 explosion pieces.
// All state is class-wide; nothing is allocated for a baby, piece or dart during play.
#pragma once

#include <box2d/b2_math.h>

#include <list>
#include <vector>

#include "src/swarm/FixedRing.h"
#include "src/swarm/SwarmDarts.h"
#include "src/swarm/SwarmEntity.h"

namespace platform {
class SpriteFrame;
}

class SwarmPool {
public:
    static constexpr int kMaxBabies = 150;
    static constexpr int kExplosionPieces = 64;
    static constexpr int kDarts = 16;

    static void init();
    static void denit();
    static void update();
    // 1 when a baby joined, 0 when the swarm is full.
    static int create_new_baby(const b2Vec2& position, int kind);
    static void baby_hit(SwarmEntity& baby, int damage);
    static void baby_dies(SwarmEntity* baby);
    static void removeAllBabies();
    static void freeAllBabies();
    static void reset();
    static void clearPowerScrap();
    static void emitDarts(const b2Vec2& origin);
    static void emitExplosionPiece(const b2Vec2& origin);
    static void explosionPieceUpdate();
    static void dartsUpdate();
    static int getBabiesCount();
    static int* getAllBabiesCount(int* counts);
    static std::list<SwarmEntity*>& getZoruList() { return m_swarmList; }
    static std::list<SwarmExplosionPiece*>& getSwarmExplosionPieceList() { return m_explosionPieceList; }
    static std::list<SwarmDarts*>& getSwarmDartsList() { return m_dartsList; }

    inline static bool m_initialized = false;
    inline static std::list<SwarmEntity*> m_swarmList;
    inline static FixedRing<SwarmEntity*, kMaxBabies> m_idleSwarmList;
    inline static platform::SpriteFrame* m_swarmAnimationFrame[24] = {};
    inline static int m_spawnUpdateType = 0;
    inline static int m_currentSwarmUpdateType = 0;
    inline static bool m_freed = false;
    inline static b2Vec2 m_gatePoint{0, 0};
    inline static platform::SpriteFrame* m_explosionPieceAnimFrame[6] = {};
    inline static std::vector<SwarmExplosionPiece*> m_idleExplosionPieceList;
    inline static std::list<SwarmExplosionPiece*> m_explosionPieceList;
    inline static std::vector<SwarmDarts*> m_idleDartsList;
    inline static std::list<SwarmDarts*> m_dartsList;

private:
    // slot: the baby's place in this update's flat copy of the swarm (list order).
    static void recomputeSteering(SwarmEntity& baby, int slot, const b2Vec2& target, float distanceSq,
                                  float speedFactor, int babies);
    static void retire(SwarmEntity* baby);
    // List nodes are recycled (spliced between the live lists and these), so a baby, piece or
    // dart joining or leaving allocates nothing in play.
    inline static std::list<SwarmEntity*> m_spareNodes;
    inline static std::list<SwarmExplosionPiece*> m_sparePieceNodes;
    inline static std::list<SwarmDarts*> m_spareDartNodes;
};
