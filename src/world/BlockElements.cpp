/*
 * Builds the obstacles of an inner stage, scatters them so that they keep apart, animates them,
 * and turns the avatar's distance to the nearest one into forces. setupNewWorld makes and places
 * the blocks; updateWithPlayer then runs every frame over the same m_blocks list, which owns them.
 * Hold state, held block and hold time carry over from frame to frame, so a pull or bounce can
 * outlast the contact that began it. setupNewWorld only appends, so releaseAll has to run first
 * when the blocks of an earlier stage must go.
 */
#include "src/world/BlockElements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/core/Director.h"
#include "platform/core/Layer.h"
#include "platform/core/Log.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/Util.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/data/CSV.h"
#include "src/data/LevelDataMgr.h"
#include "src/world/BlockElementsDataContainer.h"
#include "src/world/JellyFish.h"

namespace {

// The order must match BLOCK_PROPERTY, because slotOf returns the index and it is used directly as
// the slot: "grav" is at 1, which is BP_GRAV.
constexpr std::array<std::string_view, BP_COUNT> kKeywords = {
    "bounce",     "grav",         "gravtimer",      "killer",       "speed",
    "timelength", "powerup_type", "rotation_speed", "scaling_speed"};

constexpr float kStageRim = 1056;
// Free space kept between the rims of two obstacles, in world units.
constexpr float kPlacementGap = 100;

// Sprite coordinates are twice the world units on a tablet. World to sprite multiplies by this
// factor, sprite to world divides.
float tabletFactor() {
    return isiPad() ? 2.0f : 1.0f;
}

int32_t slotOf(const std::string& word) {
    for (size_t i = 0; i < kKeywords.size(); ++i)
        if (word == kKeywords[i]) return int32_t(i);
    return -1;
}

// The value of a property line by the type of its text; false for text that is no number or
// boolean.
bool propertyValue(int32_t slot, const std::vector<std::string>& line, float& value) {
    // A keyword line without a value fails here, and createNewBlock then gives up the whole block,
    // not just the property.
    if (line.size() < 2) return false;
    // Handled before the type check because it may carry a range. With a third field the speed is
    // drawn between the two values, so blocks of one type can spin at different rates.
    if (slot == BP_ROTATION_SPEED) {
        const float lo = CSV::StringToNumber<float>(line[1]);
        value = line.size() > 2 ? Util::rand_float(lo, CSV::StringToNumber<float>(line[2])) : lo;
        return true;
    }
    switch (CSV::checkCSVStringType(line[1])) {
        case CSV::CSV_TYPE_FLOAT:
            value = CSV::StringToNumber<float>(line[1]);
            return true;
        case CSV::CSV_TYPE_INT:
            value = float(CSV::StringToNumber<int32_t>(line[1]));
            return true;
        // A boolean is stored as 1 or 0, so has() is true for a "false" line as well: it tells
        // that the line exists, not what it says.
        case CSV::CSV_TYPE_BOOL:
            value = line[1] == "true" ? 1.0f : 0.0f;
            return true;
        default:
            return false;
    }
}

SFX_TYPE hitSound(int32_t type) {
    switch (type) {
        case 10000:
            return SFX_BLIP_1;
        case 10001:
            return SFX_BLIP_2;
        case 10002:
            return SFX_BLIP_3;
        default:
            return SFX_BLIP_4;
    }
}

void playEffect(SFX_TYPE id) {
    // Without a sound manager the game goes on silently.
    if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(id);
}

}  // namespace

b2Vec2 t_BlockData::position() const {
    // A block without a sprite counts as lying at the centre of the stage.
    if (sprite == nullptr) return {0, 0};
    const platform::Vec2 p = sprite->getPosition();
    const float k = tabletFactor();
    return {p.x / k, p.y / k};
}

BlockElements::BlockElements() {
    BlockElementsDataContainer::Instance();
}

BlockElements::~BlockElements() {
    // Blocks hold retained sprites and frames, which only destroyBlock gives back; clearing the
    // vector alone would leak them.
    releaseAll();
    delete BlockElementsDataContainer::m_instance;
}

