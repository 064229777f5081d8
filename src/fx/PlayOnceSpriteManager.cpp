/*
 * Plays short frame sequences on pooled sprites whose records move between an idle and a running
 * list. init looks up the frames and builds the pool, so the frame cache and the sheet
 * m_batchNode02 have to be ready before it. An effect method calls start, which takes a record
 * from activatePOS and sets its range; update advances the running records and returns finished
 * ones to the idle list. denit frees both lists, after which init can build them again.
 */
#include "src/fx/PlayOnceSpriteManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/ZoruGlobal.h"

platform::SpriteFrame* PlayOnceSpriteManager::m_animFrameAddictive[kMaxFrames] = {};
int PlayOnceSpriteManager::m_totalFrame = 0;
std::vector<PlayOnceSprite*> PlayOnceSpriteManager::m_inactivePOS;
std::vector<PlayOnceSprite*> PlayOnceSpriteManager::m_activePOS;
bool PlayOnceSpriteManager::initialized = false;

namespace {
// The shared frame list: pattern and how many frames, in list order.
struct t_frameRun {
    const char* pattern;
    int count;
};
// Running totals give the ranges that the effect methods hard-code: 0, 6, 16, 22, 30, 36, 44, 52
// and the end, 60. A changed count or order shifts the ranges after it, and the total has to stay
// within kMaxFrames, 64.
constexpr t_frameRun kFrameRuns[] = {
    {"hit_%02d.png", 6},          {"hit_light_%02d.png", 10}, {"baby_die_%02d.png", 6},
    {"hit_ice_%02d.png", 8},      {"hit_xpld_%02d.png", 6},   {"shield_pop_%02d.png", 8},
    {"q_bullet_pop_%02d.png", 8}, {"darts_xpld_%02d.png", 8},
};
}  // namespace

void PlayOnceSpriteManager::init() {
    if (initialized) return;
    platform::FrameCache& cache = platform::FrameCache::instance();
    m_totalFrame = 0;
    for (const t_frameRun& run : kFrameRuns) {
        for (int i = 1; i <= run.count && m_totalFrame < kMaxFrames; ++i) {
            char name[40];
            std::snprintf(name, sizeof name, run.pattern, i);
            // A missing frame keeps its place, so the ranges of the others stay right.
            m_animFrameAddictive[m_totalFrame++] = cache.spriteFrameByName(name);
        }
    }
    // Records only move between the two lists, 64 in total, so neither has to grow during play.
    m_inactivePOS.reserve(kPoolSize);
    m_activePOS.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        platform::Sprite* sprite = platform::Sprite::createWithSpriteFrameName("hit_01.png");
        if (!sprite) sprite = platform::Sprite::create();
        sprite->setAnchorPoint({0.7f, 0.5f});
        // The record's own reference keeps the sprite alive independently of its sheet; denit
        // gives it back.
        sprite->retain();
        sprite->setVisible(false);
        if (ZoruGlobal::m_batchNode02) ZoruGlobal::m_batchNode02->addChild(sprite, 0);
        auto* record = new PlayOnceSprite();
        record->m_sprite = sprite;
        m_inactivePOS.push_back(record);
    }
    initialized = true;
}

void PlayOnceSpriteManager::denit() {
    if (!initialized) return;
    initialized = false;
    m_totalFrame = 0;
    std::fill(std::begin(m_animFrameAddictive), std::end(m_animFrameAddictive), nullptr);
    // Idle records are freed as well as running ones: a run's end must not leave the pool behind.
    for (std::vector<PlayOnceSprite*>* list : {&m_activePOS, &m_inactivePOS}) {
        for (PlayOnceSprite* record : *list) {
            if (record->m_sprite) {
                if (record->m_sprite->getParent()) record->m_sprite->removeFromParentAndCleanup(true);
                record->m_sprite->release();
            }
            delete record;
        }
        list->clear();
    }
}

