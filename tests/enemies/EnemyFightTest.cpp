// Monsters in a real run: they come into play near the camera, chase the avatar and its swarm,
// bite the avatar's head, bounce off its tails, take hits from darts, pieces, babies, ice and
// lightning, and die once. Pictures are written for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/ZoruGlobal.h"
#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyBoss1.h"
#include "src/enemies/EnemyBoss2.h"
#include "src/enemies/EnemyBoss3.h"
#include "src/enemies/EnemyBoss4.h"
#include "src/enemies/EnemyFrameAnimation.h"
#include "src/enemies/EnemyIndicator.h"
#include "src/enemies/EnemyManager.h"
#include "src/enemies/EnemyPhysicsEntity.h"
#include "src/enemies/EnemyQueen.h"
#include "src/fx/SwarmRibbons.h"
#include "src/progress/ScoreKeeper.h"
#include "src/swarm/SwarmDarts.h"
#include "src/swarm/SwarmEntity.h"
#include "src/swarm/SwarmPool.h"
#include "src/world/JellyFish.h"
#include "tests/world/GameFixture.h"

namespace {

// Fixture for fights staged by hand. A test calls enterStage() first: it fills in jelly, which
// place() and most of the tests' geometry are measured from.
class EnemyFight : public world_test::GameFixture {
protected:
    // Inner play of the blue planet with no monster but the test's own and no spawning.
    void enterStage(int zone = 7) {
        // A failed ASSERT leaves this helper only, not the test that called it; a caller that must
        // not go on checks HasFatalFailure(), as fight() does.
        ASSERT_TRUE(startRun());
        ASSERT_TRUE(framesUntilState(PS_INNER, 120)) << "state " << state();
        frames(10);
        EnemyManager::removeAllEnemies();
        // The zone is set before spawnInitialEnemy(), so that the stage is set up for the test's
        // zone. The frame count and spawning limits are written after it, so that the set-up
        // cannot replace them.
        ScoreKeeper::m_instance->m_zone = zone;
        EnemyManager::spawnInitialEnemy(10000);
        EnemyManager::m_elapsedFrame = 180;
        EnemyManager::m_stageInitialEnemyCount = 0;
        EnemyManager::m_stageSpawningThreshold = 1000000;
        jelly = player()->m_jelly;
        ASSERT_NE(jelly, nullptr);
    }
    // A monster in play at an offset from the avatar (given its body as the camera brings it).
    Enemy* place(bool warrior, const b2Vec2& offset) {
        // The offset has to lie within the camera's reach, or the monster stays hidden and the
        // expectation below fails. The update also runs one step of behaviour, so a test that
        // needs an exact place or state sets it again afterwards.
        const b2Vec2 p = jelly->getPosition() + offset;
        Enemy* e = warrior ? EnemyManager::createWarrior(10000, p) : EnemyManager::createSentinel(10000, p);
        e->update(player());
        EXPECT_FALSE(e->m_hidden);
        return e;
    }
    // Compares addresses without reading through e, so it can be asked about a monster that has
    // already left the list.
    static bool alive(const Enemy* e) {
        for (Enemy* other : EnemyManager::getEnemyList()) {
            if (other == e) return true;
        }
        return false;
    }
    std::string picture(const char* name) const { return std::string(MORVALIND_BINARY_DIR) + "/" + name; }

    JellyFish* jelly = nullptr;
};

}  // namespace

TEST_F(EnemyFight, WarriorsAndSentinelsChaseTheSwarm) {
    enterStage();
    // 24 steps of 0.26 radians make 6.24, just short of a full turn, so the babies form a nearly
    // even ring 40 units out.
    for (int i = 0; i < 24; ++i) {
        const float a = 0.26f * float(i);
        SwarmPool::create_new_baby(jelly->getPosition() + b2Vec2(40.0f * std::cos(a), 40.0f * std::sin(a)),
                                   i % 3);
    }
    std::vector<Enemy*> monsters;
    const b2Vec2 offsets[] = {{200, 120}, {-210, 60}, {150, -180}, {-120, -200},
                              {230, -20}, {-60, 230}, {0, -230}};
    // The first three offsets get warriors, the other four sentinels.
    for (int i = 0; i < 7; ++i) monsters.push_back(place(i < 3, offsets[i]));
    frames(45);
    int chasing = 0;
    float before = 0, after = 0;
    for (Enemy* e : monsters) before += (e->getPosition() - jelly->getPosition()).Length();
    frames(45);
    for (Enemy* e : monsters) {
        // The swarm may have killed a monster in these 45 frames, so it is looked up before its
        // fields are read. Expecting six chasers of seven leaves room for one loss.
        if (!alive(e)) continue;
        chasing += e->m_state == Enemy::STATE_CHASE;
        after += (e->getPosition() - jelly->getPosition()).Length();
    }
    // Every monster within its detection range saw the avatar and closed in.
    EXPECT_GE(chasing, 6);
    EXPECT_LT(after, before);
    // Every ribbon-tailed monster's tail is drawn beside the avatar's three.
    EnemyManager::drawOnly();
    // The batch holds other strips too, so the monsters' count is a lower bound here; the
    // full-stage test checks the exact number.
    int ribbons = 0;
    for (Enemy* e : EnemyManager::getEnemyList()) ribbons += !e->m_hidden && e->m_tailFrame != nullptr;
    EXPECT_GE(ZoruGlobal::m_ribbons->getStripCount(), ribbons);
    frames(1);
    EXPECT_TRUE(screenshot(picture("monsters_chase.png")));
}

TEST_F(EnemyFight, EveryTailedMonsterOfAFullStageKeepsItsTail) {
    enterStage(40);
    // A full population in view: the cap's 88 monsters around the avatar.
    for (int i = 0; i < 88; ++i) {
        // Turning about 137.5 degrees per monster while the radius grows with the square root
        // spreads them evenly, from 60 units out to about 239, flattened to 0.7 of that
        // vertically.
        const float a = 2.399963f * float(i);
        const float r = 60.0f + 180.0f * std::sqrt(float(i) / 88.0f);
        place(i % 8 == 0, b2Vec2(r * std::cos(a), 0.7f * r * std::sin(a)));
    }
    frames(1);
    int tailed = 0;
    for (Enemy* e : EnemyManager::getEnemyList()) tailed += !e->m_hidden && e->m_tailFrame != nullptr;
    // Without a crowd of tails the equality below could hold trivially; at least 80 of the 88 have
    // to be in view with one.
    ASSERT_GE(tailed, 80);
    EnemyManager::drawOnly();
    // Adds the avatar's three strips to those drawOnly() has just laid, hence tailed + 3. A full
    // batch that refused a strip would show as a smaller count.
    jelly->keepTailsDrawn();
    EXPECT_EQ(ZoruGlobal::m_ribbons->getStripCount(), tailed + 3) << "a monster lost its tail";
}

