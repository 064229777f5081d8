/*
 * Owns a stage's monsters from spawning to deletion, along with the pools of physics bodies and
 * the shared animation frames. init fills the pools and loads the frames, spawnInitialEnemy works
 * out the stage's limits, and update then runs once per frame to spend spawn credit and advance
 * the monsters. A monster out of life is deleted during that walk, except a boss, which moves to a
 * second list until its dying is finished. The remaining methods search the living list by
 * distance for hits, dart targets, repelling, nets and crowding. removeAllEnemies empties both
 * lists, and denit gives up the pools and frames.
 */
#include "src/enemies/EnemyManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/render/FrameCache.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/data/LevelDataMgr.h"
#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyBoss1.h"
#include "src/enemies/EnemyBoss2.h"
#include "src/enemies/EnemyBoss2Follower.h"
#include "src/enemies/EnemyBoss3.h"
#include "src/enemies/EnemyBoss4.h"
#include "src/enemies/EnemyMonsterBaby.h"
#include "src/enemies/EnemyPhysicsEntity.h"
#include "src/enemies/EnemyQueen.h"
#include "src/enemies/EnemySentinel.h"
#include "src/enemies/EnemyWarrior.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/swarm/SwarmEntity.h"
#include "src/swarm/SwarmPool.h"
#include "src/world/JellyFish.h"
#include "src/world/Player.h"

namespace {

constexpr int kBonusPlanet = 10001;
constexpr int kQuietFrames = 180;

float uniform01() {
    return float(lrand48()) * 4.656613e-10f;
}

JellyFish* avatar() {
    return Player::m_instance != nullptr ? Player::m_instance->m_jelly : nullptr;
}

b2Vec2 avatarPosition() {
    JellyFish* jelly = avatar();
    return jelly != nullptr ? jelly->getPosition() : b2Vec2(0, 0);
}

bool isAdvanced() {
    return UserPref::m_instance != nullptr && UserPref::m_instance->getGameMode() == GAME_MODE_ADVANCED;
}

// Falls back to zone 1 without a score keeper, so the stage formulas still get a usable number.
int zoneNumber() {
    return ScoreKeeper::m_instance != nullptr ? ScoreKeeper::m_instance->m_zone : 1;
}

// Fills the array with frames 1 to 8, so "queen_baby_%02d.png" runs from queen_baby_01.png to
// queen_baby_08.png. A frame that is not found leaves a null entry, which users of the array must
// expect.
void lookUpFrames(const char* format, platform::SpriteFrame* (&frames)[8]) {
    auto& cache = platform::FrameCache::instance();
    char name[32];
    for (int i = 0; i < 8; ++i) {
        std::snprintf(name, sizeof name, format, i + 1);
        platform::SpriteFrame* frame = cache.spriteFrameByName(name);
        // The new frame is retained before the old one is released. If both are the same object,
        // its count cannot reach zero in between.
        if (frame != nullptr) frame->retain();
        if (frames[i] != nullptr) frames[i]->release();
        frames[i] = frame;
    }
}

void releaseFrames(platform::SpriteFrame* (&frames)[8]) {
    for (platform::SpriteFrame*& frame : frames) {
        if (frame != nullptr) frame->release();
        frame = nullptr;
    }
}

}  // namespace

// --- pools --------------------------------------------------------------------------------------

void EnemyManager::init() {
    // A repeated call does nothing until denit clears the flag; otherwise the pools would be
    // filled twice.
    if (m_initialized) return;
    m_initialized = true;
    for (int i = 0; i < kSentinelBodies; ++i)
        m_offlineSentinelBody.push_back(new EnemyPhysicsEntity(3.0f, 6.5f));
    for (int i = 0; i < kWarriorBodies; ++i)
        m_offlineWarriorBody.push_back(new EnemyPhysicsEntity(6.0f, 7.8f));
    lookUpFrames("bos_b_spawn_%02d.png", m_boss2FollowerAnimFrame);
    lookUpFrames("queen_baby_%02d.png", m_monsterBabyAnimFrame);
}

