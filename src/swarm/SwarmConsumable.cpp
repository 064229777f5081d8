/*
 * Builds one stage item, finds it a free spot and animates it. The constructor works in a fixed
 * order: picture first, because placement measures the displayed frame's width, then placement,
 * then the sprite and its badge are moved to the result. Placement draws random candidates by
 * type, tests them against the avatar's position, the blocks and the manager's shared list, and
 * records whether one passed. Afterwards `update` steps bonus-egg frames or swings stars and the
 * bonus key, while power-ups move through actions started at construction. Positions are kept in
 * world units and scaled only for display.
 */
#include "src/swarm/SwarmConsumable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/ActionComposite.h"
#include "platform/core/ActionTransform.h"
#include "platform/core/Director.h"
#include "platform/render/FrameCache.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/Util.h"
#include "src/app/ZoruGlobal.h"
#include "src/fx/AnimatedQuadManager.h"
#include "src/fx/StarSparkling.h"
#include "src/progress/ScoreKeeper.h"
#include "src/swarm/ConsumableManager.h"
#include "src/world/BlockElements.h"
#include "src/world/JellyFish.h"
#include "src/world/Player.h"

namespace {

// Scales `lrand48`, which yields 0 to 2^31 - 1, by about 1/2^31. The conversion to float can round
// the largest values up, so treat 1.0 as a possible result and don't use this directly as an array
// index factor.
float uniform01() {
    return float(lrand48()) * 4.656613e-10f;
}

// Egg types index the table directly, so their enum values must stay 0 to 2. Variants count from
// 1: type 1 with variant 3 gives `egg_b3.png`, and a variant outside 1 to 3 gives null.
const char* pictureOf(enumConsumableType type, int variant, bool colouredStar) {
    static const char* const kEggs[3][3] = {{"egg_a1.png", "egg_a2.png", "egg_a3.png"},
                                            {"egg_b1.png", "egg_b2.png", "egg_b3.png"},
                                            {"egg_c1.png", "egg_c2.png", "egg_c3.png"}};
    switch (type) {
        case CONSUMABLE_EGG_A:
        case CONSUMABLE_EGG_B:
        case CONSUMABLE_EGG_C:
            return variant >= 1 && variant <= 3 ? kEggs[type][variant - 1] : nullptr;
        case CONSUMABLE_POWER_SHOCK:
            return "item_shock.png";
        case CONSUMABLE_POWER_FREEZING:
            return "item_ice.png";
        case CONSUMABLE_POWER_LIGHTING:
            return "item_light.png";
        case CONSUMABLE_POWER_BOMB:
            return "item_bomb.png";
        case CONSUMABLE_POWER_DARTS:
            return "item_darts.png";
        case CONSUMABLE_POWER_NET:
            return "item_net.png";
        case CONSUMABLE_POWER_SHIELD:
            return "item_shield.png";
        case CONSUMABLE_POWER_HEALTH:
            return "item_life.png";
        case CONSUMABLE_POWER_TAIL:
            return "item_mace.png";
        case CONSUMABLE_BONUS_KEY:
            return "star_bonus.png";
        case CONSUMABLE_STAR_BLUE:
            return colouredStar ? "star_blue.png" : "star_none.png";
        case CONSUMABLE_STAR_GREEN:
            return colouredStar ? "star_green.png" : "star_none.png";
        case CONSUMABLE_STAR_ORANGE:
            return colouredStar ? "star_orange.png" : "star_none.png";
        case CONSUMABLE_STAR_PURPLE:
            return colouredStar ? "star_purple.png" : "star_none.png";
        default:
            return nullptr;
    }
}

// The range test relies on the N types having consecutive enum values. The P types fall through to
// the last format.
const char* bonusEggFormat(enumConsumableType type) {
    if (type == CONSUMABLE_BONUS_EGG) return "mb_egg_nml_%02d.png";
    if (type >= CONSUMABLE_BONUS_EGG_N2 && type <= CONSUMABLE_BONUS_EGG_N8) return "mb_egg_np_%02d.png";
    return "mb_egg_sp_%02d.png";
}

const char* bonusEggOverlay(enumConsumableType type) {
    switch (type) {
        case CONSUMABLE_BONUS_EGG_N2:
            return "mb_egg_np_b2.png";
        case CONSUMABLE_BONUS_EGG_N4:
            return "mb_egg_np_b4.png";
        case CONSUMABLE_BONUS_EGG_N8:
            return "mb_egg_np_b8.png";
        case CONSUMABLE_BONUS_EGG_P2:
            return "mb_egg_sp_b2.png";
        case CONSUMABLE_BONUS_EGG_P4:
            return "mb_egg_sp_b4.png";
        default:
            return nullptr;
    }
}

JellyFish* avatar() {
    return Player::m_instance != nullptr ? Player::m_instance->m_jelly : nullptr;
}

}  // namespace

