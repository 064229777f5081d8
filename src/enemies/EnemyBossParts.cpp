/*
 * Builds and runs what bosses share, acting on an Enemy passed in while owning just the tip and
 * glow sprites. In play, hit lowers life and lets woundGlows reveal the glows, which updateGlows
 * then moves and bleeds. During death, dyingStep fades the ribbon colour and paints it onto the
 * sprites until m_finished is set. The body is not freed by the destructor here: the boss has to
 * call freeBody.
 */
#include "src/enemies/EnemyBossParts.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"
#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyPhysicsEntity.h"
#include "src/enemies/EnemyTuning.h"
#include "src/fx/ParticleMgr.h"

namespace {

float uniform01() {
    return float(lrand48()) * 4.656613e-10f;
}

void emitAt(platform::ParticleSystem* emitter, const platform::Vec2& at) {
    if (emitter == nullptr) return;
    emitter->setPosition(at.x, at.y);
    emitter->emitOne();
}

}  // namespace

EnemyBossParts::~EnemyBossParts() {
    release(m_tip);
    release(m_glows[0]);
    release(m_glows[1]);
}

// Takes the sprite off its parent, then gives up the reference taken by retain. The pointer is
// passed by reference so that it ends null and a second call does nothing.
void EnemyBossParts::release(platform::Sprite*& sprite) {
    if (sprite == nullptr) return;
    sprite->removeFromParentAndCleanup(true);
    sprite->release();
    sprite = nullptr;
}

void EnemyBossParts::tune(Enemy& e, int strength, float maxTurn) {
    e.m_life = e.m_maxLife = strength;
    e.m_wanderSpeed = 2.5f;
    e.m_chaseStartSpeed = 6.0f;
    e.m_chaseMinSpeed = 3.8f;
    e.m_chaseSpeedDecay = 0.03f;
    e.m_lungeSpeed = 7.0f;
    e.m_turnGain1 = 3.0f;
    e.m_turnGain2 = 4.5f;
    e.m_turnGain3 = 6.0f;
    e.m_speedCap = e.m_speedCapBase = 180.0f;
    // The three hit ranges are squared: 32, 35 and 30 units.
    e.m_headHitRangeSq = 1024.0f;
    e.m_tailHitRangeSq = 1225.0f;
    e.m_babyHitRangeSq = 900.0f;
    e.m_maxTurn = maxTurn;
    e.m_knockback = 190.0f;
    e.m_flankLead = 0.4f;
    e.m_chaseLead = 0.2f;
    e.m_wigglePeriod1 = 6;
    e.m_wigglePeriod2 = 4;
    e.m_wigglePeriod3 = 2;
    e.m_wiggleAmplitude = 0.06f;
    e.m_detectRange = 1800.0f;
    e.m_nearRange = 150.0f;
    e.m_giveUpRange = 2000.0f;
    e.m_viewCosine = -0.9f;
    e.m_headAnchorX = 0.55f;
}

void EnemyBossParts::finishConstruction(Enemy& e, platform::Node* parent, float x, float y, const char* head,
                                        const char* tail, const char* tip) {
    e.m_headFrame = EnemyTuning::lookUpFrame(head);
    e.m_tailFrame = tail != nullptr ? EnemyTuning::lookUpFrame(tail) : nullptr;
    e.commonInit(parent, x, y);
    // The body comes before the tip because createTip places its picture on the last tail body
    // right away.
    buildBody(e, 8.0f, 13.0f);
    if (tip != nullptr) createTip(parent, tip, e);
    createGlows();
}

// A boss already dead is left alone and false is returned, so the killing hit alone returns true.
// A survivor is marked struck with a countdown of 12.
bool EnemyBossParts::hit(Enemy& e, int damage) {
    if (e.isDead()) return false;
    e.m_life -= damage;
    if (e.m_life < 1) {
        e.commonOnDead();
        return true;
    }
    e.m_struckCountdown = 12;
    e.m_struck = true;
    woundGlows(e);
    return false;
}

void EnemyBossParts::deathParticle(const Enemy& e) {
    if (ParticleMgr::m_instance == nullptr || e.m_sprite == nullptr) return;
    const platform::Vec2& at = e.m_sprite->getPosition();
    ParticleMgr::m_instance->triggerParticle(11, b2Vec2(at.x, at.y), true);
}

void EnemyBossParts::buildBody(Enemy& e, float firstOffset, float spacing) {
    auto* body = new EnemyPhysicsEntity(firstOffset, spacing);
    // A body that failed to build is dropped, and the boss is then neither placed nor shown.
    if (!body->isBuilt()) {
        delete body;
        return;
    }
    e.attachBody(body);
    e.teleport(e.m_home);
    e.setHeadVelocity(b2Vec2(1, 1));
    e.m_hidden = false;
    if (e.m_sprite != nullptr) e.m_sprite->setVisible(true);
}

void EnemyBossParts::freeBody(Enemy& e) {
    EnemyPhysicsEntity* body = e.m_physicsEntity;
    // Detaching comes first so that the enemy is not left with a body being deleted. With no body,
    // deleting null does nothing.
    e.attachBody(nullptr);
    delete body;
}

void EnemyBossParts::createTip(platform::Node* parent, const char* frame, const Enemy& e) {
    m_tip = platform::Sprite::createWithSpriteFrameName(frame);
    if (m_tip == nullptr) return;
    m_tip->retain();
    if (parent != nullptr) parent->addChild(m_tip);
    updateTip(e);
}