TEST_F(EnemyFight, HeadBitesTheAvatarTailKnocksTheMonster) {
    enterStage();
    struct Case {
        const char* name;
        bool atHead;
        bool poweredTail;
        int avatarLifeLost;
        int monsterLifeLost;
    };
    const Case cases[] = {
        {"head", true, false, 1, 0},
        {"tail", false, false, 0, 0},
        {"powered tail", false, true, 0, 1},
    };
    for (const Case& c : cases) {
        jelly->zeroHit();
        frames(61);  // the avatar's own protection after a hit is over
        jelly->triggerPoweredTail(c.poweredTail);
        // Just beyond a tail light, seen from the head: within the tail's reach, out of the head's.
        const b2Vec2 light = jelly->getTailPosLight(0);
        // Unit vector from the head to the tail light. Ten units further along it is still near
        // the light, while the head is left behind.
        b2Vec2 out = light - jelly->getPosition();
        out.Normalize();
        const b2Vec2 at = c.atHead ? jelly->getPosition() + b2Vec2(5, 0) : light + 10.0f * out;
        Enemy* e = place(false, at - jelly->getPosition());
        e->m_tailContactFrames = 600;
        // place() has already run one update, in which this monster may have touched the avatar.
        // Its struck state is cleared so that the next update judges the contact afresh.
        e->m_struck = false;
        e->m_struckCountdown = 0;
        // Both lives are read after place(), so a bite or knock during its update is not counted
        // in the differences below.
        const int life = jelly->getCurrentLife();
        const int monsterLife = e->m_life;
        const bool shield = jelly->hasShield();
        const b2Vec2 start = e->getPosition();
        e->update(player());
        // A shield takes the bite instead of a life, so the head case expects no loss while one is
        // up.
        EXPECT_EQ(life - jelly->getCurrentLife(), shield ? 0 : c.avatarLifeLost) << c.name;
        EXPECT_EQ(monsterLife - e->m_life, c.monsterLifeLost) << c.name;
        // Knocked away from the avatar.
        const b2Vec2 away = start - jelly->getPosition();
        // A positive dot product means the monster's velocity points away from the avatar's head.
        EXPECT_GT(b2Dot(e->headVelocity(), away), 0.0f) << c.name;
        jelly->triggerPoweredTail(false);
        EnemyManager::removeAllEnemies();
    }
}

TEST_F(EnemyFight, AKillIsCountedOnceThoughADartAndAPieceStrikeTogether) {
    enterStage();
    Enemy* e = place(false, b2Vec2(200, 0));
    // With one life left, whichever weapon strikes first kills, and the other meets a dead monster
    // within the same update.
    e->m_life = 1;
    const b2Vec2 p = e->getPosition();
    SwarmPool::emitExplosionPiece(p);
    SwarmPool::emitDarts(p);
    // Pieces and darts are moved onto the monster itself, so that reaching it does not depend on
    // how they fly.
    for (SwarmExplosionPiece* piece : SwarmPool::getSwarmExplosionPieceList()) piece->position = p;
    for (SwarmDarts* dart : SwarmPool::getSwarmDartsList()) dart->position = p;
    ASSERT_FALSE(SwarmPool::getSwarmDartsList().empty());
    const int kills = ScoreKeeper::m_instance->m_comboKillCount;
    e->update(player());
    EXPECT_EQ(ScoreKeeper::m_instance->m_comboKillCount, kills + 1);
    int spent = 0;
    // The piece takes the last life, so no dart may be marked spent on the same monster.
    for (SwarmDarts* dart : SwarmPool::getSwarmDartsList()) spent += dart->spent;
    EXPECT_EQ(spent, 0) << "a dead monster went on taking darts";
    frames(1);
    EXPECT_FALSE(alive(e));
}

TEST_F(EnemyFight, BabiesNeedThreeSeparateContactsToKillASentinel) {
    enterStage();
    Enemy* e = place(false, b2Vec2(200, 0));
    // These babies are not in the SwarmPool, so they strike only through the explicit calls below.
    SwarmEntity babies[4];
    for (SwarmEntity& baby : babies) baby.position = e->getPosition();
    // Two babies in the same frame count once: the first hit makes it immune for 5 frames.
    EXPECT_TRUE(EnemyManager::collisionCheckAndLifeDeduct(&babies[0]));
    EXPECT_FALSE(EnemyManager::collisionCheckAndLifeDeduct(&babies[1]));
    EXPECT_EQ(e->m_life, 2);
    // The same baby again soon after does not count either.
    for (int i = 0; i < 6; ++i) e->update(player());
    // Six updates outlast the five frames of immunity, but the monster has moved meanwhile, so the
    // babies are put back on it. A refusal of babies[0] then comes from its own recent contact,
    // not from immunity or distance.
    for (SwarmEntity& baby : babies) baby.position = e->getPosition();
    EXPECT_FALSE(EnemyManager::collisionCheckAndLifeDeduct(&babies[0]));
    EXPECT_TRUE(EnemyManager::collisionCheckAndLifeDeduct(&babies[1]));
    for (int i = 0; i < 6; ++i) e->update(player());
    for (SwarmEntity& baby : babies) baby.position = e->getPosition();
    EXPECT_TRUE(EnemyManager::collisionCheckAndLifeDeduct(&babies[2]));
    // The three accepted contacts take the life from 3 to 2, 1 and 0.
    EXPECT_LE(e->m_life, 0);
    EXPECT_FALSE(EnemyManager::collisionCheckAndLifeDeduct(&babies[3]))
        << "a dead monster is touched no more";
    frames(1);
    EXPECT_FALSE(alive(e));
}

