// Bounded seeded runs of the whole game played by the autoplay bot through touches, from the
// program's start: the screen at the end of the tutorial zone is left, eggs break and their
// babies join the swarm, the bonus planet's key is taken in time, the game-over board is left by
// continuing and by restarting, a pause menu is resumed, a seed repeats the bot's summary, and a
// lost run's records reach the statistics page. Nothing is drawn: the bot reads the game.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/autoplay/Bot.h"
#include "src/app/GameScene.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/scenes/MainMenuScene.h"
#include "src/scenes/StatisticScene.h"
#include "src/scenes/TutorialFinScene.h"
#include "src/swarm/SwarmPool.h"
#include "src/ui/GameOverMenuUI.h"
#include "src/ui/PauseMenuUI.h"
#include "src/ui/ScoreUI.h"
#include "src/ui/SimpleLabel.h"
#include "src/world/JellyFish.h"
#include "tests/world/GameLayerDriving.h"

namespace {

using world_test::GameLayerDriving;

class BotRun : public GameLayerDriving {
protected:
    long seed() const override { return 7; }
    // The bot reads the game, not the picture: nothing is drawn, so the runs go faster.
    bool wantsGL() const override { return false; }

    void SetUp() override {
        GameLayerDriving::SetUp();
        m_bot = std::make_unique<autoplay::Bot>(
            [this](const autoplay::t_botTouch& t) {
                if (t.phase == autoplay::TOUCH_BEGAN) touchDown(t.id, {t.x, t.y});
                if (t.phase == autoplay::TOUCH_MOVED) touchMove(t.id, {t.x, t.y});
                if (t.phase == autoplay::TOUCH_ENDED) touchUp(t.id, {t.x, t.y});
            },
            seed());
        m_frame = 0;
    }
    void TearDown() override {
        m_bot.reset();
        GameLayerDriving::TearDown();
    }

    // The bot plays until `done` holds (true) or `limit` more frames have passed (false).
    bool playUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            m_bot->beforeFrame(m_frame++, platform::Director::instance().getFrameClock());
            frames(1);
        }
        return done();
    }
    void play(int n) {
        playUntil([] { return false; }, n);
    }

    // The first layer of the running scene of type T; null when none shows.
    template <typename T>
    static T* shownLayer() {
        const platform::Scene* shown = platform::Director::instance().getRunningScene();
        if (shown == nullptr) return nullptr;
        for (platform::Node* child : shown->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }

    static bool inPlay() {
        return (state() == PS_INNER || state() == PS_INNER_RIM) && player()->m_jelly != nullptr &&
               player()->m_jelly->getCurrentLife() > 0;
    }
    static GameOverMenuUI* board() { return scene() != nullptr ? scene()->getGameOverMenuUI() : nullptr; }
    static bool boardOpen() { return board() != nullptr && board()->m_isOpen; }
    // Strikes the avatar as monsters would until it has no life left (each strike passes the
    // avatar's own rules: the shield breaks first, a strike costs one life).
    static void strikeDown() {
        JellyFish* jelly = player()->m_jelly;
        for (int i = 0; i < 12 && jelly->getCurrentLife() > 0; ++i) jelly->forceHit();
    }

    // A player who has finished the tutorial zone and holds a checkpoint in zone 2.
    static void checkpointInZoneTwo() {
        UserPref::Instance()->setDoneTutorialZone();
        t_runState run;
        run.zone = 2;
        run.life = 5;
        ASSERT_TRUE(UserPref::Instance()->saveCheckpoint(run, 10000, 50000));
    }

    std::unique_ptr<autoplay::Bot> m_bot;
    long m_frame = 0;
};

