/*
 * Places the eggs, power-ups, stars and keys of a zone and decides what happens when the player's
 * jelly touches one. placeAllConsumables() fills the list; update() then walks it, handling only
 * items near the camera, and sends each touched item to destroyBonusEgg(), breakEgg() or pickUp().
 * The list owns its items, and removeAt() is where they leave it and are released, so whatever an
 * effect needs from an item has to be read before that. Eggs broken by touch drive the counters
 * with which afterEggBroken() brings in new power-ups. Bonus eggs can also be broken by
 * BonusPlanetDebrisMgr or exploded into monster babies.
 */
#include "src/swarm/ConsumableManager.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Camera.h"
#include "platform/core/Director.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/GameScene.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/data/LevelDataMgr.h"
#include "src/enemies/EnemyManager.h"
#include "src/fx/AnimatedQuadManager.h"
#include "src/fx/EggBreaking.h"
#include "src/fx/ParticleMgr.h"
#include "src/fx/PowerNetWave.h"
#include "src/fx/PowerWave.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/swarm/BonusPlanetDebrisMgr.h"
#include "src/swarm/SwarmPool.h"
#include "src/ui/ScoreUI.h"
#include "src/world/GameLayer.h"
#include "src/world/InnerSphere.h"
#include "src/world/JellyFish.h"
#include "src/world/Player.h"

namespace {

constexpr float kItemRadius = 8.0f;
constexpr float kBonusEggRadius = 25.0f;
// With the range of 300 set in addProjectileAt(), a projectile flies for about one second.
constexpr float kProjectileSpeed = 300.0f;

JellyFish* avatar() {
    return Player::m_instance != nullptr ? Player::m_instance->m_jelly : nullptr;
}

ScoreKeeper* keeper() {
    return ScoreKeeper::m_instance;
}

// Without a score keeper the zone counts as 1, below every zone limit used here, so no power-up
// that depends on the zone appears.
int zoneNumber() {
    return keeper() != nullptr ? keeper()->m_zone : 1;
}

bool isAdvanced() {
    return UserPref::m_instance != nullptr && UserPref::m_instance->getGameMode() == GAME_MODE_ADVANCED;
}

void playEffect(int id) {
    if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(SFX_TYPE(id));
}

void triggerParticle(int id, const b2Vec2& position) {
    if (ParticleMgr::m_instance != nullptr) ParticleMgr::m_instance->triggerParticle(id, position, true);
}

void killScore(uint32_t code) {
    if (keeper() != nullptr) keeper()->addMonsterKillScore(code);
}

// The drawn position, for effects and particles. Babies, darts and projectiles take
// getPositionB2() instead, which is in simulation units; the two must not be mixed.
b2Vec2 displayPosition(const SwarmConsumable* item) {
    return b2Vec2(item->getPosition().x, item->getPosition().y);
}

// Null when the running scene is not a game scene or has no layer; the callers then leave out the
// shell effect and do the rest.
InnerSphere* innerSphere() {
    auto* scene = dynamic_cast<GameScene*>(platform::Director::instance().getRunningScene());
    if (scene == nullptr || scene->getLayer() == nullptr) return nullptr;
    return scene->getLayer()->getInnerSphere();
}

// The egg style of the inner stage's shell effect, the bonus tint and the projectiles of one
// bonus-planet egg.
struct BonusEggRule {
    int style;
    platform::Color3B tint;
    int projectiles;
    PROJECTILE_TYPE projectile;
    // Played on top of the common breaking sound; -1 means none.
    int extraSound;
};

BonusEggRule bonusEggRule(enumConsumableType type) {
    switch (type) {
        case CONSUMABLE_BONUS_EGG_N2:
            return {1, {249, 175, 0}, 2, PROJECTILE_NORMAL, 39};
        case CONSUMABLE_BONUS_EGG_N4:
            return {1, {249, 175, 0}, 4, PROJECTILE_NORMAL, 39};
        case CONSUMABLE_BONUS_EGG_N8:
            return {1, {249, 175, 0}, 8, PROJECTILE_NORMAL, 39};
        case CONSUMABLE_BONUS_EGG_P2:
            return {2, {254, 126, 0}, 2, PROJECTILE_PIERCE, 40};
        case CONSUMABLE_BONUS_EGG_P4:
            return {2, {254, 126, 0}, 4, PROJECTILE_PIERCE, 40};
        default:
            return {0, {55, 247, 18}, 0, PROJECTILE_NORMAL, -1};
    }
}

}  // namespace