void EnemyBossParts::createGlows() {
    for (int i = 0; i < 2; ++i) {
        m_glows[i] = platform::Sprite::createWithSpriteFrameName("bossblood_glow.png");
        if (m_glows[i] == nullptr) continue;
        m_glows[i]->retain();
        m_glows[i]->setVisible(false);
        if (ZoruGlobal::m_batchNode02 != nullptr) ZoruGlobal::m_batchNode02->addChild(m_glows[i]);
        m_glowOffsets[i] = (uniform01() - 0.5f) * 3.0f;
    }
    m_bloodLevel = 0.5f;
}

void EnemyBossParts::updateTip(const Enemy& e) {
    if (m_tip == nullptr || e.m_tailBodies[4] == nullptr) return;
    const b2Vec2 p = Enemy::toDisplay(e.tailPosition(4));
    m_tip->setPosition(p.x, p.y);
    // Radians become degrees, and the sign flips because the sprite turns the opposite way to the
    // body's angle.
    m_tip->setRotation(-57.29578f * e.m_tailBodies[4]->GetAngle());
}

// Puts the glows 8 units from the head on roughly opposite sides. With head angle and offsets 0,
// glow 0 is at (0, 8) and glow 1 at (0, −8); each one's own random offset, up to 1.5 radians
// either way, shifts it round the head.
b2Vec2 EnemyBossParts::glowPosition(const Enemy& e, int i) const {
    const b2Vec2 head = e.getPosition();
    const float theta = e.headAngle() + m_glowOffsets[i];
    const b2Vec2 p = i == 0 ? head + b2Vec2(-8.0f * std::sin(theta), 8.0f * std::cos(theta))
                            : head + b2Vec2(8.0f * std::sin(theta), -8.0f * std::cos(theta));
    return Enemy::toDisplay(p);
}

void EnemyBossParts::updateGlows(const Enemy& e) {
    for (int i = 0; i < 2; ++i) {
        platform::Sprite* glow = m_glows[i];
        if (glow == nullptr || !glow->isVisible()) continue;
        const b2Vec2 p = glowPosition(e, i);
        glow->setPosition(p.x, p.y);
        // The chance of a drop is 0.5 per frame until dyingStep lowers m_bloodLevel, by 0.01 a
        // call, to 0 after about 50 calls.
        if (uniform01() < m_bloodLevel) emitAt(ZoruGlobal::m_monsterBlood, glow->getPosition());
    }
}

void EnemyBossParts::woundGlows(const Enemy& e) {
    // With a full life of 30, glow 0 appears at 20 or less and glow 1 at 10 or less, so one heavy
    // hit can show both. The visibility test stops a glow's burst from repeating on later hits.
    const float thresholds[2] = {0.6666667f, 0.33333334f};
    for (int i = 0; i < 2; ++i) {
        platform::Sprite* glow = m_glows[i];
        if (glow == nullptr || glow->isVisible() || float(e.m_life) > float(e.m_maxLife) * thresholds[i])
            continue;
        const b2Vec2 p = glowPosition(e, i);
        glow->setPosition(p.x, p.y);
        glow->setVisible(true);
        if (ParticleMgr::m_instance != nullptr) ParticleMgr::m_instance->triggerParticle(12, p, true);
    }
}

void EnemyBossParts::bubbles(const Enemy& e) {
    if (e.m_slowed || e.m_sprite == nullptr) return;
    if (uniform01() < 0.1f) emitAt(ZoruGlobal::m_bubbleParticleBig, e.m_sprite->getPosition());
}

void EnemyBossParts::dyingStep(Enemy& e, platform::Sprite* const* extra, int extraCount) {
    m_bloodLevel = std::max(0.0f, m_bloodLevel - 0.01f);
    platform::Color4B& c = e.m_ribbonColour;
    int red = c.r, alpha = c.a;
    // Two stages: from 255, red falls to 110 in 145 frames while alpha holds. Then red loses 2 and
    // alpha 5 a frame, so an alpha of 255 reaches 0 in 51 more and sets m_finished, 196 frames in
    // all.
    if (red > 110) {
        red -= 1;
    } else if (alpha > 4) {
        red -= 2;
        alpha -= 5;
        // Alpha falls faster and ends up below red: the 49th step of that stage gives red 12 and
        // alpha 10, so red is cut to 10.
        if (alpha < red) red = alpha;
        if (alpha <= 2) e.m_finished = true;
    }
    red = std::max(0, red);
    alpha = std::max(0, alpha);
    c = platform::Color4B{uint8_t(red), uint8_t(red), uint8_t(red), uint8_t(alpha)};
    const platform::Color3B shade{c.r, c.g, c.b};
    auto paint = [&](platform::Sprite* sprite) {
        if (sprite == nullptr) return;
        sprite->setColor(shade);
        sprite->setOpacity(c.a);
    };
    paint(e.m_sprite);
    paint(m_tip);
    paint(m_glows[0]);
    paint(m_glows[1]);
    for (int i = 0; i < extraCount; ++i) paint(extra[i]);
    // Drift and spin die away gradually: 0.995 per frame leaves about 37% of the speed after 196
    // frames if nothing else pushes the head.
    e.setHeadVelocity(0.995f * e.headVelocity());
    e.setHeadAngularVelocity(0.992f * e.headAngularVelocity());
    if (e.m_sprite != nullptr) {
        emitAt(ZoruGlobal::m_bubbleParticleSinking, e.m_sprite->getPosition());
        emitAt(ZoruGlobal::m_bubbleParticleSinking, e.m_sprite->getPosition());
    }
    e.stabalizedDraw(e.getPosition());
}
