// Moves of the journey tests: the avatar taken to the rim along a chosen direction with the
// finger kept on the screen, and the outward line the journey measures swipes against.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "src/app/Util.h"
#include "src/ui/ScoreUI.h"
#include "src/world/Player.h"
#include "tests/world/GameLayerDriving.h"

namespace world_test {

class PlayerDriving : public GameLayerDriving {
protected:
    static ScoreUI* hud() { return ScoreUI::m_instance; }
    static b2Vec2 outward() {
        b2Vec2 out = player()->m_position;
        out.Normalize();
        return out;
    }
    // Inner play at the rim along a direction (within 20 degrees), with the jump allowed. The
    // finger stays on the screen, a little ahead of the avatar.
    void readyAtRim(b2Vec2 direction = b2Vec2(1, 0)) {
        ASSERT_TRUE(startRun());
        ASSERT_TRUE(waitForInnerPlay());
        direction.Normalize();
        auto there = [direction] {
            b2Vec2 at = player()->m_position;
            at.Normalize();
            return state() == PS_INNER_RIM && head().Length() > 1100 &&
                   std::fabs(Util::orientedAngle(at, direction)) < 20;
        };
        auto ahead = [direction] {
            b2Vec2 goal = 1200.0f * direction - head();
            if (goal.Length() > 120) goal *= 120 / goal.Length();
            return head() + goal;
        };
        // The finger is read against the camera, which stands at k times the world on a tablet.
        const float k = tablet() ? 2.0f : 1.0f;
        touchDown(1, viewForWorld(k * ahead()));
        // Across the whole stage at the avatar's base speed takes up to 20 seconds.
        for (int i = 0; i < 1800 && !there(); ++i) {
            frames(1);
            touchMove(1, viewForWorld(k * ahead()));
        }
        touchUp(1, viewForWorld(k * ahead()));
        ASSERT_TRUE(there()) << "head " << head().x << "," << head().y << " state " << state();
        allowJump();
    }
};

}  // namespace world_test