TEST_F(EnemyFight, IceHoldsAMonsterAboutSixSecondsAndComesBackInItsSheet) {
    enterStage();
    // With this power active, a hit freezes the monster as well as hurting it.
    jelly->triggerPower(JP_ICE);
    Enemy* e = place(true, b2Vec2(230, 0));
    for (int i = 0; i < 20; ++i) e->update(player());
    // Kept from before the freeze, because freezing sets the velocity to zero and the thaw is
    // measured against this value.
    const b2Vec2 velocity = e->headVelocity();
    ASSERT_GT(velocity.Length(), 1.0f);
    e->onHit(1);
    ASSERT_TRUE(e->m_frozen);
    ASSERT_NE(e->m_iceSprite, nullptr);
    // A sprite is drawn through its parent sheet, so having a parent is what makes the ice
    // visible.
    EXPECT_NE(e->m_iceSprite->getParent(), nullptr);
    EXPECT_EQ(e->headVelocity().LengthSquared(), 0.0f);
    int frozenFrames = 0;
    // The limit of 600 ends the loop if the ice never melts; the bounds below then fail.
    while (e->m_frozen && frozenFrames < 600) {
        e->update(player());
        ++frozenFrames;
    }
    // Ice fades in, holds, shakes from 310 frames and melts after 360: about six seconds.
    EXPECT_GT(frozenFrames, 360);
    EXPECT_LT(frozenFrames, 400);
    // It leaves the ice at about a tenth of its former speed; the tolerance accepts 0.05 to 0.15
    // of it.
    EXPECT_NEAR(e->headVelocity().Length(), 0.1f * velocity.Length(), 0.05f * velocity.Length());
    // The hit cost one life and the thaw costs none.
    EXPECT_EQ(e->m_life, e->m_maxLife - 1);
    // A second freeze shows its ice again, in a sheet.
    e->m_struck = false;
    e->onHit(1);
    // The first thaw may have taken the ice sprite out of its sheet, so both the sprite and its
    // parent are checked again.
    ASSERT_TRUE(e->m_frozen);
    ASSERT_NE(e->m_iceSprite, nullptr);
    EXPECT_NE(e->m_iceSprite->getParent(), nullptr) << "the ice of the second freeze is not drawn";
    frames(1);
    EXPECT_TRUE(screenshot(picture("monster_frozen.png")));
}

TEST_F(EnemyFight, AFrozenMonsterTouchedByTheAvatarShatters) {
    enterStage();
    jelly->triggerPower(JP_ICE);
    Enemy* e = place(true, b2Vec2(10, 0));
    e->onHit(1);
    ASSERT_TRUE(e->m_frozen);
    // Ten units from the head counts as a touch. The hit above only froze the monster; this
    // contact has to finish it.
    e->update(player());
    EXPECT_LE(e->m_life, 0);
    frames(1);
    EXPECT_FALSE(alive(e));
}

TEST_F(EnemyFight, LightningChainsToTwoNeighboursAndDischargesAfterTwentyFrames) {
    enterStage();
    jelly->triggerPower(JP_LIGHTNING);
    // The second and third stand 120 units either side of the first and are both taken into the
    // chain. The last one, 450 units away across the avatar, has to be left out.
    Enemy* first = place(false, b2Vec2(220, 0));
    Enemy* second = place(false, b2Vec2(220, 120));
    Enemy* third = place(false, b2Vec2(220, -120));
    Enemy* far = place(false, b2Vec2(-230, 0));
    first->onHit(1);
    EXPECT_EQ(first->m_life, 3) << "the chain deals its damage when it discharges";
    // The neighbours are marked struck as soon as the chain forms, before they lose any life.
    EXPECT_TRUE(second->m_struck);
    EXPECT_TRUE(third->m_struck);
    EXPECT_FALSE(far->m_struck);
    // Only the first monster is updated: it carries the countdown and hurts the others itself. 19
    // updates show the bolt with no damage, and the twentieth discharges it.
    for (int i = 0; i < 19; ++i) {
        first->update(player());
        EXPECT_GT(ZoruGlobal::m_lighting2->getStripCount(), 0) << "frame " << i;
    }
    EXPECT_EQ(second->m_life, 3);
    first->update(player());
    EXPECT_EQ(first->m_life, 2);
    EXPECT_EQ(second->m_life, 2);
    EXPECT_EQ(third->m_life, 2);
    EXPECT_EQ(far->m_life, 3);
    // The discharge also releases the neighbours, so that later hits can count again.
    EXPECT_FALSE(second->m_struck);
}

TEST_F(EnemyFight, AMonsterFarFromTheCameraParksItsBodyAndComesBackNearIt) {
    enterStage();
    Enemy* e = place(false, b2Vec2(200, 0));
    EnemyPhysicsEntity* body = e->m_physicsEntity;
    ASSERT_NE(body, nullptr);
    // Counted while the monster holds its body, so parking makes it pooled + 1 and coming back
    // returns it to pooled.
    const size_t pooled = EnemyManager::m_offlineSentinelBody.size();
    e->teleport(jelly->getPosition() + b2Vec2(700, 0));
    e->update(player());
    EXPECT_TRUE(e->m_hidden);
    EXPECT_EQ(e->m_physicsEntity, nullptr);
    EXPECT_EQ(EnemyManager::m_offlineSentinelBody.size(), pooled + 1);
    // The body is still there to be asked: it went back to the pool and was not destroyed.
    EXPECT_TRUE(body->isParked());
    // Back near the camera it takes a body again.
    e->m_hiddenPosition = e->m_wanderTarget = jelly->getPosition() + b2Vec2(100, 0);
    // Without a body the monster's place is m_hiddenPosition. Its wander target was set to the
    // same point, so it has nowhere else to swim before this update sees it near the camera.
    e->update(player());
    EXPECT_FALSE(e->m_hidden);
    EXPECT_NE(e->m_physicsEntity, nullptr);
    EXPECT_EQ(EnemyManager::m_offlineSentinelBody.size(), pooled);
}