// A first-time player goes through the story and the pages into the tutorial zone, learns its
// lessons (eggs, dodging, tail strikes, a power) and flicks out. The screen that follows must be
// left through its home button, back to a menu from which the next run is an ordinary one.
TEST_F(BotRun, TheTutorialEndScreenIsLeftAndAnOrdinaryRunFollows) {
    ASSERT_TRUE(playUntil([] { return inPlay(); }, 3000)) << "no run started from a fresh profile";
    ASSERT_TRUE(ZoruGlobal::m_isTutorialZoneMode);

    bool sawEnd = false;
    ASSERT_TRUE(playUntil(
        [&] {
            if (shownLayer<TutorialFinScene>() != nullptr) sawEnd = true;
            return sawEnd && shownLayer<TutorialFinScene>() == nullptr &&
                   !platform::Director::instance().isInTransition();
        },
        15000))
        << (sawEnd ? "the bot stayed on the tutorial-finished screen" : "the tutorial zone never ended");
    EXPECT_EQ(m_bot->tally().tutorialLeft(), 1);
    EXPECT_TRUE(UserPref::Instance()->getIsDoneTutorialZone());

    ASSERT_TRUE(playUntil([] { return inPlay(); }, 3000)) << "no run after the tutorial";
    EXPECT_FALSE(ZoruGlobal::m_isTutorialZoneMode) << "the run after the tutorial is the tutorial again";
}

// Eggs break on the bot's way, their babies follow the avatar, and the bot's count of freed
// babies is the game's own.
TEST_F(BotRun, EggsBreakAndTheirBabiesJoinTheSwarm) {
    markTutorialDone();
    ASSERT_TRUE(playUntil([] { return inPlay(); }, 2000));
    play(1000);
    ASSERT_NE(ScoreKeeper::m_instance, nullptr);
    const ScoreKeeper& keeper = *ScoreKeeper::m_instance;
    EXPECT_GE(keeper.m_zoneEggsBroken, 5) << "five eggs in 17 seconds is the least a player breaks";
    EXPECT_GT(SwarmPool::getBabiesCount(), 0) << "no baby follows the avatar";
    ASSERT_EQ(m_bot->zonesEntered(), 0);
    EXPECT_EQ(m_bot->tally().babiesFreed(), keeper.m_zoneBabiesFreed);
    EXPECT_EQ(m_bot->tally().eggsBroken(), keeper.m_zoneEggsBroken);
    EXPECT_GT(ScoreUI::m_instance->getScore(), 0u);
}

// Two runs lost in a row: the board of the first is left by continuing from the checkpoint, the
// board of the second by restarting (with its yes); each leads back into play, in the zone the
// choice promises.
TEST_F(BotRun, TheGameOverBoardIsLeftByContinuingAndThenByRestarting) {
    checkpointInZoneTwo();
    ASSERT_TRUE(playUntil([] { return inPlay(); }, 2000));
    ASSERT_TRUE(ScoreKeeper::m_instance->m_resumedFromCheckpoint) << "the menu's continue was not taken";
    play(60);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("game over " + std::to_string(round + 1));
        ASSERT_TRUE(inPlay());
        strikeDown();
        ASSERT_TRUE(playUntil([] { return boardOpen(); }, 900)) << "no game-over board";
        ASSERT_TRUE(playUntil([] { return !boardOpen(); }, 900)) << "the bot never left the board";
        ASSERT_TRUE(playUntil([] { return inPlay(); }, 900)) << "no play after the board";
        if (round == 0) {
            EXPECT_TRUE(ScoreKeeper::m_instance->m_resumedFromCheckpoint);
            EXPECT_EQ(ScoreKeeper::m_instance->m_zone, 2) << "continue resumes the checkpoint's zone";
        } else {
            EXPECT_FALSE(ScoreKeeper::m_instance->m_resumedFromCheckpoint);
            EXPECT_EQ(ScoreKeeper::m_instance->m_zone, 1) << "restart begins at the first zone";
        }
        play(60);
    }
    EXPECT_EQ(m_bot->tally().gameOvers(), 2);
    EXPECT_EQ(m_bot->tally().continues(), 1);
    EXPECT_EQ(m_bot->tally().restarts(), 1);
    EXPECT_EQ(m_bot->tally().livesLost(), 10);
}

