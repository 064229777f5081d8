/*
 * Keeps the swarm's babies, explosion fragments and homing blades, and moves them once per frame.
 * init fills pools of records, sprites and spare list nodes; spawning splices a spare node into a
 * live list, and dying or clearing sends record and node back. update advances fragments and
 * blades first, then copies babies, obstacles and monsters into flat arrays and takes the babies
 * one by one through bite test, death, steering and movement. Steering is recomputed for about a
 * third of the swarm per frame and reused in between. init has to run before anything can spawn.
 */
#include "src/swarm/SwarmPool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/Util.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyManager.h"
#include "src/fx/PlayOnceSpriteManager.h"
#include "src/progress/ScoreKeeper.h"
#include "src/swarm/SwarmMonsterReach.h"
#include "src/ui/ScoreUI.h"
#include "src/world/BlockElements.h"
#include "src/world/JellyFish.h"
#include "src/world/Player.h"

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kPi = 3.14159265358979f;
// Sprite rotation in degrees, clockwise, from a mathematical angle in radians.
constexpr float kToSpriteDegrees = -57.29578f;

// lrand48 gives 0 to 2^31 - 1 and the factor is about 2^-31. The largest draws round up as floats,
// so 1.0 itself can come out; code that turns the result into an index must allow for it.
float uniform01() {
    return float(lrand48()) * 4.656613e-10f;
}

float displayScale() {
    return isiPad() ? 2.0f : 1.0f;
}

void setDisplayPosition(platform::Sprite* sprite, const b2Vec2& p) {
    if (sprite == nullptr) return;
    const float k = displayScale();
    sprite->setPosition(k * p.x, k * p.y);
}

JellyFish* avatar() {
    return Player::m_instance != nullptr ? Player::m_instance->m_jelly : nullptr;
}

// A sprite on the frame when it exists; a bare one otherwise, so the pools stay whole even
// before the world sheets are loaded.
platform::Sprite* makeSprite(platform::SpriteFrame* frame) {
    platform::Sprite* sprite = frame != nullptr ? platform::Sprite::createWithSpriteFrame(frame) : nullptr;
    if (sprite == nullptr) sprite = platform::Sprite::create();
    // The pool's own reference, given back in denit. It keeps the sprite alive while it hangs on
    // no sheet.
    sprite->retain();
    return sprite;
}

// A sprite that already has a parent stays where it is, so joining twice changes nothing. One
// without a texture is not added.
void joinSheet(platform::SpriteSheet* sheet, platform::Sprite* sprite, int z) {
    if (sheet == nullptr || sprite == nullptr || sprite->getParent() != nullptr) return;
    if (sprite->getTexture() == nullptr) return;
    sheet->addChild(sprite, z);
}

void leaveSheet(platform::Sprite* sprite) {
    if (sprite != nullptr && sprite->getParent() != nullptr) sprite->removeFromParentAndCleanup(true);
}

void playEffect(int id) {
    if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(SFX_TYPE(id));
}

// The perpendicular of h on v's side.
b2Vec2 sidePerpendicular(const b2Vec2& h, const b2Vec2& v) {
    return Util::calculateSide(h, v) ? b2Vec2(h.y, -h.x) : b2Vec2(-h.y, h.x);
}

// The babies of one update in list order, kept as flat arrays so the neighbour scan of a
// recomputation walks contiguous memory instead of the list. A baby's slot follows it through
// the update (its new place and velocity are written back as it moves), and a baby that dies
// leaves its slot at infinity, so every scan sees the swarm exactly as the list holds it at that
// moment and sums the same terms in the same order.
struct BabySlots {
    float x[SwarmPool::kMaxBabies];
    float y[SwarmPool::kMaxBabies];
    float vx[SwarmPool::kMaxBabies];
    float vy[SwarmPool::kMaxBabies];
    int count = 0;

    void set(int i, const SwarmEntity& baby) {
        x[i] = baby.position.x;
        y[i] = baby.position.y;
        vx[i] = baby.velocity.x;
        vy[i] = baby.velocity.y;
    }
    // Infinity makes the squared distance to this slot infinite, so it fails the reach test of a
    // scan. The velocity can stay stale, because it is read only for slots that passed that test.
    void vacate(int i) { x[i] = y[i] = kFar; }

    static constexpr float kFar = std::numeric_limits<float>::infinity();
};
BabySlots g_slots;
SwarmMonsterReach g_monsters;

// The obstacles of one update: their centres and the squared reach of their avoidance, read
// once instead of once per recomputation (none moves while the swarm updates).
struct ObstacleSlot {
    b2Vec2 centre;
    float reachSq;
};
std::vector<ObstacleSlot> g_obstacles;

