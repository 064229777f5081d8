// Populates an inner stage with eggs, power-ups, stars and (on the bonus planet) the special
// eggs; runs the items near the camera each frame, applies an item's effect when the avatar
// touches it, and refills power-ups as eggs are broken. All state is class-wide; the list owns
// its items.
#pragma once

#include <cstdint>
#include <list>

#include "platform/core/Geometry.h"
#include "src/swarm/SwarmConsumable.h"

class ConsumableManager {
public:
    using List = std::list<SwarmConsumable*>;

    static void placeAllConsumables(bool bonusPlanet);
    static void update();
    static void removeAll();
    static List& getConsumableList() { return m_consumableList; }
    static void resetStage() {}
    static void addBonusKey();
    static void spawnExplosivePowerUp();
    static List::iterator destroyBonusEgg(List::iterator it);
    static void explodeAllEnemyEgg();
    static void randomExplodeEnemyEgg();
    // Creates the item, lists it and puts it in its sheet.
    static SwarmConsumable* addConsumable(enumConsumableType type, float radius, int variant,
                                          bool farFromView, bool farFromAvatar);

    // The sparkle colour of a star (only while it shows its colour) or the bonus key.
    static platform::Color3B sparkleColour(enumConsumableType type);

    inline static List m_consumableList;
    inline static uint32_t m_eggBreakCount = 0;
    inline static bool m_shieldIsOnline = false;
    inline static int m_shieldCounter = 0;
    inline static platform::Color3B m_blueSparkling{0, 0, 0};
    inline static platform::Color3B m_greenSparkling{0, 0, 0};
    inline static platform::Color3B m_purpleSparkling{0, 0, 0};
    inline static platform::Color3B m_orangeSparkling{0, 0, 0};
    inline static platform::Color3B m_greySparkling{0, 0, 0};
    inline static bool m_sparklingColorAssigned = false;

private:
    // Applies the item's effect; answers true when the item is to be removed.
    static bool pickUp(SwarmConsumable* item);
    static void breakEgg(SwarmConsumable* egg);
    static void afterEggBroken();
    static List::iterator removeAt(List::iterator it);
    static void explodeBonusEgg(List::iterator& it);
};
