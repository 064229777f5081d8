// The rules that decide what lies in a stage: which power-ups come back as eggs are broken in
// each mode and zone, how far apart items are placed whatever the seed, an item that finds no
// room, and the chain of projectiles that bonus-planet eggs set off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "src/app/ZoruGlobal.h"
#include "src/data/LevelDataMgr.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/swarm/BonusPlanetDebrisMgr.h"
#include "src/enemies/EnemyManager.h"
#include "src/swarm/ConsumableManager.h"
#include "src/world/BlockElements.h"
#include "tests/files/TempFolder.h"
#include "tests/swarm/SwarmPoolFixture.h"

using swarm_test::SwarmPoolFixture;

namespace {

// Runs the rules of ConsumableManager against the real level data, profile and item pictures, over
// the swarm and avatar that SwarmPoolFixture supplies. The managers are singletons and static
// fields shared by the whole process, so a test sets the mode, zone and counters it depends on
// before it acts, and TearDown deletes the instances so that the next test builds them anew. Most
// tests follow one path: add an item, move it onto the avatar or another spot, run one manager
// update, then read the live list and the keeper's counts.
class ConsumableRulesTest : public SwarmPoolFixture {
protected:
    // The order matters: the writable path is redirected before anything here can touch the
    // profile, and the frames are loaded before the base fixture and the managers start, so an
    // item made later finds its picture and a width above zero.
    void SetUp() override {
        // The profile saves on every change: into a scratch folder, never the player's own.
        m_dir = makeScratchFolder("consumable-rules");
        platform::FileUtils::instance().setWritablePath(m_dir);
        // The item pictures: their widths set how far apart items must lie.
        platform::FileUtils::instance().setAssetRoot(MORVALIND_ASSET_DIR "/");
        platform::FrameCache::instance().addSpriteFramesWithFile("normalBlend01.plist");
        SwarmPoolFixture::SetUp();
        keeper = ScoreKeeper::Instance();
        // Called only to create the instance; the result is not needed here, and TearDown deletes
        // it.
        LevelDataMgr::Instance();
    }
    // GoogleTest runs this even when a fatal assertion has ended the test body early, so the bonus
    // mode flag is cleared here and not at the end of each test that sets it.
    void TearDown() override {
        ZoruGlobal::m_bonusPlanetMode = false;
        // Only the bonus planet tests create this manager, so in the other tests there may be none
        // to delete.
        if (BonusPlanetDebrisMgr::m_instance != nullptr) delete BonusPlanetDebrisMgr::m_instance;
        delete UserPref::m_instance;
        platform::FileUtils::instance().setWritablePath("");
        // The overload taking an error code reports a failure instead of throwing, so a scratch
        // folder that cannot be removed does not fail the test. The profile is deleted before its
        // folder goes.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
        delete LevelDataMgr::m_instance;
        delete keeper;
        SwarmPoolFixture::TearDown();
        platform::FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
    }

    // Breaks one egg the way the avatar does: an egg put on the avatar and one manager update.
    void breakOneEgg() {
        // The place that addConsumable picks is overwritten two lines below. A failed ASSERT in a
        // helper leaves only the helper, not the calling test, so callers that rely on the break
        // check the counts themselves.
        SwarmConsumable* egg = ConsumableManager::addConsumable(CONSUMABLE_EGG_A, 8, 1, false, false);
        ASSERT_NE(egg, nullptr);
        egg->setPositionB2(chain->jelly->getPosition());
        ConsumableManager::update();
        // Babies left by the broken egg are cleared at once, so loops of a hundred eggs and more
        // do not build up a swarm that changes later updates.
        SwarmPool::removeAllBabies();
    }

    ScoreKeeper* keeper = nullptr;
    std::string m_dir;
};

// Counts afresh from the live list at each call. A type with no item has no key at all, which is
// why callers use find or operator[] when a type may be missing, and at() when it must be there.
std::map<int, int> countByType() {
    std::map<int, int> counts;
    for (const SwarmConsumable* item : ConsumableManager::getConsumableList()) ++counts[item->getType()];
    return counts;
}

}  // namespace

