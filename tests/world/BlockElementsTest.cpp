// The obstacles of an inner stage: spaced placement over many seeds, the back-and-forth
// animation with its flashes, pushes and pulls on a real avatar, and damaged data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/core/Ref.h"
#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/ZoruGlobal.h"
#include "src/data/LevelDataMgr.h"
#include "src/world/BlockElements.h"
#include "src/world/BlockElementsDataContainer.h"
#include "tests/files/TempFolder.h"
#include "tests/world/JellyFishChain.h"

namespace {

// The zone the fixture reports as current. SetUp does not reset it, so a test that builds a stage
// sets it first and does not rely on what an earlier test left behind.
int32_t g_zone = 1;

// Builds BlockElements on the real sprite sheet with a replaced zone query and a fixed random
// seed, and puts the shared state back afterwards. Tests either let setupNewWorld() fill a stage
// or place single obstacles with blockAt(), then drive them through updateWithPlayer().
class BlockFixture : public ::testing::Test {
protected:
    // SetUp calls this, so an override must have its folder ready before it hands over to
    // BlockFixture::SetUp().
    virtual std::string assetRoot() const { return MORVALIND_ASSET_DIR "/"; }

    void SetUp() override {
        m_oldRoot = platform::FileUtils::instance().getAssetRoot();
        platform::FileUtils::instance().setAssetRoot(assetRoot());
        platform::FrameCache::instance().addSpriteFramesWithFile("normalBlend01.plist");
        ZoruGlobal::m_batchNode01 = platform::SpriteSheet::create("normalBlend01.png", 300);
        // The extra reference keeps the sheet alive for the whole test and is given back in
        // TearDown. A sheet that failed to load stays null and is skipped in both places.
        if (ZoruGlobal::m_batchNode01 != nullptr) ZoruGlobal::m_batchNode01->retain();
        m_oldQueries = LevelDataMgr::getRunQueries();
        LevelDataMgr::t_runQueries q;
        // Reads g_zone at the time of the call, so a test can change the zone after SetUp has run.
        q.currentZone = [](int32_t& zone) {
            zone = g_zone;
            return true;
        };
        LevelDataMgr::setRunQueries(q);
        // Layouts and start values drawn from this generator repeat from run to run, so a failure
        // can be reproduced.
        srand48(11);
        m_blocks = BlockElements::Instance();
    }
    void TearDown() override {
        // The obstacles go first, while the sheet, frames and textures behind their sprites still
        // exist.
        delete BlockElements::m_instance;
        delete LevelDataMgr::m_instance;
        LevelDataMgr::setRunQueries(m_oldQueries);
        if (ZoruGlobal::m_batchNode01 != nullptr) ZoruGlobal::m_batchNode01->release();
        // Objects waiting in the pool are freed here, before the caches are emptied.
        platform::AutoreleasePool::drain();
        platform::FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
        // Has to come after the release above, which still reads m_batchNode01.
        ZoruGlobal::reset();
        platform::FileUtils::instance().setAssetRoot(m_oldRoot);
    }

    // One obstacle of a type at a world point.
    t_BlockData* blockAt(int32_t type, b2Vec2 at) {
        // createNewBlock() does not enter the obstacle in the list, so it is added by hand below;
        // without that, updates and overlap checks would miss it. No spacing rule is applied on
        // this path. The result is null when the type cannot be built, so callers assert on it
        // before use.
        t_BlockData* b = m_blocks->createNewBlock(type);
        if (b == nullptr) return nullptr;
        b->sprite->setPosition(at.x, at.y);
        m_blocks->m_blocks.push_back(b);
        return b;
    }

