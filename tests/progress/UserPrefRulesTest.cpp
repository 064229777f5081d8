// Game-mode switch, counters, records, stars, options, checkpoints, achievements, statistics and
// accelerometer classification.
#include <cmath>
#include <set>

#include "tests/progress/ProfileFixture.h"

namespace {

using Profile = ProfileTest;

// A first start is in the casual mode, so the same call writes the casual key before the switch
// and the plain key after it. Planet 10002 is the green one; 10000, 10003 and 10004 stand for
// blue, orange and purple.
TEST_F(Profile, StarsGoToTheKeyOfTheCurrentMode) {
    UserPref* profile = load();
    profile->addStarCount(10002, 3);
    EXPECT_EQ(valueIn(savedText(), "casual_green_star_cnt"), "3");
    EXPECT_EQ(valueIn(savedText(), "green_star_cnt"), "0");
    profile->switchGameMode(GAME_MODE_ADVANCED);
    profile->addStarCount(10002, 3);
    profile->addStarCount(10002, 1);
    EXPECT_EQ(valueIn(savedText(), "green_star_cnt"), "4");
    EXPECT_EQ(valueIn(savedText(), "casual_green_star_cnt"), "3");
    profile->addStarCount(10001, 5);  // the bonus planet has no stars of its own
    profile->addStarCount(12345, 5);
    // Neither the bonus planet nor an unknown id may fall through to the blue counter.
    EXPECT_EQ(valueIn(savedText(), "blue_star_cnt"), "0");
}

// The mapping acts in the casual mode alone; in the advanced mode each key here comes back as it
// went in. Keys without a twin are returned unchanged in both modes, such as the sound volume that
// both share. A key that is casual already maps to itself, so mapping it twice does no harm.
TEST_F(Profile, TheModeSwitchMapsOnlyKeysWithACasualTwin) {
    UserPref* profile = load();
    const struct {
        // pos is the key as callers name it, casual the key it must become in the casual mode.
        // Where both are the same, the key has no twin.
        userPrefDefaultENUM pos, casual;
    } cases[] = {{UP_BLUE_STAR_CNT, UP_CASUAL_BLUE_STAR_CNT},
                 {UP_PURPLE_STAR_CNT, UP_CASUAL_PURPLE_STAR_CNT},
                 {UP_BONUS_PLANET_CNT, UP_CASUAL_BONUS_PLANET_CNT},
                 {UP_HISCORE, UP_CASUAL_HISCORE},
                 {UP_BONUS_PLANET_ARRIVE_CNT, UP_CASUAL_BONUS_PLANET_ARRIVE_CNT},
                 {UP_SAVED_ZONE, UP_CASUAL_SAVED_ZONE},
                 {UP_SAVED_POWERTAIL, UP_CASUAL_SAVED_POWERTAIL},
                 {UP_SOUND_VOL, UP_SOUND_VOL},
                 {UP_COMPLETE_BLUE_PLANET, UP_COMPLETE_BLUE_PLANET},
                 {UP_CASUAL_HISCORE, UP_CASUAL_HISCORE},
                 {UP_JUMP_FIRST_TIME, UP_JUMP_FIRST_TIME}};
    for (const auto& c : cases) {
        profile->switchGameMode(GAME_MODE_CASUAL);
        EXPECT_EQ(profile->enumSwitchForGameMode(c.pos), c.casual) << profile->getDefaultKey(c.pos);
        profile->switchGameMode(GAME_MODE_ADVANCED);
        EXPECT_EQ(profile->enumSwitchForGameMode(c.pos), c.pos);
    }
}

TEST_F(Profile, SwitchingTheModeSavesItAndLoadsThatModesCheckpoint) {
    std::string text = kFirstStartText;
    // Both zones are set before loading and differ, 5 and 3, so the value read shows which mode's
    // checkpoint was taken.
    text.replace(text.find("\nsaved_zone,0"), 13, "\nsaved_zone,5");
    text.replace(text.find("casual_saved_zone,0"), 19, "casual_saved_zone,3");
    writeSave(text);
    UserPref* profile = load();
    EXPECT_EQ(profile->getCheckpoint().zone, 3);
    profile->switchGameMode(GAME_MODE_ADVANCED);
    EXPECT_EQ(valueIn(savedText(), "user_game_mode"), "1");
    EXPECT_EQ(profile->getCheckpoint().zone, 5);
    // With the file removed, a write of any kind would bring it back, so its absence afterwards
    // proves that nothing was saved. Other tests here use the same trick.
    removeSave();
    profile->switchGameMode(GAME_MODE_ADVANCED);  // no change, no write
    EXPECT_FALSE(saveExists());
}

// Each change goes through the mode's key and is written at once, but only if the stored value
// really changes: setting 1 over 1 or adding 0 leaves the disk alone.
TEST_F(Profile, GenericChangesSaveOnlyWhenSomethingChanges) {
    UserPref* profile = load();
    profile->setJumpFirstTime();
    EXPECT_EQ(valueIn(savedText(), "jump_first_time"), "1");
    removeSave();
    profile->checkAndUpdateGeneric(UP_JUMP_FIRST_TIME, 1, false);  // already 1
    profile->checkAndAdditionGeneric(UP_RELEASED_BABIES_CNT, 0, false);
    EXPECT_FALSE(saveExists());

    profile->checkAndAdditionGeneric(UP_DEAD_BABIES_CNT, 4294967290u, false);
    // 4294967290 + 10 is past the 32-bit limit of 4294967295, so the whole addition is refused;
    // the counter neither wraps nor stops at the limit. The 5 added next fits exactly.
    profile->checkAndAdditionGeneric(UP_DEAD_BABIES_CNT, 10, false);  // would overflow 32 bits
    EXPECT_EQ(valueIn(savedText(), "casual_dead_babies_cnt"), "4294967290");
    profile->checkAndAdditionGeneric(UP_DEAD_BABIES_CNT, 5, false);
    EXPECT_EQ(valueIn(savedText(), "casual_dead_babies_cnt"), "4294967295");

    // The timestamp has no casual twin and is counted under its own name, while the bonus planet
    // counter beside it goes to the casual key.
    profile->checkAndIncrementGeneric(UP_USER_PREF_TIMESTAMP, false);
    profile->checkAndIncrementGeneric(UP_BONUS_PLANET_CNT, false);
    EXPECT_EQ(valueIn(savedText(), "user_pref_timestamp"), "1");
    EXPECT_EQ(valueIn(savedText(), "casual_bonus_planet_cnt"), "1");

    profile->setDoneTutorialZone();
    EXPECT_TRUE(profile->getIsDoneTutorialZone());
    profile->checkAndUpdateGeneric(UP_TOTAL_ZONE, 3, false);
    profile->checkAndUpdateGeneric(UP_TOTAL_ZONE, 2, false);  // only raises
    EXPECT_EQ(valueIn(savedText(), "casual_total_zone"), "3");
}

// A record must be beaten, not equalled: after 5000 only 5001 is new, and a score of 0 does not
// beat the default 0. The second argument picks the record, false for the score and true for the
// babies.
TEST_F(Profile, RecordsCompareAndStoreOnTheModesKeys) {
    UserPref* profile = load();
    EXPECT_TRUE(profile->isANewHiScore(1, false));
    EXPECT_FALSE(profile->isANewHiScore(0, false));
    profile->setNewHiScore(5000, false);
    profile->setNewHiScore(120, true);
    EXPECT_EQ(valueIn(savedText(), "casual_hiscore"), "5000");
    EXPECT_EQ(valueIn(savedText(), "casual_hiscore_babies"), "120");
    EXPECT_FALSE(profile->isANewHiScore(5000, false));
    EXPECT_TRUE(profile->isANewHiScore(5001, false));
    EXPECT_TRUE(profile->isANewHiScore(121, true));

    profile->switchGameMode(GAME_MODE_ADVANCED);
    // The casual 5000 does not count here; the advanced mode has its own record, still 0.
    EXPECT_TRUE(profile->isANewHiScore(1, false));
    profile->setNewHiScore(77, false);
    EXPECT_EQ(valueIn(savedText(), "hiscore"), "77");

    // Every new high score goes to the leaderboard of its mode and kind.
    std::vector<t_hostCall> uploads;
    for (const t_hostCall& call : m_hostCalls)
        if (call.method == "uploadScore") uploads.push_back(call);
    // Three calls of setNewHiScore were made, so three uploads are expected. The isANewHiScore
    // questions in between must not upload anything.
    ASSERT_EQ(uploads.size(), 3u);
    EXPECT_EQ(uploads[0].text, UserPref::getLeaderboardId(GAME_MODE_CASUAL, false));
    EXPECT_EQ(uploads[0].number, 5000);
    EXPECT_EQ(uploads[1].text, UserPref::getLeaderboardId(GAME_MODE_CASUAL, true));
    EXPECT_EQ(uploads[2].text, UserPref::getLeaderboardId(GAME_MODE_ADVANCED, false));
    EXPECT_NE(uploads[0].text, uploads[1].text);
    EXPECT_NE(uploads[0].text, uploads[2].text);
    EXPECT_NE(UserPref::getLeaderboardId(GAME_MODE_ADVANCED, true), uploads[2].text);

    profile->setNewMonsterCnt(30);
    profile->setNewFarZone(9);
    // Skill points and play time are kept in 64 bits. Asking about a value one higher shows that
    // the low digits are not lost on the way through the text file's number format.
    profile->setNewSkillLevel(10'000'000'000ull);  // beyond 32 bits
    profile->setNewPlayTime(5'000'000'000ull);
    EXPECT_FALSE(profile->isNewMonsterCnt(30));
    EXPECT_TRUE(profile->isNewMonsterCnt(31));
    EXPECT_FALSE(profile->isNewFarZone(9));
    EXPECT_FALSE(profile->isNewSkillLevel(10'000'000'000ull));
    EXPECT_TRUE(profile->isNewSkillLevel(10'000'000'001ull));
    EXPECT_TRUE(profile->isNewPlayTime(5'000'000'001ull));
    // The advanced mode is current, so the points are under the plain key and the casual one is
    // still at its default.
    EXPECT_EQ(valueIn(savedText(), "rescue_skill"), "10000000000");
    EXPECT_EQ(valueIn(savedText(), "casual_rescue_skill"), "0");
}

// All four colours are needed, so 7 purple stars hold back the planet although the other three
// have their 8. Using the stars sets the four counters to 0 and closes it again until they are
// collected anew.
TEST_F(Profile, EightStarsOfEachColourOpenTheBonusPlanet) {
    UserPref* profile = load();
    for (int planet : {10000, 10002, 10003}) profile->addStarCount(planet, 8);
    profile->addStarCount(10004, 7);
    EXPECT_FALSE(profile->checkIsShowBonusPlanet());
    profile->addStarCount(10004, 1);
    EXPECT_TRUE(profile->checkIsShowBonusPlanet());
    profile->useAllBonusStar();
    EXPECT_FALSE(profile->checkIsShowBonusPlanet());
    for (const char* key : {"casual_blue_star_cnt", "casual_green_star_cnt", "casual_orange_star_cnt",
                            "casual_purple_star_cnt"})
        EXPECT_EQ(valueIn(savedText(), key), "0") << key;
}

TEST_F(Profile, PlanetCountersByModeAndPlanet) {
    UserPref* profile = load();
    profile->addPlanetCounter(10000);  // casual: colours are not counted
    profile->addPlanetCounter(10001);
    EXPECT_EQ(valueIn(savedText(), "complete_blue_planet"), "0");
    EXPECT_EQ(valueIn(savedText(), "casual_bonus_planet_arrive_cnt"), "1");
    EXPECT_TRUE(unlocked().empty());  // achievements are for the advanced mode

    profile->switchGameMode(GAME_MODE_ADVANCED);
    // The list repeats ids on purpose, so each colour can be told by its count: blue once, green
    // twice, orange once and purple three times.
    for (int planet : {10000, 10002, 10002, 10003, 10004, 10004, 10004}) profile->addPlanetCounter(planet);
    EXPECT_EQ(valueIn(savedText(), "complete_blue_planet"), "1");
    EXPECT_EQ(valueIn(savedText(), "complete_green_planet"), "2");
    EXPECT_EQ(valueIn(savedText(), "complete_orange_planet"), "1");
    EXPECT_EQ(valueIn(savedText(), "complete_purple_planet"), "3");
    profile->addPlanetCounter(10001);
    EXPECT_EQ(valueIn(savedText(), "bonus_planet_arrive_cnt"), "1");
    // The first arrival on the bonus planet already earns level 0. The seven coloured planets
    // before it earned nothing, so this is the only entry.
    EXPECT_EQ(unlocked(),
              (std::vector<std::string>{UserPref::getAchievementId(UP_BONUS_PLANET_ARRIVE_CNT, 0)}));
}

// Reaching a count unlocks each level whose threshold it meets, lowest first, not just the highest
// one. 2500 kills meet the first two thresholds and not the third.
TEST_F(Profile, AchievementThresholdsAreMetInOrder) {
    UserPref* profile = load();
    profile->switchGameMode(GAME_MODE_ADVANCED);
    profile->setNewMonsterCnt(2500);
    EXPECT_EQ(unlocked(), (std::vector<std::string>{UserPref::getAchievementId(UP_MONSTER_KILL, 0),
                                                    UserPref::getAchievementId(UP_MONSTER_KILL, 1)}));
    // unlocked() reads the recorded host calls, so they are cleared to leave only what the next
    // step earns.
    m_hostCalls.clear();
    profile->checkAndAdditionGeneric(UP_DEAD_BABIES_CNT, 20000, true);
    EXPECT_EQ(unlocked().size(), 4u);
    EXPECT_EQ(unlocked().back(), UserPref::getAchievementId(UP_DEAD_BABIES_CNT, 3));
    m_hostCalls.clear();
    // The first threshold for released babies is 1000: 999 earn nothing and one more, added to the
    // stored count, reaches it.
    profile->checkAndAdditionGeneric(UP_RELEASED_BABIES_CNT, 999, true);
    EXPECT_TRUE(unlocked().empty());
    profile->checkAndAdditionGeneric(UP_RELEASED_BABIES_CNT, 1, true);
    EXPECT_EQ(unlocked(), (std::vector<std::string>{UserPref::getAchievementId(UP_RELEASED_BABIES_CNT, 0)}));
}

// The first 10000 kills are in the casual mode and the second in the tutorial zone, so neither
// unlocks anything. Once the flag is off, setting the same count again unlocks all four levels:
// they are checked on the call itself, not only when the number grows.
TEST_F(Profile, NoAchievementsInTheTutorialZoneOrInCasualMode) {
    UserPref* profile = load();
    profile->setNewMonsterCnt(10000);
    profile->switchGameMode(GAME_MODE_ADVANCED);
    ZoruGlobal::m_isTutorialZoneMode = true;
    profile->setNewMonsterCnt(10000);
    profile->checkAndAdditionGeneric(UP_RELEASED_BABIES_CNT, 5000, true);
    EXPECT_TRUE(unlocked().empty());
    ZoruGlobal::m_isTutorialZoneMode = false;
    profile->setNewMonsterCnt(10000);
    EXPECT_EQ(unlocked().size(), 4u);
}

TEST_F(Profile, SixteenDistinctAchievements) {
    std::set<std::string> ids;
    // Four keys with four levels each give 16 ids, and the set drops repeats, so its size is 16
    // only if all of them differ. Only keys that have achievements may be listed: for others the
    // id is null, from which no string may be made.
    for (userPrefDefaultENUM key :
         {UP_MONSTER_KILL, UP_RELEASED_BABIES_CNT, UP_DEAD_BABIES_CNT, UP_BONUS_PLANET_ARRIVE_CNT})
        for (int level = 0; level < 4; ++level) ids.insert(UserPref::getAchievementId(key, level));
    EXPECT_EQ(ids.size(), 16u);
    EXPECT_EQ(UserPref::getAchievementId(UP_HISCORE, 0), nullptr);
}

TEST_F(Profile, OptionsFlipBetweenTheirTwoValues) {
    UserPref* profile = load();
    profile->flipMusicVol();
    EXPECT_EQ(profile->getMusicVol(), 0u);
    profile->flipMusicVol();
    EXPECT_EQ(profile->getMusicVol(), 100u);
    profile->flipEffectVol();
    // What the method calls the effect volume is stored under the key sound_vol.
    EXPECT_EQ(valueIn(savedText(), "sound_vol"), "0");
    profile->flipControlType();
    EXPECT_EQ(profile->getControlType(), 1);
    EXPECT_EQ(valueIn(savedText(), "control_type"), "1");
    profile->flipControlType();
    EXPECT_EQ(profile->getControlType(), 0);
    EXPECT_EQ(valueIn(savedText(), "control_type"), "0");
}

// --- checkpoints -------------------------------------------------------------------------------

struct ZoneCase {
    int32_t mode;
    int32_t zone;
    // Whether saveCheckpoint accepts the zone and returns true.
    bool taken;
};

// In the advanced mode the accepted zones are those that leave 2 when divided by 3: 2, 5, 8 and 11
// are taken, while 3, 4 and 6 are not. In the casual mode each zone tried from 2 on is taken.
// Zones 0 and 1 give no checkpoint.
TEST_F(Profile, CheckpointsByZoneAndMode) {
    UserPref* profile = load();
    const ZoneCase cases[] = {
        {GAME_MODE_ADVANCED, 1, false}, {GAME_MODE_ADVANCED, 2, true},  {GAME_MODE_ADVANCED, 3, false},
        {GAME_MODE_ADVANCED, 4, false}, {GAME_MODE_ADVANCED, 5, true},  {GAME_MODE_ADVANCED, 6, false},
        {GAME_MODE_ADVANCED, 8, true},  {GAME_MODE_ADVANCED, 11, true}, {GAME_MODE_CASUAL, 0, false},
        {GAME_MODE_CASUAL, 1, false},   {GAME_MODE_CASUAL, 2, true},    {GAME_MODE_CASUAL, 3, true},
        {GAME_MODE_CASUAL, 4, true},    {GAME_MODE_CASUAL, 7, true},
    };
    for (const ZoneCase& c : cases) {
        profile->switchGameMode(c.mode);
        // The reset comes after the switch because it clears the current mode's checkpoint.
        // Without it a refused zone would still show the one saved before, for instance 2 when
        // zone 3 is refused.
        profile->resetCheckpoint();
        t_runState run;
        run.zone = c.zone;
        run.life = 3;
        EXPECT_EQ(profile->saveCheckpoint(run, 10002, 17), c.taken)
            << "mode " << c.mode << " zone " << c.zone;
        EXPECT_EQ(profile->getCheckpoint().zone, c.taken ? c.zone : 0);
    }
}

// The run is passed in directly, so no provider is needed. The casual mode is current and zone 4
// is accepted there; the flags of the run are stored as 1 and 0.
TEST_F(Profile, ACheckpointRecordsTheRunInTheModesKeys) {
    UserPref* profile = load();
    t_runState run;
    run.zone = 4;
    run.life = 2;
    run.score = 98765;
    run.shield = true;
    run.powerTail = false;
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(profile->saveCheckpoint(run, 10003, 42));
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("------------- checkpoint achieved\n"), std::string::npos);
    EXPECT_NE(log.find("saved planet_id : 10003    planet_uid : 42\n"), std::string::npos);
    EXPECT_NE(log.find("saved score : 98765\n"), std::string::npos);

    const std::string text = savedText();
    EXPECT_EQ(valueIn(text, "casual_saved_zone"), "4");
    EXPECT_EQ(valueIn(text, "casual_saved_life"), "2");
    EXPECT_EQ(valueIn(text, "casual_saved_planet_id"), "10003");
    EXPECT_EQ(valueIn(text, "casual_saved_planet_uid"), "42");
    EXPECT_EQ(valueIn(text, "casual_saved_score"), "98765");
    EXPECT_EQ(valueIn(text, "casual_saved_shield"), "1");
    EXPECT_EQ(valueIn(text, "casual_saved_powertail"), "0");
    // The advanced checkpoint must stay untouched by a casual run.
    EXPECT_EQ(valueIn(text, "saved_zone"), "0");

    // getCheckpoint() answers from memory, so only a reload shows that the stored rows are enough
    // to rebuild the checkpoint.
    profile = reload();
    const t_checkpoint& loaded = profile->getCheckpoint();
    EXPECT_EQ(loaded.zone, 4);
    EXPECT_EQ(loaded.life, 2);
    EXPECT_EQ(loaded.planetId, 10003);
    EXPECT_EQ(loaded.planetUid, 42);
    EXPECT_EQ(loaded.score, 98765);
    EXPECT_EQ(loaded.shield, 1);
    EXPECT_EQ(loaded.powerTail, 0);

    // The reset clears the copy in memory and the rows in the file, so the old run cannot return
    // at the next start.
    profile->resetCheckpoint();
    EXPECT_EQ(profile->getCheckpoint().zone, 0);
    EXPECT_EQ(valueIn(savedText(), "casual_saved_score"), "0");
}

// This form of saveCheckpoint gets the run from the provider. It saves nothing if no provider is
// set or if the provider returns false, which means that no run is going on. Returning true
// promises that the run has been filled in, here with zone 2, which the casual mode accepts.
TEST_F(Profile, NoCheckpointWithoutARunInProgress) {
    UserPref* profile = load();
    EXPECT_FALSE(profile->saveCheckpoint(10000, 1));  // no provider
    UserPref::setRunStateProvider([](t_runState&) { return false; });
    EXPECT_FALSE(profile->saveCheckpoint(10000, 1));
    UserPref::setRunStateProvider([](t_runState& run) {
        run.zone = 2;
        run.life = 1;
        return true;
    });
    EXPECT_TRUE(profile->saveCheckpoint(10000, 1));
    EXPECT_EQ(profile->getCheckpoint().zone, 2);
}

// --- statistics --------------------------------------------------------------------------------

struct SkillCase {
    uint64_t points;
    float level;
};

TEST(SkillLevel, PointsGrowLogarithmicallyIntoLevels) {
    // The values fit a straight line between two steps of e^(i/8). For 2 points the steps are
    // e^(5/8) = 1.868 and e^(6/8) = 2.117, so i is 6, and 2 lies 0.53 of the way between them:
    // level 6.53. One point meets step 0 exactly and gives 1.
    const SkillCase cases[] = {
        {0, 0.0f}, {1, 1.0f}, {2, 6.5297f}, {3, 9.7784f}, {100, 37.8329f},
    };
    for (const SkillCase& c : cases)
        EXPECT_NEAR(UserPref::translateSkillPointToSkillLevel(c.points), c.level, 1e-3f) << c.points;
    // More points give a higher level; with i the first step where p <= e^(i/8), the level lies
    // in (i, i + 1].
    float previous = 0;
    for (uint64_t points = 1; points < 5000; ++points) {
        const float level = UserPref::translateSkillPointToSkillLevel(points);
        EXPECT_GT(level, previous) << points;
        // p <= e^(i/8) is the same as i >= 8 ln p, so rounding up gives the step directly: for 100
        // points 36.84 becomes 37. The 1e-4 in the checks below allows for the rounding of a
        // float.
        const double i = std::ceil(8 * std::log(double(points)));
        EXPECT_GT(level, i - 1e-4) << points;
        EXPECT_LE(level, i + 1 + 1e-4) << points;
        previous = level;
    }
    // The largest count has its step at about 355, and finding it must neither overflow nor run
    // without end.
    EXPECT_TRUE(std::isfinite(UserPref::translateSkillPointToSkillLevel(UINT64_MAX)));
}

TEST_F(Profile, StatisticsTextOfTheCurrentMode) {
    UserPref* profile = load();
    profile->addStarCount(10000, 1);
    profile->addStarCount(10002, 2);
    profile->addStarCount(10003, 3);
    profile->addStarCount(10004, 4);
    profile->checkAndIncrementGeneric(UP_BONUS_PLANET_CNT, false);
    profile->setNewHiScore(31337, false);
    profile->setNewHiScore(250, true);
    // Skill is stored in points but shown as a level, so these 2 points appear below as 6.53.
    profile->setNewSkillLevel(2);
    profile->setNewPlayTime(725);
    profile->setNewMonsterCnt(64);
    profile->setNewFarZone(12);
    // The order of the texts is fixed: blue, green, orange and purple stars, bonus planets, high
    // score, babies record, skill level, play time, monsters and farthest zone. Time is shown as
    // minutes and seconds: 725 = 12 * 60 + 5 gives 12:05.
    EXPECT_EQ(profile->getDataForStatistic(), (std::vector<std::string>{"1", "2", "3", "4", "1", "31337",
                                                                        "250", "6.53", "12:05", "64", "12"}));

    profile->switchGameMode(GAME_MODE_ADVANCED);
    EXPECT_EQ(profile->getDataForStatistic(),
              (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "0", "0.00", "00:00", "0", "0"}));
}

// --- accelerometer -----------------------------------------------------------------------------

struct SampleCase {
    double x, y, z;
    int32_t code;
};

// The axes are tested in the order x, y, z, and the first to reach 0.5 in either direction
// decides, even if a later one is larger: 0.6, 0.9, 0.9 gives 0 because of x. The limit itself
// counts, so 0.5 gives 0 while 0.49 gives 6, the code for no axis reaching it.
TEST(OrientationClassification, ThresholdsInTheirOrder) {
    const SampleCase cases[] = {
        {0.5, 0, 0, 0},     {0.49, 0, 0, 6},         {-0.5, 0, 0, 2},     {0, 0.5, 0, 3},
        {0, -0.5, 0, 1},    {0, 0, 0.5, 4},          {0, 0, -0.5, 5},     {0, 0, 0, 6},
        {0.6, 0.9, 0.9, 0}, {-0.6, -0.9, 0, 2},      {0.2, 0.7, -0.9, 3}, {0.2, -0.7, 0.9, 1},
        {0.3, 0.3, 0.7, 4}, {0.49, -0.49, -0.49, 6},
    };
    for (const SampleCase& c : cases)
        EXPECT_EQ(UserPref::classifyOrientation(c.x, c.y, c.z), c.code) << c.x << "," << c.y << "," << c.z;
}

// load() makes the profile the receiver, so a delivered sample goes through its classification and
// on to the device functions. The results are read right after deliver(), so all of this has to
// happen within that call. The raw sample is kept beside the code worked out from it.
TEST_F(Profile, SamplesReachTheDeviceOrientationThroughTheReceiver) {
    load();
    platform::Accelerometer::instance().deliver(0.9, 0, 0);
    EXPECT_EQ(UserPref::m_instance->getOrientation(), 0);
    EXPECT_EQ(DeviceUtil_getCurrentUIOrientation(), 0);
    EXPECT_DOUBLE_EQ(DeviceUtil_getCurrentAccelerometer().x, 0.9);
    platform::Accelerometer::instance().deliver(0, 0.8, 0);
    EXPECT_EQ(DeviceUtil_getCurrentUIOrientation(), 3);
}

}  // namespace
