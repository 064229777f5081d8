// Fixture of the planet-field tests: the generated bundle's planet data and sheet, a planet
// manager built for the first stage, and a way to replace its random layout by a few chosen
// placements. No game scene: the field is driven the way the journey drives it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Director.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/UtilSeed.h"
#include "src/app/ZoruGlobal.h"
#include "src/world/OuterSphereObj.h"
#include "src/world/PlanetDataContainer.h"
#include "src/world/PlanetMgr.h"

namespace planet_test {

// One placement of a chosen layout.
inline t_planetPlacement placement(float x, float y, int32_t type, float vx = 0, float vy = 0) {
    t_planetPlacement p;
    p.x = x;
    p.y = y;
    p.kind = type < PT_SMALL ? 0 : 1;
    p.type = type;
    p.vx = vx;
    p.vy = vy;
    return p;
}

class PlanetMgrFixture : public ::testing::Test {
protected:
    virtual bool tablet() const { return false; }
    virtual std::string assetRoot() const { return MORVALIND_ASSET_DIR "/"; }

    void SetUp() override {
        m_oldRoot = platform::FileUtils::instance().getAssetRoot();
        platform::FileUtils::instance().setAssetRoot(assetRoot());
        if (tablet()) DeviceUtil_setDeviceType(0);
        Util::setFixedSeed(77);
        platform::FrameCache::instance().addSpriteFramesWithFile(tablet() ? "outerplanets-hd.plist"
                                                                          : "outerplanets.plist");
        m_parent = platform::Node::create();
        m_parent->retain();
        m_mgr = new PlanetMgr();
        m_root = m_mgr->init(50000);
        if (m_root != nullptr) m_parent->addChild(m_root, 1);
    }

    void TearDown() override {
        delete m_mgr;
        m_parent->release();
        delete PlanetDataContainer::m_instance;
        platform::AutoreleasePool::drain();
        platform::FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
        platform::AutoreleasePool::drain();
        Util::clearFixedSeed();
        DeviceUtil_reset();
        ZoruGlobal::reset();
        platform::FileUtils::instance().setAssetRoot(m_oldRoot);
    }

    // The field holds only these placements; nothing is shown until the player moves.
    void useLayout(const std::vector<t_planetPlacement>& layout) {
        m_mgr->releaseAll();
        delete m_mgr;
        m_mgr = new PlanetMgr();
        m_root = m_mgr->init(50000);
        m_parent->addChild(m_root, 1);
        m_mgr->m_layout = layout;
    }

    // One step of the flight as the journey makes it: heading, then the position.
    void fly(b2Vec2 position, b2Vec2 heading = {1, 0}) {
        m_mgr->setHeading(heading);
        m_mgr->setPlayerPos(position, true);
    }

    // The flight reaches a point: the planets around it are shown on the way (a collision is
    // only tested against planets already shown), then the step lands there.
    void arriveAt(b2Vec2 position, b2Vec2 heading = {1, 0}) {
        m_mgr->setHeading(heading);
        m_mgr->setPlayerPos(position - 0.01f * heading, false);
        m_mgr->setPlayerPos(position, true);
    }

    std::string m_oldRoot;
    platform::Node* m_parent = nullptr;
    PlanetMgr* m_mgr = nullptr;
    platform::Node* m_root = nullptr;
};

}  // namespace planet_test