// Leaves the frame fields as the last effect left them, so the caller has to set them before the
// next update.
PlayOnceSprite* PlayOnceSpriteManager::activatePOS() {
    PlayOnceSprite* record = nullptr;
    if (!m_inactivePOS.empty()) {
        record = m_inactivePOS.back();
        m_inactivePOS.pop_back();
    } else if (!m_activePOS.empty()) {
        // Every sprite is busy: cut the oldest effect short rather than overrun the pool.
        record = m_activePOS.front();
        m_activePOS.erase(m_activePOS.begin());
    } else {
        return nullptr;
    }
    if (record->m_sprite) record->m_sprite->setVisible(true);
    // Added at the back, so the list runs from oldest to newest and its front is the one to take
    // over.
    m_activePOS.push_back(record);
    return record;
}

void PlayOnceSpriteManager::showFrame(PlayOnceSprite& record, int frame) {
    // A missing frame leaves the previous picture on the sprite.
    if (!record.m_sprite || frame < 0 || frame >= m_totalFrame || !m_animFrameAddictive[frame]) return;
    record.m_sprite->setDisplayFrame(m_animFrameAddictive[frame]);
}

float PlayOnceSpriteManager::randomRotation() {
    // lrand48 stays below 2^31, so the quotient is a fraction of a full turn: 2^30 gives 180
    // degrees.
    return float(double(lrand48()) / 2147483648.0 * 360.0);
}

// The range runs from first up to but not including end.
void PlayOnceSpriteManager::start(const b2Vec2& p, int first, int end, float speed, float anchorX,
                                  float rotation) {
    PlayOnceSprite* record = activatePOS();
    if (!record) return;
    const float k = isiPad() ? 2.0f : 1.0f;
    if (record->m_sprite) {
        // A pooled sprite still carries the anchor of its last effect, so it is set on every
        // start.
        record->m_sprite->setAnchorPoint({anchorX, 0.5f});
        record->m_sprite->setPosition(k * p.x, k * p.y);
        record->m_sprite->setRotation(rotation);
    }
    record->m_currentFrame = float(first);
    record->m_endFrame = float(end);
    record->m_speed = speed;
    showFrame(*record, first);
}

// Compacts the running list in place: kept never passes i, so survivors slide forward over the
// finished records in their old order, which keeps the oldest first for activatePOS.
void PlayOnceSpriteManager::update() {
    size_t kept = 0;
    for (size_t i = 0; i < m_activePOS.size(); ++i) {
        PlayOnceSprite* record = m_activePOS[i];
        record->m_currentFrame += record->m_speed;
        // The step comes before this test, so with range 6 to 16 at half a frame per update, frame
        // 15 is the last one shown and the 20th update hides the sprite.
        if (record->m_currentFrame >= record->m_endFrame) {
            if (record->m_sprite) record->m_sprite->setVisible(false);
            m_inactivePOS.push_back(record);
            continue;
        }
        showFrame(*record, int(record->m_currentFrame));
        m_activePOS[kept++] = record;
    }
    m_activePOS.resize(kept);
}

void PlayOnceSpriteManager::babyHitEffectNormal(const b2Vec2& p, float angle) {
    start(p, 0, 6, 1.0f / 3.0f, 0.7f, angle);
}

void PlayOnceSpriteManager::babyHitEffectLighting(const b2Vec2& p, float angle) {
    start(p, 6, 16, 0.5f, 0.7f, angle);
}

void PlayOnceSpriteManager::babyDies(const b2Vec2& p, float angle) {
    start(p, 16, 22, 1.0f / 3.0f, 0.7f, angle);
}

void PlayOnceSpriteManager::babyHitEffectIce(const b2Vec2& p, float angle) {
    start(p, 22, 30, 0.5f, 0.7f, angle);
}

// The centred anchor lets the random rotation turn the picture about its middle.
void PlayOnceSpriteManager::babyHitEffectExplosion(const b2Vec2& p) {
    start(p, 30, 36, 0.5f, 0.5f, randomRotation());
}

void PlayOnceSpriteManager::jellyShieldBreaking(const b2Vec2& p) {
    start(p, 36, 44, 0.5f, 0.5f, randomRotation());
}

void PlayOnceSpriteManager::queenProjectileExplosion(const b2Vec2& p) {
    start(p, 44, 52, 0.5f, 0.5f, randomRotation());
}

void PlayOnceSpriteManager::dartsExplosion(const b2Vec2& p) {
    start(p, 52, 60, 0.5f, 0.5f, randomRotation());
}
