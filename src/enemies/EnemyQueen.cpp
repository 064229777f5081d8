/*
 * Runs a boss that alternates between bursts of fire and pauses, and flies her bullets itself.
 * Each preUpdate poses belly and fins from the physics body, steps the burst and pause counters,
 * may fire one bullet and then moves the bullets in flight. Bullets live in a fixed array whose
 * slots and sprites are reused, with the active flag marking a slot as taken. The queen makes her
 * own physics body and deletes it herself. Missing pictures leave null sprites, which the drawing
 * code skips while the bullets still fly and hurt.
 */
#include "src/enemies/EnemyQueen.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/enemies/EnemyBossParts.h"
#include "src/enemies/EnemyPhysicsEntity.h"
#include "src/enemies/EnemyTuning.h"
#include "src/fx/PlayOnceSpriteManager.h"
#include "src/world/JellyFish.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = 57.29578f;

float uniform01() {
    // Scales lrand48's 31 bits by 2^-31. Rounding to float lets the highest values come out as
    // exactly 1, so users must allow for both ends.
    return float(lrand48()) * 4.656613e-10f;
}

// The sprite comes back with a reference that the caller owns and gives up through drop, or null
// if the picture is missing.
platform::Sprite* part(const char* frame, platform::Node* parent, float anchorX, const b2Vec2& at,
                       int z = 0) {
    platform::Sprite* sprite = platform::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) return nullptr;
    sprite->retain();
    sprite->setAnchorPoint(platform::Vec2(anchorX, 0.5f));
    sprite->setPosition(at.x, at.y);
    if (parent != nullptr) parent->addChild(sprite, z);
    return sprite;
}

void drop(platform::Sprite*& sprite) {
    if (sprite == nullptr) return;
    sprite->removeFromParentAndCleanup(true);
    sprite->release();
    sprite = nullptr;
}

}  // namespace

EnemyQueen::EnemyQueen(platform::Node* parent, float x, float y) {
    m_kind = KIND_QUEEN;
    EnemyBossParts::tune(*this, 45, 0.8f);
    m_wiggleAmplitude = 0.0f;
    m_headAnchorX = 0.4f;
    m_headFrame = EnemyTuning::lookUpFrame("queen_body.png");
    m_tailFrame = EnemyTuning::lookUpFrame("queen_tail.png");
    const b2Vec2 at = toDisplay(b2Vec2(x, y));
    m_belly = part("queen_belly.png", parent, 0.18f, at);
    m_bellyGlow = part("queen_belly_glow.png", ZoruGlobal::m_batchNode02, 0.28f, at);
    for (int i = 0; i < kFins; ++i) {
        m_fins[i] = part("queen_fin.png", parent, 1.0f, at);
        // Fins 0 to 2 sit on one side, and 3 to 5 are the same picture mirrored for the other.
        if (m_fins[i] != nullptr && i >= 3) m_fins[i]->setScaleX(-1.0f);
    }
    commonInit(parent, x, y);
    // The segments start 40, 68, 96, 124 and 152 units from the head. With no physics world the
    // body is not built and is deleted at once, leaving the queen without one.
    auto* body = new EnemyPhysicsEntity(40.0f, 28.0f);
    if (body->isBuilt()) {
        attachBody(body);
        teleport(m_home);
        setHeadVelocity(b2Vec2(1, 1));
    } else {
        delete body;
    }
    m_hidden = false;
    char name[32];
    for (int i = 0; i < 6; ++i) {
        std::snprintf(name, sizeof name, "queen_bullet_%02d.png", i + 1);
        m_bulletFrames[i] = EnemyTuning::lookUpFrame(name);
    }
    // Bullet sprites are made once and reused: a burst allocates nothing.
    for (t_bullet& bullet : m_bullets) {
        if (m_bulletFrames[0] == nullptr) break;
        bullet.sprite = platform::Sprite::createWithSpriteFrame(m_bulletFrames[0]);
        bullet.sprite->retain();
        bullet.sprite->setAnchorPoint(platform::Vec2(0.7f, 0.5f));
        bullet.sprite->setVisible(false);
        if (ZoruGlobal::m_batchNode02 != nullptr) ZoruGlobal::m_batchNode02->addChild(bullet.sprite);
    }
}

EnemyQueen::~EnemyQueen() {
    drop(m_belly);
    drop(m_bellyGlow);
    for (platform::Sprite*& fin : m_fins) drop(fin);
    for (t_bullet& bullet : m_bullets) drop(bullet.sprite);
    for (platform::SpriteFrame*& frame : m_bulletFrames) {
        if (frame != nullptr) frame->release();
        frame = nullptr;
    }
    // The pointer is copied before detaching so the body can still be deleted afterwards. Its
    // destructor uses the physics world, which must therefore still exist.
    EnemyPhysicsEntity* body = m_physicsEntity;
    attachBody(nullptr);
    delete body;
}