void EnemyManager::denit() {
    // Deletes only the bodies now in the pools. One still lent to a monster is not in these lists
    // and is left alone.
    for (EnemyPhysicsEntity* body : m_offlineSentinelBody) delete body;
    for (EnemyPhysicsEntity* body : m_offlineWarriorBody) delete body;
    m_offlineSentinelBody.clear();
    m_offlineWarriorBody.clear();
    releaseFrames(m_boss2FollowerAnimFrame);
    releaseFrames(m_monsterBabyAnimFrame);
    m_initialized = false;
}

EnemyPhysicsEntity* EnemyManager::requestWarriorBody() {
    if (m_offlineWarriorBody.empty()) {
        // Said once a stage: a full population runs the pool dry again and again as monsters
        // come into view, and the pool keeps every body it grows.
        if (!m_warriorShortageLogged) std::printf("Warning! not enough warrior body! ");
        m_warriorShortageLogged = true;
        m_offlineWarriorBody.push_back(new EnemyPhysicsEntity(6.0f, 7.8f));
    }
    // Lent from the front and returned to the back, so the body parked longest goes out first. The
    // caller never gets null and holds the body until it is reclaimed.
    EnemyPhysicsEntity* body = m_offlineWarriorBody.front();
    m_offlineWarriorBody.pop_front();
    return body;
}

EnemyPhysicsEntity* EnemyManager::requestSentinelBody() {
    if (m_offlineSentinelBody.empty()) {
        if (!m_sentinelShortageLogged) std::printf("Warning! not enough sentinel body! ");
        m_sentinelShortageLogged = true;
        m_offlineSentinelBody.push_back(new EnemyPhysicsEntity(3.0f, 6.5f));
    }
    EnemyPhysicsEntity* body = m_offlineSentinelBody.front();
    m_offlineSentinelBody.pop_front();
    return body;
}

// A returned body stays where it is, stopped and asleep: left moving it would drift on
// through every step, costing the solver as much as a monster in play.
void EnemyManager::reclaimWarriorBody(EnemyPhysicsEntity* body) {
    // Null is accepted, so a monster holding no body can be handled without a check of its own.
    if (body == nullptr) return;
    body->park();
    m_offlineWarriorBody.push_back(body);
}

void EnemyManager::reclaimSentinelBody(EnemyPhysicsEntity* body) {
    if (body == nullptr) return;
    body->park();
    m_offlineSentinelBody.push_back(body);
}

// --- a stage ------------------------------------------------------------------------------------

void EnemyManager::spawnInitialEnemy(int planetId) {
    m_currentStage = zoneNumber();
    // Difficulty counts from 0 in zone 1, while the tutorial uses a fixed 10. Zone 5 gives d = 4:
    // a speed multiplier of 0.33 (0.67 in advanced mode), 10 initial monsters, a threshold of 404
    // and a cap of 31.
    const int d = ZoruGlobal::m_isTutorialZoneMode ? 10 : m_currentStage - 1;
    m_stageEnemySpeedMultiplier =
        isAdvanced() ? std::min(1.0f, float(d) / 6.0f) : std::min(0.75f, float(d) / 12.0f);
    m_stageInitialEnemyCount = 2 * (d + 1);
    // From zone 50 on the formula falls to 0 and below, where the credit left after a spawn
    // would grow without end: the threshold stops at one frame per spawn.
    m_stageSpawningThreshold = std::max(1, 440 - 9 * d);
    // The cap grows by 3 per zone and stops at 88, which it reaches at d = 23, zone 24.
    m_stageMaxEnemyCountDefault = m_stageMaxEnemyCount = std::min(88, 3 * d + 19);
    m_stageAddBabySpawnPoint = 100;
    // The zone number itself indexes the table here, not zone - 1.
    m_stageBabyCountBossReleased =
        LevelDataMgr::m_instance != nullptr ? LevelDataMgr::m_instance->getRequiredBabies(m_currentStage) : 0;
    // Only the counters start again here. Monsters from an earlier stage stay in the lists unless
    // removeAllEnemies has run.
    m_spawnedEnemyCount = 0;
    m_spawnedBossCount = 0;
    m_spawnPoint = 0;
    m_elapsedFrame = 0;
    m_planetType = planetId;
    m_sentinelShortageLogged = m_warriorShortageLogged = false;
    // The bonus planet's queen counts as its boss: no other boss comes there.
    if (planetId == kBonusPlanet) {
        m_enemyList.push_back(new EnemyQueen(ZoruGlobal::m_batchNode01, 0.0f, 0.0f));
        m_spawnedBossCount = 1;
    }
}