void gatherObstacles() {
    g_obstacles.clear();
    if (BlockElements::m_instance == nullptr) return;
    for (const t_BlockData* block : BlockElements::m_instance->getBlocks()) {
        if (block == nullptr || block->sprite == nullptr) continue;
        // Avoidance starts at three times the radius: a block of radius 40 reaches 120 units and
        // is stored as 14400, ready to compare with a squared length.
        const float reach = 3.0f * block->radius;
        g_obstacles.push_back({block->position(), reach * reach});
    }
}

}  // namespace

// --- pools --------------------------------------------------------------------------------------

void SwarmPool::init() {
    m_spawnUpdateType = 0;
    m_currentSwarmUpdateType = 0;
    m_freed = false;
    // The phase counters and the freed flag above restart on each call, while the pools below are
    // built once and stand until denit clears this flag.
    if (m_initialized) return;
    m_initialized = true;

    auto& cache = platform::FrameCache::instance();
    char name[32];
    const char letters[3] = {'a', 'b', 'c'};
    for (int kind = 0; kind < 3; ++kind) {
        for (int n = 1; n <= 8; ++n) {
            std::snprintf(name, sizeof name, "baby_%c_%02d.png", letters[kind], n);
            platform::SpriteFrame* frame = cache.spriteFrameByName(name);
            if (frame != nullptr) frame->retain();
            // Each kind owns eight consecutive entries, so picture 3 of kind 2 lands at 2 * 8 + 3
            // - 1 = 18. create_new_baby and update index the table the same way. A missing picture
            // leaves null, which they check for.
            m_swarmAnimationFrame[kind * 8 + n - 1] = frame;
        }
    }
    platform::SpriteFrame* glowFrame = cache.spriteFrameByName("baby_glow.png");
    for (int i = 0; i < kMaxBabies; ++i) {
        auto* baby = new SwarmEntity();
        baby->sprite = makeSprite(m_swarmAnimationFrame[0]);
        baby->sprite->setAnchorPoint(platform::Vec2(0.8f, 0.5f));
        baby->sprite->setVisible(false);
        joinSheet(ZoruGlobal::m_batchNode01, baby->sprite, 2);
        baby->glowSprite = makeSprite(glowFrame);
        m_idleSwarmList.push_back(baby);
        // One list node per baby is allocated here. Joining or leaving the live list then moves a
        // node between lists instead of allocating, and a record in the idle queue implies that a
        // spare node exists too.
        m_spareNodes.push_back(nullptr);
    }
    for (int n = 1; n <= 6; ++n) {
        std::snprintf(name, sizeof name, "power_xp_blt_%02d.png", n);
        platform::SpriteFrame* frame = cache.spriteFrameByName(name);
        if (frame != nullptr) frame->retain();
        m_explosionPieceAnimFrame[n - 1] = frame;
    }
    g_obstacles.reserve(64);
    m_idleExplosionPieceList.reserve(kExplosionPieces);
    for (int i = 0; i < kExplosionPieces; ++i) {
        auto* piece = new SwarmExplosionPiece();
        piece->sprite = makeSprite(m_explosionPieceAnimFrame[0]);
        m_idleExplosionPieceList.push_back(piece);
        m_sparePieceNodes.push_back(nullptr);
    }
    platform::SpriteFrame* blade = cache.spriteFrameByName("blade.png");
    m_idleDartsList.reserve(kDarts);
    for (int i = 0; i < kDarts; ++i) {
        auto* dart = new SwarmDarts();
        dart->sprite = makeSprite(blade);
        dart->bubbleCounter = 0;
        m_idleDartsList.push_back(dart);
        m_spareDartNodes.push_back(nullptr);
    }
}

void SwarmPool::denit() {
    if (!m_initialized) return;
    // The loops below free what lies in the idle lists, so live babies have to be sent back there
    // first. clearPowerScrap does the same for fragments and darts further down.
    removeAllBabies();
    m_initialized = false;
    for (platform::SpriteFrame*& f : m_swarmAnimationFrame) {
        if (f != nullptr) f->release();
        f = nullptr;
    }
    for (platform::SpriteFrame*& f : m_explosionPieceAnimFrame) {
        if (f != nullptr) f->release();
        f = nullptr;
    }
    for (size_t i = 0; i < m_idleSwarmList.size(); ++i) {
        SwarmEntity* baby = m_idleSwarmList[i];
        leaveSheet(baby->sprite);
        baby->sprite->release();
        leaveSheet(baby->glowSprite);
        baby->glowSprite->release();
        delete baby;
    }
    m_idleSwarmList.clear();
    m_spareNodes.clear();
    clearPowerScrap();
    m_sparePieceNodes.clear();
    m_spareDartNodes.clear();
    for (SwarmExplosionPiece* piece : m_idleExplosionPieceList) {
        piece->sprite->release();
        delete piece;
    }
    m_idleExplosionPieceList.clear();
    for (SwarmDarts* dart : m_idleDartsList) {
        dart->sprite->release();
        delete dart;
    }
    m_idleDartsList.clear();
}

