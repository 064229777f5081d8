// The credits: the picture of the player's language, upright on the portrait phone, and the way
// back, which leads to the options.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Director.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/UtilScreen.h"
#include "src/scenes/CreditsScene.h"
#include "src/scenes/MainMenuScene.h"
#include "src/scenes/OptionScene.h"
#include "tests/scenes/OptionScreensFixture.h"

namespace {

// Opens the credits screen through the shared options fixture and checks which picture it picks,
// how that picture is placed and where the back button leads. The picture's name depends on
// language and device type, and its texture is found again through the cache. After a tap the test
// runs frames past the fade before it looks at the screen that came in.
class CreditsSceneTest : public OptionScreensTest {
protected:
    CreditsScene* open() { return show<CreditsScene>(CreditsScene::scene()); }
};

TEST_F(CreditsSceneTest, PictureFollowsTheLanguageAndTheDevice) {
    struct t_case {
        int language;  // -1: the host set none
        bool tablet;
        const char* picture;
    };
    // With no language set the answer is the cn picture, while a number without a picture, such as
    // 42, falls back to en. A tablet adds -hd to the name.
    const t_case cases[] = {
        {-1, false, "credit-cn.png"},  {0, false, "credit-en.png"},  {5, false, "credit-jp.png"},
        {3, true, "credit-de-hd.png"}, {42, false, "credit-en.png"},
    };
    for (const t_case& c : cases) {
        // Clears what the case before has set; otherwise the last case would still count as a
        // tablet and answer an -hd name.
        DeviceUtil_reset();
        if (c.language >= 0) DeviceUtil_setLanguageID(c.language);
        if (c.tablet) DeviceUtil_setDeviceType(0);
        EXPECT_EQ(CreditsScene::pictureName(), c.picture);
    }
}

TEST_F(CreditsSceneTest, ShowsThePictureUprightInTheMiddleWithTheBackButton) {
    startProgram();
    CreditsScene* credits = open();
    ASSERT_NE(credits, nullptr);
    platform::Texture* picture = platform::TextureCache::instance().textureForKey("credit-cn.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(credits->getCreditTexture(), picture);

    const platform::Sprite* shown = nullptr;
    for (platform::Node* child : credits->getChildren())
        if (auto* sprite = dynamic_cast<platform::Sprite*>(child); sprite && sprite->getTexture() == picture)
            shown = sprite;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getPosition(), platform::Vec2(285, 160));
    // Positive rotation is clockwise, so -90 is a quarter turn the other way.
    EXPECT_FLOAT_EQ(shown->getRotation(), -90);

    const platform::Vec2 home = Util::relativePositionCCP({50, 280});
    EXPECT_FLOAT_EQ(credits->getBackItem().base.x, home.x);
    EXPECT_FLOAT_EQ(credits->getBackItem().base.y, home.y);
}

TEST_F(CreditsSceneTest, BackLeadsToTheOptionsNotTheMainMenuAndDropsThePicture) {
    startProgram();
    CreditsScene* credits = open();
    ASSERT_NE(credits, nullptr);
    tap(credits->getBackItem().node);
    runPastFade();
    EXPECT_NE(layerOf<OptionScene>(), nullptr);
    EXPECT_EQ(layerOf<MainMenuScene>(), nullptr);
    // A lookup does not load, so null means the texture has left the cache.
    EXPECT_EQ(platform::TextureCache::instance().textureForKey("credit-cn.png"), nullptr);
}

}  // namespace
