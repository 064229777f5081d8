// Monsters as the player sees them on a phone held upright and on a tablet: a swarm chased by
// warriors and sentinels, each boss using its weapon, the queen's burst, and the arrows at the
// screen's edge, read back from the drawn frame. With MORVALIND_SHOTS set every scene is also
// kept as a PNG in build/monster-shots/ for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Director.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"
#include "src/enemies/EnemyBoss1.h"
#include "src/enemies/EnemyBoss2.h"
#include "src/enemies/EnemyBoss3.h"
#include "src/enemies/EnemyBoss4.h"
#include "src/enemies/EnemyIndicator.h"
#include "src/enemies/EnemyQueen.h"
#include "src/enemies/EnemySegments.h"
#include "src/enemies/EnemySentinel.h"
#include "src/enemies/EnemyWarrior.h"
#include "src/swarm/SwarmPool.h"
#include "tests/enemies/EnemyStage.h"

namespace {

class EnemyPictures : public enemy_test::EnemyStage {
protected:
    // Surface pixels (from the lower left) of a point of the game sheets.
    b2Vec2 surfacePixel(const b2Vec2& display) {
        const b2Vec2 design = onScreen(display);
        const platform::Vec2 p = platform::Director::instance().getSceneToSurfaceTransform().apply(
            platform::Vec2(design.x, design.y));
        return b2Vec2(p.x, p.y);
    }
    b2Vec2 spritePixel(const platform::Sprite* sprite) {
        return surfacePixel(b2Vec2(sprite->getPosition().x, sprite->getPosition().y));
    }
    bool onSurface(const b2Vec2& px) {
        const platform::Size s = platform::Director::instance().getSurfaceSize();
        return px.x >= 0 && px.y >= 0 && px.x < s.width && px.y < s.height;
    }
    void swarm(int n) {
        for (int i = 0; i < n; ++i) {
            const float a = 0.26f * float(i);
            SwarmPool::create_new_baby(
                jelly->getPosition() + b2Vec2(40.0f * std::cos(a), 40.0f * std::sin(a)), i % 3);
        }
    }
    // Plays with the avatar unhurt, so a long scene does not end the run.
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            jelly->zeroHit();
            frames(1);
        }
    }
    template <typename Boss>
    Boss* boss(const b2Vec2& offset) {
        const b2Vec2 at = jelly->getPosition() + offset;
        auto* b = new Boss(ZoruGlobal::m_batchNode01, at.x, at.y, 500);
        EnemyManager::m_enemyList.push_back(b);
        return b;
    }

    // The scenes, each once on a phone and once on a tablet.
    void chase();
    void bosses();
    void queenBurst();
    void arrows();
    void keyArrow();
};

class EnemyPicturesTablet : public EnemyPictures {
protected:
    bool tablet() const override { return true; }
};

void EnemyPictures::chase() {
    enterStage();
    swarm(24);
    std::vector<Enemy*> monsters;
    const b2Vec2 offsets[] = {{200, 120}, {-210, 60}, {150, -120}, {-120, -130},
                              {230, -20}, {-60, 130}, {0, -140},   {90, 140}};
    for (int i = 0; i < 8; ++i) monsters.push_back(place(i < 3, offsets[i]));
    play(60);
    keepPicture("chase");
    int chasing = 0;
    for (Enemy* e : monsters) chasing += alive(e) && e->m_state == Enemy::STATE_CHASE;
    EXPECT_GE(chasing, 6);

    // The purple family draws its bodies as chains of pictures: each follows its head.
    EnemyManager::removeAllEnemies();
    monsters.clear();
    for (int i = 0; i < 6; ++i) monsters.push_back(place(i < 2, offsets[i], 10004));
    play(60);
    keepPicture("chase-segmented");
    const float k = isiPad() ? 2.0f : 1.0f;
    for (size_t i = 0; i < monsters.size(); ++i) {
        Enemy* e = monsters[i];
        if (!alive(e) || e->m_hidden) continue;
        const EnemySegments& body =
            i < 2 ? static_cast<EnemyWarrior3*>(e)->segments() : static_cast<EnemySentinel3*>(e)->segments();
        const platform::Vec2& head = e->m_sprite->getPosition();
        for (int s = 0; s < EnemySegments::kCount; ++s) {
            const platform::Sprite* part = body.get(s);
            ASSERT_NE(part, nullptr);
            EXPECT_TRUE(part->isVisible()) << "monster " << i << " segment " << s;
            const float dx = part->getPosition().x - head.x, dy = part->getPosition().y - head.y;
            // Five segments of at most 6 + 4 × 7.8 units, stretched a little by the swim.
            EXPECT_LT(std::sqrt(dx * dx + dy * dy), 45.0f * k) << "monster " << i << " segment " << s;
        }
    }
}

