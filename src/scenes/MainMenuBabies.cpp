/*
 * Moves a flock that is simulated in design units and shown through sprites placed at that
 * position times the tablet factor. The constructor takes the picture frames first, then makes the
 * babies from them, then the bubble system. An update picks a new goal if the last one was
 * reached, lets a third of the flock choose a new steer, then turns each steer into velocity,
 * position, rotation and picture. A baby without a sprite still swims and still counts as a
 * neighbour.
 */
#include "src/scenes/MainMenuBabies.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/UtilMath.h"

namespace {

// lrand48 scaled to [0, 1).
float fraction() {
    return static_cast<float>(static_cast<double>(lrand48()) * (1.0 / 2147483648.0));
}

float tabletFactor() {
    return isiPad() ? 2.0f : 1.0f;
}

// About 1.4 % of babies a frame let out a bubble.
constexpr long kBubbleChance = 30000001;
constexpr float kNeighbourRadiusSq = 900.0f;  // 30 units
constexpr float kCloseRadiusSq = 600.0f;
constexpr float kSeparationRadiusSq = 150.0f;
constexpr float kSteerForce = 0.056f;
// A soft limit, not a clamp: above it update takes 2 % off the speed. Together with the 1 % drag,
// a steady steer of 0.056 settles near 1.8 units an update.
constexpr float kMaxSpeedSq = 1.44f;  // speed 1.2

}  // namespace

MainMenuBabies::MainMenuBabies(platform::SpriteSheet* sheet, platform::Node* bubbleNode, bool foundB,
                               bool foundC)
    : m_parent(sheet) {
    m_target.x = fraction() * 480.0f;
    m_target.y = fraction() * 320.0f;

    static const char kKinds[3] = {'a', 'b', 'c'};
    for (int kind = 0; kind < 3; ++kind) {
        for (int i = 0; i < kFramesPerKind; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "baby_%c_%02d.png", kKinds[kind], i + 1);
            platform::SpriteFrame* frame = platform::FrameCache::instance().spriteFrameByName(name);
            // Held here because update swaps pictures from m_frames long after the lookup; a frame
            // missing from the cache stays null and is skipped.
            if (frame != nullptr) frame->retain();
            m_frames[kind * kFramesPerKind + i] = frame;
        }
    }

    // The whole flock starts off screen on one side, above or below.
    const float side = fraction() > 0.5f ? -300.0f : 620.0f;
    for (int i = 0; i < kBabyCount; ++i) {
        const float x = 300.0f + static_cast<float>(lrand48() % 100);
        // This gives y from -300 to -201 or from 620 to 719, while the first goal lies within 480
        // by 320, so the flock swims into view.
        const float y = side + static_cast<float>(lrand48() % 100);
        int kind = 0;
        if (foundB || foundC) {
            const float d = fraction();
            if (foundB && foundC) {
                // One draw decides among the three kinds: with both found, 12 % are c, the next 16
                // % b and the other 72 % a.
                kind = d <= 0.12f ? 2 : (d <= 0.28f ? 1 : 0);
            } else if (foundB) {
                kind = d <= 0.2f ? 1 : 0;
            } else {
                kind = d <= 0.15f ? 2 : 0;
            }
        }
        create_new_baby(b2Vec2(x, y), kind);
    }

    m_bubbles = platform::ParticleSystem::create("bubble02.plist");
    if (m_bubbles != nullptr) {
        m_bubbles->retain();
        // Bubbles come only on demand, one at a time.
        m_bubbles->setEmissionRate(0);
        if (isiPad()) {
            m_bubbles->setStartSize(m_bubbles->getStartSize() * 2);
            m_bubbles->setStartSizeVar(m_bubbles->getStartSizeVar() * 2);
            m_bubbles->setEndSize(m_bubbles->getEndSize() * 2);
            m_bubbles->setEndSizeVar(m_bubbles->getEndSizeVar() * 2);
        }
        if (bubbleNode != nullptr) bubbleNode->addChild(m_bubbles);
    }
}

MainMenuBabies::~MainMenuBabies() {
    for (t_menuBaby* baby : m_list) {
        if (baby->sprite != nullptr) {
            baby->sprite->removeFromParentAndCleanup(true);
            baby->sprite->release();
        }
        delete baby;
    }
    if (m_bubbles != nullptr) {
        m_bubbles->removeFromParentAndCleanup(true);
        m_bubbles->release();
    }
    for (platform::SpriteFrame* frame : m_frames)
        if (frame != nullptr) frame->release();
}

// kind must be 0, 1 or 2: it picks a row of eight in m_frames and is not checked.
void MainMenuBabies::create_new_baby(const b2Vec2& position, int kind) {
    auto* baby = new t_menuBaby();
    m_groupCounter = (m_groupCounter + 1) % 3;
    baby->group = m_groupCounter;
    baby->velocity.x = (fraction() - 0.5f) * 5.0f;
    baby->velocity.y = (fraction() - 0.5f) * 5.0f;
    baby->steer.SetZero();
    baby->closeCount = 0;
    baby->heading = 0.05f * baby->velocity;
    baby->position = position;
    baby->kind = kind;
    baby->frameTick = static_cast<int>(lrand48() % 2);
    baby->frame = static_cast<int>(lrand48() % 8);

    platform::SpriteFrame* frame = m_frames[kind * kFramesPerKind + baby->frame];
    // A sheet draws its children from one texture, so a frame from another texture gets no sprite;
    // the record is still listed.
    if (frame != nullptr && m_parent != nullptr && frame->getTexture() == m_parent->getTexture()) {
        baby->sprite = platform::Sprite::createWithSpriteFrame(frame);
        if (baby->sprite != nullptr) {
            baby->sprite->retain();
            baby->sprite->setAnchorPoint(platform::Vec2(0.8f, 0.5f));
            const float k = tabletFactor();
            baby->sprite->setPosition(position.x * k, position.y * k);
            m_parent->addChild(baby->sprite);
        }
    }
    m_list.push_back(baby);
}

