/*
 * Draws a short text as a row of sprites, one per character cell, all on one sheet and so from one
 * texture. Creation loads a frame for each letter and takes the largest as the cell size; setting
 * the text then hides the existing sprites and shows again those the text needs, adding new ones
 * on demand. Opacity, scale and skew are remembered so that sprites added later match the rest.
 * Without any loaded frame the label ignores its text.
 */
#include "src/ui/SimpleLabel.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/ui/LabelCells.h"

SimpleLabel* SimpleLabel::create(const t_letterList& letters, float letterSpacing, int minLength,
                                 std::optional<char> padChar) {
    // The label is autoreleased in init, so a caller that keeps the pointer must retain it.
    SimpleLabel* label = new SimpleLabel();
    label->init(letters, letterSpacing, minLength, padChar);
    return label;
}

SimpleLabel::~SimpleLabel() {
    // Matches the retain in init; the letter sprites belong to the sheet and are not released
    // here.
    for (auto& [c, frame] : m_letterFrames) frame->release();
}

void SimpleLabel::init(const t_letterList& letters, float letterSpacing, int minLength,
                       std::optional<char> padChar) {
    autorelease();

    platform::Texture* texture = nullptr;
    for (const auto& [c, name] : letters) {
        platform::SpriteFrame* frame = platform::FrameCache::instance().spriteFrameByName(name);
        if (frame == nullptr) continue;
        if (texture == nullptr) {
            texture = frame->getTexture();
        } else if (frame->getTexture() != texture) {
            platform::logLine("SimpleLabel Error : Can't have different texture\n");
            // Letters loaded before the mismatch stay usable; the remaining ones are dropped.
            break;
        }
        frame->retain();
        m_letterFrames.emplace_back(c, frame);
        // A common cell size keeps the columns steady when a narrow digit replaces a wide one.
        m_cellWidth = std::max(m_cellWidth, frame->getRect().size.width);
        m_cellHeight = std::max(m_cellHeight, frame->getRect().size.height);
    }
    if (texture == nullptr) {
        platform::logLine("SimpleLabel Error : No texture found\n");
        return;
    }

    m_sheet = platform::SpriteSheet::createWithTexture(texture);
    if (m_sheet != nullptr) {
        m_sheet->setPosition(0, 0);
        addChild(m_sheet);
    }
    m_minLength = std::max(minLength, 0);
    m_padChar = padChar;
    m_letterSpacing = letterSpacing;
    // With a pad character there are cells to draw before any text is set.
    if (m_padChar) updateSprite();
}

void SimpleLabel::setString(const std::string& text) {
    if (m_letterFrames.empty()) return;
    m_text = text;
    updateSprite();
}

void SimpleLabel::setOpacity(uint8_t opacity) {
    m_opacity = opacity;
    for (platform::Sprite* sprite : m_sprites)
        if (sprite != nullptr) sprite->setOpacity(opacity);
}

void SimpleLabel::setScale(float scale) {
    Node::setScale(scale);
    m_letterScale = scale;
    for (platform::Sprite* sprite : m_sprites)
        if (sprite != nullptr) sprite->setScale(scale);
}

void SimpleLabel::setSkewY(float degrees) {
    Node::setSkewY(degrees);
    m_skewY = degrees;
    for (platform::Sprite* sprite : m_sprites)
        if (sprite != nullptr) sprite->setSkewY(degrees);
}

// Returns -2 for a space, tested before the letters, and -1 for an unknown character.
int SimpleLabel::getIndex(char c) const {
    if (c == ' ') return -2;
    for (size_t i = 0; i < m_letterFrames.size(); ++i)
        if (m_letterFrames[i].first == c) return static_cast<int>(i);
    return -1;
}

// Grows the list as needed and makes the sprite on first use. It starts with the first letter's
// frame, which updateSprite replaces, and always comes back visible.
platform::Sprite* SimpleLabel::getLetterDataAtIndex(int position) {
    if (position < 0) return nullptr;
    const size_t at = static_cast<size_t>(position);
    if (m_sprites.size() <= at) m_sprites.resize(at + 1, nullptr);
    platform::Sprite*& sprite = m_sprites[at];
    if (sprite == nullptr && !m_letterFrames.empty() && m_sheet != nullptr) {
        sprite = platform::Sprite::createWithSpriteFrame(m_letterFrames.front().second);
        if (sprite != nullptr) {
            sprite->setOpacity(m_opacity);
            sprite->setScale(m_letterScale);
            sprite->setSkewY(m_skewY);
            m_sheet->addChild(sprite);
        }
    }
    if (sprite != nullptr) sprite->setVisible(true);
    return sprite;
}

void SimpleLabel::updateSprite() {
    for (platform::Sprite* sprite : m_sprites)
        if (sprite != nullptr) sprite->setVisible(false);

    const int length = static_cast<int>(m_text.size());
    const int cells = std::max(length, m_minLength);
    const float d = m_cellWidth + m_letterSpacing;
    // With d = 10 and three cells, the default centres the text at 10, 0 and -10; alignment 2
    // gives 25, 15 and 5, and alignment 1 gives -5, -15 and -25.
    float start = -0.5f * d;
    if (m_alignment == 2) {
        start += d * cells;
    } else if (m_alignment != 1) {
        start += 0.5f * d * cells;
    }

    // Position 0 holds the last character, so the text grows to the left.
    for (int i = 0; i < cells; ++i) {
        const std::optional<char> cell = cellCharacter(m_text, i, m_padChar);
        if (!cell) continue;
        const char c = *cell;
        const int index = getIndex(c);
        if (index == -1) continue;
        platform::Sprite* sprite = getLetterDataAtIndex(i);
        if (sprite == nullptr) continue;
        if (index == -2) {
            // The lookup has just made the sprite visible; a space keeps its cell but shows
            // nothing.
            sprite->setVisible(false);
            continue;
        }
        sprite->setDisplayFrame(m_letterFrames[index].second);
        sprite->setPosition(start - i * d, 0);
    }
}
