// Monsters in a real run: the inner play of a planet with no monster but the test's own and no
// spawning, monsters placed at offsets from the avatar, and the drawn frame read back in screen
// pixels. Pictures go to the build folder only when MORVALIND_SHOTS is set, for a person to
// look at.
#pragma once

#include <box2d/b2_math.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Director.h"
#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyManager.h"
#include "src/progress/ScoreKeeper.h"
#include "src/world/JellyFish.h"
#include "src/world/Player.h"
#include "tests/world/GameFixture.h"

namespace enemy_test {

class EnemyStage : public world_test::GameFixture {
protected:
    // Inner play of a planet in a zone, with no monster but the test's own and no spawning.
    void enterStage(int zone = 7, int planet = 10000) {
        ASSERT_TRUE(startRun());
        ASSERT_TRUE(framesUntilState(PS_INNER, 120)) << "state " << state();
        frames(10);
        EnemyManager::removeAllEnemies();
        ScoreKeeper::m_instance->m_zone = zone;
        EnemyManager::spawnInitialEnemy(planet);
        EnemyManager::m_elapsedFrame = 180;
        EnemyManager::m_stageInitialEnemyCount = 0;
        EnemyManager::m_stageSpawningThreshold = 1000000;
        jelly = player()->m_jelly;
        ASSERT_NE(jelly, nullptr);
    }
    // A monster of a planet in play at an offset from the avatar (given its body as the camera
    // brings it).
    Enemy* place(bool warrior, const b2Vec2& offset, int planet = 10000) {
        const b2Vec2 p = jelly->getPosition() + offset;
        Enemy* e = warrior ? EnemyManager::createWarrior(planet, p) : EnemyManager::createSentinel(planet, p);
        e->update(player());
        EXPECT_FALSE(e->m_hidden);
        return e;
    }
    static bool alive(const Enemy* e) {
        for (Enemy* other : EnemyManager::getEnemyList()) {
            if (other == e) return true;
        }
        return false;
    }
    // The camera centre, display units.
    b2Vec2 cameraCentre() {
        float cx = 0, cy = 0, cz = 0;
        layer()->getCamera()->getCenterXYZ(&cx, &cy, &cz);
        return b2Vec2(cx, cy);
    }
    // Where a display point of the game sheets is drawn on the screen (pixels, y up).
    b2Vec2 onScreen(const b2Vec2& display) {
        const platform::Size win = platform::Director::instance().getWinSize();
        return display - cameraCentre() + b2Vec2(0.5f * win.width, 0.5f * win.height);
    }
    // The frame just drawn, kept as a PNG when pictures are asked for.
    void keepPicture(const std::string& name) {
        if (std::getenv("MORVALIND_SHOTS") == nullptr) return;
        const std::string path = std::string(MORVALIND_BINARY_DIR) + "/monster-shots/" + name +
                                 (tablet() ? "-tablet.png" : ".png");
        EXPECT_TRUE(screenshot(path)) << path;
    }

    // --- the drawn frame ------------------------------------------------------------------------
    struct t_box {
        int count = 0;
        int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
        void add(int x, int y) {
            ++count;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        float centreX() const { return 0.5f * float(minX + maxX); }
        float centreY() const { return 0.5f * float(minY + maxY); }
    };
    // The box of the pixels within `radius` of a screen point (pixels, y up) that pass `test`.
    template <typename Test>
    t_box pixelsNear(const b2Vec2& at, float radius, Test test) {
        t_box box;
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (m_renderer == nullptr || !m_renderer->readSurfacePixels(rgba, &w, &h)) return box;
        for (int y = std::max(0, int(at.y - radius)); y < std::min(h, int(at.y + radius)); ++y) {
            for (int x = std::max(0, int(at.x - radius)); x < std::min(w, int(at.x + radius)); ++x) {
                // The read-back starts at the top row; these coordinates start at the bottom.
                const uint8_t* p = &rgba[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
                if (test(p[0], p[1], p[2])) box.add(x, y);
            }
        }
        return box;
    }

    JellyFish* jelly = nullptr;
};

}  // namespace enemy_test