void EnemyManager::update() {
    // For the first 180 calls nothing spawns and no monster is updated, but credit still builds up
    // by one per call.
    if (m_elapsedFrame < kQuietFrames) {
        ++m_elapsedFrame;
        ++m_spawnPoint;
        return;
    }
    // Until enough babies are gathered for the boss, only 80% of the cap applies, rounded down: 31
    // becomes 24.
    m_stageMaxEnemyCount = SwarmPool::getBabiesCount() < m_stageBabyCountBossReleased
                               ? int(0.8f * float(m_stageMaxEnemyCountDefault))
                               : m_stageMaxEnemyCountDefault;

    // Below the threshold, credit grows by one per frame, but only once the initial number has
    // been spawned; until then a spawn is tried every frame. Credit above the threshold carries
    // over: 450 against 404 leaves 47, while a spawn made below the threshold sets it back to 1.
    if (m_spawnPoint < m_stageSpawningThreshold && m_spawnedEnemyCount >= m_stageInitialEnemyCount) {
        ++m_spawnPoint;
    } else {
        if (int(m_enemyList.size()) < m_stageMaxEnemyCount) {
            // Zone 1 gets sentinels only, and in the tutorial the score keeper decides when they
            // may come.
            if (m_currentStage < 2) {
                const bool allowed = !ZoruGlobal::m_isTutorialZoneMode ||
                                     (ScoreKeeper::m_instance != nullptr &&
                                      ScoreKeeper::m_instance->interactiveTutorial_ableToSpawnEnemy());
                if (allowed) spawnEnemySentinelOnly();
            } else {
                spawnEnemy();
            }
        }
        // The credit is spent even when the cap held the spawn back.
        m_spawnPoint =
            m_spawnPoint < m_stageSpawningThreshold ? 1 : m_spawnPoint - m_stageSpawningThreshold + 1;
    }

    Player* player = Player::m_instance;
    // Walked by position: a monster's update may append followers to the list.
    for (auto it = m_enemyList.begin(); it != m_enemyList.end();) {
        Enemy* enemy = *it;
        if (enemy->m_life < 1) {
            // Taken off the list before anything else happens to it, because destroying a monster
            // makes its destructor walk these lists.
            it = m_enemyList.erase(it);
            if (enemy->isBoss()) {
                enemy->m_decisionCountdown = 999999;
                enemy->m_dying = true;
                enemy->onGoToDying();
                m_dyingEnemyList.push_back(enemy);
            } else {
                destroyEnemy(enemy);
            }
            continue;
        }
        enemy->update(player);
        ++it;
    }
    JellyFish* jelly = avatar();
    // Runs after the living list, so a boss that lost its last life above gets its first dying
    // update in the same frame.
    for (auto it = m_dyingEnemyList.begin(); it != m_dyingEnemyList.end();) {
        Enemy* enemy = *it;
        if (enemy->m_finished) {
            it = m_dyingEnemyList.erase(it);
            destroyEnemy(enemy);
            continue;
        }
        enemy->dyingUpdate(player);
        enemy->preUpdate(jelly);
        ++it;
    }
}

void EnemyManager::destroyEnemy(Enemy* enemy) {
    // Darts are let go while the monster still exists; after the delete there would be nothing
    // left to ask.
    enemy->releaseChasingDarts();
    delete enemy;
}

