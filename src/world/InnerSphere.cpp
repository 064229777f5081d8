/*
 * Builds the backdrop of one stage from its data layers and animates it. The first layer becomes a
 * floor sprite under this node, while later layers become rings of sprites in the shared world
 * sheet. init() has to run before updateAnimation(), because it copies the layers that the sprite
 * listings point into. Bonus decorations share one list, whose entries are nulled when their
 * sprite goes. The sprites in both lists carry an extra retain, which is given back when the entry
 * is cleared or in the destructor.
 */
#include "src/world/InnerSphere.h"

#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/Util.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/data/LevelDataMgr.h"
#include "src/swarm/ConsumableManager.h"
#include "src/ui/ScoreUI.h"

namespace {

float tabletFactor() {
    return isiPad() ? 2.0f : 1.0f;
}

// Indexed by the type given to breakEgg(), so the order must not change.
const char* const kOpenShells[3] = {"mb_egg_nml_open.png", "mb_egg_np_open.png", "mb_egg_sp_open.png"};

}  // namespace

// Runs only the node's own init; the caller still has to call init(stageId, bonusPlanet) and must
// add or retain the sphere, which is autoreleased.
InnerSphere* InnerSphere::create() {
    auto* sphere = new InnerSphere();
    sphere->init();
    sphere->autorelease();
    return sphere;
}

platform::Color3B InnerSphere::ringTint(int32_t stageId) {
    switch (stageId) {
        case 50000:
            return {18, 192, 203};
        case 50001:
            return {168, 168, 0};
        case 50002:
            return {18, 203, 90};
        case 50003:
            return {203, 135, 18};
        case 50004:
            return {221, 60, 184};
        default:
            return {255, 255, 255};
    }
}

// Turns a point on the y axis by 30 degrees per place, so twelve places close the circle. With a
// base scale of 1 the radius is 400 units, or 800 on a tablet, and place 3 lies 90 degrees from
// place 0.
b2Vec2 InnerSphere::ringPosition(int index, float angle) const {
    const b2Vec2 p = Util::rotate(b2Vec2(0, kRingRadius * m_baseScale), 30.0f * float(index) + angle);
    const float k = tabletFactor();
    return {k * p.x, k * p.y};
}

void InnerSphere::init(int32_t stageId, bool bonusPlanet) {
    m_ringSheet = ZoruGlobal::m_batchNode01;
    m_stageId = stageId;
    if (bonusPlanet) m_ringShown = false;

    const std::vector<InnerDataDef>* layers = InnerSphereContainer::Instance()->getLayers(stageId);
    // The copy must be complete before the first listing takes a pointer to a layer; growing or
    // assigning m_layers later would leave those pointers dangling.
    if (layers != nullptr) m_layers = *layers;
    // The floor's scale also sets the ring radius, so the rings keep their distance from a larger
    // or smaller floor.
    if (!m_layers.empty()) m_baseScale = m_layers.front().m_scale;

    const float k = tabletFactor();
    for (size_t li = 0; li < m_layers.size(); ++li) {
        const InnerDataDef& layer = m_layers[li];
        if (li == 0) {
            platform::Texture* texture = platform::TextureCache::instance().addImage(layer.m_name);
            if (texture != nullptr) {
                // Held apart from the sprite, so the destructor can still name the texture to the
                // cache after the sprites are gone.
                texture->retain();
                m_textures.push_back(texture);
                platform::Sprite* floor = platform::Sprite::createWithTexture(texture);
                floor->setOpacity(uint8_t(layer.m_opacity * 255));
                floor->setScale(layer.m_scale);
                addChild(floor);
                floor->retain();
                m_spriteList.push_back({floor, &layer, -1});
            }
            // The bonus extras hang on the first layer, so they are built once, and a stage
            // without layers gets none.
            if (bonusPlanet) {
                m_bonusEndEmitter = platform::ParticleSystem::create("bonusplanetend.plist");
                if (m_bonusEndEmitter != nullptr) {
                    m_bonusEndEmitter->retain();
                    // Auto-remove is off so that the stopped emitter stays in the tree until
                    // initBreakaway() restarts it.
                    m_bonusEndEmitter->setAutoRemoveOnFinish(false);
                    m_bonusEndEmitter->setScale(k);
                    m_bonusEndEmitter->stopSystem();
                    addChild(m_bonusEndEmitter);
                }
                m_bonusSheet =
                    platform::SpriteSheet::create(isiPad() ? "normalBlend01-hd.png" : "normalBlend01.png");
                if (m_bonusSheet != nullptr) {
                    m_bonusSheet->retain();
                    addChild(m_bonusSheet);
                    for (const char* name : {"star_bonus.png", "mb_center.png"}) {
                        platform::Sprite* s = platform::Sprite::createWithSpriteFrameName(name);
                        if (s == nullptr) continue;
                        m_bonusSheet->addChild(s);
                        s->retain();
                        // The time of -1 makes updateAnimation() skip the entry, and temporary 0
                        // marks it for replacement in breakBonusEgg().
                        m_bonusObjects.push_back({s, -1, 0});
                    }
                }
            }
            continue;
        }
        if (m_ringSheet == nullptr) continue;
        std::vector<std::string> frames;
        // The layer's own name goes in first, so the list is never empty and the modulo below
        // cannot divide by zero.
        frames.push_back(layer.m_name);
        frames.insert(frames.end(), layer.m_extraFrames.begin(), layer.m_extraFrames.end());
        // Frames repeat around the ring: with three names, places 0, 3, 6 and 9 show the first
        // one.
        for (int j = 0; j < kRingCount; ++j) {
            platform::Sprite* s =
                platform::Sprite::createWithSpriteFrameName(frames[size_t(j) % frames.size()]);
            if (s == nullptr) continue;
            s->setOpacity(uint8_t(layer.m_opacity * 255));
            s->setScale(layer.m_scale);
            const b2Vec2 p = ringPosition(j, 0);
            s->setPosition(p.x, p.y);
            // Sprite rotation runs opposite to the placement angle, hence the minus sign that
            // keeps each sprite turned the same way towards the centre.
            s->setRotation(-30.0f * float(j));
            s->setColor(ringTint(stageId));
            s->setVisible(m_ringShown);
            m_ringSheet->addChild(s, 0);
            s->retain();
            m_spriteList.push_back({s, &layer, int16_t(j)});
        }
    }
    reDraw();
    setupBabiesGauge(bonusPlanet);
}

