// The coarse world's step with a busy stage's monster chains in it: 89 chains of a kinematic
// head and five tail segments (534 bodies, 445 joints), all awake and swimming, stepped at
// 1/60 s with 8 velocity and 8 position iterations as the game layer steps it.
// Side by side: the chains built literally (a circle fixture on every tail segment, in one
// never-colliding group, game units as physics units) against the shape-free build the game
// uses (mass data set directly, physics-scale conversion); between them the fixtures at the
// game's scale. Nothing in the coarse world ever collides, so the fixtures only feed the
// broad phase: the shape-free step should cost at most 0.35 of the literal one. Heads swim at
// 100 units/s, within what an unscaled world can move, so all three move the same.
// Also: the idle pool, 35 chains either left drifting as they were when handed back or parked
// (stopped and asleep) as the manager parks them.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "src/enemies/EnemyPhysicsEntity.h"
#include "src/world/PhysicsScale.h"

namespace {

constexpr int kBusyChains = 89;
constexpr int kIdleChains = 35;

struct ChainWorld {
    ChainWorld(int count, EnemyPhysicsEntity::Shapes shapes, PhysicsScale scale = PhysicsScale())
        : world(std::make_unique<b2World>(b2Vec2(0, 0))) {
        world->SetContinuousPhysics(false);
        for (int i = 0; i < count; ++i) {
            // Eight warriors a stage at most; the rest are sentinels.
            const bool warrior = i % 11 == 0;
            chains.push_back(std::make_unique<EnemyPhysicsEntity>(world.get(), warrior ? 6.0f : 3.0f,
                                                                  warrior ? 7.8f : 6.5f, scale, shapes));
            // Spread over the stage as a full population is.
            const float a = 2.399963f * float(i);
            const float r = 1200.0f * std::sqrt((float(i) + 0.5f) / float(count));
            place(*chains.back(), b2Vec2(r * std::cos(a), r * std::sin(a)));
        }
    }
    void place(EnemyPhysicsEntity& chain, const b2Vec2& at) {
        const PhysicsScale& scale = chain.getPhysicsScale();
        const b2Vec2 shift = scale.toPhysics(at) - chain.m_head->GetPosition();
        chain.m_head->SetTransform(chain.m_head->GetPosition() + shift, 0);
        for (b2Body* tail : chain.m_tail) tail->SetTransform(tail->GetPosition() + shift, 0);
    }
    // Each head swims its own wavy course, as steering sets it every frame.
    void swim() {
        const float t = float(frame++) / 60.0f;
        for (size_t i = 0; i < chains.size(); ++i) {
            const float phase = 0.37f * float(i);
            b2Body* head = chains[i]->m_head;
            head->SetLinearVelocity(chains[i]->getPhysicsScale().toPhysics(
                b2Vec2(70.0f * std::cos(0.8f * t + phase), 70.0f * std::sin(1.1f * t + phase))));
            head->SetAngularVelocity(3.0f * std::sin(2.0f * t + phase));
        }
    }
    void step() { world->Step(1.0f / 60.0f, 8, 8); }

    std::unique_ptr<b2World> world;
    std::vector<std::unique_ptr<EnemyPhysicsEntity>> chains;
    int frame = 0;
};

void busy(benchmark::State& state, EnemyPhysicsEntity::Shapes shapes, PhysicsScale scale) {
    ChainWorld w(kBusyChains, shapes, scale);
    for (int i = 0; i < 120; ++i) {
        w.swim();
        w.step();
    }
    for (auto _ : state) {
        w.swim();
        w.step();
    }
    state.counters["bodies"] = double(w.world->GetBodyCount());
    state.counters["joints"] = double(w.world->GetJointCount());
}

void BM_CoarseWorld89ChainsLiteral(benchmark::State& state) {
    busy(state, EnemyPhysicsEntity::Shapes::kCircleFixtures, PhysicsScale(1.0f));
}
void BM_CoarseWorld89ChainsFixturesScaled(benchmark::State& state) {
    busy(state, EnemyPhysicsEntity::Shapes::kCircleFixtures, PhysicsScale());
}
void BM_CoarseWorld89ChainsShapeFree(benchmark::State& state) {
    busy(state, EnemyPhysicsEntity::Shapes::kNone, PhysicsScale());
}

// The idle pool alone: chains that swam, were handed back, and are stepped with the world.
void idle(benchmark::State& state, bool parked) {
    ChainWorld w(kIdleChains, EnemyPhysicsEntity::Shapes::kNone);
    for (int i = 0; i < 60; ++i) {
        w.swim();
        w.step();
    }
    for (auto& chain : w.chains) {
        if (parked) {
            chain->park();
        } else {
            chain->m_head->SetLinearVelocity(b2Vec2(0.05f, 0.02f));
        }
    }
    for (auto _ : state) w.step();
}

void BM_CoarseWorld35IdleChainsDrifting(benchmark::State& state) {
    idle(state, false);
}
void BM_CoarseWorld35IdleChainsParked(benchmark::State& state) {
    idle(state, true);
}

}  // namespace

BENCHMARK(BM_CoarseWorld89ChainsLiteral)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoarseWorld89ChainsFixturesScaled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoarseWorld89ChainsShapeFree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoarseWorld35IdleChainsDrifting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoarseWorld35IdleChainsParked)->Unit(benchmark::kMicrosecond);
