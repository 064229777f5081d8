// A player with no hands: before each frame it looks at the game (the scene shown, the journey
// state, the avatar, the eggs, the HUD) and answers with touches only, as a finger would. From
// the main menu it taps play (and continue when the menu offers it), swims from egg to egg,
// heads for the rim once the jump is allowed, flicks out, and lets gravity carry it through
// outer space into the next planet. Its choices draw from a 48-bit generator of its own seeded
// with the run's seed, so a seed repeats the whole run, and a recording of the bot's touches
// replays without the bot (the game's own random sequence never sees the bot's draws). Does not
// deliver touches itself: the host it is given does.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class MenuItem;
}

namespace autoplay {

enum TOUCH_PHASE { TOUCH_BEGAN, TOUCH_MOVED, TOUCH_ENDED };

// One touch call in view coordinates (points of the portrait surface, origin top-left).
struct t_botTouch {
    TOUCH_PHASE phase = TOUCH_BEGAN;
    intptr_t id = 0;
    float x = 0;
    float y = 0;
};

class Bot {
public:
    using TouchSink = std::function<void(const t_botTouch&)>;

    // `seed`: the run's seed (the host's --seed); the bot's own draws start from it.
    Bot(TouchSink sink, long seed);

    // Looks at the game and feeds this frame's touches. `frame` counts completed frames,
    // `clock` is the host's frame clock in seconds.
    void beforeFrame(long frame, double clock);

    // "autoplay: frames F, zones entered Z, ..." for the end of the run.
    std::string summary() const;

    long frames() const { return m_frames; }
    int zonesEntered() const { return m_zonesEntered; }
    int flicks() const { return m_flicks; }
    int jumps() const { return m_jumps; }
    int runsStarted() const { return m_runsStarted; }

private:
    enum PHASE { PHASE_MENU, PHASE_PLAY };

    void onMenu(long frame);
    void onGame();
    void swim();
    void flick();
    void release();
    void send(TOUCH_PHASE phase, intptr_t id, float x, float y);
    void tapScenePoint(float x, float y);
    void tapButton(const platform::MenuItem* item);
    // The view point that steers the avatar towards a world point.
    static b2Vec2 viewForWorld(const b2Vec2& world);
    // The nearest egg not given up on; false when there is none.
    bool chooseEgg(const b2Vec2& head, b2Vec2& target);

    // Uniform in [a, b), from the bot's own generator.
    float draw(float a, float b);

    TouchSink m_sink;
    unsigned short m_random[3] = {0, 0, 0};
    long m_frames = 0;
    int m_zonesEntered = 0;
    int m_flicks = 0;
    int m_jumps = 0;
    int m_runsStarted = 0;
    int16_t m_lastState = -1;
    // Frames to wait before the menu is tapped again.
    int m_menuWait = 0;
    bool m_steering = false;
    // A flick in progress: frames since it began (0: none).
    int m_flickFrame = 0;
    b2Vec2 m_flickFrom{0, 0};
    b2Vec2 m_flickTo{0, 0};
    // Frames before another flick is tried.
    int m_flickCooldown = 0;
    // The egg chased now and for how many frames; an egg not reached in time (behind an
    // obstacle, say) is given up for a while.
    const void* m_egg = nullptr;
    int m_eggFrames = 0;
    const void* m_givenUp[8] = {};
    int m_nextGivenUp = 0;
    b2Vec2 m_wander{0, 0};
    int m_wanderFrames = 0;
};

}  // namespace autoplay