void EnemyPictures::bosses() {
    struct Case {
        const char* name;
        int kind;
    };
    const Case cases[] = {{"boss-spikes", 1}, {"boss-followers", 2}, {"boss-lightning", 3}, {"boss-lava", 4}};
    enterStage(7);
    swarm(20);
    for (const Case& c : cases) {
        EnemyManager::removeAllEnemies();
        const int spawnedBefore = EnemyManager::m_spawnedEnemyCount;
        const b2Vec2 offset(130, 40);
        Enemy* b = nullptr;
        if (c.kind == 1) b = boss<EnemyBoss1>(offset);
        if (c.kind == 2) b = boss<EnemyBoss2>(offset);
        if (c.kind == 3) b = boss<EnemyBoss3>(offset);
        if (c.kind == 4) b = boss<EnemyBoss4>(offset);
        // The purple boss is caught at its first grab, below; the others once their weapon is out.
        play(c.kind == 3 ? 1 : 75);
        if (c.kind == 3) {
            // Until a target is in its grip.
            auto* purple = static_cast<EnemyBoss3*>(b);
            for (int i = 0; i < 200 && purple->m_grabState == 0; ++i) play(1);
            ASSERT_EQ(purple->m_grabState, 1) << c.name;
            play(3);
        }
        EXPECT_EQ(b->m_state, Enemy::STATE_CHASE) << c.name;
        EXPECT_TRUE(onSurface(spritePixel(b->m_sprite))) << c.name << ": the boss is off the screen";
        if (c.kind == 1) {
            int flying = 0;
            for (const auto& spike : static_cast<EnemyBoss1*>(b)->m_spikes) flying += spike.active;
            EXPECT_GT(flying, 0) << c.name;
        } else if (c.kind == 2) {
            // A pair is launched; the swarm beside the boss may already have eaten one of them.
            int followers = 0;
            for (Enemy* e : EnemyManager::getEnemyList())
                followers += e->m_kind == Enemy::KIND_BOSS2_FOLLOWER;
            EXPECT_EQ(EnemyManager::m_spawnedEnemyCount - spawnedBefore, 2) << c.name;
            EXPECT_GE(followers, 1) << c.name;
        } else if (c.kind == 4) {
            int burning = 0;
            for (const auto& lava : static_cast<EnemyBoss4*>(b)->m_lava) burning += lava.life > 0;
            EXPECT_GE(burning, 2) << c.name;
        }
        // Wounded to a third: both glows bleed on its head, its tail's tip ends its body.
        b->m_struck = false;
        b->onHit(b->m_life - b->m_maxLife / 4);
        play(1);
        keepPicture(c.name);
        const EnemyBossParts* parts = c.kind == 1   ? &static_cast<EnemyBoss1*>(b)->m_parts
                                      : c.kind == 2 ? &static_cast<EnemyBoss2*>(b)->m_parts
                                      : c.kind == 3 ? &static_cast<EnemyBoss3*>(b)->m_parts
                                                    : &static_cast<EnemyBoss4*>(b)->m_parts;
        const float k = isiPad() ? 2.0f : 1.0f;
        const platform::Vec2& head = b->m_sprite->getPosition();
        auto from = [&](const platform::Sprite* sprite) {
            const float dx = sprite->getPosition().x - head.x, dy = sprite->getPosition().y - head.y;
            return std::sqrt(dx * dx + dy * dy) / k;
        };
        for (const platform::Sprite* glow : parts->m_glows) {
            ASSERT_NE(glow, nullptr) << c.name;
            EXPECT_TRUE(glow->isVisible()) << c.name;
            // Eight units out from the head's centre, moved on by at most a frame of swimming.
            EXPECT_LT(from(glow), 14.0f) << c.name << ": a wound glow is off the boss";
        }
        if (parts->m_tip != nullptr) {
            // At the last of the five tail bodies, 8 + 4 × 13 units behind the head when straight.
            EXPECT_GT(from(parts->m_tip), 20.0f) << c.name;
            EXPECT_LT(from(parts->m_tip), 75.0f) << c.name << ": the tail's tip is off the boss";
        }
    }
}

