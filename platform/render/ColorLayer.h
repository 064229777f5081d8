// A layer that fills its box with one colour (RGB and opacity), drawn as one untextured quad.
// It does not tint or fade its children: they keep their own colour and opacity.
#pragma once

#include "platform/core/Layer.h"
#include "platform/render/Renderer.h"

namespace platform {

class ColorLayer : public Layer {
public:
    // Window-sized.
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    // Transparent black, window-sized.
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    // Colour and opacity are the node's own (setColor, setOpacity); the quad follows them and
    // the content size at every draw.
    void changeWidth(float width) { setContentSize({width, m_contentSize.height}); }
    void changeHeight(float height) { setContentSize({m_contentSize.width, height}); }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void render(Renderer& renderer, const AffineTransform& world) override;

protected:
    ColorLayer() = default;

private:
    BlendFunc m_blend;
};

}  // namespace platform