// The constructor looks for a free place, and both flags are passed on to it. When it finds none
// the item is dropped and the result is null, so a zone can hold fewer items than were asked for.
SwarmConsumable* ConsumableManager::addConsumable(enumConsumableType type, float radius, int variant,
                                                  bool farFromView, bool farFromAvatar) {
    auto* item = new SwarmConsumable(type, radius, variant, farFromView, farFromAvatar);
    if (!item->isPlaced()) {
        std::printf("consumable : no room for type %d, item dropped\n", int(type));
        item->release();
        return nullptr;
    }
    // The list takes over the reference from new. An item without a texture stays off the sheet
    // but can still be touched.
    m_consumableList.push_back(item);
    if (ZoruGlobal::m_batchNode03 != nullptr && item->getTexture() != nullptr)
        ZoruGlobal::m_batchNode03->addChild(item, 2);
    return item;
}

// The item may be destroyed by release(), so callers must not use their pointer to it afterwards;
// they go on from the returned iterator.
ConsumableManager::List::iterator ConsumableManager::removeAt(List::iterator it) {
    SwarmConsumable* item = *it;
    item->removeFromParentAndCleanup(true);
    item->release();
    return m_consumableList.erase(it);
}

// The colours are assigned by the first placeAllConsumables(), so ask only after that. The key
// shares the orange star's colour, and whatever is not a star or key is grey.
platform::Color3B ConsumableManager::sparkleColour(enumConsumableType type) {
    switch (type) {
        case CONSUMABLE_STAR_BLUE:
            return m_blueSparkling;
        case CONSUMABLE_STAR_GREEN:
            return m_greenSparkling;
        case CONSUMABLE_STAR_PURPLE:
            return m_purpleSparkling;
        case CONSUMABLE_STAR_ORANGE:
        case CONSUMABLE_BONUS_KEY:
            return m_orangeSparkling;
        default:
            return m_greySparkling;
    }
}

void ConsumableManager::placeAllConsumables(bool bonusPlanet) {
    if (!m_sparklingColorAssigned) {
        m_blueSparkling = {160, 170, 255};
        m_greenSparkling = {228, 255, 90};
        m_purpleSparkling = {255, 145, 255};
        m_orangeSparkling = {255, 234, 120};
        m_greySparkling = {170, 170, 170};
        m_sparklingColorAssigned = true;
    }
    // Egg counts start afresh with each placement. The list is not emptied here; that is
    // removeAll()'s part.
    m_eggBreakCount = 0;
    m_shieldCounter = 0;
    if (bonusPlanet) {
        // 300 eggs in all, 210 of them plain. A bonus planet gets nothing else: the return below
        // skips power-ups and stars.
        const std::pair<enumConsumableType, int> eggs[] = {
            {CONSUMABLE_BONUS_EGG, 210},  {CONSUMABLE_BONUS_EGG_N2, 36}, {CONSUMABLE_BONUS_EGG_N4, 24},
            {CONSUMABLE_BONUS_EGG_N8, 9}, {CONSUMABLE_BONUS_EGG_P2, 15}, {CONSUMABLE_BONUS_EGG_P4, 6}};
        for (const auto& [type, count] : eggs) {
            for (int i = 0; i < count; ++i) addConsumable(type, kBonusEggRadius, 0, false, false);
        }
        return;
    }
    const int zone = zoneNumber();
    const t_levelData* row =
        LevelDataMgr::m_instance != nullptr ? LevelDataMgr::m_instance->getLevelData(-1) : nullptr;
    // Without level data there are no eggs or power-ups, but the stars below are still placed.
    if (row != nullptr) {
        for (int t = 0; t < 3; ++t) {
            for (int v = 1; v <= 3; ++v) {
                // Nine counts, three egg types by one to three babies: type 2 with three babies
                // reads eggCnt[8], the last. The variant v is the number of babies breakEgg()
                // releases.
                for (int i = 0; i < row->eggCnt[3 * t + v - 1]; ++i)
                    addConsumable(enumConsumableType(t), kItemRadius, v, false, false);
            }
        }
        for (int k = 0; k < 6; ++k) {
            // The counts follow the enum from CONSUMABLE_POWER_SHOCK on, so those six values must
            // stay consecutive and in the order of itemCnt.
            for (int i = 0; i < row->itemCnt[k]; ++i)
                addConsumable(enumConsumableType(CONSUMABLE_POWER_SHOCK + k), kItemRadius, 0, false, false);
        }
        if (zone > 1) {
            addConsumable(CONSUMABLE_POWER_SHIELD, kItemRadius, 0, false, false);
            // While this is set afterEggBroken() does not count towards another shield; picking
            // one up clears it.
            m_shieldIsOnline = true;
            std::printf("consumable :: add CONSUMABLE_POWER_SHIELD\n");
        }
        if (zone > 3) {
            addConsumable(CONSUMABLE_POWER_TAIL, kItemRadius, 0, false, false);
            std::printf("consumable :: add CONSUMABLE_POWER_TAIL\n");
        }
    }
    // Three stars of the planet's colour, variants 0 to 2; a planet not listed gets blue ones. The
    // tutorial zone has no stars.
    if (!ZoruGlobal::m_isTutorialZoneMode) {
        enumConsumableType star = CONSUMABLE_STAR_BLUE;
        switch (ZoruGlobal::m_currentPlanetID) {
            case 10002:
                star = CONSUMABLE_STAR_GREEN;
                break;
            case 10003:
                star = CONSUMABLE_STAR_ORANGE;
                break;
            case 10004:
                star = CONSUMABLE_STAR_PURPLE;
                break;
            default:
                break;
        }
        for (int v = 0; v < 3; ++v) addConsumable(star, kItemRadius, v, false, false);
    }
}