int EnemyQueen::activeBullets() const {
    return int(std::count_if(std::begin(m_bullets), std::end(m_bullets),
                             [](const t_bullet& b) { return b.active; }));
}

// A hit on a dead queen is ignored, so death is not handled twice. A lethal hit returns before the
// struck state is set; others set it with a countdown of 12.
void EnemyQueen::onHit(int damage) {
    if (isDead()) return;
    m_life -= damage;
    if (m_life <= 0) {
        commonOnDead();
        return;
    }
    m_struckCountdown = 12;
    m_struck = true;
}

void EnemyQueen::fire(const b2Vec2& head, float theta) {
    t_bullet* slot = nullptr;
    for (t_bullet& bullet : m_bullets) {
        if (!bullet.active) {
            slot = &bullet;
            break;
        }
    }
    // With all 32 slots in flight the shot is dropped, though the caller still restarts its
    // countdown.
    if (slot == nullptr) return;
    const b2Vec2 dir(std::cos(theta), std::sin(theta));
    // The body angle can build up whole turns, so it is folded into -pi to pi first. The random
    // part spreads shots by up to 0.55 radians, about 31 degrees, to either side.
    const float phi = std::remainder(theta, 2.0f * kPi) + (uniform01() - 0.5f) * 1.1f;
    slot->active = true;
    slot->order = m_nextOrder++;
    // The heading vector points from her head towards her tail, so both the muzzle offset and the
    // velocity are taken against it.
    slot->position = head - 35.0f * dir;
    slot->velocity = -4.5f * b2Vec2(std::cos(phi), std::sin(phi));
    // At most 5.9, so the picture index stays within 0 to 5 even when uniform01 returns 1.
    slot->framePhase = 5.9f * uniform01();
    if (slot->sprite != nullptr) {
        if (platform::SpriteFrame* frame = m_bulletFrames[int(slot->framePhase) % 6])
            slot->sprite->setDisplayFrame(frame);
        slot->sprite->setRotation(-kDeg * (phi + kPi));
        const b2Vec2 d = toDisplay(slot->position);
        slot->sprite->setPosition(d.x, d.y);
        slot->sprite->setVisible(true);
    }
}

// Frees the slot but keeps the hidden sprite for the next shot. The position stays valid for the
// explosion placed after it.
void EnemyQueen::endBullet(t_bullet& bullet) {
    bullet.active = false;
    if (bullet.sprite != nullptr) bullet.sprite->setVisible(false);
    PlayOnceSpriteManager::queenProjectileExplosion(bullet.position);
    if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(SFX_WATER_BULLET_CRUSHED);
}

void EnemyQueen::flyBullets(JellyFish* avatar) {
    // Oldest first, as a list in creation order would be walked.
    t_bullet* order[kBullets];
    int n = 0;
    for (t_bullet& bullet : m_bullets) {
        if (bullet.active) order[n++] = &bullet;
    }
    // Reused slots put the array out of age order: slot 0 may hold shot 40 while slot 1 still
    // holds shot 33, which must go first. Ending a bullet only clears its flag, so the collected
    // pointers stay good through the loop.
    std::sort(order, order + n, [](const t_bullet* a, const t_bullet* b) { return a->order < b->order; });
    const b2Vec2 a = avatar != nullptr ? avatar->getPosition() : b2Vec2(0, 0);
    for (int i = 0; i < n; ++i) {
        t_bullet& bullet = *order[i];
        // The limit is 1290 squared, measured from the world origin. The tests here use the
        // position reached in the previous frame, before this frame's move.
        if (bullet.position.LengthSquared() >= 1664100.0f) {
            endBullet(bullet);
            continue;
        }
        if (avatar != nullptr) {
            const float d2 = (a - bullet.position).LengthSquared();
            // Within 15 units of the avatar the bullet hurts it, and this is tested before the
            // tails so that a hit on the body wins.
            if (d2 <= 225.0f) {
                avatar->hit();
                if (SoundMgr::m_instance != nullptr)
                    SoundMgr::m_instance->playEffect(SFX_HIT_BY_QUEEN_BULLET);
                endBullet(bullet);
                continue;
            }
            // The tails are only looked at when the bullet is within 100 units of the avatar,
            // which spares the lookups for distant bullets. A tail stops it within 20 units,
            // without hurting the avatar.
            if (d2 <= 10000.0f &&
                ((avatar->getTailPosLight(0) - bullet.position).LengthSquared() <= 400.0f ||
                 (avatar->getTailPosLight(2) - bullet.position).LengthSquared() <= 400.0f)) {
                endBullet(bullet);
                continue;
            }
        }
        if (uniform01() < 0.4f && ZoruGlobal::m_bubbleParticle != nullptr && bullet.sprite != nullptr) {
            const platform::Vec2& at = bullet.sprite->getPosition();
            ZoruGlobal::m_bubbleParticle->setPosition(at.x, at.y);
            ZoruGlobal::m_bubbleParticle->emitOne();
        }
        // Half a step a frame shows each of the six pictures for two frames, and the wrap keeps
        // the index in range.
        bullet.framePhase += 0.5f;
        if (bullet.framePhase >= 6.0f) bullet.framePhase -= 6.0f;
        bullet.position += bullet.velocity;
        if (bullet.sprite != nullptr) {
            if (platform::SpriteFrame* frame = m_bulletFrames[int(bullet.framePhase) % 6])
                bullet.sprite->setDisplayFrame(frame);
            const b2Vec2 d = toDisplay(bullet.position);
            bullet.sprite->setPosition(d.x, d.y);
        }
    }
}

