/*
 * Builds four monsters that share one tuning and differ in pictures, head anchor and death
 * particle, and passes their hits to the common handler together with the power the avatar holds
 * at that moment. Each constructor sets the tuning before the shared construction, which must find
 * it in place. The third has no tail picture, so its segments must follow the head through
 * drawing, hiding and reappearing.
 */
#include "src/enemies/EnemyWarrior.h"

#include "platform/render/Sprite.h"
#include "src/enemies/EnemyTuning.h"
#include "src/world/Player.h"

namespace {

// Read afresh for each hit; a missing player or jelly counts as JP_NONE.
enumJellyPower currentPower() {
    Player* player = Player::m_instance;
    return player != nullptr && player->m_jelly != nullptr ? player->m_jelly->getCurrentPower() : JP_NONE;
}

}  // namespace

EnemyWarrior::EnemyWarrior(platform::Node* parent, float x, float y) {
    EnemyTuning::applyWarrior(*this);
    EnemyTuning::finishOrdinary(*this, parent, x, y, "lea_a_head.png", "lea_a_tail.png", 0.6f);
}
EnemyWarrior::~EnemyWarrior() = default;
void EnemyWarrior::onHit(int damage) {
    commonHit(damage, currentPower());
}
void EnemyWarrior::onDead() {
    EnemyTuning::deathParticle(*this, 7);
}

EnemyWarrior2::EnemyWarrior2(platform::Node* parent, float x, float y) {
    EnemyTuning::applyWarrior(*this);
    EnemyTuning::finishOrdinary(*this, parent, x, y, "lea_b_head.png", "lea_b_tail.png", 0.65f);
}
EnemyWarrior2::~EnemyWarrior2() = default;
void EnemyWarrior2::onHit(int damage) {
    commonHit(damage, currentPower());
}
void EnemyWarrior2::onDead() {
    EnemyTuning::deathParticle(*this, 8);
}

EnemyWarrior3::EnemyWarrior3(platform::Node* parent, float x, float y) {
    EnemyTuning::applyWarrior(*this);
    EnemyTuning::finishOrdinary(*this, parent, x, y, "lea_c_head.png", nullptr, 0.55f);
    static const char* const kNames[EnemySegments::kCount] = {
        "lea_c_body1.png", "lea_c_body2.png", "lea_c_body3.png", "lea_c_body4.png", "lea_c_body5.png"};
    static const float kAnchors[EnemySegments::kCount] = {0.16f, 0.2f, 0.35f, 0.65f, 0.55f};
    // finishOrdinary has already hidden the head, so segments made after it need hiding of their
    // own. They join the head's parent, or the given one when there is no head sprite.
    m_segments.create(m_sprite != nullptr ? m_sprite->getParent() : parent, kNames, kAnchors);
    m_segments.setVisible(false);
}
EnemyWarrior3::~EnemyWarrior3() = default;
void EnemyWarrior3::stabalizedDraw(const b2Vec2& position) {
    if (m_sprite != nullptr) {
        const b2Vec2 display = toDisplay(position);
        m_sprite->setPosition(display.x, display.y);
        // 180/pi turns radians into degrees and the minus reverses the sense of rotation: a head
        // angle of 1.5708 gives -90.
        m_sprite->setRotation(-57.29578f * headAngle());
    }
    m_segments.draw(*this);
}
void EnemyWarrior3::hide() {
    Enemy::hide();
    m_segments.setVisible(false);
}
void EnemyWarrior3::unhideAt(const b2Vec2& position) {
    Enemy::unhideAt(position);
    // Placed before being shown, so that they do not appear at their old position.
    m_segments.placeAt(toDisplay(position));
    m_segments.setVisible(true);
}
void EnemyWarrior3::onHit(int damage) {
    commonHit(damage, currentPower());
}
void EnemyWarrior3::onDead() {
    EnemyTuning::deathParticle(*this, 9);
}

EnemyWarrior4::EnemyWarrior4(platform::Node* parent, float x, float y) {
    EnemyTuning::applyWarrior(*this);
    EnemyTuning::finishOrdinary(*this, parent, x, y, "lea_d_head.png", "lea_d_tail.png", 0.6f);
}
EnemyWarrior4::~EnemyWarrior4() = default;
void EnemyWarrior4::onHit(int damage) {
    commonHit(damage, currentPower());
}
void EnemyWarrior4::onDead() {
    EnemyTuning::deathParticle(*this, 10);
}