void ConsumableManager::removeAll() {
    for (auto it = m_consumableList.begin(); it != m_consumableList.end();) it = removeAt(it);
}

// The key may be placed before it can be taken; until the score keeper allows it, pickUp() refuses
// it.
void ConsumableManager::addBonusKey() {
    addConsumable(CONSUMABLE_BONUS_KEY, kItemRadius, 0, false, false);
}

void ConsumableManager::spawnExplosivePowerUp() {
    if (keeper() == nullptr || !keeper()->interactiveTutorial_ableToSpawnPowerUp()) return;
    // Bombs are placed out of view. pickUp() puts in a new one for each bomb taken for as long as
    // the score keeper allows it.
    for (int i = 0; i < 20; ++i) {
        addConsumable(CONSUMABLE_POWER_BOMB, kItemRadius, 0, true, false);
        std::printf("consumable tutorial :: add bomb\n");
    }
}

void ConsumableManager::update() {
    float cx = 0, cy = 0, cz = 0;
    if (Player::m_instance != nullptr && Player::m_instance->getCamera() != nullptr)
        Player::m_instance->getCamera()->getCenterXYZ(&cx, &cy, &cz);
    // The camera centre is in display units and the items are in simulation units, so it is halved
    // on a tablet.
    const float k = isiPad() ? 2.0f : 1.0f;
    cx /= k;
    cy /= k;
    JellyFish* jelly = avatar();
    // Items appended during the walk (refills, replacement eggs) are met later in it.
    for (auto it = m_consumableList.begin(); it != m_consumableList.end();) {
        SwarmConsumable* item = *it;
        const b2Vec2 p = item->getPositionB2();
        // 280 squared and 200 squared: only items in a box of 560 by 400 around the camera centre
        // are updated and tested for touch. The rest stand still.
        if ((cx - p.x) * (cx - p.x) > 78400.0f || (cy - p.y) * (cy - p.y) > 40000.0f) {
            ++it;
            continue;
        }
        item->update();
        // Items near the camera keep moving when the jelly is absent or dead, but nothing can be
        // picked up.
        if (jelly == nullptr || jelly->getCurrentLife() < 1 || !jelly->checkConsumableCollision(item)) {
            ++it;
            continue;
        }
        if (item->isBonusEgg()) {
            it = destroyBonusEgg(it);
            continue;
        }
        if (item->isEgg()) {
            // breakEgg() reads the egg's type, babies and position, so it has to run before
            // removeAt() releases the egg.
            breakEgg(item);
            it = removeAt(it);
            playEffect(17);
            afterEggBroken();
            continue;
        }
        if (pickUp(item)) {
            it = removeAt(it);
        } else {
            ++it;
        }
    }
}

