// The swarm in motion: every baby keeps swimming its picture loop however big the swarm, the
// whole swarm replays exactly from a seed over thousands of updates round obstacles, and the
// darts' trails reach the screen together.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/Sprite.h"
#include "src/app/ZoruGlobal.h"
#include "src/fx/SwarmRibbons.h"
#include "src/swarm/SwarmPool.h"
#include "src/world/BlockElements.h"
#include "tests/swarm/StillEnemy.h"
#include "tests/swarm/SwarmPoolFixture.h"

using swarm_test::StillEnemies;
using swarm_test::SwarmPoolFixture;

namespace {

// Obstacles set by hand (the swarm reads their display position and radius).
class HandObstacles {
public:
    explicit HandObstacles(std::initializer_list<std::pair<b2Vec2, float>> blocks) {
        m_blocks = BlockElements::Instance();
        for (const auto& [at, radius] : blocks) {
            auto* block = new t_BlockData();
            block->sprite = platform::Sprite::create();
            block->sprite->retain();
            block->sprite->setPosition(at.x, at.y);
            block->radius = radius;
            m_blocks->m_blocks.push_back(block);
        }
    }
    ~HandObstacles() {
        for (t_BlockData* block : m_blocks->m_blocks) {
            block->sprite->release();
            delete block;
        }
        m_blocks->m_blocks.clear();
        delete m_blocks;
    }

private:
    BlockElements* m_blocks = nullptr;
};

}  // namespace

TEST_F(SwarmPoolFixture, EveryBabyAnimatesWhateverTheSwarmSize) {
    struct Case {
        int babies;
        int updatesPerPicture;
    };
    // From 50 babies on the loop runs twice as fast.
    for (const Case c : {Case{20, 2}, Case{49, 2}, Case{50, 1}, Case{150, 1}}) {
        for (int i = 0; i < c.babies; ++i)
            ASSERT_EQ(SwarmPool::create_new_baby(b2Vec2(float(i % 15) * 12, float(i / 15) * 12), i % 3), 1);
        std::vector<int> before;
        for (const SwarmEntity* baby : SwarmPool::getZoruList()) before.push_back(baby->animationFrame);
        const int updates = 8 * c.updatesPerPicture;
        for (int i = 0; i < updates / 2; ++i) SwarmPool::update();
        size_t i = 0;
        for (const SwarmEntity* baby : SwarmPool::getZoruList()) {
            // Half a loop later every baby shows another picture.
            EXPECT_NE(baby->animationFrame, before[i]) << c.babies << " babies, baby " << i;
            ++i;
        }
        SwarmPool::removeAllBabies();
    }
}

namespace {

struct Snapshot {
    std::vector<b2Vec2> positions;
    int babies = 0;
};

// 150 babies round five obstacles behind an avatar swimming a wide curve, a monster biting
// at the edge of the swarm, darts and fragments flying: one seed, 3000 updates.
Snapshot runSwarm(long seed, jelly_test::JellyChain& chain) {
    srand48(seed);
    HandObstacles obstacles({{b2Vec2(150, 40), 40},
                             {b2Vec2(-120, 200), 60},
                             {b2Vec2(300, -250), 35},
                             {b2Vec2(-400, -100), 80},
                             {b2Vec2(0, 450), 50}});
    StillEnemies enemies;
    enemies.add(b2Vec2(250, 250), Enemy::KIND_SENTINEL);
    chain.jelly->triggerPower(JP_EXPLOSIVE);
    for (int i = 0; i < SwarmPool::kMaxBabies; ++i)
        SwarmPool::create_new_baby(b2Vec2(float(i % 15) * 10 - 70, float(i / 15) * 10 - 50), i % 3);
    SwarmPool::emitDarts(b2Vec2(0, 0));
    for (int f = 0; f < 3000; ++f) {
        const float t = float(f) / 300.0f;
        chain.jelly->setForce(b2Vec2(1.5f * std::cos(t), 1.5f * std::sin(t)));
        chain.jelly->update(false);
        SwarmPool::update();
        chain.world->Step(1.0f / 60.0f, 60, 60);
    }
    Snapshot shot;
    for (const SwarmEntity* baby : SwarmPool::getZoruList()) shot.positions.push_back(baby->position);
    shot.babies = SwarmPool::getBabiesCount();
    SwarmPool::removeAllBabies();
    SwarmPool::clearPowerScrap();
    chain.jelly->triggerPower(JP_NONE);
    return shot;
}

}  // namespace

TEST_F(SwarmPoolFixture, TheSwarmReplaysExactlyFromItsSeed) {
    const Snapshot first = runSwarm(41, *chain);
    // The same start again: a fresh avatar and the same seed.
    chain = std::make_unique<jelly_test::JellyChain>();
    Player::Instance()->m_jelly = chain->jelly.get();
    SwarmPool::init();
    const Snapshot second = runSwarm(41, *chain);

    ASSERT_GT(first.babies, 0);
    ASSERT_EQ(first.babies, second.babies);
    for (size_t i = 0; i < first.positions.size(); ++i) {
        const b2Vec2 p = first.positions[i];
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "baby " << i;
        EXPECT_LT(p.Length(), 1320.0f) << "baby " << i << " left the stage";
        EXPECT_EQ(p.x, second.positions[i].x) << "baby " << i;
        EXPECT_EQ(p.y, second.positions[i].y) << "baby " << i;
    }
}

TEST_F(SwarmPoolFixture, AllDartTrailsOfAFrameGoOutInOneDrawCall) {
    SwarmRibbons* ribbons = SwarmRibbons::create(nullptr);
    ribbons->retain();
    ZoruGlobal::m_torpedoTrail = ribbons;
    SwarmPool::emitDarts(b2Vec2(0, 0));
    SwarmPool::emitDarts(b2Vec2(200, 0));
    ASSERT_EQ(SwarmPool::getSwarmDartsList().size(), 8u);

    struct Step {
        int updates;
        int strips;
    };
    // A new dart has one recorded point: no strip until its second point, two updates later.
    // Each update is drawn, as every frame of a run is.
    for (const Step s : {Step{1, 0}, Step{2, 8}, Step{20, 8}}) {
        platform::RecordingRenderer renderer;
        for (int i = 0; i < s.updates; ++i) {
            SwarmPool::update();
            renderer.beginFrame({0, 0, 0, 255});
            ribbons->visit(renderer, platform::AffineTransform::identity());
            renderer.endFrame();
        }
        int stripCalls = 0;
        for (const auto& call : renderer.calls()) {
            if (call.kind != platform::RecordingRenderer::CALL_KIND::STRIPS) continue;
            ++stripCalls;
            EXPECT_EQ(call.stripCount, size_t(s.strips)) << "after " << s.updates << " more updates";
        }
        EXPECT_EQ(stripCalls, s.strips > 0 ? 1 : 0) << "after " << s.updates << " more updates";
    }
    ZoruGlobal::m_torpedoTrail = nullptr;
    ribbons->release();
}
