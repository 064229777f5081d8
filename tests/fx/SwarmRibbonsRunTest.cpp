// The game layer's strip renderers in a real run drawn headless: textured from the first
// frame, still textured after the GL context is lost and the host starts the surface again.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "src/app/ZoruGlobal.h"
#include "src/fx/LightingEffect.h"
#include "src/fx/SwarmRibbons.h"
#include "src/world/JellyFish.h"
#include "tests/world/GameFixture.h"

namespace {

class SwarmRibbonsRun : public world_test::GameFixture {
protected:
    // A bolt from the avatar to a point beside it, on the avatar's lightning-chain strips, for
    // the next frame.
    void boltBesideTheAvatar() {
        const b2Vec2 avatar = player()->m_jelly->getPosition();
        LightingEffect::generateLighting(avatar, avatar + b2Vec2(140, 60), 4, 30, &m_bolt);
        LightingEffect::draw(ZoruGlobal::m_lighting2, 255, &m_bolt);
    }
    static bool liveTexture(SwarmRibbons* ribbons) {
        platform::Texture* t = ribbons->getTexture();
        return t != nullptr && !t->needsUpload() && glIsTexture(t->getName()) == GL_TRUE;
    }
    LightingEffectData m_bolt;
    void checkAcrossALostContext(const std::string& shots);
};

class SwarmRibbonsRunTablet : public SwarmRibbonsRun {
protected:
    bool tablet() const override { return true; }
};

void SwarmRibbonsRun::checkAcrossALostContext(const std::string& shots) {
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(framesUntilState(PS_INNER, 1200)) << "state " << state();
    std::vector<SwarmRibbons*> all = {ZoruGlobal::m_ribbons, ZoruGlobal::m_lighting, ZoruGlobal::m_lighting2,
                                      ZoruGlobal::m_torpedoTrail};
    for (SwarmRibbons* r : all) ASSERT_NE(r, nullptr);
    std::vector<platform::Texture*> textures;
    for (SwarmRibbons* r : all) textures.push_back(r->getTexture());

    boltBesideTheAvatar();
    frames(1);
    EXPECT_TRUE(screenshot(shots + ".png"));
    EXPECT_TRUE(liveTexture(ZoruGlobal::m_lighting2));

    ASSERT_TRUE(loseContext());
    boltBesideTheAvatar();
    frames(1);
    EXPECT_TRUE(screenshot(shots + "-after-lost-context.png"));
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->getTexture(), textures[i]) << "renderer " << i;
    EXPECT_TRUE(liveTexture(ZoruGlobal::m_lighting2)) << "the bolt strips lost their picture";
}

TEST_F(SwarmRibbonsRun, StripsOfTheRunStayTexturedAcrossALostContext) {
    if (!hasGL()) GTEST_SKIP() << "no EGL device";
    checkAcrossALostContext(MORVALIND_ASSET_DIR "/../fx-shots/run-bolt");
}

TEST_F(SwarmRibbonsRunTablet, StripsOfATabletRunStayTexturedAcrossALostContext) {
    if (!hasGL()) GTEST_SKIP() << "no EGL device";
    checkAcrossALostContext(MORVALIND_ASSET_DIR "/../fx-shots/run-bolt-tablet");
}

}  // namespace