// Applies the item's effect and tells whether it is used up; the caller removes it. The jelly is
// not checked here: update() calls this only when there is one with life left. Each kind of
// power-up reports its own score code, from 200 to 208.
bool ConsumableManager::pickUp(SwarmConsumable* item) {
    JellyFish* jelly = avatar();
    const b2Vec2 at = displayPosition(item);
    const enumConsumableType type = item->getType();
    switch (type) {
        case CONSUMABLE_POWER_SHOCK:
            // Only the visible wave depends on the sheet; enemies are repelled and the score
            // counted without it.
            if (ZoruGlobal::m_batchNode02 != nullptr) AnimatedQuadManager::add(new PowerWave(at.x, at.y));
            EnemyManager::repelAllEnemies();
            killScore(200);
            playEffect(45);
            break;
        case CONSUMABLE_POWER_FREEZING:
        case CONSUMABLE_POWER_LIGHTING:
        case CONSUMABLE_POWER_BOMB: {
            const enumJellyPower power =
                type == CONSUMABLE_POWER_FREEZING
                    ? JP_ICE
                    : (type == CONSUMABLE_POWER_LIGHTING ? JP_LIGHTNING : JP_EXPLOSIVE);
            jelly->triggerPower(power);
            killScore(type == CONSUMABLE_POWER_FREEZING ? 201
                                                        : (type == CONSUMABLE_POWER_LIGHTING ? 202 : 203));
            playEffect(20);
            triggerParticle(26, at);
            // Keeps the tutorial supplied: each bomb taken is replaced by one out of view, until
            // the score keeper says otherwise.
            if (type == CONSUMABLE_POWER_BOMB && ZoruGlobal::m_isTutorialZoneMode && keeper() != nullptr &&
                keeper()->interactiveTutorial_ableToSpawnPowerUp()) {
                addConsumable(CONSUMABLE_POWER_BOMB, kItemRadius, 0, true, false);
                std::printf("consumable tutorial :: readd bomb\n");
            }
            break;
        }
        case CONSUMABLE_POWER_DARTS:
            SwarmPool::emitDarts(item->getPositionB2());
            killScore(208);
            playEffect(49);
            triggerParticle(26, at);
            break;
        case CONSUMABLE_POWER_NET:
            if (ZoruGlobal::m_batchNode02 != nullptr) AnimatedQuadManager::add(new PowerNetWave(at.x, at.y));
            killScore(207);
            playEffect(46);
            break;
        case CONSUMABLE_POWER_SHIELD:
            jelly->triggerShiled();
            killScore(204);
            playEffect(22);
            triggerParticle(26, at);
            // The count for the next shield starts from zero now, so it comes with the fifteenth
            // egg broken after this one.
            m_shieldIsOnline = false;
            m_shieldCounter = 0;
            break;
        case CONSUMABLE_POWER_HEALTH:
            jelly->addLifeFromPower();
            if (ScoreUI::m_instance != nullptr) ScoreUI::m_instance->triggerLifeEffect();
            killScore(205);
            playEffect(21);
            triggerParticle(26, at);
            break;
        case CONSUMABLE_POWER_TAIL:
            jelly->triggerPoweredTail(true);
            killScore(206);
            playEffect(20);
            triggerParticle(26, at);
            // From zone 4 on a taken tail is replaced by a new one away from the jelly.
            if (zoneNumber() > 3) {
                addConsumable(CONSUMABLE_POWER_TAIL, kItemRadius, 0, false, true);
                std::printf("consumable :: add CONSUMABLE_POWER_TAIL\n");
            }
            break;
        case CONSUMABLE_BONUS_KEY:
            // A key touched before it may be taken stays where it is, silently.
            if (keeper() == nullptr || !keeper()->isBonusKeyAccessible()) return false;
            keeper()->m_bonusKeyTaken = true;
            playEffect(19);
            triggerParticle(20, at);
            break;
        case CONSUMABLE_STAR_BLUE:
        case CONSUMABLE_STAR_GREEN:
        case CONSUMABLE_STAR_ORANGE:
        case CONSUMABLE_STAR_PURPLE:
            if (keeper() != nullptr) keeper()->addAStar();
            playEffect(19);
            // A star showing its colour uses particle 21 plus its distance from blue in the enum,
            // so the star values and the particle ids must keep the same order. Other stars use
            // 25.
            triggerParticle(item->showsStarColour() ? 21 + (type - CONSUMABLE_STAR_BLUE) : 25, at);
            break;
        default:
            break;
    }
    // True also for a type without a case above: it is removed without any effect.
    return true;
}

