#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/FrameCache.h"
#include "platform/render/TextureCache.h"
#include "src/app/HelloWorld.h"
#include "src/scenes/MainMenuScene.h"
#include "tests/scenes/FrontEndFixture.h"

namespace {

class Splash : public frontend_test::FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        loadProfile();
        platform::Director::instance().runWithScene(HelloWorld::scene());
        frames(1);
        m_splash = splashLayer();
        ASSERT_NE(m_splash, nullptr);
    }

    static HelloWorld* splashLayer() {
        platform::Scene* scene = platform::Director::instance().getRunningScene();
        return scene ? dynamic_cast<HelloWorld*>(scene->getChildByTag(HelloWorld::kLayerTag)) : nullptr;
    }
    static MainMenuScene* menuIn(platform::Scene* scene) {
        if (scene == nullptr) return nullptr;
        for (platform::Node* child : scene->getChildren())
            if (auto* menu = dynamic_cast<MainMenuScene*>(child)) return menu;
        return nullptr;
    }
    // Runs frames and collects every main menu the director has shown meanwhile.
    std::set<MainMenuScene*> menusOver(int n) {
        std::set<MainMenuScene*> menus;
        for (int i = 0; i < n; ++i) {
            frames(1);
            if (MainMenuScene* menu = menuIn(shown())) menus.insert(menu);
        }
        return menus;
    }

    HelloWorld* m_splash = nullptr;
};

TEST_F(Splash, ShowsItsPictureAtTheCentreTurnedAndPreloadsTheSharedSheets) {
    ASSERT_EQ(m_splash->getChildrenCount(), 1u);
    platform::Node* picture = m_splash->getChildren()[0];
    const platform::Size win = platform::Director::instance().getWinSize();
    EXPECT_EQ(picture->getPosition(), platform::Vec2(win.width / 2, win.height / 2));
    EXPECT_EQ(picture->getRotation(), -90);
    EXPECT_NE(m_splash->getSplashTexture(), nullptr);
    EXPECT_TRUE(m_splash->isTouchEnabled());

    auto& frames = platform::FrameCache::instance();
    for (const char* name :
         {"baby_a_01.png", "additiveBlend01_only.png", "ribbon01_only.png", "outerplanets_only.png",
          "UIPack000_only.png", "bb_score_0.png", "StringPack_cn_only.png"})
        EXPECT_NE(frames.spriteFrameByName(name), nullptr) << name;
    // The main menu's own list is not resident.
    EXPECT_EQ(frames.spriteFrameByName("mp_bg.png"), nullptr);
}

TEST_F(Splash, WithoutATouchTheMenuComesAfterTwoSeconds) {
    // 119 more frames make two seconds since the splash was built.
    // The splash was built in frame 1; count frames until the fade to the menu has begun.
    int frame = 1;
    while (menuIn(shown()) == nullptr && frame < 400) {
        frames(1);
        ++frame;
    }
    // Two seconds after the splash was built is frame 121; the replacement shows from the
    // frame after the request.
    EXPECT_EQ(frame, 121);
    EXPECT_TRUE(platform::Director::instance().isInTransition());
    EXPECT_FALSE(m_splash->isTouchEnabled());
    // The fade lasts one second, and the menu is entered once.
    EXPECT_EQ(menusOver(240).size(), 1u);
    EXPECT_FALSE(platform::Director::instance().isInTransition());
}

TEST_F(Splash, ATouchGoesToTheMenuAtOnceAndTheTimerNeverFiresAfter) {
    frames(30);
    tap({100, 100});
    EXPECT_FALSE(m_splash->isTouchEnabled());
    EXPECT_FALSE(m_splash->isScheduled(static_cast<platform::SEL_SCHEDULE>(&HelloWorld::onChangeScene)));
    frames(1);
    MainMenuScene* menu = menuIn(shown());
    ASSERT_NE(menu, nullptr);
    // Past the splash's two seconds, another touch, and the whole fade: still that one menu.
    tap({200, 150});
    const std::set<MainMenuScene*> menus = menusOver(200);
    EXPECT_EQ(menus, std::set<MainMenuScene*>{menu});
}

TEST_F(Splash, SeveralTouchesEndingTogetherChangeOnce) {
    platform::Vec2 a = platform::Director::instance().convertToUI({100, 100});
    platform::Vec2 b = platform::Director::instance().convertToUI({300, 200});
    const intptr_t ids[2] = {1, 2};
    const float xs[2] = {a.x, b.x}, ys[2] = {a.y, b.y};
    platform::TouchDispatcher::instance().handleTouchesBegin(2, ids, xs, ys);
    platform::TouchDispatcher::instance().handleTouchesEnd(2, ids, xs, ys);
    EXPECT_EQ(menusOver(150).size(), 1u);
}

TEST_F(Splash, LeavingEvictsTheSplashPicture) {
    tap({100, 100});
    frames(90);  // the fade is over: the splash scene has left
    platform::AutoreleasePool::drain();
    EXPECT_EQ(platform::TextureCache::instance().textureForKey("kivostrel_480x854.png"), nullptr);
}

}  // namespace