TEST_F(EnemyFight, ArrowsPointAtNearMonstersOffScreenFromTheEdge) {
    enterStage();
    EnemyIndicator* indicator = player()->m_enemyIndicator;
    ASSERT_NE(indicator, nullptr);
    struct Case {
        const char* name;
        b2Vec2 offset;
        bool shown;
        float rotation;
        b2Vec2 fromCentre;  // arrow position relative to the camera centre, display units
    };
    const float halfW = 0.5f * platform::Director::instance().getWinSize().width;
    const float halfH = 0.5f * platform::Director::instance().getWinSize().height;
    // Rotation runs clockwise from straight up, so right is 90 and left is -90. The offsets of 470
    // and 520 upwards lie on either side of the distance at which an arrow is shown.
    const Case cases[] = {
        {"above", b2Vec2(0, 470), true, 0.0f, b2Vec2(0, 0.95f * halfH)},
        {"below", b2Vec2(0, -470), true, 180.0f, b2Vec2(0, -0.95f * halfH)},
        {"right", b2Vec2(330, 0), true, 90.0f, b2Vec2(0.95f * halfW, 0)},
        // Pointing left, the arrow keeps 40 units from the left edge.
        {"left", b2Vec2(-330, 0), true, -90.0f, b2Vec2(-halfW + 40.0f, 0)},
        {"too far", b2Vec2(0, 520), false, 0.0f, b2Vec2(0, 0)},
    };
    std::vector<Enemy*> monsters;
    const b2Vec2 a = jelly->getPosition();
    // Created without place(), which expects a monster in view; these have to stay off screen.
    // They are stored in the order of the cases, so index i fits both lists.
    for (const Case& c : cases) monsters.push_back(EnemyManager::createSentinel(10000, a + c.offset));
    frames(2);
    float cx = 0, cy = 0, cz = 0;
    layer()->getCamera()->getCenterXYZ(&cx, &cy, &cz);
    for (size_t i = 0; i < monsters.size(); ++i) {
        const Case& c = cases[i];
        // Returns the monster's slot, or a negative number if it has none. The monster that is too
        // far also has a slot; its arrow is just not visible.
        const int slot = indicator->isExistEnemy(monsters[i]);
        ASSERT_GE(slot, 0) << c.name << ": an off-screen monster is tracked";
        platform::Sprite* arrow = indicator->getSlot(slot).sprite;
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->isVisible(), c.shown) << c.name;
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(arrow->getRotation(), c.rotation) << c.name;
        // The avatar is not exactly at the camera centre: the ray's direction shifts a little.
        EXPECT_NEAR(arrow->getPosition().x - cx, c.fromCentre.x, 12.0f) << c.name;
        EXPECT_NEAR(arrow->getPosition().y - cy, c.fromCentre.y, 12.0f) << c.name;
    }
    // A monster coming on screen loses its arrow at the next update.
    monsters[0]->m_hiddenPosition = monsters[0]->m_wanderTarget = b2Vec2(cx, cy);
    frames(2);
    EXPECT_LT(indicator->isExistEnemy(monsters[0]), 0);
    // No key arrow off the bonus planet: its position reads as not shown.
    EXPECT_GE(indicator->getBonusIndicatorPos().x, EnemyIndicator::kHiddenPosition);
    frames(1);
    EXPECT_TRUE(screenshot(picture("monster_arrows.png")));
}

TEST_F(EnemyFight, SmallMonstersSwimHeadFirstTowardsTheAvatar) {
    enterStage();
    struct Case {
        const char* name;
        bool follower;
    };
    const Case cases[] = {{"follower", true}, {"monster baby", false}};
    for (const Case& c : cases) {
        const b2Vec2 start = jelly->getPosition() + b2Vec2(150, 100);
        // Both spawners answer an Enemy pointer; the cast reaches m_sprite and m_velocity of the
        // frame-animated kind.
        auto* e = static_cast<EnemyFrameAnimation*>(c.follower ? EnemyManager::spawnBoss2Follower(start)
                                                               : EnemyManager::spawnMonsterBaby(start));
        const float before = (e->getPosition() - jelly->getPosition()).Length();
        for (int i = 0; i < 90; ++i) e->update(player());
        // The start is about 180 units away, and 90 updates must bring it at least 20 closer, so
        // idle drifting is not enough.
        EXPECT_LT((e->getPosition() - jelly->getPosition()).Length(), before - 20.0f) << c.name;
        // The picture's front (its −x side) leads along the way it swims.
        const float rho = e->m_sprite->getRotation() * 3.14159265f / 180.0f;
        // Sprite rotation is clockwise, hence the negated angle. At rotation 0 the front is (-1,
        // 0); at 90 it is (0, 1), straight up.
        const b2Vec2 front(-std::cos(-rho), -std::sin(-rho));
        b2Vec2 way = e->m_velocity;
        way.Normalize();
        // A dot product of 0.7 allows about 45 degrees between the front and the way it swims.
        EXPECT_GT(b2Dot(front, way), 0.7f) << c.name << " swims tail first";
        EnemyManager::removeAllEnemies();
    }
}

TEST_F(EnemyFight, AFollowerFliesItsLaunchThenHomesAndDiesAtOneHit) {
    enterStage();
    const b2Vec2 start = jelly->getPosition() + b2Vec2(0, 150);
    auto* e = static_cast<EnemyFrameAnimation*>(EnemyManager::spawnBoss2Follower(start));
    e->setReleaseVelocity(b2Vec2(4, 0));
    for (int i = 0; i < 60; ++i) e->update(player());
    // No decision during the launch: it keeps going sideways, slowing by its damping.
    EXPECT_GT(e->getPosition().x - start.x, 100.0f);
    // The avatar is 150 units straight below the start, so homing during the launch would show as
    // a falling y.
    EXPECT_NEAR(e->getPosition().y, start.y, 20.0f);
    const int kills = ScoreKeeper::m_instance->m_comboKillCount;
    // The first hit kills; the second strikes a dead follower and must not add another kill.
    e->onHit(1);
    e->onHit(1);
    EXPECT_EQ(ScoreKeeper::m_instance->m_comboKillCount, kills + 1);
    frames(1);
    EXPECT_FALSE(alive(e));
}

TEST_F(EnemyFight, AMonsterBabyFarFromTheCameraStandsStill) {
    enterStage();
    float cx = 0, cy = 0, cz = 0;
    layer()->getCamera()->getCenterXYZ(&cx, &cy, &cz);
    // Beyond 290 units sideways from the camera centre (which drifts a little meanwhile).
    const b2Vec2 start = b2Vec2(cx, cy) + b2Vec2(420, 0);
    Enemy* e = EnemyManager::spawnMonsterBaby(start);
    frames(1);
    // If the camera had drifted to within 290 units, the monster would be free to move and the
    // checks below would say nothing about standing still.
    ASSERT_GT(std::fabs(e->getPosition().x - cx), 290.0f) << "the camera moved";
    frames(30);
    EXPECT_FLOAT_EQ(e->getPosition().x, start.x);
    EXPECT_FLOAT_EQ(e->getPosition().y, start.y);
}

