/*
 * Shows a planet as a stack of pictures: the first layer becomes the sphere's own frame and each
 * later one a child sprite. Sprite i - 1 in m_layerSprites shows layer i, and both the reuse in
 * reconstructToDiffPlanet and the turning in updateLayer depend on that offset. The sphere holds
 * its own reference to each layer sprite, so a sprite survives being taken off the sphere and can
 * be shown again for another type.
 */
#include "src/world/OuterSphereObj.h"

#include "platform/core/Log.h"
#include "platform/render/FrameCache.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/world/PlanetMgr.h"

namespace {

// Later layers stand at the centre of the base picture: 150 points wide for a large planet, 16
// for a small one (doubled on a tablet, whose pictures are twice as large).
platform::Vec2 layerCentre(int32_t type) {
    const float k = isiPad() ? 2.0f : 1.0f;
    const float half = type < PT_SMALL ? 75.0f : 8.0f;
    return {half * k, half * k};
}

}  // namespace

OuterSphereObj* OuterSphereObj::create() {
    auto* sphere = new OuterSphereObj();
    sphere->init();
    sphere->autorelease();
    return sphere;
}

OuterSphereObj::~OuterSphereObj() {
    // Balances the retain in addLayer. After cleanUp the list is empty, so nothing is released
    // twice.
    for (platform::Sprite* s : m_layerSprites) s->release();
}

void OuterSphereObj::takeLayersOf(int32_t type) {
    m_type = type;
    m_layers = PlanetDataContainer::Instance()->getLayers(type);
}

void OuterSphereObj::init(platform::SpriteSheet* sheet, int32_t type) {
    m_sheet = sheet;
    takeLayersOf(type);
    // At -1 addLayer treats the next layer as the base picture and puts it on the sphere itself.
    m_extraLayerCount = -1;
    if (m_layers != nullptr)
        for (const PlanetDataDef& layer : *m_layers) addLayer(layer, -1);
    // A type without layers still stands in the sheet, drawing nothing.
    if (getParent() == nullptr && m_sheet != nullptr) m_sheet->addChild(this);
    m_clock = 0;
    schedule(&OuterSphereObj::updateLayer);
}

void OuterSphereObj::reconstructToDiffPlanet(int32_t type) {
    // The layer sprites lose their parent here but live on through the reference held in
    // m_layerSprites; addLayer adds the reused ones again.
    removeAllChildrenWithCleanup(true);
    takeLayersOf(type);
    m_extraLayerCount = -1;
    size_t used = 0;
    if (m_layers != nullptr) {
        for (size_t i = 0; i < m_layers->size(); ++i) addLayer((*m_layers)[i], i == 0 ? -1 : int32_t(i - 1));
        // With three layers the base takes none and sprites 0 and 1 stay in use, so used is 2 and
        // later sprites are released.
        used = m_layers->size() > 0 ? m_layers->size() - 1 : 0;
    }
    // Layer sprites the new type does not need are let go.
    while (m_layerSprites.size() > used) {
        m_layerSprites.back()->release();
        m_layerSprites.pop_back();
    }
    m_clock = 0;
}

void OuterSphereObj::addLayer(const PlanetDataDef& layer, int32_t index) {
    platform::SpriteFrame* frame = platform::FrameCache::instance().spriteFrameByName(layer.m_frameName);
    if (m_extraLayerCount == -1) {
        if (frame != nullptr) setDisplayFrame(frame);
        if (getParent() == nullptr && m_sheet != nullptr) m_sheet->addChild(this);
        setPosition(0, 0);
        m_extraLayerCount = 0;
        return;
    }
    platform::Sprite* sprite = nullptr;
    if (index >= 0 && size_t(index) < m_layerSprites.size()) {
        sprite = m_layerSprites[size_t(index)];
        if (frame != nullptr) sprite->setDisplayFrame(frame);
    } else {
        sprite =
            frame != nullptr ? platform::Sprite::createWithSpriteFrame(frame) : platform::Sprite::create();
        if (sprite == nullptr) return;
        sprite->retain();
        m_layerSprites.push_back(sprite);
    }
    if (sprite->getParent() == nullptr) addChild(sprite, 10);
    sprite->setPosition(layerCentre(m_type));
    sprite->setRotation(0);
    sprite->setOpacity(255);
    sprite->setScale(layer.m_scale);
    ++m_extraLayerCount;
}

void OuterSphereObj::updateLayer(float dt) {
    m_clock += dt;
    // The angle is speed * clock * factor, so the wrap shows no jump when speed * factor is whole:
    // 2 * 1 reaches 720 degrees at 360, the same pose as 0.
    if (m_clock > 360) m_clock -= 360;
    if (m_layers == nullptr) return;
    // Starts at 1 because layer 0 is the sphere itself, which does not turn here.
    for (size_t i = 1; i < m_layers->size() && i - 1 < m_layerSprites.size(); ++i) {
        const PlanetDataDef& layer = (*m_layers)[i];
        if (layer.m_rotationSpeed != 0)
            m_layerSprites[i - 1]->setRotation(layer.m_rotationSpeed * m_clock *
                                               float(layer.m_rotationFactor));
    }
}

void OuterSphereObj::updateSetting() {
    if (m_planetDef == nullptr) return;
    const float k = isiPad() ? 2.0f : 1.0f;
    setPosition(m_planetDef->x * k, m_planetDef->y * k);
}

void OuterSphereObj::applyOpacity(uint8_t opacity) {
    setOpacity(opacity);
    for (platform::Sprite* s : m_layerSprites) s->setOpacity(opacity);
}

void OuterSphereObj::cleanUp() {
    for (platform::Sprite* s : m_layerSprites) {
        s->removeFromParentAndCleanup(true);
        s->release();
    }
    m_layerSprites.clear();
    unschedule(&OuterSphereObj::updateLayer);
    // The parent's reference goes here, so a caller that still needs the sphere must hold its own.
    removeFromParentAndCleanup(true);
}
