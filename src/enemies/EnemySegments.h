// The five segment sprites of a monster drawn as a chain of pictures instead of a ribbon: one
// per tail body, behind the head and each other. Retains its sprites and takes them out of
// their parent when destroyed.
#pragma once

#include <box2d/b2_math.h>

namespace platform {
class Node;
class Sprite;
}  // namespace platform

class Enemy;

class EnemySegments {
public:
    static constexpr int kCount = 5;

    EnemySegments() = default;
    EnemySegments(const EnemySegments&) = delete;
    EnemySegments& operator=(const EnemySegments&) = delete;
    ~EnemySegments();

    // Segment k gets the picture names[k], the anchor (anchorX[k], 0.5) and z-order -100 - k.
    void create(platform::Node* parent, const char* const (&names)[kCount], const float (&anchorX)[kCount]);
    // Segment k at tail body k's display position and angle.
    void draw(const Enemy& enemy);
    void setVisible(bool visible);
    void placeAt(const b2Vec2& display);
    platform::Sprite* get(int k) const { return m_sprites[k]; }

private:
    platform::Sprite* m_sprites[kCount] = {};
};
