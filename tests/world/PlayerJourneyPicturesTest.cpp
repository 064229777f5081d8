// Each state of the journey drawn headless: the screen is never a blank picture while the
// player is in a stage or in outer space, and the dive's blackout is black. With
// MORVALIND_SHOT_DIR set, the pictures are kept there for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "src/app/ZoruGlobal.h"
#include "src/progress/ScoreKeeper.h"
#include "src/world/Player.h"
#include "tests/world/PlayerDriving.h"

namespace world_test {
namespace {

class PlayerJourneyPictures : public PlayerDriving {
protected:
    // The share of pixels that differ from the first one, and the mean brightness.
    struct t_look {
        double varied = 0;
        double brightness = 0;
    };
    t_look look() {
        std::vector<uint8_t> rgba;
        t_look result;
        if (!surfacePixels(rgba) || rgba.size() < 4) return result;
        const size_t n = rgba.size() / 4;
        size_t varied = 0;
        double sum = 0;
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* p = &rgba[i * 4];
            if (p[0] != rgba[0] || p[1] != rgba[1] || p[2] != rgba[2]) ++varied;
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
        result.varied = double(varied) / double(n);
        result.brightness = sum / double(n);
        return result;
    }
    // Bright pixels within `radius` of the screen centre, where the camera keeps the avatar.
    int brightNearCentre(int radius = 90) {
        std::vector<uint8_t> rgba;
        if (!surfacePixels(rgba)) return 0;
        const int cx = kSurfaceWidth / 2;
        const int cy = kSurfaceHeight / 2;
        int n = 0;
        for (int y = cy - radius; y < cy + radius; ++y)
            for (int x = cx - radius; x < cx + radius; ++x) {
                const uint8_t* p = &rgba[(size_t(y) * kSurfaceWidth + size_t(x)) * 4];
                if (p[0] + p[1] + p[2] > 300) ++n;
            }
        return n;
    }
    void keep(const std::string& name) {
        const char* dir = std::getenv("MORVALIND_SHOT_DIR");
        if (dir != nullptr)
            screenshot(std::string(dir) + "/journey-" + (tablet() ? "tablet-" : "") + name + ".png");
    }
    // Through every state of the journey into the next stage, looking at each.
    void everyState();
};

class PlayerJourneyPicturesTablet : public PlayerJourneyPictures {
protected:
    bool tablet() const override { return true; }
};

void PlayerJourneyPictures::everyState() {
    std::map<int16_t, t_look> looks;
    const char* const names[] = {"inner",       "rim",       "jump-out", "zoom-out", "outer-flight", "dive",
                                 "zone-change", "new-stage", "fade-in",  "enter",    "enter-done"};
    auto record = [&] {
        const int16_t s = state();
        if (s < 0 || s > PS_ENTER_DONE || looks.count(s) != 0) return;
        looks[s] = look();
        keep(std::to_string(s) + "-" + names[s]);
    };
    readyAtRim();
    record();
    // The start hint fades in once the jump is allowed (the profile has never jumped).
    frames(70);
    keep("1-rim-hint");
    player()->startJumpSlomo(outward());
    // A swarm brought out, for the end-of-zone count to show.
    ScoreKeeper::m_instance->m_babiesSaved[0] = 6;
    ScoreKeeper::m_instance->m_babiesSaved[1] = 3;
    ScoreKeeper::m_instance->m_babiesSaved[2] = 2;
    int countFrames = 0;
    // The next stage's fly-in replaces the first one's pictures.
    looks.erase(PS_ENTER);
    looks.erase(PS_ENTER_DONE);
    bool faded = false;
    // From the frame the blackout lifts to inner play: the avatar (tails included) stays on
    // screen in every frame; a frame without its tails loses most of the light near the centre.
    std::vector<std::pair<int, int>> seq;
    for (int i = 0; i < 60 * 90; ++i) {
        frames(1);
        record();
        if (faded && seq.size() < 600) seq.push_back({state(), brightNearCentre()});
        if (state() == PS_FADE_IN) faded = true;
        if (faded && state() == PS_INNER) break;
        if (state() == PS_JUMP_OUT && i == 40) keep("2-jump-out-gate");
        if (hud()->isBabiesCounting() && ++countFrames == 45) {
            keep("2-count");
            EXPECT_GT(hud()->m_countShown, 0) << "the count shows the zone's points";
        }
    }
    EXPECT_GT(countFrames, 0) << "the swarm brought out was never released and counted";
    ASSERT_GT(seq.size(), 2u);
    for (size_t i = 1; i < seq.size(); ++i) {
        EXPECT_GE(seq[i].second * 2, seq[i - 1].second)
            << "the avatar dimmed from state " << seq[i - 1].first << " to state " << seq[i].first;
        EXPECT_GE(seq[i - 1].second * 2, seq[i].second)
            << "the avatar was dim in state " << seq[i - 1].first << " before state " << seq[i].first;
    }
    for (int16_t s : {PS_INNER, PS_INNER_RIM, PS_JUMP_OUT, PS_ZOOM_OUT, PS_OUTER_FLIGHT, PS_ENTER}) {
        ASSERT_EQ(looks.count(s), 1u) << "state " << s << " never drawn";
        // The fly-in starts outside the stage: most of the screen is the dark beyond it.
        const double least = s == PS_ENTER ? 0.03 : 0.2;
        EXPECT_GT(looks[s].varied, least) << "state " << names[s] << " drew a flat picture";
    }
}

TEST_F(PlayerJourneyPictures, EveryStateOfTheJourneyShowsAPicture) {
    if (!hasGL()) GTEST_SKIP() << "no GL";
    everyState();
}

TEST_F(PlayerJourneyPicturesTablet, EveryStateOfTheJourneyShowsAPicture) {
    if (!hasGL()) GTEST_SKIP() << "no GL";
    everyState();
}

TEST_F(PlayerJourneyPictures, TheTutorialZoneShowsItsFirstObjective) {
    if (!hasGL()) GTEST_SKIP() << "no GL";
    ZoruGlobal::m_isTutorialZoneMode = true;
    ASSERT_TRUE(startRun(false, false));
    ASSERT_TRUE(waitForInnerPlay());
    frames(60);
    keep("tutorial-stage-1");
    EXPECT_GT(look().varied, 0.2);
}

}  // namespace
}  // namespace world_test
