/*
 * Four variants of one monster that differ in pictures and death particle and share tuning, speed
 * rule and hit handling. Each constructor sets the tuning numbers first, then loads pictures and
 * runs the common setup, which leaves the monster hidden. The third variant has no tail picture
 * and carries a set of segment sprites, which its drawing, hiding and showing must keep in step
 * with the head.
 */
#include "src/enemies/EnemySentinel.h"

#include "platform/render/Sprite.h"
#include "src/enemies/EnemyTuning.h"
#include "src/world/Player.h"

namespace {

// Read at the moment of each hit, so a hit counts with the power active then. Without a player or
// a jelly it is JP_NONE.
enumJellyPower currentPower() {
    Player* player = Player::m_instance;
    return player != nullptr && player->m_jelly != nullptr ? player->m_jelly->getCurrentPower() : JP_NONE;
}

}  // namespace

EnemySentinel::EnemySentinel(platform::Node* parent, float x, float y) {
    EnemyTuning::applySentinel(*this);
    EnemyTuning::finishOrdinary(*this, parent, x, y, "sen_a_head.png", "sen_a_tail.png", 0.65f);
}
EnemySentinel::~EnemySentinel() = default;
float EnemySentinel::getSpeedMultiplier() {
    return EnemyTuning::sentinelSpeedMultiplier();
}
void EnemySentinel::onHit(int damage) {
    commonHit(damage, currentPower());
}
void EnemySentinel::onDead() {
    EnemyTuning::deathParticle(*this, 3);
}

EnemySentinel2::EnemySentinel2(platform::Node* parent, float x, float y) {
    EnemyTuning::applySentinel(*this);
    EnemyTuning::finishOrdinary(*this, parent, x, y, "sen_b_head.png", "sen_b_tail.png", 0.65f);
}
EnemySentinel2::~EnemySentinel2() = default;
float EnemySentinel2::getSpeedMultiplier() {
    return EnemyTuning::sentinelSpeedMultiplier();
}
void EnemySentinel2::onHit(int damage) {
    commonHit(damage, currentPower());
}
void EnemySentinel2::onDead() {
    EnemyTuning::deathParticle(*this, 4);
}

EnemySentinel3::EnemySentinel3(platform::Node* parent, float x, float y) {
    EnemyTuning::applySentinel(*this);
    EnemyTuning::finishOrdinary(*this, parent, x, y, "sen_c_head.png", nullptr, 0.65f);
    static const char* const kNames[EnemySegments::kCount] = {
        "sen_c_body1.png", "sen_c_body1.png", "sen_c_body2.png", "sen_c_body3.png", "sen_c_body4.png"};
    static const float kAnchors[EnemySegments::kCount] = {0.3f, 0.45f, 0.55f, 0.75f, 1.0f};
    // This has to follow finishOrdinary, because the segments join whatever parent the head sprite
    // ended up in. The given parent serves only when there is no head sprite.
    m_segments.create(m_sprite != nullptr ? m_sprite->getParent() : parent, kNames, kAnchors);
    // finishOrdinary already called hide, but the segments did not exist then, so they must be
    // hidden separately or they would show before the monster appears.
    m_segments.setVisible(false);
}
EnemySentinel3::~EnemySentinel3() = default;
float EnemySentinel3::getSpeedMultiplier() {
    return EnemyTuning::sentinelSpeedMultiplier();
}
// Only the head uses the position passed in. The segments follow their own tail bodies.
void EnemySentinel3::stabalizedDraw(const b2Vec2& position) {
    if (m_sprite != nullptr) {
        const b2Vec2 display = toDisplay(position);
        m_sprite->setPosition(display.x, display.y);
        m_sprite->setRotation(-57.29578f * headAngle());
    }
    m_segments.draw(*this);
}
void EnemySentinel3::hide() {
    Enemy::hide();
    m_segments.setVisible(false);
}
void EnemySentinel3::unhideAt(const b2Vec2& position) {
    Enemy::unhideAt(position);
    // Gathers all the segments at the monster's position before showing them, so they do not flash
    // up where they were last drawn. The next draw spreads them along the tail.
    m_segments.placeAt(toDisplay(position));
    m_segments.setVisible(true);
}
void EnemySentinel3::onHit(int damage) {
    commonHit(damage, currentPower());
}
void EnemySentinel3::onDead() {
    EnemyTuning::deathParticle(*this, 5);
}

EnemySentinel4::EnemySentinel4(platform::Node* parent, float x, float y) {
    EnemyTuning::applySentinel(*this);
    EnemyTuning::finishOrdinary(*this, parent, x, y, "sen_d_head.png", "sen_d_tail.png", 0.65f);
}
EnemySentinel4::~EnemySentinel4() = default;
float EnemySentinel4::getSpeedMultiplier() {
    return EnemyTuning::sentinelSpeedMultiplier();
}
void EnemySentinel4::onHit(int damage) {
    commonHit(damage, currentPower());
}
void EnemySentinel4::onDead() {
    EnemyTuning::deathParticle(*this, 6);
}

// Call it after construction, which sets a give-up range of 380 that this replaces. The speed is
// taken from the sentinel tuning, 6.0.
void EnemySentinel::setTutorialMode() {
    m_speed = m_chaseStartSpeed;
    m_state = STATE_CHASE;
    m_giveUpRange = 500.0f;
}
