// What the bot's runs came to, over every run of the process: the game keeps its counters per
// run (the score keeper starts again at each restart, the freed-babies count at each zone), so
// the tally adds what each counter gained between two looks and starts from the new value when a
// counter falls back. What the game does not count (items taken, lives lost) the tally counts
// from what it sees change between two frames.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <string>

class JellyFish;

namespace autoplay {

class Tally {
public:
    // One look per frame, after the bot's touches and before the frame runs.
    void observe();

    // The board of a finished run opened.
    void gameOver() { ++m_gameOvers; }
    void restarted() { ++m_restarts; }
    void continued() { ++m_continues; }
    void zoneEntered() { ++m_zonesEntered; }
    void pauseHandled() { ++m_pauses; }
    void tutorialLeft() { ++m_tutorialLeft; }

    int gameOvers() const { return m_gameOvers; }
    int restarts() const { return m_restarts; }
    int continues() const { return m_continues; }
    int zonesEntered() const { return m_zonesEntered; }
    int highestZone() const { return m_highestZone; }
    long babiesFreed() const { return m_babiesFreed; }
    long eggsBroken() const { return m_eggsBroken; }
    int itemsTaken() const { return m_itemsTaken; }
    long monstersKilled() const { return m_monstersKilled; }
    int livesLost() const { return m_livesLost; }
    // Strikes the avatar took that it felt (a life or a shield lost).
    int strikes() const { return m_strikes; }
    // The best score of one run, and what all runs scored together.
    uint32_t bestScore() const { return m_bestScore; }
    uint64_t totalScore() const { return m_totalScore + m_runScore; }
    int bonusPlanets() const { return m_bonusPlanets; }
    int pauses() const { return m_pauses; }
    int tutorialLeft() const { return m_tutorialLeft; }

    // The fields after "autoplay: frames F, zones entered Z, " in their fixed order.
    std::string fields() const;

private:
    // Adds what a per-run counter gained since the last look.
    static void gain(long& total, int32_t& last, int32_t now);
    void watchItems(const b2Vec2& head);

    int m_gameOvers = 0;
    int m_restarts = 0;
    int m_continues = 0;
    int m_zonesEntered = 0;
    int m_highestZone = 0;
    long m_babiesFreed = 0;
    long m_eggsBroken = 0;
    long m_monstersKilled = 0;
    int m_itemsTaken = 0;
    int m_livesLost = 0;
    uint32_t m_bestScore = 0;
    uint32_t m_runScore = 0;
    uint64_t m_totalScore = 0;
    int m_bonusPlanets = 0;
    int m_pauses = 0;
    int m_tutorialLeft = 0;

    int32_t m_lastFreed = 0;
    int32_t m_lastEggs = 0;
    int32_t m_lastKills = 0;
    const JellyFish* m_lastJelly = nullptr;
    int m_lastLife = -1;
    bool m_lastHittable = false;
    bool m_lastInPlay = false;
    int m_strikes = 0;
    bool m_onBonus = false;

    // The items (not eggs) near the avatar at the last look; one gone from the stage since,
    // while the stage stays, was taken.
    struct t_near {
        const void* item = nullptr;
    };
    static constexpr int kNearItems = 32;
    t_near m_near[kNearItems];
    int m_nearCount = 0;
};

}  // namespace autoplay