void BlockElements::init(platform::Layer* layer) {
    if (layer == nullptr) return;
    const platform::Size win = platform::Director::instance().getWinSize();
    setPosition(win.width / 2, win.height / 2);
    // Only this node goes into the layer. The obstacle sprites are children of m_batchNode01, so
    // moving this node does not move them.
    layer->addChild(this, 4);
}

// A bonus planet gets no obstacles, but the hold is still reset below, so no pull from the
// previous stage carries over.
void BlockElements::setupNewWorld(bool bonusPlanet) {
    int32_t created = 0, left = 0;
    if (!bonusPlanet) {
        if (const t_levelData* row = LevelDataMgr::Instance()->getLevelData(-1)) {
            for (int32_t k = 0; k < kTypeCount; ++k) {
                for (int32_t n = 0; n < row->blockCnt[k]; ++n) {
                    t_BlockData* block = createNewBlock(kFirstType + k);
                    if (block == nullptr) continue;
                    // The block joins the list before it has a place. On failure it is still the
                    // last entry, so pop_back removes the right one; destroyBlock does not touch
                    // the list itself.
                    m_blocks.push_back(block);
                    if (!setANonOverlappedPos(block)) {
                        m_blocks.pop_back();
                        destroyBlock(block);
                        ++left;
                        continue;
                    }
                    ++created;
                }
            }
        }
    }
    if (left > 0)
        platform::logLine("block : %d obstacles found no free place and were left out\n", int(left));
    m_heldBlock = nullptr;
    m_lastTouched = nullptr;
    m_holdState = 0;
    platform::logLine("total block :: %d\n", int(created));
}

// Returns a block at the origin, owned by the caller and not yet in m_blocks. The result is null
// when the type has no definition or no frames, when a property value cannot be read, or when the
// first frame gives no sprite.
t_BlockData* BlockElements::createNewBlock(int32_t type) {
    const t_BlockContainerData* def = BlockElementsDataContainer::Instance()->getDefinition(type);
    if (def == nullptr || def->frames.empty()) return nullptr;
    auto* block = new t_BlockData();
    block->type = type;
    for (const std::vector<std::string>& line : def->properties) {
        // line[0] exists because the container stores only lines whose first field is a keyword.
        const int32_t slot = slotOf(line[0]);
        float value = 0;
        if (slot < 0) continue;
        // No sprite or frame is held yet at this point, so a plain delete is enough; after the
        // retains below, destroyBlock would be needed.
        if (!propertyValue(slot, line, value)) {
            delete block;
            return nullptr;
        }
        // If a keyword is repeated, the last line wins.
        block->properties[slot] = value;
    }
    platform::FrameCache& frames = platform::FrameCache::instance();
    block->sprite = platform::Sprite::createWithSpriteFrameName(def->frames.front());
    if (block->sprite == nullptr) {
        delete block;
        return nullptr;
    }
    // Paired with the release in destroyBlock. It also keeps the sprite alive when there is no
    // batch node to hold it.
    block->sprite->retain();
    block->sprite->setPosition(0, 0);
    if (ZoruGlobal::m_batchNode01 != nullptr) ZoruGlobal::m_batchNode01->addChild(block->sprite, 2);
    // Half the width of the first frame, in world units: 64 wide gives 32 on a phone, and 128 wide
    // gives 32 on a tablet. It is not updated when the animation changes the frame or the scale.
    block->radius = block->sprite->getTextureRect().size.width / (2 * tabletFactor());
    // The start frame is never the last of several: 5 frames give 0 to 3. frameStep begins at 1,
    // so starting on the last frame would make the first advance run past the end of the list.
    const int32_t count = int32_t(def->frames.size());
    // One frame gives no range to start in: frame 0, no pulse, no growth.
    block->frame = count > 1 ? int32_t(lrand48() % (count - 1)) : 0;
    block->animationSpeed = def->animationSpeed;
    for (const std::string& name : def->frames) {
        // A frame that is not found still takes its place as null, so the indices keep matching
        // the definition; the code that displays frames skips nulls.
        platform::SpriteFrame* f = frames.spriteFrameByName(name);
        if (f != nullptr) f->retain();
        block->frames.push_back(f);
    }
    if (platform::SpriteFrame* f = block->frames[size_t(block->frame)]) block->sprite->setDisplayFrame(f);
    if (!def->filterFrame.empty()) {
        block->filterSprite = platform::Sprite::createWithSpriteFrameName(def->filterFrame);
        if (block->filterSprite != nullptr) {
            block->filterSprite->retain();
            block->filterSprite->setPosition(0, 0);
            if (ZoruGlobal::m_batchNode01 != nullptr)
                ZoruGlobal::m_batchNode01->addChild(block->filterSprite, 100);
            block->filterSprite->setColor(def->filterColor);
            block->filterSprite->setScale(def->filterScale);
            block->filterScale = def->filterScale;
            block->filterSpeed = def->filterSpeed;
            // Starts the filter partway through its negative phase, in line with the start frame:
            // frame 1 of 5 gives -0.25.
            block->pulse = count > 1 ? -(float(block->frame) / float(count - 1)) : 0;
        }
    }
    return block;
}