// Releases as many babies as the egg's variant. A baby the pool refuses is not tried again, yet
// the spawn points, the bar and the score get the full number.
void ConsumableManager::breakEgg(SwarmConsumable* egg) {
    const int kind = egg->getType();
    const int babies = egg->getVariant();
    int refused = 0;
    for (int i = 0; i < babies; ++i) {
        if (SwarmPool::create_new_baby(egg->getPositionB2(), kind) == 0) ++refused;
    }
    EnemyManager::addSpawnPoint(babies);
    if (ZoruGlobal::m_isTutorialZoneMode) {
        // Replaces the egg with one of the same type and baby count out of view, so the tutorial
        // does not run short of eggs.
        addConsumable(egg->getType(), kItemRadius, babies, true, false);
        std::printf("consumable tutorial :: readd egg %d %d\n", kind, babies);
    }
    const b2Vec2 at = displayPosition(egg);
    if (ZoruGlobal::m_batchNode02 != nullptr) AnimatedQuadManager::add(new EggBreaking(at.x, at.y));
    if (ScoreUI::m_instance != nullptr) ScoreUI::m_instance->addBabiesToBar(babies);
    // The last argument only tells that at least one baby was refused: an egg of three with one
    // refusal passes 3 and true.
    if (keeper() != nullptr)
        keeper()->addReleaseBabiesEggScore(uint32_t(babies), uint32_t(kind), refused > 0);
}

// Runs once for each ordinary egg broken by touch; bonus eggs do not count. Several refills can
// fall on the same egg: in zone 6 of the normal mode, the 120th brings a bomb, darts and health.
void ConsumableManager::afterEggBroken() {
    ++m_eggBreakCount;
    if (!m_shieldIsOnline) ++m_shieldCounter;
    // With both counts held at zero, none of the refills below can come due in the tutorial.
    if (ZoruGlobal::m_isTutorialZoneMode) {
        m_eggBreakCount = 0;
        m_shieldCounter = 0;
    }
    const int zone = zoneNumber();
    if (m_shieldIsOnline || zone < 2) {
        // Eggs broken while a shield is out, or in zone 1, do not count towards the next one.
        m_shieldCounter = 0;
    } else if (m_shieldCounter > 14) {
        addConsumable(CONSUMABLE_POWER_SHIELD, kItemRadius, 0, false, true);
        std::printf("consumable :: add CONSUMABLE_POWER_SHIELD\n");
        m_shieldCounter = 0;
        m_shieldIsOnline = true;
    }
    const uint32_t n = m_eggBreakCount;
    const bool advanced = isAdvanced();
    auto refill = [](enumConsumableType type, const char* message) {
        addConsumable(type, kItemRadius, 0, true, false);
        std::printf("%s\n", message);
    };
    // The limit of 30 also keeps a count of zero out, which every remainder test would accept.
    // First due at egg 35, or 38 in advanced mode.
    if (n >= 30 && zone >= 2 && n % (advanced ? 38 : 35) == 0)
        refill(CONSUMABLE_POWER_FREEZING, "consumable :: add CONSUMABLE_POWER_FREEZING");
    if (n >= 30 && zone >= 2 && n % 30 == 0)
        refill(CONSUMABLE_POWER_BOMB, "consumable :: add CONSUMABLE_POWER_BOMB");
    if (n >= 30 && zone >= 2 && n % (advanced ? 45 : 43) == 0)
        refill(CONSUMABLE_POWER_LIGHTING, "consumable :: add CONSUMABLE_POWER_LIGHTING");
    if (n >= 30 && zone > 8 && n % 48 == 0)
        refill(CONSUMABLE_POWER_NET, "consumable :: add CONSUMABLE_POWER_NET");
    // The twentieth egg is ruled out by the limit of 30, so the first darts come at 40, from zone
    // 6 on.
    if (n >= 30 && zone > 5 && n % 20 == 0)
        refill(CONSUMABLE_POWER_DARTS, "consumable :: add CONSUMABLE_POWER_DARTS");
    // Health comes at fixed counts and then stops: three times per placement in normal mode, twice
    // in advanced.
    const bool health = advanced ? (n == 25 || n == 75) : (n == 20 || n == 60 || n == 120);
    if (zone >= 2 && health) refill(CONSUMABLE_POWER_HEALTH, "consumable :: add CONSUMABLE_POWER_HEALTH");
}