void MainMenuBabies::steer(t_menuBaby& baby, float distanceToGoalSq) {
    const b2Vec2 toGoal = Util::normalize(m_target - baby.position);
    const b2Vec2 heading = Util::normalize(baby.velocity);

    b2Vec2 alignment(0.0f, 0.0f);
    b2Vec2 separation(0.0f, 0.0f);
    b2Vec2 cohesion(0.0f, 0.0f);
    int alignmentCount = 0;
    int separationCount = 0;
    int neighbours = 0;
    baby.closeCount = 0;
    for (const t_menuBaby* other : m_list) {
        if (other == &baby) continue;
        const b2Vec2 offset = other->position - baby.position;
        const float distanceSq = offset.LengthSquared();
        if (distanceSq > kNeighbourRadiusSq) continue;
        // The cosine of the angle between the swim direction and the neighbour: 1 is dead ahead, 0
        // beside, negative behind. Alignment needs 0.6, within about 53 degrees, separation more
        // than 0.1, within about 84; cohesion takes neighbours on every side.
        const float ahead = b2Dot(Util::normalize(offset), heading);
        if (ahead >= 0.6f) {
            alignment += other->velocity;
            ++alignmentCount;
            if (distanceSq <= kCloseRadiusSq) ++baby.closeCount;
        }
        if (ahead > 0.1f && distanceSq <= kSeparationRadiusSq) {
            // Points away from the neighbour and is not normalised. One dead ahead at 10 units
            // gives a length of 10, weighted to 6 below, which outweighs the goal's 0.7 and the
            // alignment's 1.
            separation += ahead * (baby.position - other->position);
            ++separationCount;
        }
        cohesion += other->position;
        ++neighbours;
    }

    // Near the goal the separation stays a sum, so the crowd there spreads out harder.
    if (distanceToGoalSq >= 400.0f && separationCount > 0)
        separation *= 1.0f / static_cast<float>(separationCount);
    if (neighbours > 0) {
        cohesion *= 1.0f / static_cast<float>(neighbours);
        // Turns the neighbours' mean position into an offset from this baby. With no neighbours it
        // must stay zero, or it would pull towards the origin.
        cohesion -= baby.position;
    }
    if (alignmentCount > 0) {
        alignment *= 1.0f / static_cast<float>(alignmentCount);
        alignment = Util::normalize(alignment);
    }

    b2Vec2 wish = Util::normalize(0.6f * separation + 0.7f * toGoal + alignment + 0.01f * cohesion);
    // A wish pointing backwards becomes a sideways turn towards its side.
    if (b2Dot(wish, heading) < 0.0f) {
        // Both choices stand at right angles to the heading, so the steer bends the path rather
        // than braking it. Heading (1, 0) turns to (0, -1) or (0, 1).
        wish = Util::calculateSide(heading, wish) ? b2Vec2(heading.y, -heading.x)
                                                  : b2Vec2(-heading.y, heading.x);
    }
    baby.steer = kSteerForce * wish;
}

void MainMenuBabies::update() {
    // The goal moves only here, before the loop, so all babies in one update head for the same
    // goal, even after one has come within 10 units.
    if (m_targetReached) {
        // The goal may lie up to 300 units off screen.
        m_target.x = fraction() * 910.0f - 300.0f;
        m_target.y = fraction() * 770.0f - 300.0f;
        m_targetReached = false;
    }
    m_frameCounter = (m_frameCounter + 1) % 3;
    const float k = tabletFactor();

    for (t_menuBaby* baby : m_list) {
        if ((baby->position - m_target).LengthSquared() <= 100.0f) m_targetReached = true;

        if (lrand48() < kBubbleChance && m_bubbles != nullptr) {
            const platform::Vec2 at = baby->sprite != nullptr
                                          ? baby->sprite->getPosition()
                                          : platform::Vec2(baby->position.x * k, baby->position.y * k);
            m_bubbles->setPosition(at);
            m_bubbles->emitOne();
        }

        const float distanceToGoalSq = (baby->position - m_target).LengthSquared();
        // Each baby steers every third frame: the flock in three staggered groups.
        if (baby->group == m_frameCounter) steer(*baby, distanceToGoalSq);

        baby->velocity += baby->steer;
        if (baby->velocity.LengthSquared() > kMaxSpeedSq) baby->velocity *= 0.98f;
        baby->position += baby->velocity;
        if (distanceToGoalSq <= 200.0f) baby->velocity *= 0.97f;

        // The sprite faces a running average of the steer, a twentieth of it new each time, so a
        // sudden change of steer does not make it jerk round.
        baby->heading = 0.95f * baby->heading + 0.05f * baby->steer;
        if (baby->sprite != nullptr) {
            baby->sprite->setRotation(-Util::degrees(std::atan2(baby->heading.y, baby->heading.x)));
            baby->sprite->setPosition(baby->position.x * k, baby->position.y * k);
        }

        baby->velocity *= 0.99f;
        // The swimming animation runs at half the frame rate.
        if (++baby->frameTick == 2) {
            baby->frameTick = 0;
            baby->frame = (baby->frame + 1) % kFramesPerKind;
        }
        platform::SpriteFrame* frame = m_frames[baby->kind * kFramesPerKind + baby->frame];
        if (baby->sprite != nullptr && frame != nullptr) baby->sprite->setDisplayFrame(frame);
    }

    if (m_bubbles != nullptr) m_bubbles->setPosition(0, 0);
}