TEST_F(EnemyFight, TheBossComesWithTheSwarmFromZoneThreeOnce) {
    // In each case babies is the swarm size that releases the boss, eggs the number of spawn
    // points added, and kind the expected boss, which does not matter when none comes.
    struct Case {
        const char* name;
        int zone;
        int planet;
        int babies;
        int eggs;
        int bosses;
        int kind;
    };
    const Case cases[] = {
        {"zone 2", 2, 10000, 12, 1, 0, 0},
        {"swarm too small", 5, 10000, 100, 1, 0, 0},
        {"blue", 3, 10000, 12, 1, 1, Enemy::KIND_BOSS1},
        {"green, two eggs", 6, 10002, 12, 2, 1, Enemy::KIND_BOSS2},
        {"orange", 9, 10003, 12, 1, 1, Enemy::KIND_BOSS4},
        {"purple", 4, 10004, 12, 1, 1, Enemy::KIND_BOSS3},
        {"bonus planet: its queen only", 8, 10001, 12, 3, 0, 0},
    };
    enterStage();
    for (int i = 0; i < 12; ++i)
        SwarmPool::create_new_baby(jelly->getPosition() + b2Vec2(float(i), 20), i % 3);
    // Twelve babies meet the threshold of 12 in most cases and fall short of the 100 in "swarm too
    // small".
    ASSERT_GE(SwarmPool::getBabiesCount(), 12);
    for (const Case& c : cases) {
        EnemyManager::removeAllEnemies();
        ScoreKeeper::m_instance->m_zone = c.zone;
        EnemyManager::spawnInitialEnemy(c.planet);
        // Written after spawnInitialEnemy(), so that setting up the stage cannot replace the
        // case's threshold.
        EnemyManager::m_stageBabyCountBossReleased = c.babies;
        // Adding a spawn point is what can bring the boss. The green case adds two and still
        // expects one boss, so a second egg must not release another.
        for (int egg = 0; egg < c.eggs; ++egg) EnemyManager::addSpawnPoint(3);
        int bosses = 0;
        for (Enemy* e : EnemyManager::getEnemyList()) {
            if (!e->isBoss()) continue;
            ++bosses;
            EXPECT_EQ(e->m_kind, c.kind) << c.name;
            EXPECT_EQ(e->m_life, EnemyManager::getBossStrength()) << c.name;
            // A boss is in play as soon as it is made, without waiting for the camera to come
            // near.
            EXPECT_FALSE(e->m_hidden) << c.name;
        }
        EXPECT_EQ(bosses, c.bosses) << c.name;
    }
}

TEST_F(EnemyFight, ABossShowsEachWoundGlowOnceAndFadesOutAfterDeath) {
    enterStage();
    auto* boss =
        new EnemyBoss1(ZoruGlobal::m_batchNode01, jelly->getPosition().x + 200, jelly->getPosition().y, 100);
    // Built directly and not by the manager, so it has to be put on the live list for frames() to
    // update it.
    EnemyManager::m_enemyList.push_back(boss);
    EXPECT_FALSE(boss->m_parts.m_glows[0]->isVisible());
    struct Step {
        int damage;
        bool glow1, glow2;
    };
    // From 100 lives the hits leave 67, 66, 33 and 32. The first glow comes at 66, once life is
    // under two thirds, the second at 33, under one third, and both then stay.
    const Step steps[] = {{33, false, false}, {1, true, false}, {33, true, true}, {1, true, true}};
    for (const Step& s : steps) {
        // A struck monster is immune for a while, so the mark is cleared to let every hit of the
        // series count.
        boss->m_struck = false;
        boss->onHit(s.damage);
        EXPECT_EQ(boss->m_parts.m_glows[0]->isVisible(), s.glow1) << "life " << boss->m_life;
        EXPECT_EQ(boss->m_parts.m_glows[1]->isVisible(), s.glow2) << "life " << boss->m_life;
    }
    boss->onHit(boss->m_life);
    frames(1);
    ASSERT_EQ(EnemyManager::m_dyingEnemyList.size(), 1u);
    EXPECT_TRUE(boss->m_dying);
    // Starts at 1 because the frame that moved the boss to the dying list has already run.
    int fade = 1;
    while (!boss->m_finished && fade < 400) {
        frames(1);
        ++fade;
    }
    // 145 frames to darken, 51 to fade out.
    EXPECT_NEAR(fade, 196, 2);
    // The finished boss stays on the list until the next frame, which is why its sprite can still
    // be read here.
    EXPECT_LE(boss->m_sprite->getOpacity(), 2);
    frames(1);
    EXPECT_TRUE(EnemyManager::m_dyingEnemyList.empty());
}

TEST_F(EnemyFight, ADyingBossGoesWithTheStage) {
    enterStage();
    auto* boss =
        new EnemyBoss1(ZoruGlobal::m_batchNode01, jelly->getPosition().x + 200, jelly->getPosition().y, 10);
    EnemyManager::m_enemyList.push_back(boss);
    // Set by hand so that the boss fires at once, without first having to notice the avatar.
    boss->m_state = Enemy::STATE_CHASE;
    frames(2);  // a volley in flight
    boss->onHit(100);
    // Three frames are far fewer than the 196 a boss takes to fade, so it is still dying when the
    // stage is cleared.
    frames(3);
    ASSERT_EQ(EnemyManager::m_dyingEnemyList.size(), 1u);
    EnemyManager::removeAllEnemies();
    EXPECT_TRUE(EnemyManager::m_dyingEnemyList.empty());
    // The next stage runs without it.
    EnemyManager::spawnInitialEnemy(10000);
    EnemyManager::m_elapsedFrame = 180;
    // Running on for 30 frames would show up anything that still updates or draws the removed boss
    // or its spikes.
    frames(30);
}