void EnemyPictures::queenBurst() {
    enterStage(7);
    auto* queen =
        new EnemyQueen(ZoruGlobal::m_batchNode01, jelly->getPosition().x + 160, jelly->getPosition().y);
    EnemyManager::m_enemyList.push_back(queen);
    play(45);
    EXPECT_GT(queen->activeBullets(), 1) << "the avatar was not ahead of her";
    EXPECT_TRUE(onSurface(spritePixel(queen->m_sprite)));
    keepPicture("queen-burst");
    // Her belly on her body, her fins beating 25 units out on either side.
    const float k = isiPad() ? 2.0f : 1.0f;
    const platform::Vec2& head = queen->m_sprite->getPosition();
    auto from = [&](const platform::Sprite* sprite) {
        const float dx = sprite->getPosition().x - head.x, dy = sprite->getPosition().y - head.y;
        return std::sqrt(dx * dx + dy * dy) / k;
    };
    ASSERT_NE(queen->m_belly, nullptr);
    EXPECT_LT(from(queen->m_belly), 1.0f);
    for (const platform::Sprite* fin : queen->m_fins) {
        ASSERT_NE(fin, nullptr);
        EXPECT_NEAR(from(fin), 25.0f, 1.0f) << "a fin is off the queen";
    }
}

void EnemyPictures::arrows() {
    enterStage();
    EnemyIndicator* indicator = player()->m_enemyIndicator;
    const float k = isiPad() ? 2.0f : 1.0f;
    const platform::Size win = platform::Director::instance().getWinSize();
    // Off each edge of the window (stage units), near enough for an arrow; one of them a boss.
    const float x = 0.5f * win.width / k + 60.0f, y = 0.5f * win.height / k + 60.0f;
    struct Case {
        const char* name;
        b2Vec2 offset;
        bool boss;
        // The window's left edge is the top of the upright phone, where the HUD's panel lies
        // over the game: an arrow there keeps its margin from the edge but the panel hides it.
        bool underHud;
    };
    const Case cases[] = {{"left", b2Vec2(-x, 0), false, true},
                          {"right", b2Vec2(x, 0), false, false},
                          {"above", b2Vec2(0, y), false, false},
                          {"below", b2Vec2(0, -y), true, false},
                          {"corner", b2Vec2(x - 20, y - 20), false, false}};
    std::vector<Enemy*> monsters;
    for (const Case& c : cases) {
        const b2Vec2 at = jelly->getPosition() + c.offset;
        if (c.boss) {
            Enemy* b = new EnemyBoss1(ZoruGlobal::m_batchNode01, at.x, at.y, 500);
            b->m_state = Enemy::STATE_WANDER;
            EnemyManager::m_enemyList.push_back(b);
            monsters.push_back(b);
        } else {
            monsters.push_back(EnemyManager::createSentinel(10000, at));
        }
    }
    frames(2);
    drawOnly();
    keepPicture("arrows");
    const platform::Size surface = platform::Director::instance().getSurfaceSize();
    for (size_t i = 0; i < monsters.size(); ++i) {
        const Case& c = cases[i];
        const int slot = indicator->isExistEnemy(monsters[i]);
        ASSERT_GE(slot, 0) << c.name;
        const platform::Sprite* arrow = indicator->getSlot(slot).sprite;
        ASSERT_TRUE(arrow != nullptr && arrow->isVisible()) << c.name;
        EXPECT_EQ(indicator->getSlot(slot).showsBoss, c.boss) << c.name;
        if (c.underHud) continue;
        // The arrow's own red, wherever it is drawn round its sprite's point.
        const t_box box =
            pixelsNear(spritePixel(arrow), 40.0f * k * 1.5f,
                       [](uint8_t r, uint8_t g, uint8_t b) { return r > 170 && r - g > 70 && r - b > 70; });
        ASSERT_GT(box.count, 20) << c.name << ": no arrow drawn";
        // Whole on the screen: its tip does not run into the edge.
        EXPECT_GT(box.minX, 0) << c.name;
        EXPECT_GT(box.minY, 0) << c.name;
        EXPECT_LT(box.maxX, int(surface.width) - 1) << c.name;
        EXPECT_LT(box.maxY, int(surface.height) - 1) << c.name;
    }
}

