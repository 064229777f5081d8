// Bonus-planet projectiles: they fade over the end of their 300-unit range and vanish there,
// and leaving the bonus planet clears them.
#include <gtest/gtest.h>

#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "src/app/ZoruGlobal.h"
#include "src/swarm/BonusPlanetDebrisMgr.h"

TEST(BonusPlanetDebrisMgr, FadesOverTheEndOfItsRangeAndVanishesThere) {
    ZoruGlobal::m_bonusPlanetMode = true;
    BonusPlanetDebrisMgr* debris = BonusPlanetDebrisMgr::Instance();
    debris->addProjectileAt(b2Vec2(0, 0), 0.0f, PROJECTILE_NORMAL, 300.0f);
    struct Mark {
        float at;
        int opacity;
    };
    // Stepped by the frame time: each step carries it dt x 300 units.
    float travelled = 0;
    for (const Mark m : {Mark{250, 255}, Mark{260, 211}, Mark{290, 55}}) {
        debris->update((m.at - travelled) / 300.0f);
        travelled = m.at;
        ASSERT_EQ(debris->getDebris().size(), 1u);
        EXPECT_NEAR(debris->getDebris().front().sprite->getOpacity(), m.opacity, 1) << "at " << m.at;
    }
    debris->update(10.0f / 300.0f);
    EXPECT_TRUE(debris->getDebris().empty());

    debris->addProjectileAt(b2Vec2(0, 0), 90.0f, PROJECTILE_PIERCE, 300.0f);
    ZoruGlobal::m_bonusPlanetMode = false;
    debris->update(1.0f / 60.0f);
    EXPECT_TRUE(debris->getDebris().empty());
    delete debris;
    platform::AutoreleasePool::drain();
}
