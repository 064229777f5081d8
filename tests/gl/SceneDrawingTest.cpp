// Small scenes through the director's projection (480 x 854 surface, 570 x 320 landscape
// window): where things land and what colour they have.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Layer.h"
#include "platform/core/Scene.h"
#include "platform/core/TransitionCrossFade.h"
#include "platform/render/ColorLayer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "tests/gl/GLFixture.h"

namespace platform::test {
namespace {

const Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

class SceneDrawingTest : public GLFixture {
protected:
    // Draws the tree as one whole frame. The walk starts from the identity, so positions in a
    // scene are window points, and pixels are read back after the frame has ended.
    void drawScene(Node* root) {
        frame();
        root->visit(*m_renderer, AffineTransform::identity());
        m_renderer->endFrame();
    }
    // Nearest filtering keeps enlarged texels in their exact colours, which is what lets many
    // checks below use a tolerance of 0. Clamping stops the opposite edge from bleeding in.
    Texture* nearest(Image image) {
        Texture* t = texture(std::move(image));
        t->setTexParameters({TexParams::kNearest, TexParams::kNearest, TexParams::kClampToEdge,
                             TexParams::kClampToEdge});
        return t;
    }
};

TEST_F(SceneDrawingTest, WindowIsLandscapeOnThePortraitSurface) {
    Size win = Director::instance().getWinSize();
    EXPECT_EQ(win, Size(570, 320));
    Scene* scene = Scene::create();
    // The window's lower-left corner is red, its upper-right corner green.
    ColorLayer* lowerLeft = ColorLayer::create(kRed, 20, 20);
    ColorLayer* upperRight = ColorLayer::create(kGreen, 20, 20);
    upperRight->setPosition(win.width - 20, win.height - 20);
    scene->addChild(lowerLeft);
    scene->addChild(upperRight);
    drawScene(scene);
    // Landscape-left: the window's origin is the surface's top-left, its x runs down.
    EXPECT_TRUE(near(pixel(5, 5), kRed, 0));
    // Twenty points are about 30 pixels, so 5 pixels in from a corner is well inside its square.
    // This pixel is near window point (567, 317).
    EXPECT_TRUE(near(pixel(kSurfaceWidth - 5, kSurfaceHeight - 5), kGreen, 0));
    // This is the window's upper-left corner, which neither square covers; a mirrored projection
    // would put colour here.
    EXPECT_TRUE(near(pixel(kSurfaceWidth - 5, 5), kBlack, 0));
}

TEST_F(SceneDrawingTest, TintedTurnedFlippedSpriteLandsWhereItShould) {
    // Left texel red, right texel green; 2 x 1 points scaled to 40 x 20.
    Sprite* sprite = Sprite::createWithTexture(nearest(imageOf(2, 1, {kRed, kGreen})));
    ASSERT_TRUE(sprite);
    sprite->setPosition(200, 100);
    sprite->setScale(20);
    sprite->setColor({255, 128, 255});
    Scene* scene = Scene::create();
    scene->addChild(sprite);

    drawScene(scene);
    EXPECT_TRUE(near(pixelAtScenePoint({185, 100}), kRed, 0));
    // The sprite spans x 180 to 220 and y 90 to 110, with the texels meeting at x = 200. The tint
    // multiplies each channel, so green 255 becomes 128 while red stays as it was.
    EXPECT_TRUE(near(pixelAtScenePoint({215, 100}), {0, 128, 0, 255}, 1));
    EXPECT_TRUE(near(pixelAtScenePoint({200, 115}), kBlack, 0));

    // Turned a quarter clockwise: the sprite's right end points down; flipped, the green
    // texel shows at its left end, which now points up.
    sprite->setRotation(90);
    sprite->setFlipX(true);
    drawScene(scene);
    // The box now spans x 190 to 210 and y 80 to 120, with red below y = 100 and green above. The
    // last two points lie just outside it; (185, 100) was red before the turn.
    EXPECT_TRUE(near(pixelAtScenePoint({200, 85}), kRed, 0));
    EXPECT_TRUE(near(pixelAtScenePoint({205, 93}), kRed, 0));
    EXPECT_TRUE(near(pixelAtScenePoint({200, 115}), {0, 128, 0, 255}, 1));
    EXPECT_TRUE(near(pixelAtScenePoint({185, 100}), kBlack, 0));
    EXPECT_TRUE(near(pixelAtScenePoint({200, 124}), kBlack, 0));
}

TEST_F(SceneDrawingTest, ColourLayerAtOpacity100) {
    Scene* scene = Scene::create();
    ColorLayer* below = ColorLayer::create({255, 255, 255, 255}, 100, 320);
    ColorLayer* layer = ColorLayer::create({0, 0, 255, 100});
    scene->addChild(below);
    scene->addChild(layer);
    drawScene(scene);
    // 100/255 of blue over black, and over white.
    EXPECT_TRUE(near(pixelAtScenePoint({300, 160}), {0, 0, 100, 255}));
    // Over white, 155/255 of the background remains: red and green become 155, and blue is 100 +
    // 155 = 255.
    EXPECT_TRUE(near(pixelAtScenePoint({50, 160}), {155, 155, 255, 255}));
}

TEST_F(SceneDrawingTest, CameraShiftsTheWholeSubtree) {
    Texture* white = nearest(solidImage(10, 10, kWhite));
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    // The plain node in between makes the sprite a grandchild, so the camera has to reach further
    // than the layer's direct children.
    Node* group = Node::create();
    Sprite* sprite = Sprite::createWithTexture(white);
    sprite->setPosition(100, 100);
    group->addChild(sprite);
    layer->addChild(group);
    scene->addChild(layer);

    // Eye and centre move by the same amount, so the view slides without tilting. The picture
    // moves the opposite way: the sprite at (100, 100) appears at (70, 120), and its old place is
    // empty.
    layer->getCamera()->setCenterXYZ(30, -20, 0);
    layer->getCamera()->setEyeXYZ(30, -20, Camera::kDefaultEyeZ);
    drawScene(scene);
    EXPECT_TRUE(near(pixelAtScenePoint({70, 120}), kWhite, 0));
    EXPECT_TRUE(near(pixelAtScenePoint({100, 100}), kBlack, 0));
}

TEST_F(SceneDrawingTest, CrossFadeAtHalfTimeMixesBothScenes) {
    Director& director = Director::instance();
    // This test draws through the Director's main loop instead of drawScene, so the Director needs
    // the renderer.
    director.setRenderer(m_renderer.get());
    Scene* outgoing = Scene::create();
    outgoing->addChild(ColorLayer::create(kRed));
    director.runWithScene(outgoing);
    director.mainLoop(1.0f / 60);
    EXPECT_TRUE(near(pixel(240, 427), kRed, 0));

    Scene* incoming = Scene::create();
    incoming->addChild(ColorLayer::create(kBlue));
    TransitionCrossFade* fade = TransitionCrossFade::create(1.0f, incoming);
    // The fade is still queried after the loop has run, so the test holds a reference of its own
    // until the end.
    fade->retain();
    director.replaceScene(fade);
    while (fade->getElapsed() < 0.5f - 1e-4f) director.mainLoop(std::min(0.1f, 0.5f - fade->getElapsed()));
    // The loop watches the fade's own clock instead of counting frames, and cuts the last step to
    // the time left, so it stops at half of the one-second fade. Its 1e-4 margin avoids a tiny
    // extra step from float rounding.
    ASSERT_NEAR(fade->getProgress(), 0.5f, 1e-3);
    // The opacity is read back because half of 255 is not a whole number. If it is 127, the
    // expected mix is red 128 and blue 127.
    uint8_t a = fade->incomingOpacity();
    EXPECT_TRUE(near(pixel(240, 427), {uint8_t(255 - a), 0, a, 255}));
    EXPECT_GE(m_renderer->stats().drawCalls, 3u) << "outgoing, incoming and the composite";
    fade->release();
}

TEST_F(SceneDrawingTest, OneDrawCallPerSheet) {
    Texture* a = nearest(solidImage(4, 4, kRed));
    Texture* b = nearest(solidImage(4, 4, kGreen));
    Scene* scene = Scene::create();
    SpriteSheet* sheetA = SpriteSheet::createWithTexture(a, 50);
    SpriteSheet* sheetB = SpriteSheet::createWithTexture(b, 50);
    sheetB->setBlendFunc(BlendFunc::additive());
    for (int i = 0; i < 50; ++i) {
        Sprite* s = Sprite::createWithTexture(a);
        s->setPosition(float(10 * i), 20);
        sheetA->addChild(s);
        // Nested sprites draw in their sheet too.
        Sprite* parent = Sprite::createWithTexture(b);
        parent->setPosition(float(10 * i), 60);
        parent->addChild(Sprite::createWithTexture(b));
        // Only the parent is added to the sheet; its child comes along through the tree. That
        // makes 100 sprites here, twice the 50 given when the sheet was created.
        sheetB->addChild(parent);
    }
    scene->addChild(sheetA);
    scene->addChild(sheetB);
    scene->addChild(Sprite::createWithTexture(b));
    drawScene(scene);
    // One call for each sheet and one for the loose sprite, which gets its own although it uses
    // the same texture as sheetB.
    EXPECT_EQ(m_renderer->stats().drawCalls, 3u);
    // 50 in sheetA, 50 parents and 50 children in sheetB, and the loose one make 151; at four
    // vertices each, that is 604.
    EXPECT_EQ(m_renderer->stats().spritesDrawn, 151u);
    EXPECT_EQ(m_renderer->stats().vertices, 604u);
    EXPECT_TRUE(near(pixelAtScenePoint({100, 20}), kRed, 0));
    // Additive overlap of parent and child cannot spoil this check, since green is already at 255
    // and saturates.
    EXPECT_TRUE(near(pixelAtScenePoint({100, 60}), kGreen, 0));
}

// A soft round glow, white at the centre, as the game's additive pictures are.
Image glowImage(unsigned size) {
    std::vector<Color4B> texels;
    float r = size / 2.0f;
    for (unsigned y = 0; y < size; ++y)
        for (unsigned x = 0; x < size; ++x) {
            // Distance from the texel's centre to the image's centre, scaled so that 1 is the edge
            // of the inscribed circle.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            // Outside the circle the square would grow again: at a corner of a 64-texel image d is
            // about 1.39, which would give alpha 39 instead of 0.
            float a = d >= 1 ? 0 : (1 - d) * (1 - d);
            texels.push_back({255, 255, 255, uint8_t(a * 255)});
        }
    return imageOf(size, size, texels);
}

// Mostly produces a picture to look at, combining layers, additive glows, a repeating texture and
// a flipped sprite; the checks cover only the file's size and the marker.
TEST_F(SceneDrawingTest, WritesAPictureOfATestScene) {
    Size win = Director::instance().getWinSize();
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create({8, 16, 48, 255}));
    ColorLayer* band = ColorLayer::create({20, 60, 120, 160}, win.width, 80);
    band->setPosition(0, 40);
    scene->addChild(band);