void EnemyPictures::keyArrow() {
    enterStage();
    EnemyIndicator* indicator = player()->m_enemyIndicator;
    // The key phase of the bonus planet, with the stage centre (where the key waits) off screen.
    ZoruGlobal::m_bonusPlanetMode = true;
    ScoreKeeper::m_instance->m_bonusState = 1;
    ScoreKeeper::m_instance->m_bonusKeyTaken = false;
    // Mid-phase: the eggs have all burst and the clock is far from its end.
    ScoreKeeper::m_instance->m_bonusTimer = 20;
    ScoreKeeper::m_instance->m_allEggsExploded = true;
    ScoreKeeper::m_instance->m_lowTimeWarned = true;
    frames(2);
    drawOnly();
    keepPicture("key-arrow");
    const platform::Sprite* key = indicator->getSlot(EnemyIndicator::kKeySlot).sprite;
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->isVisible());
    // It points from the screen's middle towards the centre of the stage.
    const b2Vec2 towards = -1.0f * cameraCentre();
    const b2Vec2 offset = indicator->getBonusIndicatorPos();
    EXPECT_GT(b2Dot(towards, offset), 0.0f);
    const float k = isiPad() ? 2.0f : 1.0f;
    // Its pale glow: the teal water has no red enough for it.
    const t_box box = pixelsNear(spritePixel(key), 45.0f * k * 1.5f, [](uint8_t r, uint8_t g, uint8_t b) {
        return r > 140 && g > 160 && b > 100;
    });
    ASSERT_GT(box.count, 20) << "no key arrow drawn";
    const platform::Size surface = platform::Director::instance().getSurfaceSize();
    EXPECT_GT(box.minX, 0);
    EXPECT_GT(box.minY, 0);
    EXPECT_LT(box.maxX, int(surface.width) - 1);
    EXPECT_LT(box.maxY, int(surface.height) - 1);
    ZoruGlobal::m_bonusPlanetMode = false;
}

}  // namespace

TEST_F(EnemyPictures, WarriorsAndSentinelsChaseTheSwarmOnTheScreen) {
    chase();
}
TEST_F(EnemyPicturesTablet, WarriorsAndSentinelsChaseTheSwarmOnTheScreen) {
    chase();
}
TEST_F(EnemyPictures, EachBossAttacksOnTheScreen) {
    bosses();
}
TEST_F(EnemyPicturesTablet, EachBossAttacksOnTheScreen) {
    bosses();
}
TEST_F(EnemyPictures, TheQueensBurst) {
    queenBurst();
}
TEST_F(EnemyPicturesTablet, TheQueensBurst) {
    queenBurst();
}
TEST_F(EnemyPictures, ArrowsAreDrawnWholeAtEveryEdge) {
    arrows();
}
TEST_F(EnemyPicturesTablet, ArrowsAreDrawnWholeAtEveryEdge) {
    arrows();
}
TEST_F(EnemyPictures, TheKeyArrowPointsAtTheStageCentre) {
    keyArrow();
}
TEST_F(EnemyPicturesTablet, TheKeyArrowPointsAtTheStageCentre) {
    keyArrow();
}