float SwarmConsumable::displayScale() {
    return isiPad() ? 2.0f : 1.0f;
}

// With no score keeper there is no zone to check, so the star counts as coloured.
bool SwarmConsumable::showsStarColour() const {
    const ScoreKeeper* keeper = ScoreKeeper::m_instance;
    if (keeper == nullptr) return true;
    return keeper->m_zone != 1 && !keeper->m_resumedFromCheckpoint;
}

SwarmConsumable::SwarmConsumable(enumConsumableType type, float radius, int variant, bool farFromView,
                                 bool farFromAvatar)
    : m_type(type), m_radius(radius), m_variant(variant) {
    init();
    choosePicture();
    if (isBonusEgg()) {
        auto& cache = platform::FrameCache::instance();
        char name[32];
        // A missing frame is stored as null rather than skipped, so index 0 to 7 always matches
        // picture 1 to 8 and the modulo in `update` stays in bounds. Each found frame is retained
        // because the vector holds bare pointers; the destructor releases them.
        for (int n = 1; n <= 8; ++n) {
            std::snprintf(name, sizeof name, bonusEggFormat(type), n);
            platform::SpriteFrame* frame = cache.spriteFrameByName(name);
            if (frame != nullptr) frame->retain();
            m_animationFrames.push_back(frame);
        }
        m_animationPosition = float(lrand48() % 8);
        if (platform::SpriteFrame* frame = m_animationFrames[size_t(m_animationPosition)])
            setDisplayFrame(frame);
        // The target is an unwrapped frame count 4 to 12 steps ahead of the start. Starting at 5,
        // it lies between 9 and 17, so a run may pass the end of the eight frames and wrap.
        m_targetFrame = int(m_animationPosition) + 4 + int(lrand48() % 9);
        if (const char* overlay = bonusEggOverlay(type)) {
            m_overlay = platform::Sprite::createWithSpriteFrameName(overlay);
            if (m_overlay != nullptr) {
                // The badge is added to the batch node, not to this sprite, so it doesn't follow
                // the egg by itself and must be moved and removed explicitly. The extra reference
                // keeps the pointer valid until the destructor.
                m_overlay->retain();
                if (ZoruGlobal::m_batchNode01 != nullptr) ZoruGlobal::m_batchNode01->addChild(m_overlay, 100);
            }
        }
    }
    if (isStar()) setRotation(uniform01() * 180.0f);
    if ((type >= CONSUMABLE_POWER_SHOCK && type <= CONSUMABLE_POWER_NET) || type == CONSUMABLE_POWER_TAIL) {
        runAction(platform::RepeatForever::create(platform::RotateBy::create(6.0f, 360.0f)));
    } else if (type == CONSUMABLE_POWER_SHIELD || type == CONSUMABLE_POWER_HEALTH) {
        runAction(platform::RepeatForever::create(platform::Sequence::create(
            platform::ScaleTo::create(1.0f, 1.2f), platform::ScaleTo::create(1.0f, 1.0f))));
    }
    // Must follow `choosePicture`, since the spacing test uses the content size of the frame now
    // shown.
    place(farFromView, farFromAvatar);
    applyDisplayPosition();
    if (m_overlay != nullptr) {
        // The badge's rotation is copied only here, which suffices because `update` never turns a
        // bonus egg.
        m_overlay->setRotation(getRotation());
        m_overlay->setPosition(getPosition());
    }
}

SwarmConsumable::~SwarmConsumable() {
    if (m_overlay != nullptr) {
        // Detach the badge before giving up our reference; otherwise it would stay in the batch
        // node after its egg is gone.
        m_overlay->removeFromParentAndCleanup(true);
        m_overlay->release();
        m_overlay = nullptr;
    }
    for (platform::SpriteFrame* frame : m_animationFrames) {
        if (frame != nullptr) frame->release();
    }
    m_animationFrames.clear();
}

void SwarmConsumable::choosePicture() {
    const char* name = isBonusEgg() ? nullptr : pictureOf(m_type, m_variant, isStar() && showsStarColour());
    if (name == nullptr) {
        // An egg with an unknown variant keeps its lack of a picture silently; the message is only
        // for other types without a name.
        if (!isBonusEgg() && !isEgg()) std::printf("consumable : unknown type\n");
        return;
    }
    if (platform::SpriteFrame* frame = platform::FrameCache::instance().spriteFrameByName(name))
        setDisplayFrame(frame);
}

