#include "src/swarm/BonusPlanetDebrisMgr.h"

#include <algorithm>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/Util.h"
#include "src/app/ZoruGlobal.h"
#include "src/swarm/ConsumableManager.h"

namespace {

float displayScale() {
    return isiPad() ? 2.0f : 1.0f;
}

void removeSprite(platform::Sprite*& sprite) {
    if (sprite == nullptr) return;
    sprite->removeFromParentAndCleanup(true);
    sprite->release();
    sprite = nullptr;
}

}  // namespace

BonusPlanetDebrisMgr::~BonusPlanetDebrisMgr() {
    clearAll();
}

void BonusPlanetDebrisMgr::addProjectileAt(b2Vec2 position, float angle, PROJECTILE_TYPE type, float speed) {
    const b2Vec2 direction = Util::rotate(b2Vec2(1, 0), angle);
    t_debrisData debris;
    debris.start = position;
    debris.position = position;
    debris.velocity = speed * direction;
    debris.stopsOnHit = type != PROJECTILE_PIERCE;
    debris.range = 300.0f;
    debris.sprite = platform::Sprite::createWithSpriteFrameName(
        type == PROJECTILE_PIERCE ? "mb_p_bullet.png" : "mb_n_bullet.png");
    if (debris.sprite == nullptr) debris.sprite = platform::Sprite::create();
    debris.sprite->retain();
    const float k = displayScale();
    debris.sprite->setPosition(k * position.x, k * position.y);
    debris.sprite->setRotation(Util::orientedAngle(direction, b2Vec2(0, 1)));
    if (ZoruGlobal::m_batchNode01 != nullptr && debris.sprite->getTexture() != nullptr)
        ZoruGlobal::m_batchNode01->addChild(debris.sprite, 100);
    m_debris.push_back(debris);
}

void BonusPlanetDebrisMgr::t_debrisData::update(float dt) {
    position += dt * velocity;
    const float k = displayScale();
    if (sprite != nullptr) sprite->setPosition(k * position.x, k * position.y);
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
            if (!(*egg)->isBonusEgg() || ((*egg)->getPositionB2() - it->position).LengthSquared() > 725.0f) {
                ++egg;
                continue;
            }
            if (it->stopsOnHit) {
                removeSprite(it->sprite);
                // The egg breaks before this projectile leaves the list: were it the last one,
                // the iterator past it would be the end, and the egg's own projectiles,
                // appended behind it, would miss this frame.
                ConsumableManager::destroyBonusEgg(egg);
                it = m_debris.erase(it);
                removed = true;
                break;
            }
            egg = ConsumableManager::destroyBonusEgg(egg);
        }
        if (removed) continue;
        if ((it->position - it->start).LengthSquared() >= it->range * it->range) {
            removeSprite(it->sprite);
            it = m_debris.erase(it);
            continue;
        }
        ++it;
    }
}

void BonusPlanetDebrisMgr::clearAll() {
    for (t_debrisData& debris : m_debris) removeSprite(debris.sprite);
    m_debris.clear();
}