// Returns the record but not its list node, which the caller moves. The baby's sprite stays on its
// sheet, merely hidden; the glow is on a sheet only while glowAlpha is above zero. Records queue
// at the back and are issued from the front, so the one idle longest is reused first.
void SwarmPool::retire(SwarmEntity* baby) {
    if (baby->glowAlpha > 0) leaveSheet(baby->glowSprite);
    baby->glowAlpha = 0;
    baby->sprite->setVisible(false);
    m_idleSwarmList.push_back(baby);
}

void SwarmPool::removeAllBabies() {
    while (!m_swarmList.empty()) {
        retire(m_swarmList.front());
        // The node moves after retire has read the record through front(); the other way round,
        // front() would already be the next baby. No death effect or score change happens on this
        // path.
        m_spareNodes.splice(m_spareNodes.end(), m_swarmList, m_swarmList.begin());
    }
}

void SwarmPool::freeAllBabies() {
    m_freed = true;
    // The gate is the avatar's position at this moment and does not follow it afterwards. Without
    // an avatar the earlier point stays. Once freed, babies steer for the gate and the stage edge
    // no longer pushes them back.
    if (JellyFish* jelly = avatar()) m_gatePoint = jelly->getPosition();
}

void SwarmPool::reset() {
    m_freed = false;
}

void SwarmPool::clearPowerScrap() {
    for (SwarmExplosionPiece* piece : m_explosionPieceList) {
        leaveSheet(piece->sprite);
        m_idleExplosionPieceList.push_back(piece);
    }
    // The whole list of nodes goes back in one splice. The nodes still carry old record pointers,
    // which is harmless because an emitter overwrites the pointer before it splices a node into a
    // live list.
    m_sparePieceNodes.splice(m_sparePieceNodes.end(), m_explosionPieceList);
    for (SwarmDarts* dart : m_dartsList) {
        leaveSheet(dart->sprite);
        dart->trail.clear();
        // Takes the dart off its monster's list of chasers, so that no monster keeps a dart that
        // is lying in the pool.
        dart->leaveTarget();
        m_idleDartsList.push_back(dart);
    }
    m_spareDartNodes.splice(m_spareDartNodes.end(), m_dartsList);
}

int SwarmPool::getBabiesCount() {
    return int(m_swarmList.size());
}

// The caller supplies room for three ints, one per kind. The same pointer comes back, or null when
// null was passed.
int* SwarmPool::getAllBabiesCount(int* counts) {
    if (counts == nullptr) return nullptr;
    counts[0] = counts[1] = counts[2] = 0;
    for (const SwarmEntity* baby : m_swarmList) {
        if (baby->kind >= 0 && baby->kind <= 2) ++counts[baby->kind];
    }
    return counts;
}

// --- babies -------------------------------------------------------------------------------------