// Moves this sprite only; callers with a badge must then copy the position to it. On a tablet,
// world (100, -50) is displayed at (200, -100).
void SwarmConsumable::applyDisplayPosition() {
    const float k = displayScale();
    setPosition(k * m_position.x, k * m_position.y);
}

void SwarmConsumable::setPositionB2(const b2Vec2& position) {
    m_position = position;
    applyDisplayPosition();
    if (m_overlay != nullptr) m_overlay->setPosition(getPosition());
}

// Proposes one position without checking it. False means the type has no placement rule. For
// power-ups it also sets a new rotation on each draw.
bool SwarmConsumable::drawCandidate(b2Vec2& candidate) {
    switch (m_type) {
        case CONSUMABLE_EGG_A:
        case CONSUMABLE_EGG_B:
        case CONSUMABLE_EGG_C: {
            // Higher variants lie closer to the centre: 352 for variant 3, 704 for variant 2 and
            // 1056 for the rest.
            const float outer = m_variant == 3 ? 352.0f : (m_variant == 2 ? 704.0f : 1056.0f);
            candidate = Util::rand_pos_inside_sphereBox2D(outer, 0.0f);
            return true;
        }
        case CONSUMABLE_POWER_SHOCK:
        case CONSUMABLE_POWER_FREEZING:
        case CONSUMABLE_POWER_LIGHTING:
        case CONSUMABLE_POWER_BOMB:
        case CONSUMABLE_POWER_DARTS:
        case CONSUMABLE_POWER_NET:
        case CONSUMABLE_POWER_SHIELD:
        case CONSUMABLE_POWER_HEALTH:
        case CONSUMABLE_POWER_TAIL:
            // Uniform over a square centred on the origin, reaching 792 to each side.
            candidate.x = (uniform01() - 0.5f) * 1584.0f;
            candidate.y = (uniform01() - 0.5f) * 1584.0f;
            setRotation(Util::rand_float(0.0f, 360.0f));
            return true;
        case CONSUMABLE_STAR_BLUE:
        case CONSUMABLE_STAR_GREEN:
        case CONSUMABLE_STAR_ORANGE:
        case CONSUMABLE_STAR_PURPLE:
            if (m_variant == 0) {
                candidate = Util::rand_pos_inside_sphereBox2D(1056.0f, 792.0f);
            } else if (m_variant == 1) {
                candidate = Util::rand_pos_inside_sphereBox2D(792.0f, 264.0f);
            } else {
                candidate = Util::rand_pos_inside_sphereBox2D(264.0f, 0.0f);
            }
            return true;
        case CONSUMABLE_BONUS_KEY:
        case CONSUMABLE_BONUS_EGG:
        case CONSUMABLE_BONUS_EGG_N2:
        case CONSUMABLE_BONUS_EGG_N4:
        case CONSUMABLE_BONUS_EGG_N8:
        case CONSUMABLE_BONUS_EGG_P2:
        case CONSUMABLE_BONUS_EGG_P4:
            // The candidate is left as it was; `place` supplies the position for these types.
            return true;
        default:
            std::printf("consumable : position generation error\n");
            return false;
    }
}

// Redraws until a candidate passes or the draws run out. Without an avatar the distance rules are
// skipped, but the overlap test still applies. Every distance here is in world units, hence the
// division of window and sprite size by the display scale: a 1024 by 768 window at scale 2 gives a
// view distance of 512.
void SwarmConsumable::place(bool farFromView, bool farFromAvatar) {
    JellyFish* jelly = avatar();
    const b2Vec2 a = jelly != nullptr ? jelly->getPosition() : b2Vec2(0, 0);
    const float k = displayScale();
    const platform::Size win = platform::Director::instance().getWinSize();
    const float view = std::max(win.width, win.height) / k;
    const float width = getContentSize().width / k;

    b2Vec2 candidate = m_position;
    m_placed = false;
    for (int draw = 0; draw < kMaxPlacementDraws; ++draw) {
        if (!drawCandidate(candidate)) {
            // A type without a rule stays at its current position and counts as placed, so the
            // manager doesn't drop it.
            candidate = m_position;
            m_placed = true;
            break;
        }
        if (m_type == CONSUMABLE_BONUS_KEY) {
            // The key goes to the stage centre, with no distance or overlap test.
            candidate.SetZero();
            m_placed = true;
            break;
        }
        if (jelly != nullptr && farFromView && (candidate - a).Length() <= view) continue;
        // The limit is 739.2 squared, compared without a square root.
        if (jelly != nullptr && farFromAvatar && (candidate - a).LengthSquared() <= 546416.64f) continue;
        // Outermost stars must be more than 1320 from the avatar, though their band ends at 1056
        // from the centre. They therefore land on the far side of the stage, and with the avatar
        // near the centre no draw can pass, leaving the star unplaced.
        if (isStar() && m_variant == 0 && jelly != nullptr && int((candidate - a).LengthSquared()) < 1742401)
            continue;
        if (isBonusEgg()) {
            candidate = Util::rand_pos_inside_sphereBox2D(1056.0f, 100.0f);
            setRotation(Util::rand_float(0.0f, 360.0f));
        }
        if (checkIfOverlapped(candidate, width)) continue;
        m_placed = true;
        break;
    }
    // Stored even when every draw failed, so the position alone doesn't show success; check
    // `isPlaced`.
    m_position = candidate;
}

