// Moves of a player's finger that the game layer tests share: steer the avatar to a world
// point, swim out past the rim, allow the jump through the HUD's gauge, and flick.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "src/data/LevelDataMgr.h"
#include "src/ui/ScoreUI.h"
#include "src/world/BlockElements.h"
#include "src/world/JellyFish.h"
#include "tests/world/GameFixture.h"

namespace world_test {

class GameLayerDriving : public GameFixture {
protected:
    static b2Vec2 head() {
        return player() != nullptr && player()->m_jelly != nullptr ? player()->m_jelly->getPosition()
                                                                   : b2Vec2(0, 0);
    }

    // Frames until the fly-in is over and the avatar swims freely.
    bool waitForInnerPlay(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (state() == PS_INNER || state() == PS_INNER_RIM) return true;
            frames(1);
        }
        return false;
    }

    // Steers with finger `id` towards a world point for up to `limit` frames, until `done`.
    template <typename Done>
    bool steerUntil(b2Vec2 target, Done done, int limit = 900, intptr_t id = 1) {
        touchDown(id, viewForWorld(target));
        for (int i = 0; i < limit && !done(); ++i) {
            frames(1);
            touchMove(id, viewForWorld(target));
        }
        const bool reached = done();
        touchUp(id, viewForWorld(target));
        return reached;
    }

    // No obstacles: they hold and push the avatar, which steering tests do not measure.
    static void clearObstacles() {
        if (player() != nullptr && player()->m_blocks != nullptr) player()->m_blocks->releaseAll();
    }

    // Out past the rim along a direction (the avatar then coasts in the rim band).
    bool swimToRim(b2Vec2 direction = b2Vec2(1, 0)) {
        direction.Normalize();
        return steerUntil(1200.0f * direction,
                          [] { return state() == PS_INNER_RIM && head().Length() > 1100; });
    }

    // The HUD's gauge reaches the zone's requirement, as a full swarm makes it.
    static void allowJump() {
        ScoreUI* hud = ScoreUI::m_instance;
        ASSERT_NE(hud, nullptr);
        hud->addBabiesToBar(LevelDataMgr::Instance()->getRequiredBabies(0) + 100);
        ASSERT_TRUE(hud->isOKToJump());
    }

    // A flick outwards (along the line from the stage centre through the camera centre) that
    // lasts `frameCount` frames and travels `length` points, with finger `id`.
    void flickOut(int frameCount, float length, intptr_t id = 2) {
        b2Vec2 out = player()->m_position;
        out.Normalize();
        flickAlong(out, frameCount, length, id);
    }
    void flickAlong(b2Vec2 direction, int frameCount, float length, intptr_t id = 2) {
        const platform::Size win = platform::Director::instance().getWinSize();
        const platform::Vec2 from(win.width / 2 - direction.x * length / 2,
                                  win.height / 2 - direction.y * length / 2);
        const platform::Vec2 to(from.x + direction.x * length, from.y + direction.y * length);
        drag(id, viewOf(from), viewOf(to), frameCount);
    }
};

}  // namespace world_test
