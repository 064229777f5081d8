/*
 * Runs the main menu under the director, with taps, stepped frames and recorded host calls, and
 * checks the state that the menu, the saved profile and the flock of babies are left in. A test
 * that depends on the game mode, tutorial flag or checkpoint sets it in the profile before showing
 * the menu, since the menu takes its layout from there. Taps land on the centres of buttons, and
 * frames are then stepped until a fade, slide or scene change has had time to finish. The
 * director, the frame cache and the globals in ZoruGlobal are shared state, so the order of these
 * steps matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/render/Menu.h"
#include "platform/render/MenuItem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "src/app/GameScene.h"
#include "src/app/ZoruGlobal.h"
#include "src/progress/ScoreKeeper.h"
#include "src/scenes/MainMenuBabies.h"
#include "src/scenes/MainMenuScene.h"
#include "src/ui/RotatingLabel.h"
#include "src/ui/SimpleLabel.h"
#include "tests/scenes/FrontEndFixture.h"

namespace {

// Adds a loaded profile and the resident sprite frames to the front-end fixture, with helpers that
// find the menu on stage and press its buttons.
class MainMenu : public frontend_test::FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        m_profile = loadProfile();
        // The resident lists, as the splash leaves them.
        platform::FrameCache::instance().addSpriteFramesWithFile("UIPackAdd000.plist");
        platform::FrameCache::instance().addSpriteFramesWithFile("normalBlend01.plist");
    }

    // A menu shown by the director, its entry done.
    MainMenuScene* show(bool playMusic = false) {
        // Replacing the scene needs a frame to take effect, so the menu is looked up only after
        // one has run.
        platform::Director::instance().replaceScene(MainMenuScene::scene(playMusic));
        frames(1);
        return current();
    }
    // The menu is a child of the shown scene, not the scene itself, so it is found by type among
    // the children. The result is null when nothing is shown or another scene is on stage.
    static MainMenuScene* current() {
        platform::Scene* scene = shown();
        if (scene == nullptr) return nullptr;
        for (platform::Node* child : scene->getChildren())
            if (auto* menu = dynamic_cast<MainMenuScene*>(child)) return menu;
        return nullptr;
    }
    // Presses by position, the way a finger would, so a disabled button can ignore the tap. A
    // missing button fails the test, but the ASSERT returns only from this helper and the caller
    // carries on.
    void tapButton(const MainMenuScene* menu, int index) {
        platform::MenuItem* item = menu->getButton(index).node;
        ASSERT_NE(item, nullptr);
        tap(centreOf(item));
    }
    // Looks at the button's own visible flag and not at its opacity: a button at opacity 0 at the
    // start of a fade counts as shown.
    static bool shows(const MainMenuScene* menu, int index) {
        const platform::MenuItem* item = menu->getButton(index).node;
        return item != nullptr && item->isVisible();
    }
    // Saves a run with three lives in the given zone. The 10000 is the planet ID that a continued
    // run is later expected to start on.
    void saveCheckpointAtZone(int zone) {
        t_runState run;
        run.zone = zone;
        run.life = 3;
        ASSERT_TRUE(m_profile->saveCheckpoint(run, 10000, 1));
    }

    // The profile loaded in SetUp; tests change it directly to set the scene for a menu.
    UserPref* m_profile = nullptr;
};

TEST_F(MainMenu, EnteringSetsTheGlobalAndLeavingClearsIt) {
    MainMenuScene* menu = show();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ZoruGlobal::m_mainMenuScene, menu);
    // The per-frame step runs once the entry is over: the flock swims.
    const b2Vec2 before = menu->getBabies()->getBabies()[0]->position;
    frames(2);
    EXPECT_NE(menu->getBabies()->getBabies()[0]->position, before);
    // An empty scene pushes the menu off the stage, and its leaving must clear the global pointer
    // so that nothing reaches a menu that is gone.
    platform::Director::instance().replaceScene(platform::Scene::create());
    frames(1);
    EXPECT_EQ(ZoruGlobal::m_mainMenuScene, nullptr);
}

TEST_F(MainMenu, CasualModeHidesAchievementsAndShowsTheCasualLayout) {
    // The mode is switched before the menu is shown, because the menu is built for the mode it
    // finds.
    m_profile->switchGameMode(GAME_MODE_CASUAL);
    MainMenuScene* menu = show();
    EXPECT_EQ(menu->getGameMode(), GAME_MODE_CASUAL);
    EXPECT_FALSE(shows(menu, MainMenuScene::BUTTON_ACHIEVEMENTS));
    // Hidden and disabled are separate flags, and both are checked so that an unseen button cannot
    // be pressed.
    EXPECT_FALSE(menu->getButton(MainMenuScene::BUTTON_ACHIEVEMENTS).node->isEnabled());
    for (int i : {MainMenuScene::BUTTON_NEW_GAME, MainMenuScene::BUTTON_CONTINUE, MainMenuScene::BUTTON_BACK})
        EXPECT_FALSE(shows(menu, i)) << i;
    // Home positions: the design point (270, 60) mapped onto the 570 x 320 window.
    const b2Vec2 base = menu->getButton(MainMenuScene::BUTTON_LEADERBOARD).base;
    // The x is stretched from 480 to 570 points: 270 / 480 * 570 = 320.625. The y keeps its value
    // of 60.
    EXPECT_NEAR(base.x, 270.0f / 480 * 570, 1e-3);
    EXPECT_NEAR(base.y, 60.0f, 1e-3);
    // The menu dropped its frame list after building; load it again to compare pictures.
    platform::FrameCache::instance().addSpriteFramesWithFile("UIPack001.plist");
    ASSERT_EQ(menu->getJellies().size(), 6u);
    // The texture rectangle tells which picture a sprite shows, so comparing it with the named
    // frame proves that the casual jelly was used.
    for (const MainMenuScene::t_mpJellyData& jelly : menu->getJellies())
        EXPECT_EQ(jelly.sprite->getTextureRect(),
                  platform::FrameCache::instance().spriteFrameByName("mp_jelly.png")->getRect());
}

TEST_F(MainMenu, TheModeSwitchFlipsTheProfileAndRebuildsTheMenuInTheOtherMode) {
    m_profile->switchGameMode(GAME_MODE_CASUAL);
    MainMenuScene* menu = show();
    ASSERT_NE(menu->getModeItem().node, nullptr);
    EXPECT_EQ(menu->getModeItem().node->getRotation(), -90);
    EXPECT_EQ(menu->getModeItem().node->getPosition().x, 22);
    // The profile changes within the tap itself, while the rebuilt menu is on stage only after the
    // next frame.
    tap(centreOf(menu->getModeItem().node));
    EXPECT_EQ(m_profile->getGameMode(), GAME_MODE_ADVANCED);
    frames(1);
    MainMenuScene* rebuilt = current();
    ASSERT_NE(rebuilt, nullptr);
    // Only the addresses are compared here; the old menu has been replaced and must not be read
    // any more.
    ASSERT_NE(rebuilt, menu);
    EXPECT_EQ(rebuilt->getGameMode(), GAME_MODE_ADVANCED);
    EXPECT_TRUE(shows(rebuilt, MainMenuScene::BUTTON_ACHIEVEMENTS));
    // The advanced layout has its own home position: 260 / 480 * 570 = 308.75, against 320.625 in
    // casual mode.
    EXPECT_NEAR(rebuilt->getButton(MainMenuScene::BUTTON_LEADERBOARD).base.x, 260.0f / 480 * 570, 1e-3);
    platform::FrameCache::instance().addSpriteFramesWithFile("UIPack001.plist");
    EXPECT_EQ(rebuilt->getJellies()[0].sprite->getTextureRect(),
              platform::FrameCache::instance().spriteFrameByName("mp_advanced_jelly.png")->getRect());
    // Drops the list again, which leaves the cache as the menu left it after building.
    platform::FrameCache::instance().removeSpriteFramesFromFile("UIPack001.plist");

    // And back again: the profile keeps the choice on disk.
    frames(90);
    tap(centreOf(rebuilt->getModeItem().node));
    EXPECT_EQ(m_profile->getGameMode(), GAME_MODE_CASUAL);
    // Removing the loaded profile makes loadProfile() start afresh, so the answer comes from the
    // save and not from the object just switched. m_profile must not be used after this point.
    delete UserPref::m_instance;
    EXPECT_EQ(loadProfile()->getGameMode(), GAME_MODE_CASUAL);
}

TEST_F(MainMenu, TheCheckpointLabelShowsTheSavedZoneMinusOne) {
    saveCheckpointAtZone(6);
    MainMenuScene* menu = show();
    SimpleLabel* label = menu->getCheckpointLabel();
    ASSERT_NE(label, nullptr);
    // The label shows the saved zone less one, so zone 6 reads as 5.
    EXPECT_EQ(label->getString(), "5");
    platform::MenuItem* resume = menu->getButton(MainMenuScene::BUTTON_CONTINUE).node;
    // The label is a child of the continue button, centred in its content box, so it follows the
    // button wherever that moves.
    EXPECT_EQ(resume->getChildByTag(MainMenuScene::kCheckpointLabelTag), label);
    EXPECT_EQ(label->getPosition(),
              platform::Vec2(resume->getContentSize().width / 2, resume->getContentSize().height / 2));
    saveCheckpointAtZone(9);
    // A new checkpoint reaches the existing label through this call, without building the menu
    // again: zone 9 now reads as 8.
    menu->reUpdateMainMenuSetting();
    EXPECT_EQ(label->getString(), "8");
}

TEST_F(MainMenu, TheLeaderboardButtonOpensTheHostsLeaderboard) {
    for (int mode : {GAME_MODE_CASUAL, GAME_MODE_ADVANCED}) {
        m_profile->switchGameMode(mode);
        MainMenuScene* menu = show();
        frames(30);
        // Clears the calls recorded so far, so that the count of one in the second mode does not
        // include the tap made in the first.
        m_hostCalls.clear();
        tapButton(menu, MainMenuScene::BUTTON_LEADERBOARD);
        EXPECT_EQ(hostCallsNamed("openLeaderBoard"), 1u) << "mode " << mode;
    }
}

TEST_F(MainMenu, HostPageButtonsReachTheHost) {
    m_profile->switchGameMode(GAME_MODE_ADVANCED);  // achievements shown
    MainMenuScene* menu = show();
    frames(10);
    // Three different buttons are pressed on one menu, and each must reach the host exactly once.
    tapButton(menu, MainMenuScene::BUTTON_ACHIEVEMENTS);
    tapButton(menu, MainMenuScene::BUTTON_SOCIAL);
    tap(centreOf(menu->getPublisherItem().node));
    EXPECT_EQ(hostCallsNamed("openAchievement"), 1u);
    EXPECT_EQ(hostCallsNamed("openFacebook"), 1u);
    EXPECT_EQ(hostCallsNamed("openDashboard"), 1u);
}

TEST_F(MainMenu, WithoutACheckpointPlayGoesStraightToTheStory) {
    // The tutorial is done but there is no checkpoint, so there is nothing to continue and no
    // reason to offer the play set.
    m_profile->setDoneTutorialZone();
    MainMenuScene* menu = show();
    ::testing::internal::CaptureStdout();
    tapButton(menu, MainMenuScene::BUTTON_PLAY);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The scene change prints this text on standard output, which is why the output is captured
    // around the tap. It shows that a change was asked for, not which scene was chosen.
    EXPECT_NE(out.find("change Scene"), std::string::npos);
    EXPECT_FALSE(menu->isSwitching());
    EXPECT_FALSE(shows(menu, MainMenuScene::BUTTON_NEW_GAME));
}

TEST_F(MainMenu, BeforeTheTutorialZonePlayGoesToTheStoryEvenWithACheckpoint) {
    // The checkpoint is there but the tutorial flag is not set; that flag alone separates this
    // case from the cross-fade in the next test.
    saveCheckpointAtZone(4);
    MainMenuScene* menu = show();
    tapButton(menu, MainMenuScene::BUTTON_PLAY);
    EXPECT_FALSE(menu->isSwitching());
}

TEST_F(MainMenu, PlayCrossFadesToThePlaySetInHalfASecond) {
    m_profile->setDoneTutorialZone();
    saveCheckpointAtZone(4);
    MainMenuScene* menu = show();
    tapButton(menu, MainMenuScene::BUTTON_PLAY);
    ASSERT_TRUE(menu->isSwitching());
    EXPECT_FALSE(menu->isSwitchingToMain());
    // The loops lean on the order of the button constants: indices 0 to BUTTON_PLAY form the main
    // set, and BUTTON_NEW_GAME to BUTTON_BACK the play set. The incoming buttons become visible at
    // once but start at opacity 0.
    for (int i = MainMenuScene::BUTTON_NEW_GAME; i <= MainMenuScene::BUTTON_BACK; ++i) {
        EXPECT_TRUE(shows(menu, i));
        EXPECT_EQ(menu->getButton(i).node->getOpacity(), 0);
    }
    // The outgoing buttons are disabled at the first moment of the fade, so a second tap cannot
    // start it again.
    for (int i = 0; i <= MainMenuScene::BUTTON_PLAY; ++i) EXPECT_FALSE(menu->getButton(i).node->isEnabled());

    // A second tap during the fade is ignored.
    tapButton(menu, MainMenuScene::BUTTON_PLAY);
    frames(15);  // a quarter of a second
    // After 15 of 30 frames both sets are halfway, 0.5 * 255 = 127.5, one rising and the other
    // falling. The tolerance of 2 covers rounding.
    EXPECT_NEAR(menu->getButton(MainMenuScene::BUTTON_CONTINUE).node->getOpacity(), 127, 2);
    EXPECT_NEAR(menu->getButton(MainMenuScene::BUTTON_HELP).node->getOpacity(), 127, 2);
    // The digits on the continue button fade with it.
    EXPECT_NEAR(menu->getCheckpointLabel()->getOpacity(), 127, 2);
    EXPECT_TRUE(menu->isSwitching());

    // These 15 frames complete the half second. Only now are the outgoing buttons hidden.
    frames(15);
    EXPECT_FALSE(menu->isSwitching());
    for (int i = 0; i <= MainMenuScene::BUTTON_PLAY; ++i) EXPECT_FALSE(shows(menu, i)) << i;
    for (int i = MainMenuScene::BUTTON_NEW_GAME; i <= MainMenuScene::BUTTON_BACK; ++i)
        EXPECT_EQ(menu->getButton(i).node->getOpacity(), 255);
}

TEST_F(MainMenu, BackFadesToTheMainSetAndCasualKeepsAchievementsHidden) {
    m_profile->switchGameMode(GAME_MODE_CASUAL);
    m_profile->setDoneTutorialZone();
    saveCheckpointAtZone(3);
    MainMenuScene* menu = show();
    tapButton(menu, MainMenuScene::BUTTON_PLAY);
    // Thirty frames for the half-second fade and one to spare; a tap on the back button during the
    // fade could be lost.
    frames(31);
    tapButton(menu, MainMenuScene::BUTTON_BACK);
    ASSERT_TRUE(menu->isSwitching());
    EXPECT_TRUE(menu->isSwitchingToMain());
    frames(31);
    EXPECT_FALSE(menu->isSwitching());
    EXPECT_TRUE(shows(menu, MainMenuScene::BUTTON_PLAY));
    EXPECT_TRUE(shows(menu, MainMenuScene::BUTTON_LEADERBOARD));
    // The way back must not simply show the whole main set: in casual mode the achievements button
    // stays hidden.
    EXPECT_FALSE(shows(menu, MainMenuScene::BUTTON_ACHIEVEMENTS));
    EXPECT_FALSE(shows(menu, MainMenuScene::BUTTON_CONTINUE));
}

TEST_F(MainMenu, NewGameAsksAndNoSlidesTheAnswersBack) {
    m_profile->setDoneTutorialZone();
    saveCheckpointAtZone(4);
    MainMenuScene* menu = show();
    tapButton(menu, MainMenuScene::BUTTON_PLAY);
    frames(31);
    // Taken before the question opens, because the place of the yes answer is measured from this
    // button.
    const platform::Vec2 newGame = menu->getButton(MainMenuScene::BUTTON_NEW_GAME).node->getPosition();
    tapButton(menu, MainMenuScene::BUTTON_NEW_GAME);
    EXPECT_EQ(menu->getConfirmMode(), 1);
    // While the question is open all the menu's own buttons are locked, and only the two answers
    // can be pressed.
    for (int i = 0; i < MainMenuScene::BUTTON_COUNT; ++i) EXPECT_FALSE(menu->getButton(i).node->isEnabled());
    platform::MenuItem* yes = menu->getYesItem().node;
    platform::MenuItem* no = menu->getNoItem().node;
    EXPECT_TRUE(yes->isVisible());
    // The slide lasts 18 frames at 60 a second, so 20 leave a small margin.
    frames(20);  // the 0.3 s slide
    EXPECT_TRUE(menu->getYesItem().active);
    EXPECT_NEAR(yes->getPosition().x, newGame.x + 60, 12);
    EXPECT_LT(yes->getPosition().y, no->getPosition().y);

    tap(centreOf(no));
    // The answers stop being active as soon as no is tapped, but they stay visible until they have
    // slid back, hence the wait before the visibility checks.
    EXPECT_FALSE(menu->getNoItem().active);
    EXPECT_TRUE(menu->getButton(MainMenuScene::BUTTON_CONTINUE).node->isEnabled());
    frames(20);
    EXPECT_FALSE(yes->isVisible());
    EXPECT_FALSE(no->isVisible());
}

TEST_F(MainMenu, ContinueAsksForTheGameSceneFromTheCheckpoint) {
    m_profile->setDoneTutorialZone();
    saveCheckpointAtZone(4);
    MainMenuScene* menu = show();
    tapButton(menu, MainMenuScene::BUTTON_PLAY);
    frames(31);
    ::testing::internal::CaptureStdout();
    tapButton(menu, MainMenuScene::BUTTON_CONTINUE);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("change Scene"), std::string::npos);
    // A run from the checkpoint fades in: once the fade is over the run itself is on stage,
    // in the checkpoint's zone on the checkpoint's planet, and the checkpoint is still kept.
    frames(1);
    // During the fade shown() already gives the incoming scene, so the game scene can be
    // recognised after a single frame.
    EXPECT_NE(dynamic_cast<GameScene*>(shown()), nullptr);
    // The wait is capped at 120 frames, or two seconds, so a fade that never ends fails the next
    // check instead of hanging the test.
    for (int f = 0; f < 120 && platform::Director::instance().isInTransition(); ++f) frames(1);
    ASSERT_FALSE(platform::Director::instance().isInTransition());
    ASSERT_NE(dynamic_cast<GameScene*>(platform::Director::instance().getRunningScene()), nullptr);
    EXPECT_EQ(ZoruGlobal::m_mainMenuScene, nullptr);
    EXPECT_FALSE(ZoruGlobal::m_isTutorialZoneMode);
    ASSERT_NE(ScoreKeeper::m_instance, nullptr);
    // The zone is the saved 4 itself, not the 3 that the label on the button would show.
    EXPECT_EQ(ScoreKeeper::m_instance->m_zone, 4);
    EXPECT_EQ(ZoruGlobal::m_currentPlanetID, 10000);
    EXPECT_EQ(m_profile->getCheckpoint().zone, 4);
    // Leave the run while the services it uses are still there.
    platform::Director::instance().replaceScene(platform::Scene::create());
    frames(2);
}

TEST_F(MainMenu, AtMostFourTitleLettersGlowAndAGlowPeaksAt178) {
    MainMenuScene* menu = show();
    int most = 0;
    int peak = 0;
    // A full minute of frames, long enough for many glows to start and fade.
    for (int f = 0; f < 60 * 60; ++f) {
        frames(1);
        int glowing = 0;
        for (int j = 0; j < MainMenuScene::kTitleItemCount; ++j) {
            const MainMenuScene::t_spriteItemData& item = menu->getTitleItem(j);
            if (item.glow > 0) ++glowing;
            peak = std::max<int>(peak, item.glowSprite->getOpacity());
            EXPECT_LE(item.glow, 1.0f);
        }
        most = std::max(most, glowing);
    }
    EXPECT_LE(most, 4);
    // The lower bounds keep the test honest: without them a title that never glowed would pass the
    // two upper limits.
    EXPECT_GE(most, 2);
    EXPECT_LE(peak, 178);
    EXPECT_GE(peak, 170);
}

TEST_F(MainMenu, TitleLettersWanderAFewPointsAroundTheirPlaces) {
    MainMenuScene* menu = show();
    for (int f = 0; f < 600; ++f) {
        frames(1);
        for (int j = 0; j < MainMenuScene::kTitleItemCount; ++j) {
            const MainMenuScene::t_spriteItemData& item = menu->getTitleItem(j);
            const platform::Vec2 at = item.sprite->getPosition();
            // The straight-line distance from the home place may reach 3 points, with 0.01 allowed
            // for rounding. An ASSERT stops at the first stray letter instead of repeating the
            // failure for hundreds of frames.
            ASSERT_LE(std::hypot(at.x - item.base.x, at.y - item.base.y), 3.01f);
            // The glow is a separate sprite and has to sit exactly on its letter in every frame.
            ASSERT_EQ(item.glowSprite->getPosition(), at);
        }
    }
    // Stacked one above the other, reading upward.
    for (int j = 1; j < 9; ++j) EXPECT_GT(menu->getTitleItem(j).base.y, menu->getTitleItem(j - 1).base.y);
}

TEST_F(MainMenu, JelliesPulseBetweenTheirScales) {
    MainMenuScene* menu = show();
    for (int f = 0; f < 300; ++f) {
        frames(1);
        for (const MainMenuScene::t_mpJellyData& jelly : menu->getJellies()) {
            // The small allowance on both limits absorbs float rounding at the ends of the pulse.
            ASSERT_GE(jelly.sprite->getScaleX(), jelly.minScale - 1e-4f);
            ASSERT_LE(jelly.sprite->getScaleX(), jelly.maxScale + 1e-4f);
            ASSERT_GE(jelly.sprite->getOpacity(), 76);
            // The phase has to stay below 1, so it must wrap or turn before it gets there.
            ASSERT_LT(jelly.phase, 1.0f);
        }
    }
}

// --- the flock -------------------------------------------------------------------------------------

class Flock : public MainMenu {};

TEST_F(Flock, SixtyBabiesStartOffScreenOnOneSideAllOfTheFirstKind) {
    MainMenuScene* menu = show();
    const auto& babies = menu->getBabies()->getBabies();
    ASSERT_EQ(babies.size(), 60u);
    // Born at (300 + [0, 100), side + [0, 100)) with side -300 or 620; one frame has run since.
    const bool below = babies[0]->position.y < 0;
    // The side is read once from the first baby and demanded of all the others, which is what
    // proves that the flock starts together.
    std::set<int> groups;
    for (const MainMenuBabies::t_menuBaby* baby : babies) {
        EXPECT_EQ(baby->kind, 0);
        groups.insert(baby->group);
        // Births span 300 to 400, and the limits leave 5 units on either side for the one frame
        // already swum.
        EXPECT_GT(baby->position.x, 295);
        EXPECT_LT(baby->position.x, 405);
        if (below) {
            // Born between -300 and -200 on this side, hence -195 with the same 5 units of leeway;
            // on the other side the lowest birth is 620, hence 615.
            EXPECT_LT(baby->position.y, -195);
        } else {
            EXPECT_GT(baby->position.y, 615);
        }
        ASSERT_NE(baby->sprite, nullptr);
        EXPECT_EQ(baby->sprite->getAnchorPoint(), platform::Vec2(0.8f, 0.5f));
    }
    EXPECT_EQ(groups, (std::set<int>{0, 1, 2}));
}

TEST_F(Flock, FoundKindsJoinTheFlock) {
    // The finds are recorded before the menu is shown, because the flock is made along with it.
    m_profile->checkAndUpdateGeneric(UP_BABIES_B_FOUND, 1, false);
    m_profile->checkAndUpdateGeneric(UP_BABIES_C_FOUND, 1, false);
    MainMenuScene* menu = show();
    std::set<int> kinds;
    for (const MainMenuBabies::t_menuBaby* baby : menu->getBabies()->getBabies()) kinds.insert(baby->kind);
    // Kind 0 is still present beside the two found kinds; the set asks only that each occurs, not
    // how often.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
}

TEST_F(Flock, ABabyAtTheGoalMovesTheGoalNextFrame) {
    MainMenuScene* menu = show();
    MainMenuBabies* flock = menu->getBabies();
    const b2Vec2 goal = flock->getTarget();
    // The offset (3, 4) has length 5, close enough to the goal to count as arrival.
    flock->getBabies()[7]->position = goal + b2Vec2(3, 4);  // 5 units away
    // Direct calls give exactly one step each: the first notices the arrival and raises the flag,
    // the second chooses another goal and lowers it.
    flock->update();
    EXPECT_TRUE(flock->isTargetReached());
    flock->update();
    EXPECT_FALSE(flock->isTargetReached());
    EXPECT_NE(flock->getTarget(), goal);
}

TEST_F(Flock, BabiesSwimTowardsTheGoalAndFaceTheirSteering) {
    MainMenuScene* menu = show();
    MainMenuBabies* flock = menu->getBabies();
    // Measures against the goal of the moment, so two results can be compared only while the goal
    // stays the same. The divisor is the flock's size.
    auto meanDistance = [&] {
        float sum = 0;
        for (const MainMenuBabies::t_menuBaby* b : flock->getBabies())
            sum += (b->position - flock->getTarget()).Length();
        return sum / 60;
    };
    const float before = meanDistance();
    // Stops as soon as the goal is reached, since the next update would move it and spoil the
    // comparison with the earlier distance.
    for (int f = 0; f < 120 && !flock->isTargetReached(); ++f) flock->update();
    EXPECT_LT(meanDistance(), before);
    for (const MainMenuBabies::t_menuBaby* b : flock->getBabies()) {
        // Converts radians to degrees and flips the sign, because sprite rotation runs clockwise
        // while atan2 runs counter-clockwise. A heading of (0, 1) gives -90.
        const float facing = -std::atan2(b->heading.y, b->heading.x) * 57.29578f;
        EXPECT_NEAR(b->sprite->getRotation(), facing, 1e-3);
        EXPECT_EQ(b->sprite->getPosition(), platform::Vec2(b->position.x, b->position.y));
    }
}

TEST_F(Flock, LeavingTheMenuTakesTheBabiesOffTheStage) {
    MainMenuScene* menu = show();
    // The extra reference keeps the menu alive after its scene has gone, so that what it let go of
    // can still be examined; the release at the end gives it back.
    menu->retain();
    platform::Director::instance().replaceScene(platform::Scene::create());
    frames(1);
    // Leaving must drop the flock, the children and the jelly list together, so that none of them
    // holds on to sprites of a menu off the stage.
    EXPECT_EQ(menu->getBabies(), nullptr);
    EXPECT_EQ(menu->getChildrenCount(), 0u);
    EXPECT_TRUE(menu->getJellies().empty());
    menu->release();
}

}  // namespace