// Reads the front afresh each time and holds no iterator, so a destructor that touches the lists
// cannot upset the loop.
void EnemyManager::destroyList(EnemyList& list) {
    // Unlinked first: a destructor walks the lists to forget lightning chains into it.
    while (!list.empty()) {
        Enemy* enemy = list.front();
        list.pop_front();
        destroyEnemy(enemy);
    }
}

int EnemyManager::babiesCount() {
    return SwarmPool::getBabiesCount();
}

// The result is cut to a whole number: zone 5 gives 22.5, so 22, and in advanced mode 32.5, so 32.
int EnemyManager::getBossStrength() {
    const float z = float(m_currentStage);
    return isAdvanced() ? int(1.7f * z + 24.0f) : int(1.3f * z + 16.0f);
}

// Gathering babies hastens spawning: each adds 100 credit, so three babies bring 300 towards a
// threshold of 404 in zone 5. The same call may release the stage's boss.
void EnemyManager::addSpawnPoint(int babies) {
    const int strength = getBossStrength();
    m_spawnPoint += m_stageAddBabySpawnPoint * babies;
    // A boss comes once per stage, from zone 3 on, and only when enough babies are gathered. The
    // count is not lowered when the boss dies, so no second one follows.
    if (m_spawnedBossCount >= 1 || SwarmPool::getBabiesCount() < m_stageBabyCountBossReleased ||
        m_currentStage <= 2)
        return;
    const b2Vec2 p = genRandPosInPlanet();
    platform::Node* parent = ZoruGlobal::m_batchNode01;
    Enemy* boss = nullptr;
    MUSIC_TYPE music = MUSIC_NONE;
    switch (m_planetType) {
        case 10000:
            boss = new EnemyBoss1(parent, p.x, p.y, strength);
            music = MUSIC_BOSS_BLUE;
            break;
        case 10002:
            boss = new EnemyBoss2(parent, p.x, p.y, strength);
            music = MUSIC_BOSS_GREEN;
            break;
        case 10003:
            boss = new EnemyBoss4(parent, p.x, p.y, strength);
            music = MUSIC_BOSS_ORANGE;
            break;
        case 10004:
            boss = new EnemyBoss3(parent, p.x, p.y, strength);
            music = MUSIC_BOSS_PURPLE;
            break;
        default:
            // Leaves before the list and the count are touched, so a planet without a boss here
            // still keeps the credit added above.
            return;
    }
    m_enemyList.push_back(boss);
    ++m_spawnedBossCount;
    if (!ZoruGlobal::m_bonusPlanetMode && SoundMgr::m_instance != nullptr)
        SoundMgr::m_instance->playMusic(music);
}

// Planet ids and class numbers cross over: 10003 goes with the fourth kind and 10004 with the
// third, as for sentinels and bosses. For another planet the result is null and the list is
// unchanged.
Enemy* EnemyManager::createWarrior(int planet, const b2Vec2& p) {
    platform::Node* parent = ZoruGlobal::m_batchNode01;
    Enemy* enemy = nullptr;
    switch (planet) {
        case 10000:
            enemy = new EnemyWarrior(parent, p.x, p.y);
            break;
        case 10002:
            enemy = new EnemyWarrior2(parent, p.x, p.y);
            break;
        case 10004:
            enemy = new EnemyWarrior3(parent, p.x, p.y);
            break;
        case 10003:
            enemy = new EnemyWarrior4(parent, p.x, p.y);
            break;
        default:
            return nullptr;
    }
    m_enemyList.push_back(enemy);
    return enemy;
}

// A new sentinel is owned by the list; the returned pointer is only for the caller's use and must
// not be deleted.
Enemy* EnemyManager::createSentinel(int planet, const b2Vec2& p) {
    platform::Node* parent = ZoruGlobal::m_batchNode01;
    Enemy* enemy = nullptr;
    switch (planet) {
        case 10000:
            enemy = new EnemySentinel(parent, p.x, p.y);
            break;
        case 10002:
            enemy = new EnemySentinel2(parent, p.x, p.y);
            break;
        case 10004:
            enemy = new EnemySentinel3(parent, p.x, p.y);
            break;
        case 10003:
            enemy = new EnemySentinel4(parent, p.x, p.y);
            break;
        default:
            return nullptr;
    }
    m_enemyList.push_back(enemy);
    return enemy;
}