    std::string m_oldRoot;
    LevelDataMgr::t_runQueries m_oldQueries;
    BlockElements* m_blocks = nullptr;
};

TEST_F(BlockFixture, EveryLayoutKeepsObstaclesApartInsideTheRimAndOffTheCentre) {
    g_zone = 14;  // the busiest stage: 54 obstacles
    // Starts above the possible 54, so the first seed replaces it. It then holds the worst of the
    // 40 layouts, which is checked once at the end.
    int fewest = 1000;
    for (long seed = 1; seed <= 40; ++seed) {
        srand48(seed);
        // Clears the previous layout, so that only obstacles of the current seed are measured.
        m_blocks->releaseAll();
        m_blocks->setupNewWorld(false);
        const auto& list = m_blocks->getBlocks();
        fewest = std::min(fewest, int(list.size()));
        for (size_t i = 0; i < list.size(); ++i) {
            const b2Vec2 p = list[i]->position();
            ASSERT_LT(p.Length(), 1056.0f) << "seed " << seed;
            // The clear space round the centre grows with the obstacle: a radius of 50 must be
            // more than 200 away.
            ASSERT_GT(p.Length(), 2 * list[i]->radius + 100) << "seed " << seed;
            // Starting at i + 1 compares each pair once. The gap of 100 is between edges: two
            // obstacles of radius 50 need centres more than 200 apart.
            for (size_t j = i + 1; j < list.size(); ++j)
                ASSERT_GT((p - list[j]->position()).Length(), list[i]->radius + list[j]->radius + 100)
                    << "seed " << seed << ": obstacles " << i << " and " << j;
        }
    }
    // A crowded stage may leave a few out rather than search for ever.
    EXPECT_GE(fewest, 40);
}

TEST_F(BlockFixture, AStageTooSmallForItsObstaclesLeavesSomeOutAndSaysSoOnce) {
    // Obstacles as wide as a ring piece: 54 of them cannot stand 100 apart inside the rim.
    BlockElementsDataContainer* data = BlockElementsDataContainer::Instance();
    // Swaps the loaded definitions for oversized ones. This has to happen before setupNewWorld(),
    // which builds the obstacles from them.
    data->m_definitions.clear();
    // All four types are replaced, so no small obstacle is left to fill the gaps.
    for (int32_t type = 10000; type <= 10003; ++type) {
        t_BlockContainerData def;
        def.type = type;
        def.frames = {"ring_coral_01.png", "ring_coral_02.png"};
        data->m_definitions.push_back(def);
    }
    g_zone = 14;
    ::testing::internal::CaptureStdout();
    m_blocks->setupNewWorld(false);
    const std::string log = ::testing::internal::GetCapturedStdout();
    const auto& list = m_blocks->getBlocks();
    EXPECT_GT(list.size(), 0u);
    // Fewer than the 54 asked for: when space runs out, obstacles are dropped and the spacing is
    // kept, as the loop at the end confirms.
    EXPECT_LT(list.size(), 54u);
    EXPECT_NE(log.find("left out"), std::string::npos) << log;
    // The first and the last match are at the same place, so the message appears exactly once
    // however many obstacles were dropped.
    EXPECT_EQ(log.find("left out"), log.rfind("left out")) << log;
    // The logged total counts the obstacles actually placed, not the number the level table asked
    // for.
    EXPECT_NE(log.find("total block :: " + std::to_string(list.size())), std::string::npos) << log;
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            ASSERT_GT((list[i]->position() - list[j]->position()).Length(),
                      list[i]->radius + list[j]->radius + 100);
}

TEST_F(BlockFixture, TheLevelTableSaysHowManyOfEachTypeAStageHolds) {
    g_zone = 1;
    m_blocks->setupNewWorld(false);
    const t_levelData* row = LevelDataMgr::Instance()->getLevelData(-1);
    ASSERT_NE(row, nullptr);
    int byType[4] = {};
    // Types 10000 to 10003 become slots 0 to 3, the same order as blockCnt in the level row.
    for (const t_BlockData* b : m_blocks->getBlocks()) ++byType[b->type - 10000];
    for (int k = 0; k < 4; ++k) EXPECT_EQ(byType[k], row->blockCnt[k]) << 10000 + k;
    m_blocks->releaseAll();
    m_blocks->setupNewWorld(true);
    EXPECT_TRUE(m_blocks->getBlocks().empty()) << "the bonus planet has no obstacles";
    EXPECT_EQ(m_blocks->getHoldState(), 0);
}

TEST_F(BlockFixture, ThreeFramesRunBackAndForthFlashingOnTheWayDown) {
    BlockElementsDataContainer* data = BlockElementsDataContainer::Instance();
    t_BlockContainerData def;
    def.type = 10003;
    def.animationSpeed = 100;  // a frame a second
    def.frames = {"block_vent_01.png", "block_vent_02.png", "block_vent_03.png"};
    def.filterFrame = "block_vent_filter.png";
    data->m_definitions = {def};
    t_BlockData* b = blockAt(10003, {300, 0});
    ASSERT_NE(b, nullptr);
    // The start state is set by hand, so the expected sequence does not depend on what
    // createNewBlock() chose.
    b->frame = 0;
    b->frameStep = 1;
    b->pulse = 0;
    // The end frames are not shown twice in a row: from 2 the step turns to -1, from 0 back to +1,
    // which makes a cycle of four changes.
    const int expectedFrames[] = {1, 2, 1, 0, 1, 2, 1, 0};
    // A 0 here means the pulse is not checked at that step, not that it must be zero. The checked
    // values belong to the way down: -1 on going from frame 2 to 1, and 2 on going from 1 to 0.
    const float expectedPulse[] = {0, 0, -1, 2, 0, 0, -1, 2};
    for (int i = 0; i < 8; ++i) {
        // At speed 100 this step adds 100.1 to the clock, just past the 100 that makes a frame
        // due, so each call gives one change. Without an avatar only the animation runs.
        m_blocks->updateWithPlayer(nullptr, 1.001f);
        EXPECT_EQ(b->frame, expectedFrames[i]) << "step " << i;
        // The index and the picture on the sprite must change together.
        EXPECT_EQ(b->sprite->getDisplayFrame(), b->frames[size_t(b->frame)]) << "step " << i;
        if (expectedPulse[i] != 0) {
            EXPECT_EQ(b->pulse, expectedPulse[i]) << "step " << i;
        }
    }
}

TEST_F(BlockFixture, OneFrameNeverChangesAndItsClockOnlyWraps) {
    BlockElementsDataContainer* data = BlockElementsDataContainer::Instance();
    t_BlockContainerData def;
    def.type = 10000;
    // 300 a second is 5 per call, so the 200 calls add 1000 in all. The clock has to wrap about
    // ten times to stay within 100.
    def.animationSpeed = 300;
    def.frames = {"block_coral_01.png"};
    data->m_definitions = {def};
    t_BlockData* b = blockAt(10000, {300, 0});
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < 200; ++i) {
        m_blocks->updateWithPlayer(nullptr, 1.0f / 60);
        ASSERT_EQ(b->frame, 0);
        ASSERT_LE(b->animationClock, 100.0f);
    }
}