    Texture* glow = texture(glowImage(64));
    SpriteSheet* sheet = SpriteSheet::createWithTexture(glow, 100);
    sheet->setBlendFunc(BlendFunc::additive());
    for (int i = 0; i < 60; ++i) {
        // Sixty steps make two full turns. The radii grow from 30 to 148 across and from 20 to
        // about 126 up, so the spiral's centres stay inside the 570 x 320 window.
        float t = i / 60.0f * 6.2831853f * 2;
        Sprite* s = Sprite::createWithTexture(glow);
        s->setPosition(win.width / 2 + std::cos(t) * (30 + i * 2.0f), win.height / 2 + std::sin(t) * (20 + i * 1.8f));
        s->setScale(0.3f + i * 0.01f);
        // At i = 59 these are 198 and 82, so the casts to a byte never wrap.
        s->setColor({uint8_t(80 + i * 2), uint8_t(200 - i * 2), 255});
        sheet->addChild(s);
    }
    scene->addChild(sheet);

    Texture* checks = nearest(imageOf(2, 2, {kRed, kWhite, kWhite, kRed}));
    // Replaces the clamping set by nearest(): the 8 x 4 rectangle below is larger than the 2 x 2
    // texture and must repeat, four times across and twice down.
    checks->setTexParameters({TexParams::kNearest, TexParams::kNearest, TexParams::kRepeat, TexParams::kRepeat});
    Sprite* tiles = Sprite::createWithTexture(checks, Rect(0, 0, 8, 4));
    tiles->setScale(10);
    tiles->setRotation(-20);
    tiles->setPosition(100, 240);
    tiles->setOpacity(200);
    scene->addChild(tiles);

    Sprite* marker = Sprite::createWithTexture(nearest(imageOf(2, 1, {kGreen, kBlue})));
    marker->setScale(16);
    marker->setPosition(win.width - 60, 60);
    marker->setFlipX(true);
    scene->addChild(marker);

    drawScene(scene);
    std::string path = std::string(MORVALIND_BINARY_DIR) + "/test-output/scene.png";
    ASSERT_TRUE(m_renderer->screenshot(path));
    Image written;
    ASSERT_TRUE(written.initWithFile(path));
    // The saved picture has the surface's portrait shape; it is not turned to match the landscape
    // window.
    EXPECT_EQ(written.getWidth(), unsigned(kSurfaceWidth));
    EXPECT_EQ(written.getHeight(), unsigned(kSurfaceHeight));
    // The flipped marker shows blue on its left.
    EXPECT_TRUE(near(pixelAtScenePoint({win.width - 70, 60}), kBlue, 0));
}

}  // namespace
}  // namespace platform::test