// Draws random centres until one is clear of every block in the list, at most kMaxPlacementDraws
// times. On false the sprite has not been moved.
bool BlockElements::setANonOverlappedPos(t_BlockData* block) {
    if (block == nullptr || block->sprite == nullptr) return false;
    for (int32_t draw = 0; draw < kMaxPlacementDraws; ++draw) {
        const b2Vec2 c = Util::rand_pos_inside_sphereBox2D(kStageRim, 0);
        bool clear = true;
        // The block itself is in the list, still at the centre: it keeps clear of the centre too.
        for (const t_BlockData* other : m_blocks) {
            // With radii 40 and 50 the centres must be more than 190 apart. Because setupNewWorld
            // lists the block before placing it, a block of radius 40 also ends up more than 2 *
            // 40 + 100 = 180 from the stage centre.
            if ((c - other->position()).Length() <= block->radius + other->radius + kPlacementGap) {
                clear = false;
                break;
            }
        }
        if (!clear) continue;
        const float k = tabletFactor();
        block->sprite->setPosition(k * c.x, k * c.y);
        if (block->filterSprite != nullptr) block->filterSprite->setPosition(k * c.x, k * c.y);
        return true;
    }
    return false;
}

bool BlockElements::checkIfPosOverlapped(const b2Vec2& position, float radius) const {
    // The two circles touch. (A bound of 2 r^2 + R^2 on the squared distance, smaller than
    // (r + R)^2 for every item smaller than twice the obstacle, would let items sit on an
    // obstacle's edge.)
    for (const t_BlockData* b : m_blocks) {
        const b2Vec2 d = position - b->position();
        const float reach = radius + b->radius;
        // Compares squares to save the root. Touching counts as overlap: radii 20 and 40 still
        // overlap at a distance of exactly 60.
        if (d.LengthSquared() <= reach * reach) return true;
    }
    return false;
}

// Frees one block and clears the pointers that refer to it, so the next update does not follow a
// dead one. Taking it out of m_blocks is left to the caller.
void BlockElements::destroyBlock(t_BlockData* block) {
    if (block == nullptr) return;
    if (block == m_heldBlock) m_heldBlock = nullptr;
    if (block == m_lastTouched) m_lastTouched = nullptr;
    for (platform::Sprite* s : {block->sprite, block->filterSprite}) {
        if (s == nullptr) continue;
        // The block's own reference keeps the sprite alive while its parent lets go, so the
        // release has to come second.
        s->removeFromParentAndCleanup(true);
        s->release();
    }
    for (platform::SpriteFrame* f : block->frames)
        if (f != nullptr) f->release();
    delete block;
}

void BlockElements::releaseAll() {
    // From here until clear() the list holds freed pointers, so nothing in between may read it.
    for (t_BlockData* b : m_blocks) destroyBlock(b);
    m_blocks.clear();
    m_heldBlock = nullptr;
    m_lastTouched = nullptr;
    m_holdState = 0;
}

// m_lastTouched stays as it is, so a contact that simply goes on does not play its hit sounds
// again.
void BlockElements::releaseHold() {
    m_heldBlock = nullptr;
    m_holdState = 0;
    m_holdTime = 0;
}

