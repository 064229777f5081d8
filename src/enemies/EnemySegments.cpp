/*
 * Keeps one sprite for each tail body and copies the body's position and angle to it on draw. Call
 * create once, since it overwrites the sprite pointers without releasing them; until then the
 * other methods find null entries and do nothing. The sprites are retained here, so they survive
 * removal from their parent until the destructor lets them go.
 */
#include "src/enemies/EnemySegments.h"

#include <box2d/box2d.h>

#include "platform/core/Node.h"
#include "platform/render/Sprite.h"
#include "src/enemies/Enemy.h"

EnemySegments::~EnemySegments() {
    for (platform::Sprite*& sprite : m_sprites) {
        if (sprite == nullptr) continue;
        sprite->removeFromParentAndCleanup(true);
        sprite->release();
        sprite = nullptr;
    }
}

void EnemySegments::create(platform::Node* parent, const char* const (&names)[kCount],
                           const float (&anchorX)[kCount]) {
    for (int k = 0; k < kCount; ++k) {
        platform::Sprite* sprite = platform::Sprite::createWithSpriteFrameName(names[k]);
        const bool pictured = sprite != nullptr;
        // A missing picture gets an empty sprite kept out of the parent, so the slot is filled but
        // shows nothing.
        if (sprite == nullptr) sprite = platform::Sprite::create();
        sprite->retain();
        sprite->setAnchorPoint(platform::Vec2(anchorX[k], 0.5f));
        if (parent != nullptr && pictured) parent->addChild(sprite, -100 - k);
        m_sprites[k] = sprite;
    }
}

void EnemySegments::draw(const Enemy& enemy) {
    for (int k = 0; k < kCount; ++k) {
        if (m_sprites[k] == nullptr || enemy.m_tailBodies[k] == nullptr) continue;
        const b2Vec2 display = Enemy::toDisplay(enemy.tailPosition(k));
        m_sprites[k]->setPosition(display.x, display.y);
        // Box2D angles are counter-clockwise radians, while sprites turn clockwise in degrees.
        m_sprites[k]->setRotation(-57.29578f * enemy.m_tailBodies[k]->GetAngle());
    }
}

void EnemySegments::setVisible(bool visible) {
    for (platform::Sprite* sprite : m_sprites) {
        if (sprite != nullptr) sprite->setVisible(visible);
    }
}

void EnemySegments::placeAt(const b2Vec2& display) {
    for (platform::Sprite* sprite : m_sprites) {
        if (sprite != nullptr) sprite->setPosition(display.x, display.y);
    }
}