// Breaks 130 eggs in each mode and zone and notes the egg number at which each power-up appears,
// by comparing the stage before and after every break. In casual zone 2 the bomb must come at 30,
// 60, 90 and 120; the next multiple, 150, lies beyond the run.
TEST_F(ConsumableRulesTest, PowerUpsReturnAtTheirEggCountsByModeAndZone) {
    using Breaks = std::vector<int>;
    struct Case {
        int mode;
        int zone;
        std::map<int, Breaks> brought;  // item type: the egg counts at which one arrives
    };
    const Case cases[] = {
        {GAME_MODE_CASUAL, 1, {}},
        {GAME_MODE_CASUAL,
         2,
         {{CONSUMABLE_POWER_FREEZING, {35, 70, 105}},
          {CONSUMABLE_POWER_BOMB, {30, 60, 90, 120}},
          {CONSUMABLE_POWER_LIGHTING, {43, 86, 129}},
          {CONSUMABLE_POWER_HEALTH, {20, 60, 120}}}},
        {GAME_MODE_CASUAL,
         9,
         {{CONSUMABLE_POWER_FREEZING, {35, 70, 105}},
          {CONSUMABLE_POWER_BOMB, {30, 60, 90, 120}},
          {CONSUMABLE_POWER_LIGHTING, {43, 86, 129}},
          {CONSUMABLE_POWER_NET, {48, 96}},
          {CONSUMABLE_POWER_DARTS, {40, 60, 80, 100, 120}},
          {CONSUMABLE_POWER_HEALTH, {20, 60, 120}}}},
        {GAME_MODE_ADVANCED,
         6,
         {{CONSUMABLE_POWER_FREEZING, {38, 76, 114}},
          {CONSUMABLE_POWER_BOMB, {30, 60, 90, 120}},
          {CONSUMABLE_POWER_LIGHTING, {45, 90}},
          {CONSUMABLE_POWER_DARTS, {40, 60, 80, 100, 120}},
          {CONSUMABLE_POWER_HEALTH, {25, 75}}}},
        {GAME_MODE_ADVANCED,
         8,
         {{CONSUMABLE_POWER_FREEZING, {38, 76, 114}},
          {CONSUMABLE_POWER_BOMB, {30, 60, 90, 120}},
          {CONSUMABLE_POWER_LIGHTING, {45, 90}},
          {CONSUMABLE_POWER_DARTS, {40, 60, 80, 100, 120}},
          {CONSUMABLE_POWER_HEALTH, {25, 75}}}},
    };
    for (const Case& c : cases) {
        UserPref::Instance()->switchGameMode(c.mode);
        keeper->m_zone = c.zone;
        ConsumableManager::removeAll();
        // Reset for each case so that the loop variable n and the manager's own count stay equal;
        // the assertion inside the loop holds them together.
        ConsumableManager::m_eggBreakCount = 0;
        // A shield lies in the stage, so none is added in between.
        ConsumableManager::m_shieldIsOnline = true;
        std::map<int, Breaks> seen;
        for (int n = 1; n <= 130; ++n) {
            // Power-ups pile up in the stage during the run, so an arrival shows only as a
            // difference. At egg 120 in casual zone 9 a bomb, darts and health all come on one
            // break, and counting by type keeps them apart.
            const std::map<int, int> before = countByType();
            breakOneEgg();
            ASSERT_EQ(ConsumableManager::m_eggBreakCount, uint32_t(n));
            // Not const, because operator[] below adds a zero for a type that is absent.
            std::map<int, int> after = countByType();
            for (int type = CONSUMABLE_POWER_SHOCK; type <= CONSUMABLE_POWER_TAIL; ++type) {
                const auto b = before.find(type);
                const int added = after[type] - (b == before.end() ? 0 : b->second);
                // One entry for each item added, so two of a type on the same egg would record n
                // twice and fail the comparison with the expected list.
                for (int i = 0; i < added; ++i) seen[type].push_back(n);
            }
        }
        for (int type = CONSUMABLE_POWER_SHOCK; type <= CONSUMABLE_POWER_TAIL; ++type) {
            const auto want = c.brought.find(type);
            // For a type that never came, operator[] yields an empty list, which equals the empty
            // Breaks expected when the case does not name that type. An unexpected arrival
            // therefore fails as surely as a missing one.
            EXPECT_EQ(seen[type], want == c.brought.end() ? Breaks{} : want->second)
                << (c.mode == GAME_MODE_CASUAL ? "casual" : "advanced") << " zone " << c.zone << " item "
                << type;
        }
    }
}