int SwarmPool::create_new_baby(const b2Vec2& position, int kind) {
    if (getBabiesCount() > kMaxBabies - 1 || m_idleSwarmList.empty()) return 0;
    // Only three kinds have pictures and hit points; another value would read past the frame
    // table, so it is refused like a full swarm.
    if (kind < 0 || kind > 2) {
        std::printf("swarm : no baby of kind %d\n", kind);
        return 0;
    }
    // Newcomers are dealt to the three phases in turn (1, 2, 0, 1 and so on after init), which
    // spreads the cost of recomputing the steering evenly over the frames.
    m_spawnUpdateType = (m_spawnUpdateType + 1) % 3;
    SwarmEntity* baby = m_idleSwarmList.front();
    m_idleSwarmList.pop_front();

    const float n = float(getBabiesCount());
    baby->position = position;
    // Two statements: a call's arguments are evaluated in an order of the compiler's choosing,
    // and a replay must draw x before y on every build.
    const float vx = (uniform01() - 0.5f) * 5.0f;
    const float vy = (uniform01() - 0.5f) * 5.0f;
    baby->velocity.Set(vx, vy);
    baby->steering.SetZero();
    baby->kind = kind;
    baby->updateGroup = m_spawnUpdateType;
    baby->framesSinceContact = 0;
    baby->lastContact = nullptr;
    baby->held = false;
    baby->hitPoints = kind == 0 ? 4 : (kind == 1 ? 6 : 8);
    // Newcomers in a big swarm trail further behind the tail.
    const float e = 0.3f + 0.0065f * n;
    // The count n excludes the newcomer. For the first baby e is 0.3 and the offset falls between
    // -0.24 and 0.06; with 100 babies e is 0.95 and the range is -1.16 to -0.21, so all of it lies
    // behind.
    baby->followOffset = uniform01() * e - (0.8f * e + 0.004f * n);
    baby->neighbourCount = 0;
    // Starts the low-pass from the velocity, as the steering is still zero and would give the
    // sprite no direction to face.
    baby->smoothedHeading = 0.05f * baby->velocity;
    // A random tick and frame keep babies spawned together from animating in step.
    baby->animationTick = int(lrand48() % 2);
    baby->animationFrame = int(lrand48() % 8);
    if (platform::SpriteFrame* frame = m_swarmAnimationFrame[kind * 8 + baby->animationFrame])
        baby->sprite->setDisplayFrame(frame);
    setDisplayPosition(baby->sprite, position);
    baby->sprite->setVisible(true);
    baby->glowAlpha = 255;
    baby->glowSprite->setOpacity(255);
    joinSheet(ZoruGlobal::m_batchNode02, baby->glowSprite, 0);

    // The idle queue was not empty, so a spare node is there to take the record. The score display
    // is updated after the splice, when the count includes the newcomer.
    m_spareNodes.front() = baby;
    m_swarmList.splice(m_swarmList.end(), m_spareNodes, m_spareNodes.begin());

    if (JellyFish* jelly = avatar()) jelly->updateMaxAndThrustSpeed();
    if (ScoreUI::m_instance != nullptr) ScoreUI::m_instance->setBabiesScoreCount(getBabiesCount());
    return 1;
}

void SwarmPool::baby_hit(SwarmEntity& baby, int damage) {
    baby.hitPoints -= damage;
    JellyFish* jelly = avatar();
    const int power = jelly != nullptr ? jelly->getCurrentPower() : JP_NONE;
    const float rotation = baby.sprite->getRotation();
    switch (power) {
        case JP_NONE:
            PlayOnceSpriteManager::babyHitEffectNormal(baby.position, rotation);
            // Without a power the damage counts twice. A baby of kind 0 with 4 points therefore
            // falls to the second bite of 1, but lasts four bites under a power. A missing avatar
            // is treated as no power.
            baby.hitPoints -= damage;
            playEffect(33);
            break;
        case JP_ICE:
            PlayOnceSpriteManager::babyHitEffectIce(baby.position, rotation);
            playEffect(14);
            break;
        case JP_LIGHTNING:
            PlayOnceSpriteManager::babyHitEffectLighting(baby.position, rotation);
            playEffect(12);
            break;
        case JP_EXPLOSIVE:
            PlayOnceSpriteManager::babyHitEffectExplosion(baby.position);
            playEffect(1);
            break;
        default:
            break;
    }
}

// Expects the baby to be out of the live list already, because the count shown is read here and
// must not include it. The record goes back to the pool separately, through retire.
void SwarmPool::baby_dies(SwarmEntity* baby) {
    if (ScoreUI::m_instance != nullptr) ScoreUI::m_instance->addBabiesToBar(-1);
    PlayOnceSpriteManager::babyDies(baby->position, baby->sprite->getRotation());
    if (ScoreUI::m_instance != nullptr) ScoreUI::m_instance->setBabiesScoreCount(getBabiesCount());
    if (ScoreKeeper::m_instance != nullptr) ++ScoreKeeper::m_instance->m_zoneDeadBabies;
}

// --- per frame ----------------------------------------------------------------------------------

