// The bot's judgement inside a stage: what to swim for and where to put the steering finger.
// It looks at the live monsters, the items lying in the stage, the obstacles and the avatar,
// and picks a goal the way a careful player would: eggs and items that no monster guards, the
// cheapest first (a life when lives run low, the key on the bonus planet before anything),
// monsters to hunt while a power is on or a monster is frozen, and the rim, away from the
// monsters, once the jump is allowed. On the way it bends the course away from every monster
// near the avatar and off the obstacles. Like a player it is not careful all the time: now and
// then, for a few seconds, it gets rash and charges the nearest monster head on, which is how it
// loses lives and, sometimes, runs. The tutorial zone's lessons on striking monsters are played
// without fear (a strike there costs nothing). Its draws come from a 48-bit generator of its own.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>

class Enemy;
class JellyFish;
class SwarmConsumable;

namespace autoplay {

class Pilot {
public:
    explicit Pilot(long seed);

    // The world point the avatar should steer to this frame. `jumpAllowed`: the HUD allows the
    // jump out.
    b2Vec2 aim(const JellyFish& jelly, bool jumpAllowed);

    // Whether the avatar is out past the rim, where a flick throws it out.
    bool readyToFlick(const JellyFish& jelly) const;

    // A new stage or run: forget the goal and the items given up on.
    void forget();

private:
    struct t_threat {
        b2Vec2 position{0, 0};
        float reach = 0;
        bool chasing = false;
    };

    static bool fearless();
    // Counts down a lapse of attention, or the time to the next chance of one.
    void attend();
    void gatherThreats(const b2Vec2& head);
    // Sum of pushes away from the monsters near `p`, excluding the hunted one.
    b2Vec2 threatPush(const b2Vec2& p, float& pressure) const;
    // How guarded a point is (0: no monster near it).
    float guard(const b2Vec2& p) const;
    const SwarmConsumable* chooseItem(const JellyFish& jelly);
    const Enemy* choosePrey(const JellyFish& jelly) const;
    // The monster a rash moment charges; null when none is near.
    const Enemy* chooseRashTarget(const b2Vec2& head) const;
    b2Vec2 rimPoint(const b2Vec2& head);
    b2Vec2 obstaclePush(const b2Vec2& head) const;
    bool givenUp(const void* item) const;
    float draw(float a, float b);

    unsigned short m_random[3] = {0, 0, 0};

    static constexpr int kMaxThreats = 96;
    t_threat m_threats[kMaxThreats];
    int m_threatCount = 0;

    const SwarmConsumable* m_goal = nullptr;
    int m_goalFrames = 0;
    const void* m_givenUp[8] = {};
    int m_nextGivenUp = 0;
    int m_givenUpAge = 0;
    const Enemy* m_prey = nullptr;

    int m_attentionFrames = 0;
    int m_lapseFrames = 0;

    b2Vec2 m_rimDirection{0, 0};
    int m_rimFrames = 0;
    b2Vec2 m_wander{0, 0};
    int m_wanderFrames = 0;
};

}  // namespace autoplay