void EnemyManager::spawnEnemy() {
    // Counted before creation, so the count rises even on a planet that has no monsters here, and
    // the initial run of spawns still comes to an end.
    ++m_spawnedEnemyCount;
    const b2Vec2 p = genRandPosInPlanet();
    const int every = isAdvanced() ? 8 : 10;
    // Every tenth monster is a warrior, every eighth in advanced mode. Followers and monster
    // babies raise the same counter, so they shift which spawn falls on the multiple.
    if (m_spawnedEnemyCount % every == 0) {
        createWarrior(m_planetType, p);
    } else {
        createSentinel(m_planetType, p);
    }
}

void EnemyManager::spawnEnemySentinelOnly() {
    ++m_spawnedEnemyCount;
    createSentinel(m_planetType, genRandPosInPlanet());
}

// Ignores the population cap, yet the baby counts towards the list size and can hold back ordinary
// spawns in update.
Enemy* EnemyManager::spawnMonsterBaby(const b2Vec2& p) {
    Enemy* enemy = new EnemyMonsterBaby(ZoruGlobal::m_batchNode01, p.x, p.y);
    m_enemyList.push_back(enemy);
    ++m_spawnedEnemyCount;
    return enemy;
}

Enemy* EnemyManager::spawnBoss2Follower(const b2Vec2& p) {
    Enemy* enemy = new EnemyBoss2Follower(ZoruGlobal::m_batchNode01, p.x, p.y);
    m_enemyList.push_back(enemy);
    // The follower joins the stage's spawn total, as a monster baby does, so it also counts
    // towards the initial number.
    ++m_spawnedEnemyCount;
    return enemy;
}

void EnemyManager::spawnTutorialMonsters(int n) {
    const b2Vec2 avatarAt = avatarPosition();
    for (int i = 0; i < n; ++i) {
        b2Vec2 p;
        // Picks a point 330 units from the avatar and tries up to five times to land within 1280
        // units of the stage centre. If every try fails, the last point is used.
        for (int draw = 0; draw < 5; ++draw) {
            const float angle = 2.0f * uniform01() * 3.14159265f;
            p = avatarAt + 330.0f * b2Vec2(std::cos(angle), std::sin(angle));
            if (p.LengthSquared() < 1638400.0f) break;
        }
        auto* sentinel = new EnemySentinel(ZoruGlobal::m_batchNode01, p.x, p.y);
        sentinel->update(Player::m_instance);
        sentinel->setTutorialMode();
        // Not added to the spawn total, so tutorial monsters leave the initial number to be
        // spawned as usual.
        m_enemyList.push_back(sentinel);
    }
}

b2Vec2 EnemyManager::genRandPosInPlanet() {
    const b2Vec2 avatarAt = avatarPosition();
    b2Vec2 p;
    // Draws from a square reaching 800 units each way from the centre until the point is more than
    // 300 from the avatar. That circle covers at most about 11% of the square, so five misses in a
    // row are rare; the fifth point is then used as it is.
    for (int draw = 0; draw < 5; ++draw) {
        p.x = (2.0f * uniform01() - 1.0f) * 800.0f;
        p.y = (2.0f * uniform01() - 1.0f) * 800.0f;
        if ((p - avatarAt).LengthSquared() > 90000.0f) break;
    }
    return p;
}

// Dying bosses go too: left behind, one would carry its weapons and held babies into the next
// stage, and into the next game scene after this one's sheets and worlds are gone.
void EnemyManager::removeAllEnemies() {
    destroyList(m_enemyList);
    destroyList(m_dyingEnemyList);
}