bool SwarmConsumable::checkIfOverlapped(const b2Vec2& position, float r) {
    if (BlockElements::m_instance != nullptr && BlockElements::m_instance->checkIfPosOverlapped(position, r))
        return true;
    for (const SwarmConsumable* other : ConsumableManager::getConsumableList()) {
        // The spacing depends only on the width passed in, not on either item's contact radius.
        // Doubling the square demands about 1.41 times that width between centres: for 40,
        // anything within about 56.6 counts as overlapping.
        if ((other->getPositionB2() - position).LengthSquared() <= 2.0f * r * r) return true;
    }
    return false;
}

void SwarmConsumable::update() {
    if (isBonusEgg()) {
        const int n = 8;
        if (m_pauseTimer > 0.0f) {
            // Counts down a sixtieth of a second per call, so pauses last their nominal time at 60
            // calls a second.
            m_pauseTimer -= 0.016666668f;
            if (m_pauseTimer <= 0.0f) {
                m_pauseTimer = 0.0f;
                // Wrapping the reached target keeps the position small and continues from the
                // frame on show. A target of 11 resumes at 3, with the next target between 7 and
                // 15.
                m_animationPosition = float(m_targetFrame % n);
                m_targetFrame = int(m_animationPosition) + 4 + int(lrand48() % 9);
            }
        } else {
            // Advances about 17 frames a second at 60 calls. From 5 to a target of 11 takes 22
            // calls; the count is then clamped to 11, frame index 3 is shown and a pause of 0.5 to
            // just under 2 seconds begins.
            m_animationPosition += 0.28125f;
            int f = int(m_animationPosition);
            if (f >= m_targetFrame) {
                f = m_targetFrame;
                m_pauseTimer = float(lrand48() % 1500) / 1000.0f + 0.5f;
            }
            if (platform::SpriteFrame* frame = m_animationFrames[size_t(f % n)]) setDisplayFrame(frame);
        }
        return;
    }
    if (!isStar() && m_type != CONSUMABLE_BONUS_KEY) return;
    // Reverses the swing after three calls at the speed limit. Speed grows by 0.01 degrees per
    // call, so the first climb to 2 takes about 200 calls, and each later sweep from one limit to
    // the other about 400.
    if (m_swingCount >= 3) {
        m_swingCount = 0;
        m_angularAcceleration = -m_angularAcceleration;
    }
    m_angularSpeed += m_angularAcceleration;
    if (m_angularAcceleration > 0.0f && m_angularSpeed > 2.0f) {
        m_angularSpeed = 2.0f;
        ++m_swingCount;
    } else if (m_angularAcceleration < 0.0f && m_angularSpeed < -2.0f) {
        m_angularSpeed = -2.0f;
        ++m_swingCount;
    }
    setRotation(getRotation() + m_angularSpeed);
    if (--m_sparkleCountdown <= 0) {
        const bool sparkles = m_type == CONSUMABLE_BONUS_KEY || showsStarColour();
        if (sparkles && ZoruGlobal::m_batchNode02 != nullptr) {
            const float spread = isiPad() ? 24.0f : 12.0f;
            const float dx = (2.0f * uniform01() - 1.0f) * spread;
            const float dy = (2.0f * uniform01() - 1.0f) * spread;
            AnimatedQuadManager::add(new StarSparkling(getPosition().x + dx, getPosition().y + dy,
                                                       ConsumableManager::sparkleColour(m_type)));
        }
        // The wait of 10 to 109 calls restarts even when no sparkle was made, so a star without
        // its colour simply keeps counting.
        m_sparkleCountdown = int(lrand48() % 100) + 10;
    }
}