// Starts with no shield and a counter of zero, and stops at the first shield seen. If none came
// within 20 eggs, arrivedAt would stay 0 and fail. The 30 further eggs are twice the interval,
// enough for a second shield to show if the flag did not hold it back.
TEST_F(ConsumableRulesTest, AShieldReturnsFifteenEggsAfterTheLastWasTaken) {
    keeper->m_zone = 3;
    ConsumableManager::m_shieldIsOnline = false;
    ConsumableManager::m_shieldCounter = 0;
    int arrivedAt = 0;
    for (int n = 1; n <= 20 && arrivedAt == 0; ++n) {
        breakOneEgg();
        if (countByType()[CONSUMABLE_POWER_SHIELD] == 1) arrivedAt = n;
    }
    EXPECT_EQ(arrivedAt, 15);
    EXPECT_TRUE(ConsumableManager::m_shieldIsOnline);
    // While it lies there, no other comes.
    for (int n = 0; n < 30; ++n) breakOneEgg();
    EXPECT_EQ(countByType()[CONSUMABLE_POWER_SHIELD], 1);
}

// Places whole stages, 40 seeds for an ordinary one and 40 for a bonus one, and checks each item
// against the obstacles, the items before it and the band its kind belongs to.
TEST_F(ConsumableRulesTest, ItemsKeepTheirDistanceWhateverTheSeed) {
    // Obstacles on a ring and a cross, fixed; items drawn round them with 40 seeds.
    BlockElements* blocks = BlockElements::Instance();
    std::vector<t_BlockData*> mine;
    for (int i = 0; i < 24; ++i) {
        auto* block = new t_BlockData();
        block->sprite = platform::Sprite::create();
        // Holds the sprite for as long as the block refers to it; matched by the release at the
        // end of the test.
        block->sprite->retain();
        // 0.2618 radians is 15 degrees, so 24 steps go once round. Even steps lie at 500 and odd
        // ones at 850, which makes two circles of twelve. Block radii alternate between 30 and 50
        // on the inner circle and 40 and 60 on the outer.
        const float a = float(i) * 0.2618f;
        const float r = i % 2 == 0 ? 500.0f : 850.0f;
        block->sprite->setPosition(r * std::cos(a), r * std::sin(a));
        block->radius = 30.0f + float(i % 4) * 10.0f;
        blocks->m_blocks.push_back(block);
        mine.push_back(block);
    }
    // At 1518 from the centre the avatar leaves room on the far side for outer stars, which must
    // lie more than 1320 away from it.
    moveAvatarTo(b2Vec2(-1518, 0));
    struct Stage {
        bool bonus;
        int zone;
    };
    for (const Stage stage : {Stage{false, 14}, Stage{true, 1}}) {
        ZoruGlobal::m_bonusPlanetMode = stage.bonus;
        keeper->m_zone = stage.zone;
        for (long seed = 1; seed <= 40; ++seed) {
            // Fixes the random sequence, so a failure can be repeated from the seed printed in its
            // message.
            srand48(seed);
            ConsumableManager::removeAll();
            ConsumableManager::placeAllConsumables(stage.bonus);
            const auto& list = ConsumableManager::getConsumableList();
            if (stage.bonus) {
                ASSERT_EQ(list.size(), 300u) << "seed " << seed;
            }
            std::vector<const SwarmConsumable*> placed;
            for (const SwarmConsumable* item : list) {
                const b2Vec2 p = item->getPositionB2();
                const float w = item->getContentSize().width;
                ASSERT_GT(w, 0.0f) << "type " << item->getType() << " has no picture";
                EXPECT_FALSE(blocks->checkIfPosOverlapped(p, w))
                    << "seed " << seed << ": type " << item->getType() << " on an obstacle";
                for (const SwarmConsumable* earlier : placed) {
                    // The distance must exceed the later item's width times the square root of 2:
                    // for a width of 50 the square must pass 5000, about 70.7 units. Only the
                    // later item's width counts, so the check relies on the list keeping the order
                    // of placement.
                    EXPECT_GT((earlier->getPositionB2() - p).LengthSquared(), 2.0f * w * w)
                        << "seed " << seed << ": types " << earlier->getType() << " and " << item->getType();
                }
                const float d = p.Length();
                // Bonus eggs are asked about first, so they are held to their own ring from 100 to
                // 1056. The 0.01 allows for rounding in the float length.
                if (item->isBonusEgg()) {
                    EXPECT_GE(d, 100.0f - 0.01f);
                    EXPECT_LE(d, 1056.0f + 0.01f);
                } else if (item->isEgg()) {
                    // The variant sets how far out an egg may lie: 1056 for variant 1, 704 for
                    // variant 2 and 352 for variant 3.
                    EXPECT_LE(d, 352.0f * float(4 - item->getVariant()) + 0.01f)
                        << "variant " << item->getVariant();
                } else if (item->isStar() && item->getVariant() == 0) {
                    EXPECT_GT((p - chain->jelly->getPosition()).Length(), 1320.0f);
                }
                placed.push_back(item);
            }
        }
    }
    ConsumableManager::removeAll();
    for (t_BlockData* block : mine) {
        block->sprite->release();
        delete block;
    }
    // Emptied before the singleton is deleted, since the blocks it pointed to have just been
    // freed.
    blocks->m_blocks.clear();
    delete blocks;
}