// With eight stars of each colour the first flight ends on the bonus planet: the bot breaks its
// eggs, takes the key once the centre opens and flicks out before the planet breaks apart.
TEST_F(BotRun, OnTheBonusPlanetTheKeyIsTakenAndTheFlickBeatsTheClock) {
    markTutorialDone();
    for (int32_t planet : {10000, 10002, 10003, 10004}) UserPref::Instance()->addStarCount(planet, 8);
    ASSERT_TRUE(UserPref::Instance()->checkIsShowBonusPlanet());
    ASSERT_TRUE(playUntil([] { return ZoruGlobal::m_bonusPlanetMode && inPlay(); }, 12000))
        << "no bonus planet: " << m_bot->summary();
    bool keyTaken = false, flicked = false;
    int32_t eggs = 0;
    ASSERT_TRUE(playUntil(
        [&] {
            const ScoreKeeper& keeper = *ScoreKeeper::m_instance;
            if (!ZoruGlobal::m_bonusPlanetMode) return true;
            eggs = keeper.m_bonusEggsDestroyed;
            if (keeper.m_bonusState == 1 && keeper.m_bonusKeyTaken) keyTaken = true;
            // Only a flick goes through the jump; the planet breaking apart throws the avatar
            // straight into the zoom.
            if (state() == PS_JUMP_OUT) flicked = true;
            return flicked;
        },
        6000));
    EXPECT_GT(eggs, 30) << "the bonus eggs were left alone";
    EXPECT_TRUE(keyTaken) << "the key was not taken";
    EXPECT_TRUE(flicked) << "the time ran out before the flick";
    EXPECT_EQ(m_bot->tally().bonusPlanets(), 1);
}

// A pause menu that opens during play (a finger on the pause button, a call) is resumed.
TEST_F(BotRun, APauseMenuThatOpensIsResumed) {
    markTutorialDone();
    ASSERT_TRUE(playUntil([] { return inPlay(); }, 2000));
    play(120);
    ScoreUI* hud = ScoreUI::m_instance;
    hud->pauseMenuCalled(nullptr);
    ASSERT_TRUE(hud->getPauseMenu()->isOpen());
    ASSERT_TRUE(playUntil([hud] { return !hud->getPauseMenu()->isOpen(); }, 600)) << "the bot stayed paused";
    EXPECT_FALSE(hud->isPaused());
    EXPECT_EQ(m_bot->tally().pauses(), 1);
    // Play goes on: the avatar moves again.
    const b2Vec2 before = player()->m_jelly->getPosition();
    play(60);
    EXPECT_GT((player()->m_jelly->getPosition() - before).Length(), 20.0f);
}

// The same seed from the same profile: the same run, zone changes and all, so the same summary.
TEST_F(BotRun, ASeedGivesTheSameSummaryTwice) {
    const auto once = [this] {
        markTutorialDone();
        play(12000);
        return m_bot->summary();
    };
    const std::string first = once();
    TearDown();
    SetUp();
    const std::string second = once();
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("autoplay: frames 12000, zones entered "), std::string::npos) << first;
    EXPECT_EQ(first.find("zones entered 0,"), std::string::npos) << "the run never left its first zone: " << first;
}

// A run the bot loses by itself writes its records, and the statistics page shows them.
TEST_F(BotRun, ALostRunsRecordsShowOnTheStatisticsPage) {
    markTutorialDone();
    uint32_t score = 0;
    int32_t babies = 0, kills = 0, zone = 0;
    // The numbers the run had when the avatar's death ended it.
    ASSERT_TRUE(playUntil(
        [&] {
            if (ScoreKeeper::m_instance != nullptr && ScoreUI::m_instance != nullptr && !boardOpen()) {
                score = ScoreUI::m_instance->getScore();
                babies = ScoreKeeper::m_instance->m_totalBabiesSaved;
                kills = ScoreKeeper::m_instance->m_monsterKills;
                zone = ScoreKeeper::m_instance->m_zone;
            }
            return boardOpen();
        },
        60000))
        << "no game over in 60000 frames: " << m_bot->summary();
    ASSERT_GT(score, 0u);
    ASSERT_GT(zone, 1) << "the bot lost its first run in the first zone";

    StatisticScene* page = StatisticScene::node();
    ASSERT_NE(page, nullptr);
    page->retain();
    const auto shown = [page](int i) {
        return page->getLabel(i) != nullptr ? page->getLabel(i)->getString() : std::string("(none)");
    };
    EXPECT_EQ(shown(5), std::to_string(score)) << "best score";
    EXPECT_EQ(shown(6), std::to_string(babies)) << "most babies brought out";
    EXPECT_EQ(shown(9), std::to_string(kills)) << "most monsters killed";
    EXPECT_EQ(shown(10), std::to_string(zone - 1)) << "farthest zone";
    page->release();
    play(1);
    EXPECT_EQ(m_bot->tally().gameOvers(), 1) << "the bot did not see the board";
}

}  // namespace
