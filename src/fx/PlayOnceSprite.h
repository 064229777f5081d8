// One pooled flip-book effect: the sprite it shows and where it stands in its frame range.
#pragma once

namespace platform {
class Sprite;
}

struct PlayOnceSprite {
    float m_endFrame = 0;
    float m_currentFrame = 0;
    // Frames per update.
    float m_speed = 0;
    // Retained by the record.
    platform::Sprite* m_sprite = nullptr;
};
