/*
 * Moves the projectiles of the bonus planet and tests them against the bonus eggs of
 * ConsumableManager. The two managers call each other: update() breaks an egg through
 * destroyBonusEgg(), which may call addProjectileAt() while the walk over m_debris is still going
 * on. Records move between the active list and two spare lists by splicing, so no iterator breaks
 * and no sprite is made anew when a spare exists. Each record holds one reference to its sprite
 * until the destructor.
 */
#include "src/swarm/BonusPlanetDebrisMgr.h"

#include <algorithm>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/Util.h"
#include "src/app/ZoruGlobal.h"
#include "src/swarm/ConsumableManager.h"

namespace {

// Positions and ranges are kept in simulation units; only the sprite is placed in display units,
// twice as large on a tablet.
float displayScale() {
    return isiPad() ? 2.0f : 1.0f;
}

// Leaving the sheet does not destroy the sprite, because its record still holds a reference.
void leaveSheet(platform::Sprite* sprite) {
    if (sprite != nullptr && sprite->getParent() != nullptr) sprite->removeFromParentAndCleanup(true);
}

void releaseAll(std::list<BonusPlanetDebrisMgr::t_debrisData>& records) {
    for (BonusPlanetDebrisMgr::t_debrisData& record : records) {
        leaveSheet(record.sprite);
        if (record.sprite != nullptr) record.sprite->release();
        record.sprite = nullptr;
    }
    records.clear();
}

}  // namespace

BonusPlanetDebrisMgr::~BonusPlanetDebrisMgr() {
    releaseAll(m_debris);
    releaseAll(m_spareNormal);
    releaseAll(m_sparePierce);
}

std::list<BonusPlanetDebrisMgr::t_debrisData>::iterator BonusPlanetDebrisMgr::takeRecord(bool stopsOnHit) {
    std::list<t_debrisData>& spares = stopsOnHit ? m_spareNormal : m_sparePierce;
    if (spares.empty()) {
        t_debrisData record;
        record.stopsOnHit = stopsOnHit;
        record.sprite =
            platform::Sprite::createWithSpriteFrameName(stopsOnHit ? "mb_n_bullet.png" : "mb_p_bullet.png");
        // Without the frame the record gets an empty sprite, so the projectile still flies and
        // breaks eggs.
        if (record.sprite == nullptr) record.sprite = platform::Sprite::create();
        record.sprite->retain();
        spares.push_back(record);
    }
    m_debris.splice(m_debris.end(), spares, spares.begin());
    return std::prev(m_debris.end());
}

std::list<BonusPlanetDebrisMgr::t_debrisData>::iterator BonusPlanetDebrisMgr::retire(
    std::list<t_debrisData>::iterator it) {
    leaveSheet(it->sprite);
    // Taken before the splice: afterwards the record's neighbours are those of the spare list.
    auto next = std::next(it);
    std::list<t_debrisData>& spares = it->stopsOnHit ? m_spareNormal : m_sparePierce;
    spares.splice(spares.end(), m_debris, it);
    return next;
}

void BonusPlanetDebrisMgr::addProjectileAt(b2Vec2 position, float angle, PROJECTILE_TYPE type, float speed) {
    const b2Vec2 direction = Util::rotate(b2Vec2(1, 0), angle);
    t_debrisData& debris = *takeRecord(type != PROJECTILE_PIERCE);
    debris.start = position;
    debris.position = position;
    debris.velocity = speed * direction;
    debris.range = 300.0f;
    const float k = displayScale();
    // A reused sprite still has the faded opacity of its last flight.
    debris.sprite->setOpacity(255);
    debris.sprite->setPosition(k * position.x, k * position.y);
    debris.sprite->setRotation(Util::orientedAngle(direction, b2Vec2(0, 1)));
    if (ZoruGlobal::m_batchNode01 != nullptr && debris.sprite->getTexture() != nullptr)
        ZoruGlobal::m_batchNode01->addChild(debris.sprite, 100);
}

void BonusPlanetDebrisMgr::t_debrisData::update(float dt) {
    position += dt * velocity;
    const float k = displayScale();
    if (sprite != nullptr) sprite->setPosition(k * position.x, k * position.y);
    // Squared distance over squared range, which needs no root. At 270 of 300, q is 0.81 and the
    // opacity comes to 161.
    const float q = (position - start).LengthSquared() / (range * range);
    // Fades over the last part of the range, from q = 0.7 (about 84 % of it) to nothing.
    if (q > 0.7f && sprite != nullptr) {
        sprite->setOpacity(uint8_t(std::clamp(int(255.0f * (1.0f - (q - 0.7f) / 0.3f)), 0, 255)));
    }
}

void BonusPlanetDebrisMgr::update(float dt) {
    if (!ZoruGlobal::m_bonusPlanetMode) {
        if (!m_debris.empty()) clearAll();
        return;
    }
    auto& eggs = ConsumableManager::getConsumableList();
    // Breaking an egg may append projectiles; the list keeps the walk valid and reaches them
    // later in the same walk.
    for (auto it = m_debris.begin(); it != m_debris.end();) {
        it->update(dt);
        bool removed = false;
        for (auto egg = eggs.begin(); egg != eggs.end();) {
            // 725 is the squared reach, so an egg breaks within about 26.9 units of the
            // projectile, centre to centre.
            if (!(*egg)->isBonusEgg() || ((*egg)->getPositionB2() - it->position).LengthSquared() > 725.0f) {
                ++egg;
                continue;
            }
            if (it->stopsOnHit) {
                leaveSheet(it->sprite);
                // The egg breaks before this projectile leaves the list: were it the last one,
                // the iterator past it would be the end, and the egg's own projectiles,
                // appended behind it, would miss this frame.
                ConsumableManager::destroyBonusEgg(egg);
                it = retire(it);
                removed = true;
                break;
            }
            // A piercing projectile goes on with the next egg and can break several in one frame.
            egg = ConsumableManager::destroyBonusEgg(egg);
        }
        if (removed) continue;
        // Tested after the eggs, so a projectile can still break one on its last step.
        if ((it->position - it->start).LengthSquared() >= it->range * it->range) {
            it = retire(it);
            continue;
        }
        ++it;
    }
}

// Retired records go to the spares, so their sprites serve the next bonus planet.
void BonusPlanetDebrisMgr::clearAll() {
    while (!m_debris.empty()) retire(m_debris.begin());
}
