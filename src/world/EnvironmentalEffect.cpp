/*
 * Fills the background with pulsing bubbles by repeating one random pattern over window-sized
 * tiles. init draws the pattern into m_slots; every frame updateSystem lays it over the nine tiles
 * around the camera, has createNewBubble fill each visible slot, and then animates all bubbles.
 * Bubbles are kept in a bounded pool and reused once out of view. Each refers to its slot by
 * index, so m_slots must not shrink while bubbles exist.
 */
#include "src/world/EnvironmentalEffect.h"

#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Director.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/Util.h"
#include "src/app/ZoruGlobal.h"

namespace {

constexpr float kStageRadius = 1056;
constexpr float kEdge = 1320;  // the parallax shifts are fractions of the camera's way to the edge
// The camera's own tile comes first, so it is served first when the pool runs short.
constexpr int kTileOrder[9][2] = {{0, 0}, {-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                  {0, 1}, {1, -1},  {1, 0},  {1, 1}};

float bubbleSize() {
    return isiPad() ? 128.0f : 64.0f;
}

const char* bubbleFrame(int32_t planetId, int32_t layer) {
    static const char* const kFrames[5][2] = {{"jelly_blue_bg.png", "jelly_blue_fg.png"},
                                              {"jelly_blue_bg.png", "jelly_blue_fg.png"},
                                              {"jelly_green_bg.png", "jelly_green_fg.png"},
                                              {"jelly_orange_bg.png", "jelly_orange_fg.png"},
                                              {"jelly_purple_bg.png", "jelly_purple_fg.png"}};
    int32_t i = planetId - 10000;
    // Planets 10000 to 10004 have a row each, so 10003 gives the orange pair; any other id falls
    // back to the first row.
    if (i < 0 || i > 4) i = 0;
    return kFrames[i][layer == 0 ? 0 : 1];
}

// Degrees to radians for the pulse, whose half cycle is 180 degrees.
float halfCycle(float time, float period) {
    // For example, time 2.5 of period 10 is 45 degrees, returned in radians.
    return Util::radians(time / period * 180.0f);
}

}  // namespace

EnvironmentalEffect* EnvironmentalEffect::create() {
    auto* effect = new EnvironmentalEffect();
    // This is only the plain node setup. Nothing is updated until the init with camera and player
    // has scheduled updateSystem.
    effect->init();
    effect->autorelease();
    return effect;
}

EnvironmentalEffect::~EnvironmentalEffect() {
    for (t_enviroBubbleData* b : m_bubbles) {
        // Matches the retain in createNewBubble; detaching the sprites from the batch node is the
        // job of onExit.
        if (b->sprite != nullptr) b->sprite->release();
        delete b;
    }
}

float EnvironmentalEffect::bubbleRadius(float scale) const {
    return scale * bubbleSize();
}

b2Vec2 EnvironmentalEffect::parallaxOffset(int32_t layer, float cx, float cy) {
    // Layer 0 shifts four times as far as the other: with the camera at x 660, half way to the
    // edge, by 100 against 25.
    const float depth = layer == 0 ? 200.0f : 50.0f;
    return {depth * cx / kEdge, depth * cy / kEdge};
}

void EnvironmentalEffect::init(platform::Camera* camera, Player* player, int32_t planetId) {
    if (camera == nullptr || player == nullptr) return;
    m_camera = camera;
    m_player = player;
    m_planetId = planetId;
    Util::reseed();
    const platform::Size win = platform::Director::instance().getWinSize();
    const float w = win.width, h = win.height;
    m_slots.clear();
    for (int i = 0; i < kSlotCount; ++i) {
        t_enviroBubbleDataExtra slot;
        // Slots alternate between the two layers, and only slots of the same layer have to keep
        // apart.
        slot.layer = i % 2;
        // A crowded window may leave no room apart; after a while a slot takes the last draw.
        for (int draw = 0; draw < 1000; ++draw) {
            slot.x = Util::rand_float(-w / 2, w / 2);
            slot.y = Util::rand_float(-h / 2, h / 2);
            slot.scale = Util::rand_float(0.3f, 1.5f);
            // The factor 1.5 is the peak of the pulse, so slots are spaced for fully swollen
            // bubbles: size 64 at scale 1 gives 48.
            const float r = bubbleSize() * slot.scale * 0.5f * 1.5f;
            // Keeps the swollen bubble inside its tile, so it does not run into bubbles of the
            // neighbouring tiles either.
            slot.x = std::max(std::min(slot.x, w / 2 - r), -w / 2 + r);
            slot.y = std::max(std::min(slot.y, h / 2 - r), -h / 2 + r);
            bool apart = true;
            for (const t_enviroBubbleDataExtra& o : m_slots) {
                if (o.layer != slot.layer) continue;
                const float ro = bubbleSize() * o.scale * 0.5f * 1.5f;
                if (b2Vec2(slot.x - o.x, slot.y - o.y).Length() < r + ro) {
                    apart = false;
                    break;
                }
            }
            if (apart) break;
        }
        m_slots.push_back(slot);
    }
    schedule(&EnvironmentalEffect::updateSystem);
}

void EnvironmentalEffect::updateSystem(float dt) {
    (void)dt;
    if (!m_active || m_camera == nullptr) return;
    const platform::Size win = platform::Director::instance().getWinSize();
    const float w = win.width, h = win.height;
    float cx = 0, cy = 0, cz = 0;
    m_camera->getCenterXYZ(&cx, &cy, &cz);
    const platform::Rect view(cx - w / 2, cy - h / 2, w, h);
    // Tile 0 spans -w/2 to w/2, like the slot coordinates. With w 480, x 700 lies in tile 1 and x
    // -300 in tile -1; floor is what makes the negative side come out right.
    const int32_t tx = int32_t(std::floor((cx + w / 2) / w + 10000)) - 10000;
    const int32_t ty = int32_t(std::floor((cy + h / 2) / h + 10000)) - 10000;
    const float limit = isiPad() ? 2 * kStageRadius : kStageRadius;
    for (const auto& d : kTileOrder) {
        const float tileX = float(tx + d[0]), tileY = float(ty + d[1]);
        for (size_t j = 0; j < m_slots.size(); ++j) {
            const t_enviroBubbleDataExtra& slot = m_slots[j];
            const b2Vec2 p(slot.x + tileX * w, slot.y + tileY * h);
            // Tests the place before the parallax shift, so whether a slot belongs to the stage
            // does not depend on the camera.
            if (p.Length() >= limit) continue;
            const b2Vec2 shifted = p - parallaxOffset(slot.layer, cx, cy);
            if (Util::intersectsCircleRect({shifted.x, shifted.y}, bubbleRadius(slot.scale), view))
                createNewBubble(slot, {tileX, tileY}, int32_t(j));
        }
    }
    // Must follow the creation loop: new bubbles are placed without the parallax shift and get it
    // here, within the same frame.
    for (t_enviroBubbleData* b : m_bubbles) animate(*b, cx, cy);
}

void EnvironmentalEffect::animate(t_enviroBubbleData& b, float cx, float cy) {
    if (b.sprite == nullptr || b.layer < 0) return;
    // Advances by a fixed step per call, whatever dt is. At 60 calls a second a period of 6 swells
    // for about 1 second and shrinks for 3.
    b.time += 1.0f / 60;
    // The swelling half of the pulse runs three times as fast as the shrinking half.
    if (b.time <= b.period / 2) b.time += 1.0f / 30;
    if (b.time >= b.period) b.time -= b.period;
    const float phase = halfCycle(b.time, b.period);
    const float slotScale = m_slots[size_t(b.slotIndex)].scale;
    // Over one period the phase runs from 0 to 180 degrees. In the middle the bubble is largest,
    // 1.5 times its slot scale, and faintest, with opacity held at 0.7 or above.
    b.sprite->setOpacity(uint8_t(Util::clamp(std::fabs(std::cos(phase)), 0.7f, 1.0f) * 255));
    b.sprite->setScale(slotScale * (1 + 0.5f * std::sin(phase)));
    const b2Vec2 p = b.position - parallaxOffset(b.layer, cx, cy);
    b.sprite->setPosition(p.x, p.y);
}

void EnvironmentalEffect::createNewBubble(const t_enviroBubbleDataExtra& slot, const b2Vec2& tile,
                                          int32_t slotIndex) {
    // updateSystem asks for every visible slot on every frame, so this test is what prevents
    // duplicates. The floats hold whole numbers, so comparing them exactly works.
    for (const t_enviroBubbleData* b : m_bubbles)
        if (b->tileX == tile.x && b->tileY == tile.y && b->slotIndex == float(slotIndex)) return;
    const char* frame = bubbleFrame(m_planetId, slot.layer);
    t_enviroBubbleData* bubble = nullptr;
    if (int(m_bubbles.size()) < kMaxBubbles) {
        if (ZoruGlobal::m_batchNode03 == nullptr) return;
        platform::Sprite* sprite = platform::Sprite::createWithSpriteFrameName(frame);
        if (sprite == nullptr) return;
        sprite->retain();
        ZoruGlobal::m_batchNode03->addChild(sprite, 1);
        bubble = new t_enviroBubbleData();
        bubble->sprite = sprite;
        m_bubbles.push_back(bubble);
    } else {
        const platform::Size win = platform::Director::instance().getWinSize();
        float cx = 0, cy = 0, cz = 0;
        m_camera->getCenterXYZ(&cx, &cy, &cz);
        const platform::Rect view(cx - win.width / 2, cy - win.height / 2, win.width, win.height);
        // With the pool full, takes the first bubble whose sprite, as currently shown, is out of
        // view. If there is none, the slot stays empty and is tried again next frame.
        for (t_enviroBubbleData* b : m_bubbles) {
            if (b->sprite == nullptr) continue;
            if (!Util::intersectsCircleRect(b->sprite->getPosition(), b->sprite->getScale() * bubbleSize(),
                                            view)) {
                bubble = b;
                break;
            }
        }
        if (bubble == nullptr) return;
        if (platform::SpriteFrame* f = platform::FrameCache::instance().spriteFrameByName(frame))
            bubble->sprite->setDisplayFrame(f);
    }
    bubble->period = slot.layer == 0 ? Util::rand_float(5, 10) : Util::rand_float(1, 2);
    // A random starting point keeps the bubbles from pulsing in step.
    bubble->time = Util::rand_float(0, bubble->period);
    bubble->layer = slot.layer;
    bubble->tileX = tile.x;
    bubble->tileY = tile.y;
    bubble->slotIndex = float(slotIndex);
    const platform::Size win = platform::Director::instance().getWinSize();
    bubble->position = {slot.x + tile.x * win.width, slot.y + tile.y * win.height};
    const float phase = halfCycle(bubble->time, bubble->period);
    bubble->sprite->setOpacity(uint8_t(Util::clamp(std::fabs(std::cos(phase)), 0.7f, 1.0f) * 255));
    bubble->sprite->setScale(slot.scale * (1 + 0.5f * std::sin(phase)));
    bubble->sprite->setRotation(Util::rand_float(0, 360));
    bubble->sprite->setPosition(bubble->position.x, bubble->position.y);
}

void EnvironmentalEffect::onExit() {
    // The sprites are children of the batch node, not of this node, so they would stay on screen
    // if not removed here. The bubbles keep their own references until the destructor.
    for (t_enviroBubbleData* b : m_bubbles)
        if (b->sprite != nullptr) b->sprite->removeFromParentAndCleanup(true);
    platform::Node::onExit();
}