// The bonus gauge starts at 0. Other stages pass -1 to both look-ups, so that size and goal come
// from the same level; without a row the gauge stays as it was.
void InnerSphere::setupBabiesGauge(bool bonusPlanet) {
    // The HUD belongs to the game scene; without one there is no gauge to set up.
    ScoreUI* hud = ScoreUI::m_instance;
    if (hud == nullptr) return;
    if (bonusPlanet) {
        hud->initBabiesBarForBonus(0);
        return;
    }
    const LevelDataMgr* levels = LevelDataMgr::Instance();
    if (const t_levelData* row = levels->getLevelData(-1))
        hud->initBabiesBar(row->babiesGaugeMax, levels->getRequiredBabies(-1));
}

// Starts from the layer's own opacity and not from the sprite's present one, so repeated calls do
// not add up.
void InnerSphere::reDraw() {
    for (t_spriteListing& l : m_spriteList)
        l.sprite->setOpacity(uint8_t(l.layer->m_opacity * 255 * m_opacityFactor));
}

void InnerSphere::updateAnimation(float dt) {
    // At the wrap a layer stands at 360 times factor times speed degrees. A whole product such as
    // 2 ends on full turns, so the wrap cannot be seen.
    m_clock = std::fmod(m_clock + dt, 360.0f);
    for (t_spriteListing& l : m_spriteList) {
        // A still layer keeps the place, turn and visibility that init() gave it.
        if (l.layer->m_rotationSpeed == 0) continue;
        const float a = l.layer->m_rotationFactor * m_clock * l.layer->m_rotationSpeed;
        if (l.index < 0) {
            l.sprite->setRotation(a);
            continue;
        }
        const b2Vec2 p = ringPosition(l.index, a);
        l.sprite->setPosition(p.x, p.y);
        l.sprite->setRotation(-(30.0f * float(l.index) + a));
        l.sprite->setVisible(m_ringShown);
    }
    // The bonus timers below stand still while the mode is off.
    if (!ZoruGlobal::m_bonusPlanetMode) return;
    if (m_bonusEndEmitter != nullptr && m_bonusEndEmitter->isActive()) {
        // The game camera is the layer's, the sphere's parent.
        if (platform::Node* parent = getParent(); parent != nullptr && parent->hasCamera()) {
            // Keeps the burst in the middle of the view as the camera moves. The centre is in the
            // parent's coordinates, so this relies on the sphere lying at its parent's origin.
            float cx = 0, cy = 0, cz = 0;
            parent->getCamera()->getCenterXYZ(&cx, &cy, &cz);
            m_bonusEndEmitter->setPosition(cx, cy);
        }
    }
    while (!m_bonusObjects.empty() && m_bonusObjects.back().sprite == nullptr) m_bonusObjects.pop_back();
    // Cleared entries in the middle stay as null until those behind them are gone, so live entries
    // keep their index.
    for (t_backgroundObject& o : m_bonusObjects) {
        if (o.sprite == nullptr || o.time < 0) continue;
        o.time -= dt;
        // Tested before the fade, so the byte conversion below never gets a negative time.
        if (o.time <= 0) {
            o.time = 0;
            o.sprite->removeFromParentAndCleanup(true);
            o.sprite->release();
            o.sprite = nullptr;
        } else if (o.time <= 1) {
            // Fades over the last second only: at 0.5 seconds left the opacity is 127.
            o.sprite->setOpacity(uint8_t(o.time * 255));
        }
    }
}

