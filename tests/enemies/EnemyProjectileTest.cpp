// Where the bosses' and the queen's shots end: a spike, a lava blob or a bullet on the avatar's
// head hurts it, on one of its tail lights breaks harmlessly, at the stage's edge bursts, on a
// baby hurts the baby (bullets pass babies by); lava that has cooled hurts nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"
#include "src/enemies/EnemyBoss1.h"
#include "src/enemies/EnemyBoss4.h"
#include "src/enemies/EnemyQueen.h"
#include "src/swarm/SwarmEntity.h"
#include "src/swarm/SwarmPool.h"
#include "tests/enemies/EnemyStage.h"

namespace {

enum Weapon { SPIKE, LAVA, BULLET };
enum Place { HEAD, TAIL_LIGHT, EDGE, BABY, OPEN_WATER };

class EnemyProjectile : public enemy_test::EnemyStage {
protected:
    // A shot of the weapon's owner held still at a point for one step of the owner's weapon
    // (nothing new fired); answers whether it is still flying.
    bool stepShot(Weapon weapon, const b2Vec2& at, int lavaLife) {
        if (weapon == SPIKE) {
            m_boss1->m_spikeCooldown = 100;
            auto& spike = m_boss1->m_spikes[0];
            spike.active = 1;
            spike.position = at;
            spike.velocity.SetZero();
            m_boss1->preUpdate(jelly);
            return spike.active != 0;
        }
        if (weapon == LAVA) {
            m_boss4->m_lavaCooldown = 100;
            auto& lava = m_boss4->m_lava[0];
            lava.life = lavaLife;
            lava.position = at;
            lava.velocity.SetZero();
            m_boss4->preUpdate(jelly);
            return lava.life > 0 && lava.life < lavaLife;
        }
        m_queen->m_burstFrames = 0;
        m_queen->m_pauseFrames = 100;
        auto& bullet = m_queen->m_bullets[0];
        bullet.active = true;
        bullet.position = at;
        bullet.velocity.SetZero();
        m_queen->preUpdate(jelly);
        return bullet.active;
    }

    // The avatar swims a while between the shots.
    void swim(int n) {
        const b2Vec2 goal = jelly->getPosition() + b2Vec2(m_swimLeft ? -150.0f : 150.0f, 60.0f);
        m_swimLeft = !m_swimLeft;
        touchDown(1, viewForWorld(goal));
        for (int i = 0; i < n; ++i) {
            if (i % 10 == 0) touchMove(1, viewForWorld(goal));
            frames(1);
        }
        touchUp(1, viewForWorld(goal));
    }

    bool m_swimLeft = false;
    EnemyBoss1* m_boss1 = nullptr;
    EnemyBoss4* m_boss4 = nullptr;
    EnemyQueen* m_queen = nullptr;
};

}  // namespace

TEST_F(EnemyProjectile, EachShotEndsWhereItShouldAndHurtsOnlyWhatItShould) {
    enterStage();
    // Owners far from the avatar, out of the manager's list: only their shots act.
    const b2Vec2 far = jelly->getPosition() + b2Vec2(0, 600);
    m_boss1 = new EnemyBoss1(ZoruGlobal::m_batchNode01, far.x, far.y, 100);
    m_boss4 = new EnemyBoss4(ZoruGlobal::m_batchNode01, far.x + 100, far.y, 100);
    m_queen = new EnemyQueen(ZoruGlobal::m_batchNode01, far.x - 100, far.y);

    struct Case {
        const char* name;
        Weapon weapon;
        Place place;
        int lavaLife;
        bool flies;
        bool avatarHurt;
        bool babyHurt;
    };
    const Case cases[] = {
        {"spike on the head", SPIKE, HEAD, 0, false, true, false},
        {"spike on a tail light", SPIKE, TAIL_LIGHT, 0, false, false, false},
        {"spike at the edge", SPIKE, EDGE, 0, false, false, false},
        {"spike on a baby", SPIKE, BABY, 0, false, false, true},
        {"spike in open water", SPIKE, OPEN_WATER, 0, true, false, false},
        {"burning lava on the head", LAVA, HEAD, 200, false, true, false},
        {"burning lava on a tail light", LAVA, TAIL_LIGHT, 200, false, false, false},
        {"burning lava on a baby", LAVA, BABY, 200, false, false, true},
        {"cooled lava on the head", LAVA, HEAD, 31, true, false, false},
        {"cooled lava on a baby", LAVA, BABY, 31, true, false, false},
        {"bullet on the head", BULLET, HEAD, 0, false, true, false},
        {"bullet on a tail light", BULLET, TAIL_LIGHT, 0, false, false, false},
        {"bullet at the edge", BULLET, EDGE, 0, false, false, false},
        {"bullet on a baby", BULLET, BABY, 0, true, false, false},
    };
    for (const Case& c : cases) {
        // The avatar can be hurt again (its own pause after a hit is over), swimming.
        swim(20);
        for (int i = 0; i < 90 && !jelly->getHittable(); ++i) swim(1);
        ASSERT_TRUE(jelly->getHittable()) << c.name;
        const b2Vec2 head = jelly->getPosition();
        // The tail light farther from the head.
        const b2Vec2 light0 = jelly->getTailPosLight(0), light2 = jelly->getTailPosLight(2);
        const b2Vec2 light = (light0 - head).Length() > (light2 - head).Length() ? light0 : light2;
        // A fresh baby beside the avatar each time (the swarm loses the ones the shots hurt).
        SwarmPool::create_new_baby(head + b2Vec2(0, 60), 0);
        SwarmEntity* baby = nullptr;
        for (SwarmEntity* b : SwarmPool::getZoruList()) {
            if ((b->position - head).Length() > 25 && (b->position - light).Length() > 25 &&
                (b->position - jelly->getTailPosLight(0)).Length() > 25) {
                baby = b;
                break;
            }
        }
        ASSERT_NE(baby, nullptr) << c.name << ": no baby clear of the avatar";
        // Just beyond the light, seen from the head: out of the head's reach, within the tail's.
        b2Vec2 out = light - head;
        out.Normalize();
        const b2Vec2 beyondLight = light + 9.0f * out;
        b2Vec2 at;
        switch (c.place) {
            case HEAD:
                at = head;
                break;
            case TAIL_LIGHT:
                at = beyondLight;
                break;
            case EDGE:
                at = b2Vec2(0, c.weapon == BULLET ? 1295.0f : 1330.0f);
                break;
            case BABY:
                at = baby->position;
                break;
            case OPEN_WATER:
                at = head + b2Vec2(200, -150);
                break;
        }
        const int life = jelly->getCurrentLife();
        const bool shield = jelly->hasShield();
        const int points = baby->hitPoints;
        EXPECT_EQ(stepShot(c.weapon, at, c.lavaLife), c.flies) << c.name;
        const bool hurt = jelly->getCurrentLife() < life || (shield && !jelly->hasShield());
        EXPECT_EQ(hurt, c.avatarHurt) << c.name;
        EXPECT_EQ(baby->hitPoints < points, c.babyHurt) << c.name;
    }
    delete m_boss1;
    delete m_boss4;
    delete m_queen;
}
