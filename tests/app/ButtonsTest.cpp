/*
 * Exercises Util's button builders, the placement of buttons from design coordinates, the texture
 * lookup and the stopwatch. Before each Buttons test the fixture cuts four named frames from one
 * blank sheet and stores a picture as emptyTex.png. The tests then build a MenuItemSprite by frame
 * names and inspect its three image nodes. Frames, textures and device type are process-wide, so
 * teardown empties the caches and resets the device; a leftover would otherwise reach the next
 * test. The UtilScreen tests use no fixture and clear what they load themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/core/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Image.h"
#include "platform/render/MenuItem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/Util.h"

using platform::FrameCache;
using platform::MenuItemSprite;
using platform::Sprite;

namespace {

// Keeps each sender in call order, so a test can check both how often the handler ran and which
// pointer it was given.
struct Target : platform::Ref {
    void onTap(platform::Ref* sender) { senders.push_back(sender); }
    std::vector<platform::Ref*> senders;
};

platform::Image picture(unsigned w, unsigned h) {
    // Four bytes per pixel, all 255. The size_t cast comes first so that the whole product is
    // computed in size_t and not in unsigned.
    return platform::Image(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255));
}

class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        m_sheet = platform::Texture::createWithImage(picture(128, 64));
        // Paired with the release in TearDown, so the raw pointer stays valid while addFrame cuts
        // from it.
        m_sheet->retain();
        // The button frame is 40 by 30; half of that, 20 and 15, reappears in the overlay position
        // expected by the setup test.
        addFrame("mp_icon_s.png", {0, 0, 40, 30});
        addFrame("mp_icon_s_clk.png", {40, 0, 40, 30});
        addFrame("icon_play.png", {80, 0, 16, 16});
        addFrame("caption.png", {0, 32, 60, 12});
        platform::TextureCache::instance().addImage(picture(64, 64), "emptyTex.png");
    }
    void TearDown() override {
        FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
        m_sheet->release();
        // Drained last among the graphics objects, after the caches and the fixture have given up
        // their references, so what only the pool still holds ends with this test.
        platform::AutoreleasePool::drain();
        // Undoes the tablet type that one of the tests sets.
        DeviceUtil_reset();
    }
    void addFrame(const char* name, const platform::Rect& rect) {
        FrameCache::instance().addSpriteFrame(platform::SpriteFrame::create(m_sheet, rect), name);
    }
    // Picks 0 for normal, 1 for selected and anything else for disabled. The result is null if the
    // node is not a Sprite, and the callers dereference it without a check.
    static Sprite* image(MenuItemSprite* item, int which) {
        platform::Node* n = which == 0   ? item->getNormalImage()
                            : which == 1 ? item->getSelectedImage()
                                         : item->getDisabledImage();
        return dynamic_cast<Sprite*>(n);
    }

    platform::Texture* m_sheet = nullptr;
    // Owned by the fixture as a plain member although it is a Ref, and so new, with no senders,
    // for each test.
    Target m_target;
};

TEST_F(Buttons, ThreeImagesFromNamedFramesCallTheHandlerWithTheItem) {
    MenuItemSprite* item =
        Util::createButton(&m_target, &Target::onTap, "mp_icon_s.png", "mp_icon_s_clk.png", "mp_icon_s.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(image(item, 0)->getDisplayFrame(), FrameCache::instance().spriteFrameByName("mp_icon_s.png"));
    EXPECT_EQ(image(item, 1)->getDisplayFrame(),
              FrameCache::instance().spriteFrameByName("mp_icon_s_clk.png"));
    // Without a star in front of its name the disabled picture keeps full white, so it looks the
    // same as the normal one here.
    EXPECT_EQ(image(item, 2)->getColor(), (platform::Color3B{255, 255, 255}));
    EXPECT_EQ(image(item, 0)->getBlendFunc(), platform::BlendFunc::normal());
    EXPECT_FALSE(image(item, 0)->isFlipX());
    item->activate();
    ASSERT_EQ(m_target.senders.size(), 1u);
    EXPECT_EQ(m_target.senders[0], item);
}

// The star is a marker and not part of the frame name: the rest is looked up as usual and the
// sprite is tinted.
TEST_F(Buttons, AStarredDisabledNameReusesThePictureDimmed) {
    MenuItemSprite* item =
        Util::createButton(&m_target, &Target::onTap, "mp_icon_s.png", "mp_icon_s_clk.png", "*mp_icon_s.png");
    ASSERT_NE(item, nullptr);
    Sprite* disabled = image(item, 2);
    EXPECT_EQ(disabled->getDisplayFrame(), FrameCache::instance().spriteFrameByName("mp_icon_s.png"));
    EXPECT_EQ(disabled->getColor(), (platform::Color3B{100, 100, 100}));
    // The dimming comes from the colour alone; opacity stays full.
    EXPECT_EQ(disabled->getOpacity(), 255);
    // Both images use the same frame but are separate sprites, so tinting one must not reach the
    // other.
    EXPECT_EQ(image(item, 0)->getColor(), (platform::Color3B{255, 255, 255}));
}

// The last three arguments are additive blending, horizontal flip and vertical flip. Passing true,
// true, false shows that the two flips are applied independently.
TEST_F(Buttons, AdditiveAndFlipsApplyToAllThreeImages) {
    MenuItemSprite* item = Util::createButton(&m_target, &Target::onTap, "mp_icon_s.png", "mp_icon_s_clk.png",
                                              "*mp_icon_s.png", true, true, false);
    ASSERT_NE(item, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(image(item, i)->getBlendFunc(), (platform::BlendFunc{770, 1})) << i;
        EXPECT_TRUE(image(item, i)->isFlipX());
        EXPECT_FALSE(image(item, i)->isFlipY());
    }
}

TEST_F(Buttons, AMissingNameOrFrameGivesNoButton) {
    // Each row spoils one of the normal, selected and disabled names: by null, an empty string or
    // an unknown frame. The lone star in the last row leaves no name after the marker, which is
    // refused too.
    const char* cases[][3] = {
        {nullptr, "mp_icon_s_clk.png", "mp_icon_s.png"},
        {"mp_icon_s.png", "", "mp_icon_s.png"},
        {"mp_icon_s.png", "mp_icon_s_clk.png", nullptr},
        {"no_such.png", "mp_icon_s_clk.png", "mp_icon_s.png"},
        {"mp_icon_s.png", "mp_icon_s_clk.png", "*no_such.png"},
        {"mp_icon_s.png", "mp_icon_s_clk.png", "*"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::createButton(&m_target, &Target::onTap, c[0], c[1], c[2]), nullptr)
            << (c[0] ? c[0] : "null") << " " << (c[1] ? c[1] : "null") << " " << (c[2] ? c[2] : "null");
}

TEST_F(Buttons, InvisibleButtonsAreCutFromTheEmptyTexture) {
    // The cached picture is 64 by 64, so this size exceeds it in both directions and would show
    // any clamping of the texture rectangle.
    MenuItemSprite* item = Util::createInvisibleButton(&m_target, &Target::onTap, platform::Size(90, 70));
    ASSERT_NE(item, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(image(item, i)->getTexture(), Util::getTex("emptyTex.png"));
        const platform::Rect& r = image(item, i)->getTextureRect();
        EXPECT_EQ(r.size.width, 90);  // larger than the picture is fine
        EXPECT_EQ(r.size.height, 70);
    }
    EXPECT_EQ(item->getContentSize().width, 90);
}

TEST_F(Buttons, InvisibleButtonsNeedTheEmptyTexture) {
    // Takes away the picture that SetUp cached; the changed asset root below then keeps it from
    // being found on disk either.
    platform::TextureCache::instance().removeAll();
    platform::FileUtils& files = platform::FileUtils::instance();
    const std::string saved = files.getAssetRoot();
    files.setAssetRoot(MORVALIND_TEST_DIR);  // a folder without it
    // An EXPECT and not an ASSERT, so that a failure still reaches the line restoring the
    // process-wide asset root.
    EXPECT_EQ(Util::createInvisibleButton(&m_target, &Target::onTap, platform::Size(10, 10)), nullptr);
    files.setAssetRoot(saved);
}

TEST_F(Buttons, SetupPlacesTheButtonAndItsOverlayAndCaption) {
    Util::t_menuItemData data;
    data.node =
        Util::createButton(&m_target, &Target::onTap, "mp_icon_s.png", "mp_icon_s_clk.png", "mp_icon_s.png");
    ASSERT_NE(data.node, nullptr);
    Sprite* overlay =
        Util::setupBasicButton(data, b2Vec2(240, 80), "icon_play.png", "caption.png", b2Vec2(3, -2));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), data.node);
    EXPECT_EQ(overlay->getZOrder(), 50);
    // The offset counts from the centre of the 40 by 30 button: 3 + 20 = 23 across and -2 + 15 =
    // 13 up.
    EXPECT_EQ(overlay->getPosition().x, 3 + 20);
    EXPECT_EQ(overlay->getPosition().y, -2 + 15);

    // Only the overlay is returned by the setup, so the caption has to be found among the children
    // by its z-order of 100.
    Sprite* caption = nullptr;
    for (platform::Node* child : data.node->getChildren())
        if (child->getZOrder() == 100) caption = dynamic_cast<Sprite*>(child);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getPosition().x, 20);
    EXPECT_EQ(caption->getPosition().y, 47);

    const platform::Size win = platform::Director::instance().getWinSize();
    // Design space is 480 by 320: x 240 becomes half the window width and y 80 a quarter of its
    // height.
    EXPECT_FLOAT_EQ(data.base.x, 240 / 480.0f * win.width);
    EXPECT_FLOAT_EQ(data.base.y, 80 / 320.0f * win.height);
    EXPECT_FLOAT_EQ(data.node->getPosition().x, data.base.x);
    EXPECT_FLOAT_EQ(data.node->getPosition().y, data.base.y);
}

TEST_F(Buttons, SetupWithoutDecorationsOnlyPlaces) {
    Util::t_menuItemData data;
    data.node =
        Util::createButton(&m_target, &Target::onTap, "mp_icon_s.png", "mp_icon_s_clk.png", "mp_icon_s.png");
    ASSERT_NE(data.node, nullptr);
    // Counted before the setup, since the item may already have its own images as children; only a
    // change would mean a decoration was added.
    const size_t images = data.node->getChildrenCount();
    // Null and an empty string both mean no decoration. The y of 320 is the full design height, so
    // the button lands at the window's top edge.
    EXPECT_EQ(Util::setupBasicButton(data, b2Vec2(0, 320), nullptr, "", b2Vec2(0, 0)), nullptr);
    EXPECT_EQ(data.node->getChildrenCount(), images);
    EXPECT_FLOAT_EQ(data.node->getPosition().y, platform::Director::instance().getWinSize().height);
}

TEST_F(Buttons, OnATabletCaptionsSitHigherAndButtonsWanderFarther) {
    // Has to come before the setup, which places the caption according to the device type.
    DeviceUtil_setDeviceType(0);
    Util::t_menuItemData data;
    data.node =
        Util::createButton(&m_target, &Target::onTap, "mp_icon_s.png", "mp_icon_s_clk.png", "mp_icon_s.png");
    ASSERT_NE(data.node, nullptr);
    Util::setupBasicButton(data, b2Vec2(10, 10), nullptr, "caption.png", b2Vec2(0, 0));
    ASSERT_FALSE(data.node->getChildren().empty());
    // Twice the 47 that the same caption gets without the tablet type.
    EXPECT_EQ(data.node->getChildren().back()->getPosition().y, 94);

    // A fixed seed keeps the point drawn by update the same from run to run.
    srand48(8);
    // Start and goal both lie on the base, so the distance measured below comes from the goal that
    // update picks.
    data.from = data.to = data.base;
    data.update(100);
    EXPECT_NEAR((data.to - data.base).Length(), 2 * data.radius, 1e-4f);
}

TEST(UtilScreen, DesignPointsMapOntoTheWindow) {
    const platform::Size win = platform::Director::instance().getWinSize();
    const platform::Vec2 p = Util::relativePositionCCP({240, 160});
    EXPECT_FLOAT_EQ(p.x, win.width / 2);
    EXPECT_FLOAT_EQ(p.y, win.height / 2);
    const b2Vec2 q = Util::relativePositionB2(b2Vec2(480, 0));
    EXPECT_FLOAT_EQ(q.x, win.width);
    EXPECT_FLOAT_EQ(q.y, 0);
}

// The lookup answers null for a name that is not cached, so callers have to load the texture
// first.
TEST(UtilScreen, GetTexOnlyFindsLoadedTextures) {
    EXPECT_EQ(Util::getTex("never_loaded.png"), nullptr);
    platform::Texture* t = platform::TextureCache::instance().addImage(picture(4, 4), "loaded.png");
    EXPECT_EQ(Util::getTex("loaded.png"), t);
    platform::TextureCache::instance().removeAll();
    EXPECT_EQ(Util::getTex("loaded.png"), nullptr);
}

TEST(UtilScreen, StopwatchMeasuresForward) {
    Util::startProfiling();
    const double before = Util::getCurrentTimeInMilisecond();
    // Zero is allowed, because the clock may not have advanced between the two calls.
    EXPECT_GE(Util::endProfiling(), 0.0f);
    EXPECT_GE(Util::getCurrentTimeInMilisecond(), before);
    ::testing::internal::CaptureStdout();
    // Ends the same measurement a second time without a new start; passing a name is what prints
    // the result line.
    Util::endProfiling("frame");
    EXPECT_NE(::testing::internal::GetCapturedStdout().find(":: System [frame] :: Profile result ["),
              std::string::npos);
}

}  // namespace