void SwarmPool::update() {
    // Fragments move before the babies are walked, so one emitted by a bite below makes its first
    // move in the next update.
    explosionPieceUpdate();
    dartsUpdate();
    m_currentSwarmUpdateType = (m_currentSwarmUpdateType + 1) % 3;
    const int babies = getBabiesCount();
    // Grows with the swarm: 1.0 when empty, 1.5 at 50 babies, and capped at 2.0 from 100. It is
    // fixed for this update even if babies die during the walk.
    const float speedFactor = std::min(2.0f, 1.0f + 0.01f * float(babies));

    JellyFish* jelly = avatar();
    const int power = jelly != nullptr ? jelly->getCurrentPower() : JP_NONE;
    const b2Vec2 tailDirection = jelly != nullptr ? Util::normalize(jelly->getTailVel()) : b2Vec2(0, 0);
    const float speed = jelly != nullptr ? jelly->getVelocity().Length() : 0.0f;
    // The avatar's speed stretches the swarm. At speed 4 an offset of -0.5 puts a baby's target 2
    // units behind the tail, and at rest the targets all fall on the tail itself.
    const b2Vec2 lead = speed * tailDirection;
    const b2Vec2 tail = jelly != nullptr ? jelly->getTailPosMiddleLight() : b2Vec2(0, 0);
    const float k = displayScale();

    g_slots.count = 0;
    for (const SwarmEntity* baby : m_swarmList) g_slots.set(g_slots.count++, *baby);
    gatherObstacles();
    g_monsters.gather();

    // Advances for dead babies as well as living ones, which keeps it in step with the list order
    // in which the slots were filled.
    int slot = -1;
    for (auto it = m_swarmList.begin(); it != m_swarmList.end();) {
        SwarmEntity* baby = *it;
        // A baby that joined during this update takes the next slot.
        if (++slot >= g_slots.count) g_slots.set(g_slots.count++, *baby);
        // Counted before the contact test: a bite sets it to 0, the next 59 updates refuse the
        // same monster, and the 60th lets it bite again.
        ++baby->framesSinceContact;
        if (!baby->held && g_monsters.collisionCheckAndLifeDeduct(baby)) {
            if (power == JP_EXPLOSIVE && baby->lastContact != nullptr && baby->lastContact->m_kind > 4) {
                emitExplosionPiece(baby->position);
            }
            baby_hit(*baby, 1);
        }
        // A baby in a boss's grip dies only once it is let go: retired now, it could be issued
        // again from the idle queue while the boss still holds and later strikes it.
        if (baby->hitPoints < 1 && !baby->held) {
            // The iterator steps on before the splice, since the node then belongs to the spare
            // list and advancing from it would walk that list instead. The node leaves the live
            // list before baby_dies, which reports the remaining count.
            auto dead = it++;
            m_spareNodes.splice(m_spareNodes.end(), m_swarmList, dead);
            g_slots.vacate(slot);
            baby_dies(baby);
            retire(baby);
            continue;
        }
        ++it;

        if (baby->glowAlpha > 0) {
            --baby->glowAlpha;
            if (baby->glowAlpha == 0) {
                leaveSheet(baby->glowSprite);
            } else {
                baby->glowSprite->setOpacity(uint8_t(baby->glowAlpha));
                // The sprite has not moved yet in this update, so the glow follows one frame
                // behind it.
                baby->glowSprite->setPosition(baby->sprite->getPosition());
            }
        }

        b2Vec2 target;
        if (m_freed) {
            target = m_gatePoint;
            // 1742400 is 1320 squared. Phases run from 0 to 2, so -1 matches none of them: a freed
            // baby this far from the origin keeps its last steering and flies on instead of
            // turning back to the gate.
            if (baby->position.LengthSquared() >= 1742400.0f) baby->updateGroup = -1;
        } else {
            target = tail + baby->followOffset * lead;
        }
        // Measured before the move, and used both for the steering and for the slowdown near the
        // target below.
        const float distanceSq = (baby->position - target).LengthSquared();
        if (baby->updateGroup == m_currentSwarmUpdateType) {
            recomputeSteering(*baby, slot, target, distanceSq, speedFactor, babies);
        }

        baby->velocity += baby->steering;
        const float limit = 2.5f * speedFactor;
        // A soft limit: a baby above it loses 1.5 percent of its speed per frame instead of being
        // cut to the limit. With 50 babies the limit is 3.75 units per frame.
        if (baby->velocity.LengthSquared() > limit * limit) baby->velocity *= 0.985f;
        baby->position += baby->velocity;
        // Within about 14 units of the target this drag joins the general one below, leaving about
        // 94 percent of the speed per frame, so babies settle instead of shooting past.
        if (distanceSq <= 200.0f) {
            baby->velocity *= 0.97f;
            // A lone baby near its target creeps forward.
            if (baby->followOffset < 0.0f && baby->neighbourCount < 1) baby->followOffset += 0.05f;
        }
        // The steering jumps when it is recomputed, and this filter hides that from the sprite.
        // After ten frames about half of the old heading is left.
        baby->smoothedHeading = 0.07f * baby->steering + 0.93f * baby->smoothedHeading;
        baby->sprite->setRotation(
            -Util::degrees(std::atan2(baby->smoothedHeading.y, baby->smoothedHeading.x)));
        baby->sprite->setPosition(k * baby->position.x, k * baby->position.y);
        baby->velocity *= 0.97f;
        // Written back at once, so babies later in the walk steer by this one's new place, while
        // those before it used the old one.
        g_slots.set(slot, *baby);

        ++baby->animationTick;
        if (baby->animationTick >= (speedFactor >= 1.5f ? 1 : 2)) {
            baby->animationTick = 0;
            baby->animationFrame = (baby->animationFrame + 1) % 8;
        }
        if (platform::SpriteFrame* frame = m_swarmAnimationFrame[baby->kind * 8 + baby->animationFrame])
            baby->sprite->setDisplayFrame(frame);
        // The random draw comes first in the condition, so it is taken even without an emitter and
        // the random sequence does not depend on whether one exists.
        if (uniform01() <= 0.008f && ZoruGlobal::m_bubbleParticleSmall != nullptr) {
            ZoruGlobal::m_bubbleParticleSmall->setPosition(baby->sprite->getPosition());
            ZoruGlobal::m_bubbleParticleSmall->emitOne();
        }
    }
}