TEST_F(EnemyFight, EachBossUsesItsWeaponWhileChasing) {
    enterStage(6);
    struct Case {
        const char* name;
        int kind;
    };
    // The numbers select the class built below. The third boss seizes its targets and has a test
    // of its own.
    const Case cases[] = {{"spikes", 1}, {"followers", 2}, {"lava", 4}};
    for (const Case& c : cases) {
        EnemyManager::removeAllEnemies();
        // Within the near range: seen whichever way the boss faces.
        const b2Vec2 at = jelly->getPosition() + b2Vec2(110, 40);
        Enemy* boss = nullptr;
        if (c.kind == 1) boss = new EnemyBoss1(ZoruGlobal::m_batchNode01, at.x, at.y, 40);
        if (c.kind == 2) boss = new EnemyBoss2(ZoruGlobal::m_batchNode01, at.x, at.y, 40);
        if (c.kind == 4) boss = new EnemyBoss4(ZoruGlobal::m_batchNode01, at.x, at.y, 40);
        EnemyManager::m_enemyList.push_back(boss);
        frames(60);
        ASSERT_EQ(boss->m_state, Enemy::STATE_CHASE) << c.name << ": the boss saw the avatar";
        if (c.kind == 1) {
            auto* b = static_cast<EnemyBoss1*>(boss);
            // The next volley comes 181 frames after the last. If one was fired early in these 60
            // frames, more than 100 frames of the wait are still left.
            EXPECT_GT(b->m_spikeCooldown, 100) << "a volley was fired on the first chase frame";
        } else if (c.kind == 2) {
            int followers = 0;
            for (Enemy* e : EnemyManager::getEnemyList())
                followers += e->m_kind == Enemy::KIND_BOSS2_FOLLOWER;
            EXPECT_EQ(followers, 2);
        } else {
            auto* b = static_cast<EnemyBoss4*>(boss);
            int burning = 0;
            // A blob burns while its life is above zero. With 36 frames between blobs, 60 frames
            // have room for a second but not a third.
            for (const auto& lava : b->m_lava) burning += lava.life > 0;
            EXPECT_GE(burning, 1);
            EXPECT_LE(burning, 2) << "one blob every 36 frames";
        }
        frames(1);
        const std::string name = std::string("monster_boss_") + c.name + ".png";
        EXPECT_TRUE(screenshot(picture(name.c_str())));
        if (c.kind == 1) {
            // The volley in flight is part of the picture; the next comes 181 frames after.
            auto* b = static_cast<EnemyBoss1*>(boss);
            int active = 0;
            for (const auto& spike : b->m_spikes) active += spike.active;
            EXPECT_GT(active, 0);
        }
    }
}

TEST_F(EnemyFight, TheQueenSpitsBurstsWhileTheAvatarIsAhead) {
    enterStage();
    auto* queen =
        new EnemyQueen(ZoruGlobal::m_batchNode01, jelly->getPosition().x + 140, jelly->getPosition().y);
    EnemyManager::m_enemyList.push_back(queen);
    int shots = 0, previous = 0, shotsInPause = 0;
    // 260 frames cover one burst and its rest, 110 + 150. The queen is updated directly, so the
    // rest of the run stands still except for the frame drawn for the picture.
    for (int frame = 0; frame < 260; ++frame) {
        queen->update(player());
        const int now = queen->activeBullets();
        // A rise in the number of bullets in flight counts as a shot; bullets that run out only
        // lower it.
        if (now > previous) {
            ++shots;
            // The burst is over by frame 111, so a rise after that is a shot fired during the
            // rest.
            if (frame > 111) ++shotsInPause;
        }
        previous = now;
        if (frame == 40) {
            frames(1);
            EXPECT_TRUE(screenshot(picture("monster_queen_burst.png")));
            EXPECT_TRUE(queen->m_slowed) << "she crawls while she fires";
        }
        if (frame == 150) {
            EXPECT_FALSE(queen->m_slowed);
        }
    }
    // One burst of 110 frames, a shot at most every 15 frames, then 150 frames of rest.
    EXPECT_GE(shots, 3);
    // Shots at frames 0, 15 and so on up to 105 would make 8, the most that fit into 110 frames.
    EXPECT_LE(shots, 8);
    EXPECT_EQ(shotsInPause, 0);
}

TEST(EnemyBoss3Bolt, BoltShapeGrowsWithItsLength) {
    struct Case {
        float length;
        int depth;
        float displacement;
    };
    // Between lengths 50 and 400 both values grow linearly, and beyond those ends they stay put.
    // Length 225 is halfway: depth 4 + 0.5 * 2 = 5 and displacement 10 + 0.5 * 52.5 = 36.25.
    const Case cases[] = {
        {10, 4, 10.0f}, {50, 4, 10.0f}, {225, 5, 36.25f}, {400, 6, 62.5f}, {1000, 6, 62.5f}};
    for (const Case& c : cases) {
        int depth = 0;
        float displacement = 0;
        // The start is away from the origin, so a result taken from the end point instead of the
        // distance would come out wrong.
        EnemyBoss3::calculateDepthMag(b2Vec2(3, 4), b2Vec2(3 + c.length, 4), depth, displacement);
        EXPECT_EQ(depth, c.depth) << c.length;
        EXPECT_FLOAT_EQ(displacement, c.displacement) << c.length;
    }
}

TEST_F(EnemyFight, ThePurpleBossSeizesATargetAndHurtsItAfterSixteenFrames) {
    enterStage(7);
    for (int i = 0; i < 20; ++i)
        SwarmPool::create_new_baby(jelly->getPosition() + b2Vec2(float(i % 5) * 8, 30), i % 3);
    auto* boss =
        new EnemyBoss3(ZoruGlobal::m_batchNode01, jelly->getPosition().x + 120, jelly->getPosition().y, 40);
    EnemyManager::m_enemyList.push_back(boss);
    EXPECT_EQ(boss->m_grabCooldownReset, 179);
    int frame = 0;
    // Waits for the first grab, at most 300 frames. The state is checked before each frame, so the
    // loop stops on the very frame of the seizure.
    while (boss->m_grabState == 0 && frame < 300) {
        frames(1);
        ++frame;
    }
    ASSERT_EQ(boss->m_grabState, 1) << "nothing seized in five seconds";
    ASSERT_GE(boss->m_heldCount, 1);
    ASSERT_LE(boss->m_heldCount, 2);
    // A null first entry means that the avatar itself was seized, so both outcomes are followed to
    // the end.
    SwarmEntity* baby = boss->m_held[0];
    // Read at the moment of seizure, so that the losses below belong to this strike.
    const int life = jelly->getCurrentLife();
    const int points = baby != nullptr ? baby->hitPoints : 0;
    if (baby != nullptr) {
        EXPECT_TRUE(baby->held);
    }
    frames(8);
    int bolts = 0;
    for (int alpha : boss->m_boltAlphas) bolts += alpha > 0;
    EXPECT_GT(bolts, 0) << "the bolt is drawn";
    EXPECT_TRUE(screenshot(picture("monster_boss_lightning.png")));
    // With the 8 frames before, this makes 17, one more than the sixteen the grab lasts.
    frames(9);
    EXPECT_EQ(boss->m_grabState, 0);
    EXPECT_EQ(boss->m_heldCount, 0);
    if (baby != nullptr) {
        // The strike must also let go of the baby, or it would stay marked as held after the grab
        // has ended.
        EXPECT_FALSE(baby->held);
        EXPECT_LT(baby->hitPoints, points);
    } else {
        EXPECT_EQ(jelly->getCurrentLife(), life - 1) << "the seized avatar takes its strike";
    }
}

