// A player with no hands: before each frame it looks at the game (the scene shown, the journey
// state, the avatar, the monsters, the items, the HUD and its menus) and answers with touches
// only, as a finger would. From the main menu it taps play (and continue when the menu offers
// it), passes the story and the how-to pages, plays the tutorial zone and taps home on the
// screen that ends it; in a stage it swims for eggs and items, keeps the swarm away from
// monsters and hunts them while a power lasts, heads for the rim once the jump is allowed,
// flicks out and lets gravity carry it into the next planet; on the bonus planet it breaks eggs,
// takes the key and flicks out before the time runs out. On the game-over board it restarts and
// continues from the checkpoint in turn; a pause menu that opens is resumed. Its choices draw
// from 48-bit generators of its own seeded with the run's seed, so a seed repeats the whole run,
// and a recording of the bot's touches replays without the bot (the game's own random sequence
// never sees the bot's draws). Does not deliver touches itself: the host it is given does.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <functional>
#include <string>

#include "host/autoplay/Pilot.h"
#include "host/autoplay/Tally.h"

namespace platform {
class MenuItem;
}
class GameOverMenuUI;
class PauseMenuUI;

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

    // "autoplay: frames F, zones entered Z, highest zone H, babies freed B, items taken I,
    // monsters killed K, lives lost L, score S, game overs G, ..." for the end of the run.
    std::string summary() const;

    long frames() const { return m_frames; }
    int zonesEntered() const { return m_tally.zonesEntered(); }
    int flicks() const { return m_flicks; }
    int jumps() const { return m_jumps; }
    int runsStarted() const { return m_runsStarted; }
    const Tally& tally() const { return m_tally; }

private:
    enum BOARD_STEP { BOARD_CHOOSE, BOARD_CONFIRM };

    void onMenu();
    void onGame();
    bool onGameOverBoard(GameOverMenuUI* board);
    bool onPauseMenu(PauseMenuUI* pause);
    void swim();
    void flick();
    void release();
    void send(TOUCH_PHASE phase, intptr_t id, float x, float y);
    void tapScenePoint(float x, float y);
    void tapButton(const platform::MenuItem* item);
    // The view point that steers the avatar towards a world point, and whether it lies on the
    // part of the screen a steering finger may use (not over the pause button).
    static b2Vec2 viewForWorld(const b2Vec2& world);
    static bool steerable(const b2Vec2& view);

    TouchSink m_sink;
    Pilot m_pilot;
    Tally m_tally;
    long m_frames = 0;
    int m_flicks = 0;
    int m_jumps = 0;
    int m_runsStarted = 0;
    int16_t m_lastState = -1;
    // Frames to wait before a menu is tapped again.
    int m_menuWait = 0;
    bool m_steering = false;
    // A flick in progress: frames since it began (0: none).
    int m_flickFrame = 0;
    b2Vec2 m_flickFrom{0, 0};
    b2Vec2 m_flickTo{0, 0};
    // Frames before another flick is tried.
    int m_flickCooldown = 0;
    // The game-over board: whether it was open at the last look, what was chosen on it and
    // how many frames it has been waited for.
    bool m_boardOpen = false;
    bool m_boardChoseContinue = false;
    int m_boardStep = BOARD_CHOOSE;
    int m_boardWait = 0;
    bool m_pauseOpen = false;
    bool m_onTutorialEnd = false;
};

}  // namespace autoplay