// Blends the pull to the target with separation, alignment and cohesion from nearby babies and
// with avoidance of obstacles and the stage edge. The result is the increment that update adds to
// the velocity each frame until this baby's phase comes round again. slot must be the baby's own,
// since it is emptied for the scan and refilled afterwards.
void SwarmPool::recomputeSteering(SwarmEntity& baby, int slot, const b2Vec2& target, float distanceSq,
                                  float speedFactor, int babies) {
    const b2Vec2 h = Util::normalize(baby.velocity);
    const b2Vec2 s = Util::normalize(target - baby.position);
    b2Vec2 alignment(0, 0), separation(0, 0), cohesion(0, 0);
    int a = 0, p = 0, q = 0;
    const float bx = baby.position.x;
    const float by = baby.position.y;
    // The baby itself is out of reach of its own scan.
    g_slots.vacate(slot);
    // First the babies within reach, in list order, without a branch per baby; then their
    // terms, where a term left out adds zero instead of branching: which terms a neighbour adds
    // depends on where it is, which no predictor guesses in a packed swarm.
    int near[kMaxBabies];
    int count = 0;
    for (int j = 0; j < g_slots.count; ++j) {
        const float dx = g_slots.x[j] - bx;
        const float dy = g_slots.y[j] - by;
        // The index is written for every slot, but count advances only for those within 30 units,
        // so the next slot overwrites a rejected one. An offset of (25, 10) gives 725 and stays;
        // (30, 1) gives 901 and is dropped.
        near[count] = j;
        count += !(dx * dx + dy * dy > 900.0f);
    }
    int neighbours = 0;
    for (int n = 0; n < count; ++n) {
        const int j = near[n];
        const float x = g_slots.x[j], y = g_slots.y[j];
        const float dx = x - bx;
        const float dy = y - by;
        const float dSq = dx * dx + dy * dy;
        // The unit direction, as Util::normalize makes it, from the squared length in hand.
        const float length = std::sqrt(dSq);
        const float inverse = 1.0f / length;
        // Two babies on the same spot have length 0 and an infinite inverse. Taking the raw
        // difference instead makes the cosine 0, so such a neighbour adds nothing to alignment or
        // separation but still counts for cohesion.
        const bool tiny = length < kEpsilon;
        const float ux = tiny ? dx : dx * inverse;
        const float uy = tiny ? dy : dy * inverse;
        const float c = ux * h.x + uy * h.y;
        // c is the cosine between the heading and the neighbour's direction. 0.6 accepts
        // neighbours up to about 53 degrees off the heading; separation below accepts about 73
        // degrees, but only within 11 units.
        const bool ahead = c >= 0.6f;
        alignment.x += ahead ? g_slots.vx[j] : 0.0f;
        alignment.y += ahead ? g_slots.vy[j] : 0.0f;
        a += ahead;
        neighbours += ahead && dSq <= 600.0f;
        const bool close = c > 0.3f && dSq <= 120.0f;
        separation.x += close ? c * (bx - x) : 0.0f;
        separation.y += close ? c * (by - y) : 0.0f;
        p += close;
        cohesion.x += x;
        cohesion.y += y;
    }
    q = count;
    baby.neighbourCount = neighbours;
    g_slots.set(slot, baby);

    b2Vec2 avoid(0, 0);
    // Obstacles are tested against the place the baby would reach in 20 frames, so it turns early:
    // at 2.5 units per frame it looks 50 units ahead.
    const b2Vec2 ahead = baby.position + 20.0f * baby.velocity;
    for (const ObstacleSlot& obstacle : g_obstacles) {
        const b2Vec2 v = ahead - obstacle.centre;
        if (v.LengthSquared() > obstacle.reachSq) continue;
        const float distance = v.Length();
        // An ahead point on the obstacle's very centre gives no direction to flee along;
        // dividing by its zero distance would turn the baby's state into NaN for good.
        if (distance < kEpsilon) continue;
        b2Vec2 away = (1.0f / distance) * v;
        // Fleeing against the heading would only brake the baby, so it turns sideways instead.
        // With heading (1, 0) and an away vector leaning back and up, the result is (0, 1).
        if (b2Dot(away, h) <= 0.0f) away = sidePerpendicular(h, away);
        avoid += (180.0f / distance) * away;
    }
    if (!m_freed) {
        const float n = float(babies);
        const float r = 1280.0f - 0.4f * n;
        const float length = baby.position.Length();
        if (length * length > r * r && length > kEpsilon) {
            // Pushes towards the origin, harder the further out. With 100 babies it starts beyond
            // 1240 units; at 1250 the factor is 2200 / 70, about 31. The floor of 1 keeps the
            // divisor positive beyond 1320.
            const float k = std::max(1.0f, 1320.0f - length);
            avoid += ((18.0f * n + 400.0f) / k) * ((-1.0f / length) * baby.position);
        }
    }
    // Further than 20 units from the target the push is averaged over the close neighbours.
    // Nearer, the plain sum stays, so a crowd gathering at the target is spread more strongly.
    if (distanceSq >= 400.0f && p > 0) separation = (1.0f / float(p)) * separation;
    const b2Vec2 cohesionVector = q > 0 ? (1.0f / float(q)) * cohesion - baby.position : b2Vec2(0, 0);
    if (a > 0) alignment = Util::normalize((1.0f / float(a)) * alignment);

    JellyFish* jelly = avatar();
    const int life = jelly != nullptr ? jelly->getCurrentLife() : 1;
    b2Vec2 steering;
    if (life < 1) {
        // With no life left in the avatar the target drops out of the blend and the babies drift
        // on their heading at a reduced push.
        steering = 0.35f * Util::normalize(0.3f * separation + 0.4f * h + 0.3f * alignment +
                                           0.007f * cohesionVector + 0.2f * avoid);
    } else if (avoid.x == 0.0f && avoid.y == 0.0f) {
        steering = Util::normalize(s + 0.2f * separation + alignment + 0.02f * cohesionVector);
    } else {
        steering = Util::normalize(0.4f * h + 0.4f * s + 0.3f * separation + alignment +
                                   0.02f * cohesionVector + 0.2f * avoid);
    }
    // Never more than a quarter turn away from the heading in one recomputation.
    if (b2Dot(steering, h) < 0.0f) steering = sidePerpendicular(h, steering);
    // Turns the direction into a push per frame, a fifth stronger beyond 40 units from the target.
    // With 50 babies a distant one gets 1.5 * 0.12 = 0.18.
    steering *= speedFactor * (distanceSq >= 1600.0f ? 0.12f : 0.1f);
    baby.steering = steering;
}