// Does nothing when no bonus sheet was made. The shell lives 3 seconds, counted down by
// updateAnimation().
void InnerSphere::breakEgg(int32_t type, const b2Vec2& position) {
    if (m_bonusSheet == nullptr || type < 0 || type > 2) return;
    platform::Sprite* s = platform::Sprite::createWithSpriteFrameName(kOpenShells[type]);
    if (s == nullptr) return;
    s->setPosition(position.x, position.y);
    m_bonusSheet->addChild(s);
    s->retain();
    m_bonusObjects.push_back({s, 3.0f, 1});
}

// Removes the permanent decorations and puts the open centre into the first slot freed, so shells
// still fading keep their entries. A second call would replace the open centre in the same way and
// add another key.
void InnerSphere::breakBonusEgg() {
    int32_t firstCleared = -1;
    for (size_t i = 0; i < m_bonusObjects.size(); ++i) {
        t_backgroundObject& o = m_bonusObjects[i];
        if (o.temporary != 0 || o.sprite == nullptr) continue;
        o.sprite->removeFromParentAndCleanup(true);
        o.sprite->release();
        o.sprite = nullptr;
        if (firstCleared < 0) firstCleared = int32_t(i);
    }
    if (m_bonusSheet != nullptr) {
        if (platform::Sprite* open = platform::Sprite::createWithSpriteFrameName("mb_center_open.png")) {
            m_bonusSheet->addChild(open);
            open->retain();
            // With no decoration left to replace, the open centre is one more permanent one.
            if (firstCleared >= 0)
                m_bonusObjects[size_t(firstCleared)] = {open, -1, 0};
            else
                m_bonusObjects.push_back({open, -1, 0});
        }
    }
    // The key is granted whether or not the open picture could be made.
    ConsumableManager::addBonusKey();
    if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(SFX_SHIELD_KEY_STAR_BREAKING);
}

void InnerSphere::initBreakaway() {
    if (m_bonusEndEmitter != nullptr) m_bonusEndEmitter->resetSystem();
    if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->playEffect(SFX_MONSTER_HIVE_DESTROYING);
}

// Sprites, emitter and sheet go before the textures they may draw from.
InnerSphere::~InnerSphere() {
    platform::logLine(" :: InnerSphere deleted \n");
    for (t_spriteListing& l : m_spriteList) {
        // Ring sprites are children of the shared sheet and must be taken out by hand; the floor
        // goes with this node's children below.
        if (l.index >= 0) l.sprite->removeFromParentAndCleanup(true);
        l.sprite->release();
    }
    m_spriteList.clear();
    for (t_backgroundObject& o : m_bonusObjects) {
        if (o.sprite == nullptr) continue;
        o.sprite->removeFromParentAndCleanup(true);
        o.sprite->release();
    }
    m_bonusObjects.clear();
    if (m_bonusEndEmitter != nullptr) {
        m_bonusEndEmitter->removeFromParentAndCleanup(true);
        m_bonusEndEmitter->release();
    }
    if (m_bonusSheet != nullptr) {
        m_bonusSheet->removeFromParentAndCleanup(true);
        m_bonusSheet->release();
    }
    removeAllChildrenWithCleanup(true);
    // Each texture leaves the cache before our own hold is released, so the pointer passed is
    // still valid.
    for (auto it = m_textures.rbegin(); it != m_textures.rend(); ++it) {
        platform::TextureCache::instance().removeTexture(*it);
        (*it)->release();
    }
}