// Breaks a bonus egg for score and returns the item after it, so both the walk in update() and the
// one in BonusPlanetDebrisMgr can go on. New projectiles join the other manager's list, which
// leaves this iterator valid.
ConsumableManager::List::iterator ConsumableManager::destroyBonusEgg(List::iterator it) {
    SwarmConsumable* egg = *it;
    const enumConsumableType type = egg->getType();
    const BonusEggRule rule = bonusEggRule(type);
    const b2Vec2 p = egg->getPositionB2();
    const float rho = egg->getRotation();
    if (rule.projectiles > 0) {
        BonusPlanetDebrisMgr* debris = BonusPlanetDebrisMgr::Instance();
        // Spreads the projectiles evenly round the circle, turned by the egg's rotation with its
        // sign reversed. Four projectiles from an egg at 30 degrees start at -30, 60, 150 and 240.
        const float step = 360.0f / float(rule.projectiles);
        for (int i = 0; i < rule.projectiles; ++i)
            debris->addProjectileAt(p, -rho + step * float(i), rule.projectile, kProjectileSpeed);
    }
    const b2Vec2 at = displayPosition(egg);
    if (InnerSphere* sphere = innerSphere()) sphere->breakEgg(rule.style, at);
    // Plain eggs report 100, the others 100 plus their distance from CONSUMABLE_BONUS_EGG in the
    // enum.
    killScore(100 + uint32_t(type - CONSUMABLE_BONUS_EGG));
    playEffect(35);
    if (rule.extraSound >= 0) playEffect(rule.extraSound);
    auto next = removeAt(it);
    // The egg may be gone by now; only the copies of its position and rule are used.
    if (ParticleMgr::m_instance != nullptr) ParticleMgr::m_instance->triggerParticle(13, at, rule.tint, true);
    return next;
}

// The egg turns into a monster baby: no score, no sound and no projectiles, even for the kinds
// that fire when broken. The iterator is moved on to the next item, so a caller's loop must not
// advance it again.
void ConsumableManager::explodeBonusEgg(List::iterator& it) {
    SwarmConsumable* egg = *it;
    const BonusEggRule rule = bonusEggRule(egg->getType());
    const b2Vec2 at = displayPosition(egg);
    EnemyManager::spawnMonsterBaby(egg->getPositionB2());
    if (InnerSphere* sphere = innerSphere()) sphere->breakEgg(rule.style, at);
    it = removeAt(it);
    if (ParticleMgr::m_instance != nullptr) ParticleMgr::m_instance->triggerParticle(14, at, rule.tint, true);
}

// Goes by isBonusEgg(), so ordinary eggs, power-ups, stars and keys stay.
void ConsumableManager::explodeAllEnemyEgg() {
    for (auto it = m_consumableList.begin(); it != m_consumableList.end();) {
        if ((*it)->isBonusEgg()) {
            explodeBonusEgg(it);
        } else {
            ++it;
        }
    }
}

void ConsumableManager::randomExplodeEnemyEgg() {
    // Between 5 and 14 eggs.
    const int wanted = int(lrand48() % 10) + 5;
    int exploded = 0;
    for (auto it = m_consumableList.begin(); it != m_consumableList.end() && exploded < wanted;) {
        // Each bonus egg has an even chance, tried once from the front of the list. The walk stops
        // at the wanted number, so eggs placed early are likelier to go, and with few eggs left
        // fewer than wanted may explode.
        if ((*it)->isBonusEgg() && (lrand48() & 1) != 0) {
            explodeBonusEgg(it);
            ++exploded;
        } else {
            ++it;
        }
    }
}