// --- projectiles --------------------------------------------------------------------------------

void SwarmPool::emitExplosionPiece(const b2Vec2& origin) {
    const float base = uniform01() * kPi;
    for (int k = 0; k < 5 && !m_idleExplosionPieceList.empty(); ++k) {
        SwarmExplosionPiece* piece = m_idleExplosionPieceList.back();
        m_idleExplosionPieceList.pop_back();
        // Five directions 72 degrees apart from a random start, each shifted by up to half a
        // radian either way so the burst looks uneven. Fewer pieces come out when the pool runs
        // short.
        const float angle = base + float(k) * 2.0f * kPi / 5.0f + (uniform01() - 0.5f);
        piece->velocity = 4.0f * b2Vec2(std::cos(angle), std::sin(angle));
        piece->position = origin + 2.0f * piece->velocity;
        piece->age = 0;
        piece->alpha = 255;
        piece->animationPhase = 6.0f * uniform01();
        // uniform01 can return 1.0, which would make the phase 6 and index past the six frames.
        if (piece->animationPhase >= 6.0f) piece->animationPhase -= 6.0f;
        joinSheet(ZoruGlobal::m_batchNode02, piece->sprite, 0);
        piece->sprite->setOpacity(255);
        piece->sprite->setRotation(kToSpriteDegrees * angle);
        setDisplayPosition(piece->sprite, origin);
        if (platform::SpriteFrame* frame = m_explosionPieceAnimFrame[int(piece->animationPhase)])
            piece->sprite->setDisplayFrame(frame);
        m_sparePieceNodes.front() = piece;
        m_explosionPieceList.splice(m_explosionPieceList.end(), m_sparePieceNodes, m_sparePieceNodes.begin());
    }
}

