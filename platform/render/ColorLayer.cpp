/*
 * Fills a layer's box with one colour. Initialisation splits the colour into the node's RGB and
 * opacity and sets the content size; each draw reads them back, so later changes show without
 * rebuilding anything.
 */
#include "platform/render/ColorLayer.h"

#include "platform/core/Director.h"

namespace platform {

namespace {
constexpr unsigned kSrcAlpha = 770;
constexpr unsigned kOne = 1;
constexpr unsigned kOneMinusSrcAlpha = 771;

ColorLayer* finish(ColorLayer* layer, bool ok) {
    if (!ok) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
}  // namespace

ColorLayer* ColorLayer::create(const Color4B& color) {
    ColorLayer* layer = new ColorLayer();
    return finish(layer, layer->initWithColor(color));
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    ColorLayer* layer = new ColorLayer();
    return finish(layer, layer->initWithColor(color, width, height));
}

bool ColorLayer::init() {
    return initWithColor(Color4B{0, 0, 0, 0});
}

bool ColorLayer::initWithColor(const Color4B& color) {
    Size win = Director::instance().getWinSize();
    // The window size is read once, here; the call is virtual, so overriding the sized version
    // covers both.
    return initWithColor(color, win.width, win.height);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    m_color = {color.r, color.g, color.b};
    m_opacity = color.a;
    m_blend = BlendFunc::normal();
    setContentSize({width, height});
    return true;
}

void ColorLayer::render(Renderer& renderer, const AffineTransform& world) {
    // A transparent fill under alpha blending changes no pixel (the game layer is one).
    bool alphaBlended = m_blend.src == kSrcAlpha && (m_blend.dst == kOneMinusSrcAlpha || m_blend.dst == kOne);
    // Zero source alpha adds nothing and both accepted destination factors become 1. Other blends
    // still draw, since a source factor of one adds RGB even at opacity 0.
    if (m_opacity == 0 && alphaBlended) return;
    Color4B c{m_color.r, m_color.g, m_color.b, m_opacity};
    float w = m_contentSize.width, h = m_contentSize.height;
    auto corner = [&](float x, float y) {
        Vec2 p = world.apply({x, y});
        return Vertex{p.x, p.y, c, 0, 0};
    };
    // Corners go row by row, not round the outline: a 100 x 50 box moved by (10, 20) gives (10,
    // 20), (110, 20), (10, 70), (110, 70).
    Quad quad{corner(0, 0), corner(w, 0), corner(0, h), corner(w, h)};
    renderer.drawQuads(nullptr, m_blend, &quad, 1);
}

}  // namespace platform
