// The main menu's flock: 60 rescued babies that swim after a wandering goal, steering in three
// staggered groups (separation, alignment, cohesion) and puffing a bubble now and then.
// Does not own its sheet or its bubble node (the menu does); owns its baby records and sprites.
#pragma once

#include <box2d/b2_math.h>

#include <vector>

namespace platform {
class Node;
class ParticleSystem;
class Sprite;
class SpriteFrame;
class SpriteSheet;
}  // namespace platform

class MainMenuBabies {
public:
    static constexpr int kBabyCount = 60;
    static constexpr int kFramesPerKind = 8;

    struct t_menuBaby {
        b2Vec2 steer{0.0f, 0.0f};
        b2Vec2 velocity{0.0f, 0.0f};
        b2Vec2 position{0.0f, 0.0f};         // design units
        b2Vec2 heading{0.0f, 0.0f};          // the smoothed steer the sprite faces
        platform::Sprite* sprite = nullptr;  // retained; null when its frame is missing
        int group = 0;
        int closeCount = 0;
        int kind = 0;
        int frameTick = 0;
        int frame = 0;
    };

    // Kinds b and c join the flock only once the player has found them.
    MainMenuBabies(platform::SpriteSheet* sheet, platform::Node* bubbleNode, bool foundB, bool foundC);
    // Takes every baby sprite and the bubble system off the stage.
    ~MainMenuBabies();
    MainMenuBabies(const MainMenuBabies&) = delete;
    MainMenuBabies& operator=(const MainMenuBabies&) = delete;

    void create_new_baby(const b2Vec2& position, int kind);
    // Once a frame.
    void update();

    const std::vector<t_menuBaby*>& getBabies() const { return m_list; }
    const b2Vec2& getTarget() const { return m_target; }
    bool isTargetReached() const { return m_targetReached; }
    platform::ParticleSystem* getBubbles() const { return m_bubbles; }

private:
    // Steering of one baby towards the goal among its neighbours.
    void steer(t_menuBaby& baby, float distanceToGoalSq);

    int m_groupCounter = 0;
    int m_frameCounter = 0;
    std::vector<t_menuBaby*> m_list;
    platform::SpriteFrame* m_frames[3 * kFramesPerKind] = {};  // retained; null when missing
    platform::SpriteSheet* m_parent = nullptr;
    b2Vec2 m_target{0.0f, 0.0f};
    bool m_targetReached = false;
    platform::ParticleSystem* m_bubbles = nullptr;  // retained
};
