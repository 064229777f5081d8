// A whole journey played through touches by the autoplay bot, from the main menu's play button:
// inner play, the flick, the gate, the zoom, the flight, the dive, the zone change and the next
// stage's fly-in. What the layer does on the way, that a seed repeats it picture for picture, and
// the restart and run-query faults that a player would notice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "host/autoplay/Bot.h"
#include "platform/particles/ParticleRandom.h"
#include "platform/render/Sprite.h"
#include "src/data/LevelDataMgr.h"
#include "src/progress/ScoreKeeper.h"
#include "src/scenes/HowToScene.h"
#include "src/ui/BonusUI.h"
#include "src/world/InnerSphere.h"
#include "src/world/PlanetDataContainer.h"
#include "src/world/PlanetMgr.h"
#include "tests/world/GameLayerDriving.h"

namespace {

using world_test::GameLayerDriving;

// What one journey showed: the journey states in the order they appeared, a picture of the
// first frame of each, and what the layer held at chosen moments.
struct t_journey {
    std::vector<int16_t> states;
    std::vector<long> frames;
    std::map<int16_t, std::string> pictures;
    bool bonusCounterInFlight = false;
    bool outerParticlesInFlight = false;
    bool blackoutInDive = false;
    int32_t targetType = -1;
    int32_t planetAfter = -1;
    bool bonusCounterAfter = true;
    bool outerParticlesAfter = true;
    bool checkpointSaved = false;
};

class RunJourney : public GameLayerDriving {
protected:
    // A player who has finished the tutorial zone and has a checkpoint in zone 2, so the menu's
    // play button offers "continue".
    void prepareProfile() {
        UserPref* profile = UserPref::Instance();
        profile->setDoneTutorialZone();
        t_runState run;
        run.zone = 2;
        run.life = 5;
        ASSERT_TRUE(profile->saveCheckpoint(run, 10000, 50000));
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Plays from the menu until the next stage's fly-in is over (or the frame limit).
    t_journey play(const std::string& pictureStem, int limit = 6000) {
        t_journey seen;
        autoplay::Bot bot(
            [this](const autoplay::t_botTouch& t) {
                if (t.phase == autoplay::TOUCH_BEGAN) touchDown(t.id, {t.x, t.y});
                if (t.phase == autoplay::TOUCH_MOVED) touchMove(t.id, {t.x, t.y});
                if (t.phase == autoplay::TOUCH_ENDED) touchUp(t.id, {t.x, t.y});
            },
            seed());
        bool changedZone = false;
        bool jumpAllowed = false;
        long flyInFrom = -1;
        for (long frame = 0; frame < limit; ++frame) {
            bot.beforeFrame(frame, platform::Director::instance().getFrameClock());
            frames(1);
            const int16_t s = state();
            if (s < 0) continue;
            // The bot gathers babies, but how long a swarm takes depends on every monster and
            // obstacle of the stage; the HUD's gauge is filled for it so the journey goes on.
            if (!jumpAllowed && s == PS_INNER) {
                allowJump();
                jumpAllowed = true;
            }
            if (seen.states.empty() || seen.states.back() != s) {
                seen.states.push_back(s);
                seen.frames.push_back(frame);
                if (hasGL() && !seen.pictures.count(s)) {
                    const std::string path = scratch() + pictureStem + "-state" + std::to_string(s) + ".png";
                    if (screenshot(path)) seen.pictures[s] = readFile(path);
                    // MORVALIND_SHOTS=DIR keeps the pictures for a person to look at.
                    if (const char* keep = std::getenv("MORVALIND_SHOTS"))
                        screenshot(std::string(keep) + "/" + pictureStem + "-state" + std::to_string(s) +
                                   ".png");
                }
            }
            if (s == PS_OUTER_FLIGHT) {
                seen.bonusCounterInFlight = BonusUI::m_instance != nullptr;
                seen.outerParticlesInFlight = layer()->getOuterParticles() != nullptr;
                if (layer()->getPlanetMgr()->hasTarget())
                    seen.targetType = layer()->getPlanetMgr()->getTargetPlanetType();
            }
            if (s == PS_ZONE_CHANGE) seen.blackoutInDive = layer()->getBlackOverlay()->isVisible();
            if (s == PS_NEW_STAGE) {
                changedZone = true;
                seen.planetAfter = ZoruGlobal::m_currentPlanetID;
                seen.bonusCounterAfter = BonusUI::m_instance != nullptr;
                seen.outerParticlesAfter = layer()->getOuterParticles() != nullptr;
            }
            if (changedZone && s == PS_FADE_IN)
                seen.checkpointSaved = UserPref::Instance()->getCheckpoint().zone == 3;
            if (changedZone && s == PS_INNER) break;
            // A fly-in takes a second or two; ten seconds means it is not arriving.
            if (changedZone && s == PS_ENTER && flyInFrom < 0) flyInFrom = frame;
            if (flyInFrom >= 0 && frame - flyInFrom > 600) break;
        }
        return seen;
    }

    void restartProgram() {
        TearDown();
        SetUp();
        platform::ParticleRandom::seed(platform::ParticleRandom::kDefaultSeed);
    }
};

TEST_F(RunJourney, FromThePlayButtonToTheNextStage) {
    prepareProfile();
    platform::ParticleRandom::seed(platform::ParticleRandom::kDefaultSeed);
    const t_journey seen = play("first");
    ASSERT_FALSE(seen.states.empty()) << "the menu's play button started no run";

    // The journey passed every state of the cycle, in order.
    const int16_t cycle[] = {PS_INNER_RIM,   PS_JUMP_OUT,  PS_ZOOM_OUT, PS_OUTER_FLIGHT, PS_DIVE,
                             PS_ZONE_CHANGE, PS_NEW_STAGE, PS_FADE_IN,  PS_ENTER};
    size_t at = 0;
    for (int16_t s : seen.states)
        if (at < std::size(cycle) && s == cycle[at]) ++at;
    std::string trace;
    for (size_t i = 0; i < seen.states.size(); ++i)
        trace += " " + std::to_string(seen.states[i]) + "@" + std::to_string(seen.frames[i]);
    ASSERT_EQ(at, std::size(cycle)) << "stopped before state " << cycle[std::min(at, std::size(cycle) - 1)]
                                    << "; states@frames:" << trace;

    EXPECT_TRUE(seen.bonusCounterInFlight) << "the star counter shows in flight";
    EXPECT_TRUE(seen.outerParticlesInFlight);
    EXPECT_TRUE(seen.blackoutInDive) << "the dive goes black";
    EXPECT_EQ(seen.planetAfter, seen.targetType) << "the new zone is the planet dived into";
    EXPECT_FALSE(seen.bonusCounterAfter) << "the zone change removes the star counter";
    EXPECT_FALSE(seen.outerParticlesAfter);
    // Zone 3 takes a checkpoint in casual mode, with the new planet.
    EXPECT_TRUE(seen.checkpointSaved);
    EXPECT_EQ(UserPref::Instance()->getCheckpoint().planetId, seen.planetAfter);
    // Entering a stage sets the profile's jump-out flag, nothing more.
    EXPECT_EQ(UserPref::Instance()->getIntUserPref(UP_JUMPOUT_FLAG), 1u);
    // The fly-in ends inside the stage and play goes on.
    EXPECT_EQ(seen.states.back(), PS_INNER)
        << "the avatar never arrived in the new stage; states@frames:" << trace;
}

TEST_F(RunJourney, ASeedRepeatsTheJourneyPictureForPicture) {
    if (!hasGL()) GTEST_SKIP() << "no EGL device";
    prepareProfile();
    platform::ParticleRandom::seed(platform::ParticleRandom::kDefaultSeed);
    const t_journey first = play("a");
    restartProgram();
    prepareProfile();
    const t_journey second = play("b");
    ASSERT_GE(first.pictures.size(), 9u) << "the journey did not pass every state";
    EXPECT_EQ(first.states, second.states);
    for (const auto& [s, picture] : first.pictures) {
        ASSERT_TRUE(second.pictures.count(s)) << "state " << s;
        EXPECT_TRUE(picture == second.pictures.at(s)) << "the first frame of state " << s << " differs";
    }
}

// A first-time player: play leads through the story and the how-to pages before the run, which
// is the tutorial zone. The bot passes every page and swims.
TEST_F(RunJourney, AFreshProfileGoesThroughTheStoryAndTheHowToPagesIntoARun) {
    autoplay::Bot bot(
        [this](const autoplay::t_botTouch& t) {
            if (t.phase == autoplay::TOUCH_BEGAN) touchDown(t.id, {t.x, t.y});
            if (t.phase == autoplay::TOUCH_MOVED) touchMove(t.id, {t.x, t.y});
            if (t.phase == autoplay::TOUCH_ENDED) touchUp(t.id, {t.x, t.y});
        },
        seed());
    bool sawPages = false;
    long swimming = -1;
    for (long frame = 0; frame < 4000 && swimming < 0; ++frame) {
        bot.beforeFrame(frame, platform::Director::instance().getFrameClock());
        frames(1);
        if (const platform::Scene* shown = platform::Director::instance().getRunningScene())
            for (const platform::Node* child : shown->getChildren())
                if (dynamic_cast<const HowToScene*>(child) != nullptr) sawPages = true;
        if (state() == PS_INNER || state() == PS_INNER_RIM) swimming = frame;
    }
    EXPECT_TRUE(sawPages) << "a fresh profile is shown the how-to pages";
    ASSERT_GE(swimming, 0) << "no run started from a fresh profile";
    EXPECT_TRUE(ZoruGlobal::m_isTutorialZoneMode) << "the first run is the tutorial zone";
    EXPECT_EQ(bot.runsStarted(), 1);
}

class RunJourneyTablet : public RunJourney {
protected:
    bool tablet() const override { return true; }
};

// The tablet branches (doubled drawing, twice the flick distance, "-hd" pictures) on the same
// journey.
TEST_F(RunJourneyTablet, FromThePlayButtonIntoOuterSpaceAndTheNextStage) {
    prepareProfile();
    const t_journey seen = play("tablet");
    const int16_t cycle[] = {PS_JUMP_OUT, PS_ZOOM_OUT, PS_OUTER_FLIGHT, PS_DIVE, PS_NEW_STAGE, PS_ENTER};
    size_t at = 0;
    for (int16_t s : seen.states)
        if (at < std::size(cycle) && s == cycle[at]) ++at;
    EXPECT_EQ(at, std::size(cycle));
    EXPECT_EQ(seen.planetAfter, seen.targetType);
}

class Restart : public GameLayerDriving {};

TEST_F(Restart, FromTheCheckpointTheZoneIsTheSavedPlanet) {
    const int32_t planet = 10003;
    const int32_t stage = PlanetDataContainer::Instance()->getStageId(planet);
    ASSERT_NE(stage, 0);
    ASSERT_TRUE(startRun());
    t_runState run;
    run.zone = 2;
    run.life = 3;
    ASSERT_TRUE(UserPref::Instance()->saveCheckpoint(run, planet, stage));
    frames(10);
    layer()->reset(true);
    scene()->setupGameOver(true);
    frames(1);
    EXPECT_EQ(ZoruGlobal::m_currentPlanetID, planet);
    ASSERT_NE(layer()->getInnerSphere(), nullptr);
    EXPECT_EQ(layer()->getInnerSphere()->getStageId(), stage);
    EXPECT_EQ(player()->m_carriedLife, 3);
    // A new run from the start is planet 10000 again and drops the checkpoint.
    layer()->reset(false);
    frames(1);
    EXPECT_EQ(ZoruGlobal::m_currentPlanetID, 10000);
    EXPECT_EQ(UserPref::Instance()->getCheckpoint().zone, 0);
}

TEST_F(Restart, AnUnknownStageInTheCheckpointStillGivesAField) {
    markTutorialDone();
    t_runState run;
    run.zone = 2;
    run.life = 3;
    ASSERT_TRUE(UserPref::Instance()->saveCheckpoint(run, 10002, 123));
    ASSERT_TRUE(startRun(true));
    ASSERT_NE(layer()->getPlanetMgr(), nullptr);
    EXPECT_NE(layer()->getPlanetMgr()->getRoot(), nullptr);
    frames(30);
}

struct t_requiredCase {
    const char* name;
    int32_t mode;
    bool tutorial;
    int32_t required;
};

// The first zone's requirement as the level table lists it.
const t_requiredCase kRequired[] = {
    {"Advanced", GAME_MODE_ADVANCED, false, 30},
    {"Casual", GAME_MODE_CASUAL, false, 28},
    {"TutorialZone", GAME_MODE_ADVANCED, true, 20},
};

class RunQueries : public GameLayerDriving, public ::testing::WithParamInterface<t_requiredCase> {};

TEST_P(RunQueries, TheFirstZoneAsksForTheBabiesOfItsModeAndKind) {
    const t_requiredCase& c = GetParam();
    UserPref::Instance()->switchGameMode(c.mode);
    ASSERT_TRUE(startRun(false, !c.tutorial));
    ASSERT_EQ(ZoruGlobal::m_isTutorialZoneMode, c.tutorial);
    EXPECT_EQ(LevelDataMgr::Instance()->getRequiredBabies(0), c.required);
    EXPECT_EQ(LevelDataMgr::Instance()->getRequiredBabies(-1), c.required) << "the current zone is the first";
}

INSTANTIATE_TEST_SUITE_P(Cases, RunQueries, ::testing::ValuesIn(kRequired),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
