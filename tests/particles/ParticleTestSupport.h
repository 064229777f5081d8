// Shared pieces of the particle tests: a fixture that leaves the process-wide state clean, a
// settings record of particles that sit still, and a look at what a tree draws.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ActionManager.h"
#include "platform/core/Director.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Scheduler.h"
#include "platform/particles/ParticleRandom.h"
#include "platform/particles/ParticleSettings.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/TextureCache.h"

namespace particle_test {

// Particles that live 10 s without moving, changing or varying; nothing emitted by rate.
inline platform::t_particleSettings stillParticles() {
    platform::t_particleSettings s;
    s.totalParticles = 50;
    s.emissionRate = 0;
    s.life = 10;
    s.startSize = 10;
    return s;
}

inline platform::Vec2 centreOf(const platform::Quad& q) {
    return {(q.bl.x + q.br.x + q.tl.x + q.tr.x) / 4, (q.bl.y + q.br.y + q.tl.y + q.tr.y) / 4};
}

class ParticleFixture : public ::testing::Test {
protected:
    void SetUp() override { platform::ParticleRandom::seed(platform::ParticleRandom::kDefaultSeed); }
    void TearDown() override {
        platform::Director::instance().end();
        platform::Scheduler::instance().unscheduleAll();
        platform::ActionManager::instance().removeAllActions();
        platform::AutoreleasePool::drain();
        platform::TextureCache::instance().removeAll();
        platform::ParticleRandom::seed(platform::ParticleRandom::kDefaultSeed);
    }

    // Draws the tree under root as the director would, and keeps the record.
    const platform::RecordingRenderer& draw(platform::Node& root) {
        m_renderer.beginFrame({0, 0, 0, 255});
        root.visit(m_renderer, platform::AffineTransform::identity());
        m_renderer.endFrame();
        return m_renderer;
    }

    // Centres of the drawn particles, in scene points, in drawing order.
    std::vector<platform::Vec2> drawnCentres(platform::Node& root) {
        std::vector<platform::Vec2> out;
        for (const platform::Quad& q : draw(root).quads()) out.push_back(centreOf(q));
        return out;
    }

    platform::RecordingRenderer m_renderer;
};

}  // namespace particle_test