void EnemyManager::drawOnly() {
    // Covers the living list only; a dying boss is not reached from here.
    for (Enemy* enemy : m_enemyList) enemy->drawOnly();
}

void EnemyManager::repelAllEnemies() {
    const b2Vec2 avatarAt = avatarPosition();
    for (Enemy* enemy : m_enemyList) {
        // The limit is 400 squared, so monsters within 400 units of the avatar are repelled,
        // including one at exactly that distance.
        if ((enemy->getPosition() - avatarAt).LengthSquared() <= 160000.0f) enemy->triggerRepelling();
    }
}

void EnemyManager::netTrapEnemies(const b2Vec2& centre, float radius) {
    for (Enemy* enemy : m_enemyList) {
        if ((enemy->getPosition() - centre).LengthSquared() <= radius * radius) enemy->net();
    }
}

// Averages the unit vectors pointing away from each neighbour within 40 units, so the result is
// never longer than about 1 and a near neighbour weighs no more than a far one. With one monster
// to the left and one below, (1, 0) and (0, 1) give (0.5, 0.5); neighbours on opposite sides
// cancel out.
b2Vec2 EnemyManager::calculateAvoidVec(Enemy* enemy) {
    b2Vec2 sum(0, 0);
    int count = 0;
    const b2Vec2 here = enemy->getPosition();
    for (Enemy* other : m_enemyList) {
        if (other == enemy) continue;
        const b2Vec2 away = here - other->getPosition();
        const float distanceSq = away.LengthSquared();
        if (distanceSq > 1600.0f) continue;
        const float distance = away.Length();
        // Two monsters on the very same point have no direction between them.
        if (distance < 1.1920929e-7f) continue;
        sum += (1.0f / distance) * away;
        ++count;
    }
    return count > 0 ? (1.0f / float(count)) * sum : b2Vec2(0, 0);
}

// Deals at most one hit per call, to the first monster in list order that qualifies, which need
// not be the nearest. The true result tells the caller that a hit took place.
bool EnemyManager::collisionCheckAndLifeDeduct(SwarmEntity* baby) {
    if (baby == nullptr) return false;
    for (Enemy* enemy : m_enemyList) {
        if (enemy->m_hidden || enemy->m_struck) continue;
        if ((enemy->getPosition() - baby->position).LengthSquared() > enemy->m_babyHitRangeSq) continue;
        // A monster killed earlier stays in the list until the next update, so it is skipped here
        // and cannot be hit again.
        if (enemy->m_life <= 0) continue;
        // The same baby can hit the same monster again only once its counter reaches 60. A
        // different monster can be hit at once, but only the last contact is remembered, so moving
        // on to another one ends the wait for the first.
        if (baby->lastContact == enemy && baby->framesSinceContact <= 59) continue;
        baby->lastContact = enemy;
        baby->framesSinceContact = 0;
        enemy->onHit(1);
        return true;
    }
    return false;
}

// Spreads darts out: the nearest monster within 300 units that no dart is chasing wins, even over
// a nearer one already chased. With a chased monster at 50 and a free one at 200, the free one is
// chosen. If all are chased the nearest is taken, and null means none is in range.
Enemy* EnemyManager::getTargetEnemyForDart(const b2Vec2& p) {
    Enemy* nearestFree = nullptr;
    Enemy* nearest = nullptr;
    float freeDistance = 0, anyDistance = 0;
    for (Enemy* enemy : m_enemyList) {
        if (enemy->m_hidden) continue;
        const float d = (enemy->getPosition() - p).LengthSquared();
        if (d > 90000.0f) continue;
        // The null test comes first because the starting distance of 0 is only a filler; without
        // it no monster could ever be nearer.
        if (nearest == nullptr || d < anyDistance) {
            nearest = enemy;
            anyDistance = d;
        }
        if (enemy->chasingDartCount() == 0 && (nearestFree == nullptr || d < freeDistance)) {
            nearestFree = enemy;
            freeDistance = d;
        }
    }
    return nearestFree != nullptr ? nearestFree : nearest;
}