// The clock gains animationSpeed per second and gives one frame each time it passes 100, so a
// speed of 200 shows about two frames a second. Only one step is taken per call, however large dt
// is.
void BlockElements::animate(t_BlockData& b, float dt) {
    const int32_t count = int32_t(b.frames.size());
    b.animationClock += dt * b.animationSpeed;
    bool advance = false;
    if (b.animationClock > 100) {
        b.animationClock -= 100;
        advance = true;
    }
    b.filterClock += dt * b.filterSpeed;
    if (b.filterSprite != nullptr && b.filterSpeed == 0) b.filterClock += dt * 100;
    if (b.filterClock > 100) b.filterClock -= 100;
    // The sign of pulse selects the phase: -1 climbs to 0 in 1/70 second, 2 falls to 0 in one
    // second. Clamping at 0 keeps one phase from running over into the other; at 0 the filter
    // keeps its last opacity and scale.
    if (b.pulse < 0)
        b.pulse = std::min(b.pulse + 70 * dt, 0.0f);
    else if (b.pulse > 0)
        b.pulse = std::max(b.pulse - 2 * dt, 0.0f);
    // The angle comes from the animation clock, so animationSpeed affects the spin too: speed 0.01
    // at clock 50 gives 180 degrees.
    if (b.has(BP_ROTATION_SPEED)) b.sprite->setRotation(b.get(BP_ROTATION_SPEED, 0) * 360 * b.animationClock);
    // Grows with the frame, from 1 to 1.15: frame 2 of 5 gives 1.075. A single frame is excluded
    // because it would divide by zero.
    if (b.has(BP_SCALING_SPEED) && count > 1)
        b.sprite->setScale(1 + 0.15f * float(b.frame) / float(count - 1));
    if (advance && count >= 2) {
        b.frame += b.frameStep;
        // These two tests must come before the step is turned round. Once flipped at frame 0 the
        // step is positive, and the flash that marks the return to the first frame would never
        // start.
        if (b.frame == 1 && b.frameStep < 0) b.pulse = -1;
        if (b.frame == 0 && b.frameStep < 0) b.pulse = 2;
        // Back and forth: A B C B A B C ...
        if (b.frame >= count - 1 || b.frame <= 0) b.frameStep = -b.frameStep;
        if (platform::SpriteFrame* f = b.frames[size_t(b.frame)]) b.sprite->setDisplayFrame(f);
    }
    if (b.filterSprite == nullptr) return;
    if (b.filterSpeed != 0) {
        // A filter with a speed only spins, clock 25 being 90 degrees; the pulse is shown only by
        // filters without one.
        b.filterSprite->setRotation(b.filterClock / 100 * 360);
    } else if (b.pulse < 0) {
        b.filterSprite->setOpacity(uint8_t((b.pulse + 1) * 255));
        b.filterSprite->setScale(0.8f + 0.35f * (b.pulse + 1));
    } else if (b.pulse > 0) {
        // Fades and shrinks together: pulse 2 gives full opacity at 1.15 times filterScale, pulse
        // 1 gives opacity 127 at 0.975 times.
        b.filterSprite->setOpacity(uint8_t(std::min(b.pulse * 0.5f, 1.0f) * 255));
        b.filterSprite->setScale((0.8f + 0.35f * 0.5f * b.pulse) * b.filterScale);
    }
}