// Checks that failure to find a place gives nullptr and adds nothing to the list, so callers of
// addConsumable must test the result.
TEST_F(ConsumableRulesTest, AnItemWithNoRoomIsLeftOut) {
    // The outer star band lies wholly within 1320 of an avatar at the centre.
    moveAvatarTo(b2Vec2(0, 0));
    EXPECT_EQ(ConsumableManager::addConsumable(CONSUMABLE_STAR_BLUE, 8, 0, false, false), nullptr);
    EXPECT_TRUE(ConsumableManager::getConsumableList().empty());
    // The inner bands still take their star.
    EXPECT_NE(ConsumableManager::addConsumable(CONSUMABLE_STAR_BLUE, 8, 1, false, false), nullptr);
    EXPECT_NE(ConsumableManager::addConsumable(CONSUMABLE_STAR_BLUE, 8, 2, false, false), nullptr);
}

// Builds a small layout by hand, breaks only the first egg and lets the projectiles do the rest
// until none is in flight.
TEST_F(ConsumableRulesTest, BonusEggsSetOffAChainOfProjectiles) {
    ZoruGlobal::m_bonusPlanetMode = true;
    BonusPlanetDebrisMgr::Instance();
    struct Egg {
        const char* name;
        enumConsumableType type;
        b2Vec2 at;
        // In degrees. A quarter turn sends the two opposite shots along the y axis, whichever way
        // the rotation is counted.
        float rotation;
        bool broken;
    };
    // A two-shot egg at the centre fires along +x and -x; the +x shot stops on the first egg
    // it meets, the -x shot breaks a piercing egg turned a quarter, whose two shots run up and
    // down through everything in reach.
    std::vector<Egg> eggs = {
        {"first", CONSUMABLE_BONUS_EGG_N2, {0, 0}, 0, true},
        {"right", CONSUMABLE_BONUS_EGG, {100, 0}, 0, true},
        {"behind right", CONSUMABLE_BONUS_EGG, {200, 0}, 0, false},
        {"piercer", CONSUMABLE_BONUS_EGG_P2, {-100, 0}, 90, true},
        {"up 1", CONSUMABLE_BONUS_EGG, {-100, 100}, 0, true},
        {"up 2", CONSUMABLE_BONUS_EGG, {-100, 200}, 0, true},
        {"up, out of range", CONSUMABLE_BONUS_EGG, {-100, 420}, 0, false},
        {"down", CONSUMABLE_BONUS_EGG, {-100, -150}, 0, true},
        {"off every line", CONSUMABLE_BONUS_EGG, {50, 50}, 0, false},
    };
    // Kept in the same order as eggs, so that index i names the same egg in both.
    std::vector<SwarmConsumable*> items;
    for (const Egg& e : eggs) {
        SwarmConsumable* item = ConsumableManager::addConsumable(e.type, 25, 0, false, false);
        ASSERT_NE(item, nullptr);
        item->setPositionB2(e.at);
        item->setRotation(e.rotation);
        items.push_back(item);
    }
    // The start of the list is the egg added first, the one at the centre.
    ConsumableManager::destroyBonusEgg(ConsumableManager::getConsumableList().begin());
    int frames = 0;
    // The limit of 600 frames, ten seconds of play, ends the loop if projectiles kept flying; the
    // check after it then fails.
    while (!BonusPlanetDebrisMgr::Instance()->getDebris().empty() && frames < 600) {
        BonusPlanetDebrisMgr::Instance()->update(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_LT(frames, 600) << "projectiles never ran out";
    const auto& left = ConsumableManager::getConsumableList();
    for (size_t i = 0; i < eggs.size(); ++i) {
        // Pointers to broken eggs are only compared with those still in the list, never followed.
        const bool present = std::find(left.begin(), left.end(), items[i]) != left.end();
        EXPECT_EQ(present, !eggs[i].broken) << eggs[i].name;
    }
}

// Breaks the egg by contact, through the manager's update, where the chain test calls
// destroyBonusEgg itself. The projectile manager is not updated, so all four shots are still there
// to be counted.
TEST_F(ConsumableRulesTest, TouchingABonusEggBreaksItOnce) {
    ZoruGlobal::m_bonusPlanetMode = true;
    BonusPlanetDebrisMgr::Instance();
    SwarmConsumable* egg = ConsumableManager::addConsumable(CONSUMABLE_BONUS_EGG_N4, 25, 0, false, false);
    ASSERT_NE(egg, nullptr);
    egg->setPositionB2(chain->jelly->getPosition());
    const int before = keeper->m_bonusEggsDestroyed;
    ConsumableManager::update();
    EXPECT_TRUE(ConsumableManager::getConsumableList().empty());
    EXPECT_EQ(keeper->m_bonusEggsDestroyed, before + 1) << "one egg, counted once";
    EXPECT_EQ(BonusPlanetDebrisMgr::Instance()->getDebris().size(), 4u);
}

// Each case takes its star away by touching it, so the next begins with an empty list. The plain
// picture appears in zone 1, and in zone 2 when resumed from a checkpoint, yet the star count
// rises by one in all three.
TEST_F(ConsumableRulesTest, StarsLookPlainInTheFirstZoneYetCount) {
    struct Case {
        int zone;
        bool resumed;
        const char* picture;
    };
    const Case cases[] = {
        {1, false, "star_none.png"}, {2, false, "star_green.png"}, {2, true, "star_none.png"}};
    for (const Case& c : cases) {
        // Zone and resumed flag are set before the star is added, because its picture is checked
        // straight after creation, with no update in between.
        keeper->m_zone = c.zone;
        keeper->m_resumedFromCheckpoint = c.resumed;
        SwarmConsumable* star = ConsumableManager::addConsumable(CONSUMABLE_STAR_GREEN, 8, 2, false, false);
        ASSERT_NE(star, nullptr);
        EXPECT_TRUE(star->isFrameDisplayed(platform::FrameCache::instance().spriteFrameByName(c.picture)))
            << "zone " << c.zone << (c.resumed ? ", resumed" : "");
        star->setPositionB2(chain->jelly->getPosition());
        const int stars = keeper->m_starCount;
        ConsumableManager::update();
        EXPECT_TRUE(ConsumableManager::getConsumableList().empty());
        EXPECT_EQ(keeper->m_starCount, stars + 1) << "zone " << c.zone;
    }
    keeper->m_resumedFromCheckpoint = false;
}

// The key lies exactly at the centre, so moving the avatar there is enough to touch it. With the
// bonus state at 0 two updates leave it in place; with the state at 1 the next update takes it.
TEST_F(ConsumableRulesTest, TheBonusKeyStaysUntilItMayBeTaken) {
    SwarmConsumable* key = ConsumableManager::addConsumable(CONSUMABLE_BONUS_KEY, 8, 0, false, false);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->getPositionB2().x, 0.0f);
    EXPECT_EQ(key->getPositionB2().y, 0.0f);
    moveAvatarTo(b2Vec2(0, 0));
    keeper->m_bonusState = 0;
    keeper->m_bonusKeyTaken = false;
    ConsumableManager::update();
    ConsumableManager::update();
    EXPECT_EQ(ConsumableManager::getConsumableList().size(), 1u);
    EXPECT_FALSE(keeper->m_bonusKeyTaken);
    keeper->m_bonusState = 1;
    ConsumableManager::update();
    EXPECT_TRUE(ConsumableManager::getConsumableList().empty());
    EXPECT_TRUE(keeper->m_bonusKeyTaken);
    keeper->m_bonusState = -1;
}

// Works from the change in rotation per frame, the star's turning speed. From 2 down to -2 takes
// 400 frames at 0.01 each, and with the hold about 403, so 1300 frames cover at least three
// complete holds.
TEST_F(ConsumableRulesTest, AStarSwingsBetweenTwoDegreesAFrameEachWay) {
    keeper->m_zone = 3;
    SwarmConsumable* star = ConsumableManager::addConsumable(CONSUMABLE_STAR_BLUE, 8, 2, false, false);
    ASSERT_NE(star, nullptr);
    std::vector<float> speeds;
    for (int i = 0; i < 1300; ++i) {
        const float before = star->getRotation();
        star->update();
        speeds.push_back(star->getRotation() - before);
    }
    // Up by 0.01 a frame until it reaches 2, held there three frames more, down to -2, held
    // three frames more, and again.
    float top = 0, bottom = 0;
    for (size_t i = 1; i < speeds.size(); ++i) {
        // One step is 0.01; the extra 0.0001 allows for float rounding, so a jump in speed still
        // fails.
        EXPECT_LE(std::fabs(speeds[i] - speeds[i - 1]), 0.0101f) << "frame " << i;
        top = std::max(top, speeds[i]);
        bottom = std::min(bottom, speeds[i]);
    }
    EXPECT_NEAR(top, 2.0f, 1e-3f);
    EXPECT_NEAR(bottom, -2.0f, 1e-3f);
    std::vector<int> holds;
    int run = 0;
    for (const float s : speeds) {
        // The absolute value counts holds at both ends. The tolerance of 0.001 is a tenth of a
        // step, so a neighbouring speed of 1.99 is not taken for part of a hold.
        if (std::fabs(std::fabs(s) - 2.0f) < 1e-3f) {
            ++run;
        } else if (run > 0) {
            // A hold is stored only once the speed has left the limit, so one cut off by the end
            // of the run is not judged.
            holds.push_back(run);
            run = 0;
        }
    }
    ASSERT_GE(holds.size(), 3u);
    // Four frames: the one that reaches the limit and the three it is held there.
    for (const int h : holds) EXPECT_EQ(h, 4);
}

// Forty eggs go past 20, 30 and 35, where the first test sees health, bomb and freezing arrive in
// casual zone 2. Here each break must add one egg and nothing else, and the break count must stay
// at zero.
TEST_F(ConsumableRulesTest, InTheTutorialEveryBrokenEggComesBack) {
    ZoruGlobal::m_isTutorialZoneMode = true;
    keeper->m_zone = 3;
    for (int n = 0; n < 40; ++n) {
        breakOneEgg();
        const std::map<int, int> counts = countByType();
        ASSERT_EQ(counts.at(CONSUMABLE_EGG_A), n + 1) << "after egg " << n + 1;
        ASSERT_EQ(counts.size(), 1u) << "a refill came in the tutorial";
        EXPECT_EQ(ConsumableManager::m_eggBreakCount, 0u);
    }
    // The replacements lie out of sight of the avatar.
    const platform::Size win = platform::Director::instance().getWinSize();
    // The longer side of the window is more than half its diagonal, so an egg farther off than
    // that is outside a view centred on the avatar in any direction. For a window of 480 by 320
    // the half diagonal is about 288.
    for (const SwarmConsumable* egg : ConsumableManager::getConsumableList())
        EXPECT_GT((egg->getPositionB2() - chain->jelly->getPosition()).Length(),
                  std::max(win.width, win.height));
}

// Fills a bonus stage for each of 30 seeds and adds one shield, which must outlast both the random
// burst and the final one that clears every egg.
TEST_F(ConsumableRulesTest, WhenBonusTimeRunsOutOnlyBonusEggsBurst) {
    ZoruGlobal::m_bonusPlanetMode = true;
    moveAvatarTo(b2Vec2(-1518, 0));
    for (long seed = 1; seed <= 30; ++seed) {
        srand48(seed);
        ConsumableManager::removeAll();
        ConsumableManager::placeAllConsumables(true);
        ASSERT_NE(ConsumableManager::addConsumable(CONSUMABLE_POWER_SHIELD, 8, 0, false, false), nullptr);
        // Monsters hatched for earlier seeds are not removed, so only the increase is compared.
        const size_t monstersBefore = EnemyManager::getEnemyList().size();
        ConsumableManager::randomExplodeEnemyEgg();
        const std::map<int, int> counts = countByType();
        // 301 is the 300 items of a bonus stage plus the shield; what is gone from the list has
        // burst.
        const int burst = 301 - int(ConsumableManager::getConsumableList().size());
        // Every burst egg hatches one monster baby where it lay.
        EXPECT_EQ(EnemyManager::getEnemyList().size() - monstersBefore, size_t(burst)) << "seed " << seed;
        EXPECT_GE(burst, 5) << "seed " << seed;
        EXPECT_LE(burst, 14) << "seed " << seed;
        EXPECT_EQ(counts.at(CONSUMABLE_POWER_SHIELD), 1) << "seed " << seed;
    }
    // Acts on what the last seed left: the eggs that did not burst, and the shield.
    ConsumableManager::explodeAllEnemyEgg();
    ASSERT_EQ(ConsumableManager::getConsumableList().size(), 1u);
    EXPECT_EQ(ConsumableManager::getConsumableList().front()->getType(), CONSUMABLE_POWER_SHIELD);
}

// Runs the same three eggs mirrored left and right, so that the shot which breaks the second egg
// is once the first in flight and once the last.
TEST_F(ConsumableRulesTest, ProjectilesFiredByAHitFlyInTheSameFrame) {
    ZoruGlobal::m_bonusPlanetMode = true;
    BonusPlanetDebrisMgr* debris = BonusPlanetDebrisMgr::Instance();
    // One update of a tenth of a second carries a projectile 30 units. The centre egg fires
    // along +x, then along -x; one of the two shots stops on a two-shot egg 30 away turned a
    // quarter, whose new shot upward must reach the egg above it in that same update, whether
    // the stopping shot is the first in flight or the last.
    struct Case {
        const char* name;
        float side;
    };
    for (const Case c : {Case{"first shot", 1}, Case{"last shot", -1}}) {
        ConsumableManager::removeAll();
        // Shots left from the case before would otherwise fly into the new eggs and change the
        // order in flight.
        debris->clearAll();
        struct Egg {
            enumConsumableType type;
            b2Vec2 at;
            float rotation;
        };
        const Egg eggs[] = {{CONSUMABLE_BONUS_EGG_N2, {0, 0}, 0},
                            {CONSUMABLE_BONUS_EGG_N2, {30 * c.side, 0}, 90},
                            {CONSUMABLE_BONUS_EGG, {30 * c.side, 30}, 0}};
        for (const Egg& e : eggs) {
            SwarmConsumable* item = ConsumableManager::addConsumable(e.type, 25, 0, false, false);
            ASSERT_NE(item, nullptr);
            item->setPositionB2(e.at);
            item->setRotation(e.rotation);
        }
        ConsumableManager::destroyBonusEgg(ConsumableManager::getConsumableList().begin());
        // Exactly one update, because a second would hide a new shot that waited a frame. For side
        // 1 the shot goes from 0 to 30 along x and breaks the turned egg, whose upward shot then
        // covers 30 more to the egg at (30, 30).
        debris->update(0.1f);
        EXPECT_TRUE(ConsumableManager::getConsumableList().empty())
            << c.name << ": " << ConsumableManager::getConsumableList().size() << " eggs still whole";
    }
}
