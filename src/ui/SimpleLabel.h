// A row of letter sprites drawn from picture frames, one frame per character, in a sheet of the
// letters' texture: spacing, alignment, padding to a least length, opacity, scale and skew.
// Does not turn with the device (RotatingLabel does) and does not load frame lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Node.h"

namespace platform {
class Sprite;
class SpriteFrame;
class SpriteSheet;
}  // namespace platform

class SimpleLabel : public platform::Node {
public:
    // (character, frame name) pairs: the character set, in lookup order.
    using t_letterList = std::vector<std::pair<char, std::string>>;

    // A label built at once; see init. Null never: a label without letters stays empty.
    static SimpleLabel* create(const t_letterList& letters, float letterSpacing, int minLength = 0,
                               std::optional<char> padChar = std::nullopt);
    SimpleLabel() = default;
    ~SimpleLabel() override;

    using platform::Node::init;
    // Hands the label to the autorelease pool (its owner adds it to the tree at once) and builds
    // the character set from the frame cache. Letters must share one texture: a frame on
    // another texture ends the set there. With a pad character the cells are laid out at once.
    void init(const t_letterList& letters, float letterSpacing, int minLength, std::optional<char> padChar);

    // Ignored while the label has no letters.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    // 0 centred on the origin, 1 the text ends at the origin, 2 it starts there.
    void setAlignment(int alignment) { m_alignment = alignment; }
    int getAlignment() const { return m_alignment; }

    // Every letter, and letters made later, take these.
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override { return m_opacity; }
    // The label's own scale and each letter's, so letters grow with the square of the value.
    void setScale(float scale) override;
    void setSkewY(float degrees) override;

    // -2 for a space, else the place of the character in the set, or -1.
    int getIndex(char c) const;
    // The sprite of a position (0 is the last character), made when missing, made visible.
    platform::Sprite* getLetterDataAtIndex(int position);
    void updateSprite();

    float getCellWidth() const { return m_cellWidth; }
    float getCellHeight() const { return m_cellHeight; }
    platform::SpriteSheet* getSheet() const { return m_sheet; }
    // Sprites by position; entries may be null where a position never held a letter.
    const std::vector<platform::Sprite*>& getSprites() const { return m_sprites; }

private:
    platform::SpriteSheet* m_sheet = nullptr;
    float m_cellWidth = 0;
    float m_cellHeight = 0;
    uint8_t m_opacity = 255;
    float m_letterScale = 1.0f;
    float m_skewY = 0;
    int m_minLength = 0;
    std::optional<char> m_padChar;
    std::vector<platform::Sprite*> m_sprites;
    std::vector<std::pair<char, platform::SpriteFrame*>> m_letterFrames;  // frames retained
    std::string m_text;
    float m_letterSpacing = 0;
    int m_alignment = 0;
};