void SwarmPool::explosionPieceUpdate() {
    for (auto it = m_explosionPieceList.begin(); it != m_explosionPieceList.end();) {
        SwarmExplosionPiece* piece = *it;
        ++piece->age;
        // Fading starts at age 151 and takes 20 per frame: alpha is 15 at age 162, and the next
        // update returns the piece to the pool.
        if (piece->alpha < 21) {
            leaveSheet(piece->sprite);
            m_idleExplosionPieceList.push_back(piece);
            auto gone = it++;
            m_sparePieceNodes.splice(m_sparePieceNodes.end(), m_explosionPieceList, gone);
            continue;
        }
        if (piece->age > 150) piece->alpha -= 20;
        piece->position += piece->velocity;
        piece->velocity *= 0.99f;
        piece->sprite->setOpacity(uint8_t(std::clamp(piece->alpha, 0, 255)));
        setDisplayPosition(piece->sprite, piece->position);
        piece->animationPhase += 0.5f;
        if (piece->animationPhase >= 6.0f) piece->animationPhase -= 6.0f;
        if (platform::SpriteFrame* frame = m_explosionPieceAnimFrame[int(piece->animationPhase)])
            piece->sprite->setDisplayFrame(frame);
        ++it;
    }
}

// Sends up to four darts out at right angles to each other. The trail needs no clearing here, as
// both ways back into the pool empty it.
void SwarmPool::emitDarts(const b2Vec2& origin) {
    const float base = uniform01() * kPi;
    for (int k = 0; k < 4 && !m_idleDartsList.empty(); ++k) {
        SwarmDarts* dart = m_idleDartsList.back();
        m_idleDartsList.pop_back();
        const float angle = base + float(k) * kPi / 2.0f;
        dart->searchCounter = 0;
        dart->velocity = 3.8f * b2Vec2(std::cos(angle), std::sin(angle));
        dart->position = origin + 2.0f * dart->velocity;
        setDisplayPosition(dart->sprite, origin);
        joinSheet(ZoruGlobal::m_batchNode02, dart->sprite, 0);
        // Searches on its first frame.
        dart->retargetCounter = 30;
        dart->target = nullptr;
        dart->spent = false;
        dart->trailPhase = true;
        m_spareDartNodes.front() = dart;
        m_dartsList.splice(m_dartsList.end(), m_spareDartNodes, m_spareDartNodes.begin());
    }
}

void SwarmPool::dartsUpdate() {
    auto recordTrail = [](SwarmDarts* dart) {
        // Records on every second call, before the dart moves, so 24 points cover about 48 frames
        // of flight.
        if (dart->trailPhase) {
            // The oldest point makes room once the trail holds its 24.
            if (dart->trail.full()) dart->trail.pop_back();
            dart->trail.push_front(dart->position);
        }
        dart->trailPhase = !dart->trailPhase;
    };
    for (auto it = m_dartsList.begin(); it != m_dartsList.end();) {
        SwarmDarts* dart = *it;
        if (dart->searchCounter > 99) {
            // From full opacity the dart fades by 10 per frame, is last shown at 15 and goes back
            // to the pool on the 25th frame.
            const int o = int(dart->sprite->getOpacity()) - 10;
            if (o <= 10) {
                // emitDarts does not set the opacity, so it is restored here for the next flight.
                dart->sprite->setOpacity(255);
                leaveSheet(dart->sprite);
                dart->trail.clear();
                dart->leaveTarget();
                m_idleDartsList.push_back(dart);
                auto gone = it++;
                m_spareDartNodes.splice(m_spareDartNodes.end(), m_dartsList, gone);
                continue;
            }
            recordTrail(dart);
            dart->position += dart->velocity;
            dart->sprite->setOpacity(uint8_t(o));
            setDisplayPosition(dart->sprite, dart->position);
        } else {
            if (dart->target != nullptr) {
                const b2Vec2 dir = Util::normalize(dart->target->getPosition() - dart->position);
                // Keeps 96.5 percent of the old velocity and adds 0.207 towards the monster, so
                // the dart swings round in a curve. On a straight chase its speed settles near
                // 0.207 / 0.035, about 5.9 units per frame.
                dart->velocity = (4.6f * 0.045f) * dir + 0.965f * dart->velocity;
            } else {
                ++dart->searchCounter;
                ++dart->retargetCounter;
                // Searches on the first frame and then every 31 frames. Without a find that makes
                // four tries, at counts 1, 32, 63 and 94, before the fade begins past 99.
                if (dart->retargetCounter > 30) {
                    if (Enemy* enemy = EnemyManager::getTargetEnemyForDart(dart->position)) {
                        // Both ends of the link are set together: the monster lists the dart and
                        // the dart points at the monster. leaveTarget undoes both.
                        enemy->addChasingDarts(dart);
                        dart->target = enemy;
                        dart->searchCounter = 0;
                    }
                    dart->retargetCounter = 0;
                }
            }
            recordTrail(dart);
            dart->position += dart->velocity;
            setDisplayPosition(dart->sprite, dart->position);
        }
        dart->sprite->setRotation(dart->sprite->getRotation() + 15.0f);
        dart->drawTrail();
        ++it;
    }
}