namespace {

// Runs the same fixture as a tablet, where display coordinates are twice the stage coordinates.
class EnemyFightTablet : public EnemyFight {
protected:
    bool tablet() const override { return true; }
};

}  // namespace

TEST_F(EnemyFightTablet, MonstersAreDrawnWhereTheyAreAndChaseOnATablet) {
    enterStage();
    for (int i = 0; i < 12; ++i)
        SwarmPool::create_new_baby(jelly->getPosition() + b2Vec2(float(i) * 3, 30), i % 3);
    std::vector<Enemy*> monsters;
    // Within the near range: chased whichever way they face.
    const b2Vec2 offsets[] = {{60, 50}, {-70, 40}, {50, -60}, {-40, -70}};
    for (int i = 0; i < 4; ++i) monsters.push_back(place(i == 0, offsets[i]));
    frames(20);
    for (Enemy* e : monsters) {
        // alive() comes first because it does not read the monster; m_hidden may be read only once
        // the monster is known to be on the list.
        if (!alive(e) || e->m_hidden) continue;
        // Display positions are doubled on a tablet (the sprite shows the position before
        // the frame's physics step).
        EXPECT_NEAR(e->m_sprite->getPosition().x, 2.0f * e->getPosition().x, 10.0f);
        // Ten display units are five stage units here, enough for one frame of swimming but not
        // for a wrong scale at a distance.
        EXPECT_NEAR(e->m_sprite->getPosition().y, 2.0f * e->getPosition().y, 10.0f);
        EXPECT_EQ(e->m_state, Enemy::STATE_CHASE);
    }
    frames(1);
    EXPECT_TRUE(screenshot(picture("monsters_chase_tablet.png")));
}

namespace {

// What one fight leaves behind, for comparing two of them. numbers holds x, y and life for each
// monster in list order, so two equal fights must also agree on that order.
struct t_fight {
    std::vector<float> numbers;
    int avatarLife = 0;
    int monsters = 0;
    int kills = 0;
    int babies = 0;
};

class EnemySeededFight : public EnemyFight {
protected:
    t_fight fight() {
        t_fight seen;
        enterStage(7);
        // The ASSERTs in enterStage() end only that function, so jelly may still be null here; an
        // empty record is returned in that case.
        if (::testing::Test::HasFatalFailure()) return seen;
        // The stage's own spawning from here on.
        EnemyManager::m_stageInitialEnemyCount = 14;
        // Puts back the spawning that enterStage() had switched off, so that the stage's random
        // arrivals are part of what is compared.
        EnemyManager::m_stageSpawningThreshold = 386;
        for (int i = 0; i < 30; ++i)
            SwarmPool::create_new_baby(jelly->getPosition() + b2Vec2(float(i % 6) * 6, 25), i % 3);
        jelly->triggerPower(JP_LIGHTNING);
        // Across the avatar's first leg, so it swims through them with its swarm.
        for (int i = 0; i < 6; ++i) place(i == 0, b2Vec2(50.0f + 30.0f * float(i), 5.0f * float(i % 2)));
        SwarmPool::emitDarts(jelly->getPosition());
        const b2Vec2 goals[] = {{200, 0}, {0, 250}, {-220, -100}, {100, -200}};
        for (int leg = 0; leg < 4; ++leg) {
            // Each goal is measured from where the avatar is when the leg begins, so the four legs
            // join into one path.
            const b2Vec2 goal = jelly->getPosition() + goals[leg];
            touchDown(1, viewForWorld(goal));
            for (int i = 0; i < 100; ++i) {
                // The goal is fixed in the stage but the camera follows the avatar, so the
                // finger's place on the view is worked out anew every ten frames.
                if (i % 10 == 0) touchMove(1, viewForWorld(goal));
                frames(1);
            }
            touchUp(1, viewForWorld(goal));
            frames(20);
        }
        for (Enemy* e : EnemyManager::getEnemyList()) {
            seen.numbers.push_back(e->getPosition().x);
            seen.numbers.push_back(e->getPosition().y);
            seen.numbers.push_back(float(e->m_life));
        }
        seen.avatarLife = jelly->getCurrentLife();
        seen.monsters = int(EnemyManager::getEnemyList().size());
        seen.kills = ScoreKeeper::m_instance->m_comboKillCount;
        seen.babies = SwarmPool::getBabiesCount();
        return seen;
    }
};

}  // namespace

TEST_F(EnemySeededFight, ASeededFightIsTheSameTwice) {
    const t_fight first = fight();
    // Takes the whole run down and builds it again inside one test. The fights can match only if
    // SetUp() restores everything they depend on, the random sequence included.
    TearDown();
    SetUp();
    const t_fight second = fight();
    // Two empty records would be equal as well, so the first fight has to have left more monsters
    // than that.
    ASSERT_GT(first.monsters, 4) << "the stage spawned nothing";
    EXPECT_EQ(first.monsters, second.monsters);
    EXPECT_EQ(first.avatarLife, second.avatarLife);
    EXPECT_EQ(first.kills, second.kills);
    EXPECT_EQ(first.babies, second.babies);
    // The floats are compared exactly: any difference in the course of the fight counts, however
    // small.
    EXPECT_EQ(first.numbers, second.numbers);
}

TEST_F(EnemyFight, TutorialSentinelsComeChasingFromAroundTheAvatar) {
    enterStage(1);
    const int counted = EnemyManager::m_spawnedEnemyCount;
    EnemyManager::spawnTutorialMonsters(2);
    ASSERT_EQ(EnemyManager::getEnemyList().size(), 2u);
    EXPECT_EQ(EnemyManager::m_spawnedEnemyCount, counted) << "tutorial monsters are not counted";
    for (Enemy* e : EnemyManager::getEnemyList()) {
        EXPECT_EQ(e->m_kind, int(Enemy::KIND_SENTINEL));
        EXPECT_EQ(e->m_state, Enemy::STATE_CHASE);
        // An ordinary sentinel gives up somewhere between 370 and 395 units; these hold on to 500,
        // well beyond the 330 at which they appear.
        EXPECT_FLOAT_EQ(e->m_giveUpRange, 500.0f);
        EXPECT_NEAR((e->getPosition() - jelly->getPosition()).Length(), 330.0f, 5.0f);
        // 1638400 is 1280 squared, so they must appear within 1280 units of the stage's origin,
        // even when the avatar is near the edge.
        EXPECT_LT(e->getPosition().LengthSquared(), 1638400.0f);
    }
}

