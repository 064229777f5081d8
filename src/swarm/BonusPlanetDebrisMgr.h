// The bonus planet's projectiles: fired by breaking special eggs, they fly their range, break
// the bonus eggs they reach (type 0 stops, type 1 pierces) and fade out at the end.
#pragma once

#include <box2d/b2_math.h>

#include <list>

#include "src/app/Singleton.h"

namespace platform {
class Sprite;
}

enum PROJECTILE_TYPE : int {
    PROJECTILE_NORMAL = 0,
    PROJECTILE_PIERCE = 1,
};

class BonusPlanetDebrisMgr : public Singleton<BonusPlanetDebrisMgr> {
public:
    struct t_debrisData {
        b2Vec2 start{0, 0};
        b2Vec2 position{0, 0};
        b2Vec2 velocity{0, 0};  // per second
        bool stopsOnHit = true;
        float range = 300;
        platform::Sprite* sprite = nullptr;

        void update(float dt);
    };

    BonusPlanetDebrisMgr() = default;
    ~BonusPlanetDebrisMgr() override;

    void addProjectileAt(b2Vec2 position, float angle, PROJECTILE_TYPE type, float speed);
    void update(float dt);
    void clearAll();
    const std::list<t_debrisData>& getDebris() const { return m_debris; }

private:
    // Takes a record (with its sprite) from the spares of its picture, or makes one.
    std::list<t_debrisData>::iterator takeRecord(bool stopsOnHit);
    // The record's sprite leaves its sheet; the record joins the spares of its picture.
    std::list<t_debrisData>::iterator retire(std::list<t_debrisData>::iterator it);

    std::list<t_debrisData> m_debris;
    // Spent records keep their list node and their sprite, one set per picture, so a chain
    // allocates only while it needs more projectiles than any chain before it.
    std::list<t_debrisData> m_spareNormal;
    std::list<t_debrisData> m_sparePierce;
};