// Animates every block while looking for the nearest, sets the hold state from that distance, then
// applies the force of the held block. With radius r, contact lies within 1.5 r and the pull
// between that and 4 r.
void BlockElements::updateWithPlayer(JellyFish* avatar, float dt) {
    // Valid for one frame only: the contact branch has to set it again each time.
    m_steeringLock = 0;
    // Without an avatar the obstacles still animate; nothing pushes or pulls.
    const b2Vec2 p = avatar != nullptr ? avatar->getPosition() : b2Vec2(0, 0);

    t_BlockData* nearest = nullptr;
    float nearestDistance = 9999999;
    for (t_BlockData* b : m_blocks) {
        animate(*b, dt);
        const float d = (p - b->position()).Length();
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = b;
        }
    }

    if (avatar == nullptr) return;
    if (nearest == nullptr) {
        m_lastTouched = nullptr;
    } else {
        const float r = nearest->radius;
        // Type 10002 reaches less far: with radius 50 it acts within 140 instead of 200.
        const float reach = (nearest->type == 10002 ? 0.7f : 1.0f) * 4 * r;
        if (nearestDistance > reach) {
            // Only the held block's own distance may end its hold here. If another block is
            // nearest, the hold goes on until the 4 r test further down.
            if (m_holdState != 0 && nearest == m_heldBlock) {
                m_holdState = 0;
                m_heldBlock = nullptr;
            }
            m_lastTouched = nullptr;
        } else if (nearestDistance > 1.5f * r) {
            // A block already held is left alone, so its pull and pause rhythm, or a bounce still
            // running, is not restarted every frame.
            if (nearest != m_heldBlock && nearest->has(BP_GRAV)) {
                m_holdState = 1;
                m_heldBlock = nearest;
                m_holdTime = 0;
            }
            m_lastTouched = nullptr;
        } else {
            m_steeringLock = 1;
            m_holdState = 3;
            if (nearest->has(BP_BOUNCE)) {
                m_bounceVector = nearest->get(BP_BOUNCE, 0) * Util::normalize(p - nearest->position());
                avatar->setMaxSpeed(nearest->get(BP_SPEED, 1) * avatar->getVelocity().Length());
                avatar->setForce(m_bounceVector);
                // Sounds play once per contact; m_lastTouched is cleared when the avatar gets
                // beyond 1.5 r.
                if (nearest != m_lastTouched) {
                    m_lastTouched = nearest;
                    playEffect(SFX_BOUNCE_BY_OBSTACLE);
                    platform::logLine("hit %d\n", int(nearest->type));
                    playEffect(hitSound(nearest->type));
                }
            }
            if (!nearest->has(BP_GRAV)) m_heldBlock = nullptr;
            // Zeroed on every frame of contact, so the timelength of a bounce counts from about
            // the moment the avatar leaves.
            m_holdTime = 0;
        }
    }

    if (m_heldBlock == nullptr) return;
    m_holdTime += dt;
    t_BlockData& held = *m_heldBlock;
    const b2Vec2 toBlock = held.position() - p;
    const float g = toBlock.Length();
    // The held block need not be the nearest, so its distance is tested separately.
    if (g >= 4 * held.radius) {
        m_heldBlock = nullptr;
        m_holdState = 0;
        return;
    }
    const float timer = held.get(BP_GRAVTIMER, 1);
    switch (m_holdState) {
        case 1: {
            if (m_holdTime >= timer) {
                m_holdState = 2;
                m_holdTime = 0;
            }
            // Taking at least 32 for the distance bounds the force near the block. With grav 1 the
            // pull is about 2.3 at distance 100 and about 22.8 at 32 or closer.
            const float c = std::max(g, 32.0f);
            const float strength = held.get(BP_GRAV, 1) * 0.7f * 100000 / (1 + 3 * c * c);
            avatar->setForce(strength * Util::normalize(toBlock));
            break;
        }
        // The pause lasts as long as the pull, one gravtimer each, and applies no force.
        case 2:
            if (m_holdTime >= timer) {
                m_holdState = 1;
                m_holdTime = 0;
            }
            break;
        case 3:
            if (held.has(BP_BOUNCE)) {
                avatar->setMaxSpeed(6000);
                // Repeats the push of the last bouncing contact, so its direction stays fixed
                // after the avatar has left.
                avatar->setForce(m_bounceVector);
            }
            if (m_holdTime >= held.get(BP_TIMELENGTH, 1)) {
                avatar->setMaxSpeed2(120 * held.get(BP_SPEED, 1), 0.5f);
                // Held blocks all have "grav", so if the avatar is still within the pull range and
                // this block is nearest, the next frame takes hold again with a fresh pull.
                m_heldBlock = nullptr;
                m_holdTime = 0;
            }
            break;
        default:
            break;
    }
}