struct t_holdCase {
    const char* what;
    int32_t type;
    float distance;  // from the avatar, in radii of the obstacle
    // 0 is no hold, 1 is pulling and 3 is touching, the one state here that also locks the
    // steering. The pause between two pulls, 2, appears only in the burst test below.
    uint8_t holdState;
    uint8_t steeringLock;
};

// GoogleTest finds this through the namespace of the type, so it has to stay beside t_holdCase.
// Failures then name the case by its text and not by its raw bytes.
void PrintTo(const t_holdCase& c, std::ostream* os) {
    *os << c.what;
}

class BlockHold : public BlockFixture, public ::testing::WithParamInterface<t_holdCase> {};

// The cases stand on both sides of a limit: the anemone pulls at 2.5 radii but not at 3, and the
// coral is touched at 1.4 but clear at 1.6. Distances run from centre to centre.
TEST_P(BlockHold, NearnessDecidesWhetherTheAvatarIsPulledOrPushed) {
    const t_holdCase& c = GetParam();
    jelly_test::JellyChain chain;
    // Built at the origin first, because the radius that scales the distance is known only once
    // the obstacle exists.
    t_BlockData* b = blockAt(c.type, {0, 0});
    ASSERT_NE(b, nullptr);
    b->sprite->setPosition(chain.jelly->getPosition().x + c.distance * b->radius,
                           chain.jelly->getPosition().y);
    m_blocks->updateWithPlayer(chain.jelly.get(), 1.0f / 60);
    // Printed as int, since a uint8_t would come out as a character.
    EXPECT_EQ(int(m_blocks->getHoldState()), int(c.holdState)) << c.what;
    EXPECT_EQ(int(m_blocks->getSteeringLock()), int(c.steeringLock)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Distances, BlockHold,
                         ::testing::Values(t_holdCase{"the anemone pulls from 2.5 radii", 10002, 2.5f, 1, 0},
                                           t_holdCase{"but not from 3 radii", 10002, 3.0f, 0, 0},
                                           t_holdCase{"touching the anemone", 10002, 1.2f, 3, 1},
                                           t_holdCase{"the coral never pulls", 10000, 2.5f, 0, 0},
                                           t_holdCase{"touching the coral", 10000, 1.4f, 3, 1},
                                           t_holdCase{"just clear of the coral", 10000, 1.6f, 0, 0}));

TEST_F(BlockFixture, AnAnemonePullsInBurstsWithEqualPausesAndLetsGoFarAway) {
    jelly_test::JellyChain chain;
    t_BlockData* b = blockAt(10002, {0, 0});
    ASSERT_NE(b, nullptr);
    const float timer = b->get(BP_GRAVTIMER, 1);
    // A burst of more than 30 frames is needed further down: the 20 physics frames must fit inside
    // one pull.
    ASSERT_GT(timer, 0.5f);
    const b2Vec2 at = chain.jelly->getPosition() + b2Vec2(2.5f * b->radius, 0);
    b->sprite->setPosition(at.x, at.y);
    m_blocks->updateWithPlayer(chain.jelly.get(), 1.0f / 60);
    ASSERT_EQ(m_blocks->getHoldState(), 1);
    // Pulled for gravtimer seconds, paused as long, pulled again (the avatar held in place).
    auto framesUntilChange = [&] {
        // Counts updates until the hold state differs from the one at the call. The physics does
        // not run here, so the distance stays the same and only the timer can change the state.
        // The limit of 1000 ends the loop if it never does.
        const uint8_t from = m_blocks->getHoldState();
        int n = 0;
        while (m_blocks->getHoldState() == from && n < 1000) {
            m_blocks->updateWithPlayer(chain.jelly.get(), 1.0f / 60);
            ++n;
        }
        return n;
    };
    const int pull = framesUntilChange();
    EXPECT_EQ(m_blocks->getHoldState(), 2);
    const int pause = framesUntilChange();
    EXPECT_EQ(m_blocks->getHoldState(), 1);
    // One update already ran before the counting began, and the summed float steps may round
    // either way, hence the two frames of tolerance.
    EXPECT_NEAR(pull, timer * 60, 2);
    EXPECT_NEAR(pause, timer * 60, 2);
    // Pulled with the physics running, the avatar moves towards it.
    const float before = (at - chain.jelly->getPosition()).Length();
    // The second pull has only just begun, so these 20 frames lie wholly inside it. The update
    // applies the pull and chain.frame() then moves the avatar; without the latter the distance
    // would not change.
    for (int i = 0; i < 20; ++i) {
        m_blocks->updateWithPlayer(chain.jelly.get(), 1.0f / 60);
        chain.frame();
    }
    EXPECT_LT((at - chain.jelly->getPosition()).Length(), before - 5);
    // Far away it lets go.
    b->sprite->setPosition(chain.jelly->getPosition().x + 10 * b->radius, 0);
    // One update is enough to end the hold, however much of the current burst is left.
    m_blocks->updateWithPlayer(chain.jelly.get(), 1.0f / 60);
    EXPECT_EQ(m_blocks->getHoldState(), 0);
    EXPECT_EQ(m_blocks->getHeldBlock(), nullptr);
}

TEST_F(BlockFixture, TouchingAnObstacleThrowsTheAvatarAway) {
    jelly_test::JellyChain chain;
    t_BlockData* b = blockAt(10003, {0, 0});
    ASSERT_NE(b, nullptr);
    // One radius away puts the avatar's centre on the obstacle's edge, well within touching
    // distance.
    const b2Vec2 at = chain.jelly->getPosition() + b2Vec2(b->radius, 0);
    b->sprite->setPosition(at.x, at.y);
    const float before = (at - chain.jelly->getPosition()).Length();
    // Half a second of pushing, with the physics stepped after each update so that the push turns
    // into movement.
    for (int i = 0; i < 30; ++i) {
        m_blocks->updateWithPlayer(chain.jelly.get(), 1.0f / 60);
        chain.frame();
    }
    EXPECT_GT((at - chain.jelly->getPosition()).Length(), before + 20);
}

struct t_overlap {
    b2Vec2 offset;  // from the obstacle, in its radii
    float itemRadius;
    bool overlaps;
};

void PrintTo(const t_overlap& c, std::ostream* os) {
    *os << "(" << c.offset.x << ", " << c.offset.y << ") radius " << c.itemRadius;
}

class BlockOverlap : public BlockFixture, public ::testing::WithParamInterface<t_overlap> {};

TEST_P(BlockOverlap, AnItemTouchingAnObstacleIsRefused) {
    t_BlockData* b = blockAt(10001, {400, 200});
    ASSERT_NE(b, nullptr);
    const t_overlap& c = GetParam();
    // The offset is scaled by the real radius, so the cases follow the data. If contact means
    // closer than both radii together, an item of radius 8 overlaps at 1.15 and is clear at 1.25
    // only for an obstacle radius from 32 to about 53; a change of size in the data can therefore
    // upset these two cases.
    const b2Vec2 p = b2Vec2(400, 200) + b->radius * c.offset;
    EXPECT_EQ(m_blocks->checkIfPosOverlapped(p, c.itemRadius), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(Items, BlockOverlap,
                         ::testing::Values(t_overlap{{0, 0}, 8, true}, t_overlap{{1, 0}, 8, true},
                                           t_overlap{{0, 1.1f}, 16, true}, t_overlap{{1.15f, 0}, 8, true},
                                           t_overlap{{1.25f, 0}, 8, false}, t_overlap{{2, 0}, 8, false},
                                           t_overlap{{0, -3}, 16, false}));

// Runs the fixture on a scratch asset folder in which only the block data is damaged. The
// parameter is the text of that file.
class DamagedBlockData : public BlockFixture, public ::testing::WithParamInterface<const char*> {
protected:
    std::string assetRoot() const override { return m_scratch; }
    void SetUp() override {
        // File names are appended with a plain +, so the folder name has to end in a separator.
        m_scratch = makeScratchFolder("blockdata");
        ASSERT_FALSE(m_scratch.empty());
        // The sheet and its frame list are good copies, so missing obstacles can only be due to
        // the block data.
        for (const char* f : {"normalBlend01.png", "normalBlend01.plist"})
            std::filesystem::copy_file(std::string(MORVALIND_ASSET_DIR "/") + f, m_scratch + f);
        // A null parameter writes no file at all, while an empty string leaves an empty one.
        if (GetParam() != nullptr)
            std::ofstream(m_scratch + BlockElementsDataContainer::kFileName) << GetParam();
        ::testing::internal::CaptureStdout();
        // Runs last because it reads assetRoot() and loads the data. The output is captured around
        // it, since the complaint about the file is printed during this call.
        BlockFixture::SetUp();
        m_log = ::testing::internal::GetCapturedStdout();
    }
    void TearDown() override {
        // The old asset root is back and the singletons are gone before the folder is deleted.
        BlockFixture::TearDown();
        // With an error code, remove_all reports a failed clean-up here instead of throwing, so it
        // does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_scratch, ignored);
    }
    std::string m_scratch, m_log;
};

TEST_P(DamagedBlockData, SaysSoOnceAndTheStageHasNoObstacles) {
    EXPECT_NE(m_log.find("block data : "), std::string::npos) << m_log;
    // Equal first and last positions mean a single complaint, however many parts of the loading
    // fail.
    EXPECT_EQ(m_log.find("block data : "), m_log.rfind("block data : ")) << m_log;
    g_zone = 6;
    m_blocks->setupNewWorld(false);
    EXPECT_TRUE(m_blocks->getBlocks().empty());
    jelly_test::JellyChain chain;
    // An avatar among no obstacles must pass through the update without being held.
    m_blocks->updateWithPlayer(chain.jelly.get(), 1.0f / 60);
    EXPECT_EQ(m_blocks->getHoldState(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedBlockData, ::testing::Values("not a table at all\n", "", nullptr));

}  // namespace