void EnemyQueen::preUpdate(JellyFish* avatar) {
    const b2Vec2 head = getPosition();
    const float theta = headAngle();
    const b2Vec2 display = toDisplay(head);
    // Without a tail body the head angle stands in, so the blend below gives just the head's
    // angle. Otherwise the belly lags towards the third segment: head at 1 radian and tail at 0.5
    // give 0.8, a rotation of about -45.8 degrees.
    const float tail2 = m_tailBodies[2] != nullptr ? m_tailBodies[2]->GetAngle() : theta;
    const float bellyRotation = -kDeg * (0.6f * theta + 0.4f * tail2);
    for (platform::Sprite* sprite : {m_belly, m_bellyGlow}) {
        if (sprite == nullptr) continue;
        sprite->setPosition(display.x, display.y);
        sprite->setRotation(bellyRotation);
    }
    for (float& phase : m_finPhases) {
        // At 0.05 a frame one full beat takes about 126 frames. The first phase also drives the
        // belly's glow.
        phase += 0.05f;
        if (phase > 2.0f * kPi) phase -= 2.0f * kPi;
    }
    if (m_bellyGlow != nullptr)
        m_bellyGlow->setOpacity(uint8_t((std::sin(m_finPhases[0]) + 1.0f) * 0.5f * 255.0f));
    const float s = std::sin(theta), c = std::cos(theta);
    // The fin roots lie 25 units to either side of the head, at right angles to the heading.
    const b2Vec2 left = toDisplay(head + b2Vec2(25.0f * s, -25.0f * c));
    const b2Vec2 right = toDisplay(head + b2Vec2(-25.0f * s, 25.0f * c));
    const float base = -kDeg * theta - 90.0f;
    const float offsets[3] = {24.0f, 39.0f, 54.0f};
    const float swings[3] = {70.0f, 55.0f, 40.0f};
    for (int i = 0; i < 3; ++i) {
        const float swing = swings[i] * std::sin(m_finPhases[i]);
        if (m_fins[i] != nullptr) {
            m_fins[i]->setPosition(left.x, left.y);
            // The two sides use opposite signs to mirror each other. With theta and swing at zero,
            // fin 0 stands at -114 degrees and fin 3 at -66, both 24 from the middle line at -90.
            m_fins[i]->setRotation(base - offsets[i] + swing);
        }
        if (m_fins[i + 3] != nullptr) {
            m_fins[i + 3]->setPosition(right.x, right.y);
            m_fins[i + 3]->setRotation(base + offsets[i] - swing);
        }
    }

    // Both counters start at zero, so the first update opens a burst. The pause counter is
    // refilled here but only runs once the 110 burst frames are used up.
    if (m_burstFrames < 1) {
        if (--m_pauseFrames < 1) {
            m_burstFrames = 110;
            m_pauseFrames = 150;
            m_slowed = true;
        } else {
            m_slowed = false;
        }
    } else {
        --m_burstFrames;
        // The countdown restarts only when a shot is fired. While the avatar is out of her aim it
        // runs on below zero, so she fires on the first frame that it comes back. Shots are 14
        // frames apart, which allows eight in the first burst.
        if (--m_shotCountdown < 1 && avatar != nullptr) {
            b2Vec2 toQueen = getPosition() - avatar->getPosition();
            toQueen.Normalize();
            // Since the heading points backwards, a cosine of 0.6 or more puts the avatar within
            // about 53 degrees of straight ahead. If both stand on one spot the vector stays near
            // zero and she holds fire.
            if (b2Dot(toQueen, b2Vec2(c, s)) >= 0.6f) {
                fire(head, theta);
                m_shotCountdown = 14;
            }
        }
    }
    // Runs during pauses too, and moves a bullet fired just above in the same frame.
    flyBullets(avatar);
    EnemyBossParts::bubbles(*this);
}