TEST_F(EnemyFight, NearMonstersSeeTheAvatarFromBehindFartherOnesOnlyAhead) {
    enterStage();
    struct Case {
        const char* name;
        bool warrior;
        float distance;
        float facing;  // cosine between the monster's heading and the way to the avatar
        bool chases;
    };
    // The cosine is 1 when heading straight at the avatar and -1 when heading straight away. At
    // -0.35, about 110 degrees off, a warrior still sees it and a sentinel does not, so their
    // cones end on either side of that angle.
    const Case cases[] = {
        {"sentinel near, behind", false, 80, -1.0f, true},
        {"sentinel in range, behind", false, 200, -1.0f, false},
        {"sentinel in range, ahead", false, 200, 1.0f, true},
        {"sentinel in range, sideways", false, 200, 0.0f, true},
        {"sentinel out of range, ahead", false, 270, 1.0f, false},
        {"warrior near, behind", true, 100, -1.0f, true},
        {"warrior in range, just inside its cone", true, 200, -0.35f, true},
        {"sentinel in range, just outside its cone", false, 200, -0.35f, false},
    };
    for (const Case& c : cases) {
        EnemyManager::removeAllEnemies();
        Enemy* e = place(c.warrior, b2Vec2(c.distance, 0));
        // Heading at the given cosine to the direction (-1, 0) towards the avatar.
        const float s = std::sqrt(std::max(0.0f, 1.0f - c.facing * c.facing));
        // The update inside place() may already have started a chase. Back in wander with no
        // countdown left, the monster has to decide anew in the next update.
        e->m_state = Enemy::STATE_WANDER;
        e->m_decisionCountdown = 0;
        const b2Vec2 a = jelly->getPosition();
        // Undoes the drift of that first update, so the distance is exactly the case's.
        e->teleport(a + b2Vec2(c.distance, 0));
        // The avatar lies towards (-1, 0), so (-facing, s) has the wanted cosine to it. At -0.35
        // the heading is (0.35, 0.94), mostly sideways and a little away.
        e->setHeadVelocity(40.0f * b2Vec2(-c.facing, s));
        e->update(player());
        EXPECT_EQ(e->m_state == Enemy::STATE_CHASE, c.chases) << c.name;
    }
}

TEST_F(EnemyFight, ChasersGiveUpBeyondTheirRangeAndBossesSeeAcrossTheStage) {
    enterStage();
    struct Case {
        const char* name;
        int kind;
        float distance;
        float facing;  // cosine between the monster's heading and the way to the avatar
        int from;      // state before the decision
        int to;
    };
    // A monster already chasing is judged by its give-up range alone, which for a sentinel lies
    // between 370 and 395 units. The boss notices the avatar at 1700 units if not nearly behind
    // it, at 140 from any side, and still chases at 1900.
    const Case cases[] = {
        {"sentinel chasing, within its range", Enemy::KIND_SENTINEL, 370, 1.0f, Enemy::STATE_CHASE,
         Enemy::STATE_CHASE},
        {"sentinel chasing, beyond its range", Enemy::KIND_SENTINEL, 395, 1.0f, Enemy::STATE_CHASE,
         Enemy::STATE_WANDER},
        {"warrior chasing, beyond its range", Enemy::KIND_WARRIOR, 395, 1.0f, Enemy::STATE_CHASE,
         Enemy::STATE_WANDER},
        {"boss, far ahead", Enemy::KIND_BOSS1, 1700, 1.0f, Enemy::STATE_WANDER, Enemy::STATE_CHASE},
        {"boss, far and nearly behind", Enemy::KIND_BOSS1, 1700, -0.95f, Enemy::STATE_WANDER,
         Enemy::STATE_WANDER},
        {"boss, near and behind", Enemy::KIND_BOSS1, 140, -1.0f, Enemy::STATE_WANDER, Enemy::STATE_CHASE},
        {"boss chasing across the stage", Enemy::KIND_BOSS1, 1900, 1.0f, Enemy::STATE_CHASE,
         Enemy::STATE_CHASE},
    };
    for (const Case& c : cases) {
        EnemyManager::removeAllEnemies();
        const b2Vec2 a = jelly->getPosition();
        // Out towards the stage's inside, so that the edge does not turn it; an ordinary
        // monster slantwise, within the camera's reach.
        const float side = a.x < 0 ? 1.0f : -1.0f;
        // Both choices have length 1 (0.64 + 0.36 for the slanted one), so c.distance * out is
        // exactly c.distance long.
        const b2Vec2 out = c.kind == Enemy::KIND_BOSS1 ? b2Vec2(side, 0) : b2Vec2(0.8f * side, 0.6f);
        const b2Vec2 at = a + c.distance * out;
        Enemy* e = nullptr;
        if (c.kind == Enemy::KIND_BOSS1) {
            // place() makes only warriors and sentinels, so the boss is built and listed by hand.
            e = new EnemyBoss1(ZoruGlobal::m_batchNode01, at.x, at.y, 100);
            EnemyManager::m_enemyList.push_back(e);
        } else {
            e = place(c.kind == Enemy::KIND_WARRIOR, c.distance * out);
        }
        const float s = std::sqrt(std::max(0.0f, 1.0f - c.facing * c.facing));
        e->m_state = c.from;
        e->m_decisionCountdown = 0;
        // An ordinary monster has moved during the update in place(), so it is put back at the
        // exact distance before it decides.
        e->teleport(at);
        // The avatar lies along -out. Adding s times the perpendicular keeps the length at 1 and
        // the cosine at c.facing: for -0.95, s is about 0.31 and the heading is some 162 degrees
        // off the avatar.
        e->setHeadVelocity(40.0f * (-c.facing * out + s * b2Vec2(-out.y, out.x)));
        e->update(player());
        EXPECT_EQ(e->m_state, c.to) << c.name;
    }
}
