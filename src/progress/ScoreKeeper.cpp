/*
 * Turns game events into points, counters, awards and tutorial progress. Points of kills wait in
 * m_comboScores until comboUpdate pays them out, a second after the last scoring event; egg
 * releases and item codes go to the HUD at once. A zone is settled in addReleaseBabiesGalaxyScore,
 * which reads the counters that initializeNewStage clears, so the release has to come before the
 * next stage begins. m_bonusState drives the bonus planet: -1 is off, 0 the first countdown, 1 the
 * second, 2 stopped. Tutorial events raise a counter and report it, and further reports are
 * ignored while the HUD changes stage.
 */
#include "src/progress/ScoreKeeper.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/Log.h"
#include "src/app/DeviceUtil.h"
#include "src/app/HostActivity.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/data/LevelDataMgr.h"
#include "src/progress/ScoreKeeperLinks.h"
#include "src/progress/UserPref.h"
#include "src/ui/ScoreUI.h"
#include "src/world/GameRunLinks.h"

namespace {

// The host's achievement identifiers of a run's awards, by kind in the order each kind checks
// them. The host's achievement list is configured with the same strings.
constexpr const char* kMonsterKillIds[] = {"morvalind.achievement.run_kills_50",
                                           "morvalind.achievement.run_kills_100",
                                           "morvalind.achievement.run_kills_200"};
// An identifier's place in its table is the award number used by checkAndApplyArchievement, so the
// tables and the thresholds there must keep the same order.
constexpr const char* kBossKillIds[] = {
    "morvalind.achievement.boss_kills_1", "morvalind.achievement.boss_kills_3",
    "morvalind.achievement.boss_kills_5", "morvalind.achievement.boss_kills_10"};
constexpr const char* kAllKindsIds[] = {"morvalind.achievement.all_monster_kinds"};
constexpr const char* kComboIds[] = {"morvalind.achievement.combo_3", "morvalind.achievement.combo_6",
                                     "morvalind.achievement.combo_9"};
constexpr const char* kFullLifeIds[] = {
    "morvalind.achievement.unhurt_zones_3", "morvalind.achievement.unhurt_zones_6",
    "morvalind.achievement.unhurt_zones_9", "morvalind.achievement.unhurt_zones_12"};
// Shared as the second entry of all four planet tables, so whichever planet completes the set
// reports the same award. The tables therefore hold 29 entries but 26 different identifiers.
constexpr const char* kAllPlanetsId = "morvalind.achievement.all_planet_kinds";
constexpr const char* kBlueIds[] = {"morvalind.achievement.blue_planet_zones_3", kAllPlanetsId};
constexpr const char* kGreenIds[] = {"morvalind.achievement.green_planet_zones_3", kAllPlanetsId};
constexpr const char* kOrangeIds[] = {"morvalind.achievement.orange_planet_zones_3", kAllPlanetsId};
constexpr const char* kPurpleIds[] = {"morvalind.achievement.purple_planet_zones_3", kAllPlanetsId};
constexpr const char* kZoneIds[] = {"morvalind.achievement.zone_5", "morvalind.achievement.zone_10",
                                    "morvalind.achievement.zone_15"};
// Runs from the largest share down to the smallest, matching the tests for 1, 0.75 and 0.5.
constexpr const char* kEggIds[] = {"morvalind.achievement.zone_eggs_all",
                                   "morvalind.achievement.zone_eggs_three_quarters",
                                   "morvalind.achievement.zone_eggs_half"};

// 1/60, taken off the bonus countdowns on each call whatever dt says. Their length thus depends on
// the number of unpaused updates: 60 units take about 3600 calls.
constexpr float kFixedStep = 0.016666668f;

ScoreUI* hud() {
    return ScoreUI::Instance();
}

}  // namespace

ScoreKeeper::ScoreKeeper() {
    // The level table answers for this run (zone, mode, tutorial) from the moment it exists.
    GameRunLinks::install();
}

ScoreKeeper::~ScoreKeeper() = default;

// With no HUD the game counts as running, so the timers go on.
bool ScoreKeeper::isPaused() const {
    return ScoreUI::m_instance != nullptr && ScoreUI::m_instance->isPaused();
}

bool ScoreKeeper::isAdvanced() const {
    return UserPref::Instance()->getGameMode() == GAME_MODE_ADVANCED;
}

// Zone 1 gives 1.0 in both modes. After that the advanced mode gains 0.125 a zone and the other
// 0.05: zone 9 gives 2.0 against 1.4.
double ScoreKeeper::getZoneMultiplier() const {
    const double zone = static_cast<double>(m_zone - 1);
    return isAdvanced() ? 1.0 + zone * 0.125 : 1.0 + zone / 20.0;
}

// The result stays within 0 to 3 for any id, which addMonsterKillScore relies on when it adds it
// to an offset of 0, 4 or 8 in the twelve kill flags.
int32_t ScoreKeeper::planetKindIndex(int32_t planetId) {
    switch (planetId) {
        case 10002:
            return 1;
        case 10003:
            return 2;
        case 10004:
            return 3;
        default:
            return 0;
    }
}

// Adds up one entry per ordinary zone released since the run was reset, so it is 0 before the
// first release.
uint64_t ScoreKeeper::getSkillLevel() const {
    uint64_t sum = 0;
    for (uint64_t p : m_skillPoints) sum += p;
    return sum;
}

// --- every frame -----------------------------------------------------------------------------

void ScoreKeeper::ScoreKeeperMainUpdate(float dt) {
    // The combo goes first, so its speed decay sees the bonus state as the previous frame left it,
    // before the countdown can change it.
    comboUpdate(dt);
    updateBonusPlanetTimer(dt);
    playTimeUpdate(dt);
}

// Pays out the pending combo once its timer runs out. While no kills are pending the timer still
// drops below 0 each frame, and the branch then does no more than mark the combo idle and reset it
// again.
void ScoreKeeper::comboUpdate(float dt) {
    if (isPaused()) return;
    m_comboTimer -= dt;
    if (m_comboTimer <= 0) {
        m_comboIdle = true;
        m_comboTimer = 0;
        const size_t k = m_comboScores.size();
        if (k >= 1) {
            uint32_t points = 0;
            for (size_t i = 0; i < k; ++i) {
                const uint32_t before = points;
                // Later kills weigh more: the first counts once, the second twice, the third three
                // times. In zone 2 outside the advanced mode a code 5 kill is stored as 52, so
                // three of them make 52 + 104 + 156 = 312.
                points += m_comboScores[i] * static_cast<uint32_t>(i + 1);
                platform::logLine(" score %d > %d ::", static_cast<int>(before), static_cast<int>(points));
            }
            if (!ZoruGlobal::m_bonusPlanetMode) {
                // Applied to the whole sum, on top of the multiplier that codes 1 to 6 got when
                // they were stored. The 312 of the example become 327, the fraction being dropped.
                // The bonus planet pays the plain sum.
                points = static_cast<uint32_t>(points * getZoneMultiplier());
            }
            platform::logLine(":: combo %d\n", static_cast<int>(points));
            if (ZoruGlobal::m_bonusPlanetMode) {
                hud()->addBonusScore(points);
            } else {
                hud()->addScore(points);
            }
        }
        // A single kill is paid but is no combo. The text and the records start at two.
        if (k > 1) {
            if (!ZoruGlobal::m_bonusPlanetMode) {
                hud()->setComboText(static_cast<int32_t>(k));
                // The check runs just when the run's record rises, so repeating an earlier length
                // does not ask for its awards again.
                if (k > m_bestCombo) {
                    m_bestCombo = static_cast<uint32_t>(k);
                    checkAndApplyArchievement(ARCHIVEMENT_COMBO);
                }
            } else {
                m_bonusMaxCombo = std::max(m_bonusMaxCombo, static_cast<int32_t>(k));
            }
        }
        // Has to follow the payout: it empties the list, without which the same kills would be
        // paid again on the next frame.
        resetComboCounter();
    }
    // The bonus speed decays in the first countdown alone, and just while no combo runs. A kill
    // adds as much as 16 updates take away, and a full 100 is gone after about 240.
    if (m_bonusSpeed > 0 && ZoruGlobal::m_bonusPlanetMode && m_comboIdle && m_bonusState == 0) {
        const int before = static_cast<int>(m_bonusSpeed);
        m_bonusSpeed = std::max(0.0f, m_bonusSpeed - 0.4166667f);
        // The avatar is told when the whole part changes: 50.3 falling to 49.9 is reported, 49.9
        // falling to 49.5 is not.
        if (static_cast<int>(m_bonusSpeed) != before) ScoreKeeperLinks::avatarSpeedChanged();
    }
}

// Runs two countdowns, 60 and then 30, shown on one bar. States -1 and 2 leave everything as it
// is.
void ScoreKeeper::updateBonusPlanetTimer(float dt) {
    if (isPaused() || m_bonusState == -1) return;
    if (m_bonusState == 0) {
        m_bonusTimer -= kFixedStep;
        // The 30 of the second countdown are added in advance, so the bar falls from 89 to 30 here
        // and goes on from 30 in state 1 without a jump.
        if (m_bonusTimer >= 0) hud()->updateBabiesBarForBonus(static_cast<int32_t>(m_bonusTimer + 30));
        if (m_bonusTimer < 0) {
            // Set before breakBonusEgg is called, so isBonusKeyAccessible already answers true
            // during that call.
            m_bonusState = 1;
            m_allEggsExploded = false;
            m_bonusTimer = 30;
            m_eggExplodeTimer = 0.1f;
            hud()->updateBabiesBarForBonus(30);
            ScoreKeeperLinks::breakBonusEgg();
        }
        return;
    }
    if (m_bonusState == 1) {
        m_bonusTimer -= kFixedStep;
        // Asked for again on each update below 3, not once.
        if (m_bonusTimer < 3) ScoreKeeperLinks::startShake();
        // The first 5 of the 30 units blow up eggs one at a time. After that the rest go in one
        // call, with m_allEggsExploded keeping that call from being repeated.
        if (m_bonusTimer >= 25) {
            m_eggExplodeTimer -= dt;
            if (m_eggExplodeTimer <= 0) {
                // The interval starts afresh instead of carrying the remainder over, so a long
                // frame sets off one egg, not several.
                m_eggExplodeTimer = 0.1f;
                ScoreKeeperLinks::randomExplodeEnemyEgg();
            }
            m_comboIdle = false;
        } else if (!m_allEggsExploded) {
            ScoreKeeperLinks::explodeAllEnemyEgg();
            m_allEggsExploded = true;
        }
        // The flag makes the warning sound once per bonus planet; initializeBonusPlanetTimer
        // clears it.
        if (m_bonusTimer <= 10 && !m_lowTimeWarned) {
            SoundMgr::Instance()->playEffect(SFX_LAST_10_SECOND);
            m_lowTimeWarned = true;
        }
        if (m_bonusTimer < 0) {
            // Brought back to 0 so that the bar update below ends on 0. State 2 then keeps later
            // calls from starting the breakaway again.
            m_bonusTimer = 0;
            m_bonusState = 2;
            ScoreKeeperLinks::initBreakaway();
            flurry_addCheckPoint("flurry_bonusunfin");
            hud()->deckIn(false, true);
            hud()->initBonusPlanetScore(false);
        }
        hud()->updateBabiesBarForBonus(static_cast<int32_t>(m_bonusTimer));
    }
}

void ScoreKeeper::playTimeUpdate(float dt) {
    if (isPaused()) return;
    m_playTimeAccum += dt;
    // A loop, because one long frame can hold several seconds: 2.5 adds 2 to the play time and
    // leaves 0.5 for later frames.
    while (m_playTimeAccum > 1.0f) {
        m_playTimeAccum -= 1.0f;
        m_playTime += 1;
    }
    // Stage 2 is won by time, so the clock itself reports progress. interactiveTutorial_gotHit
    // sets the time back to 0, which makes the goal 20 seconds in a row without a hit.
    if (ZoruGlobal::m_isTutorialZoneMode && m_tutorialStage == 2) {
        m_tutorialTime += dt;
        if (m_tutorialTime > 0) interactiveTutorial_stageDataChanged();
    }
}

// --- run and zone ----------------------------------------------------------------------------

void ScoreKeeper::resetAllToIntialState(bool resume) {
    // Keeps the first release after a resume from adding its stars to the profile.
    // initializeNewStage clears it.
    m_resumedFromCheckpoint = resume;
    resetComboCounter();
    m_zone = 1;
    if (resume) m_zone = UserPref::Instance()->getCheckpoint().zone;
    m_starCount = 0;
    m_totalBabiesSaved = 0;
    m_zoneBabiesFreed = 0;
    m_playTimeAccum = 0;
    m_monsterKills = 0;
    m_isGameOver = false;
    m_eggBBroken = false;
    m_eggCBroken = false;
    m_bonusLife = 0;
    m_wasHitInZone = false;
    std::fill(std::begin(m_planetZoneCount), std::end(m_planetZoneCount), 0);
    m_zoneDeadBabies = 0;
    m_bossKills = 0;
    m_zoneEggsBroken = 0;
    m_bonusMaxCombo = 0;
    m_bonusEggsDestroyed = 0;
    std::fill(std::begin(m_killFlags), std::end(m_killFlags), false);
    m_bestCombo = 0;
    m_noHitStreak = 0;
    m_playTime = 0;
    // A resumed run starts with no skill entries too, so its skill level covers the zones played
    // since the resume.
    m_skillPoints.clear();

    ScoreUI* ui = hud();
    ui->reset();
    // Put in after the HUD's reset, so the checkpoint's score is what the run starts from.
    if (resume) ui->setScore(static_cast<uint32_t>(UserPref::Instance()->getCheckpoint().score));
    ui->resetBabiesBar();
    ui->resetBabiesScoreCount();

    m_bonusState = -1;
    m_bonusSpeed = 0;
    m_bonusKeyTaken = true;
    ui->initBonusPlanetScore(false);
}

// Clears what belongs to one zone and keeps what belongs to the run, such as kills, streak, best
// combo and planet counts. A combo still pending is dropped unpaid by the reset.
void ScoreKeeper::initializeNewStage() {
    m_resumedFromCheckpoint = false;
    resetComboCounter();
    m_starCount = 0;
    m_zoneBabiesFreed = 0;
    // Babies lost since the last release (between the zones) still count as dead.
    UserPref::Instance()->checkAndAdditionGeneric(UP_DEAD_BABIES_CNT, static_cast<uint32_t>(m_zoneDeadBabies),
                                                  true);
    // Each place that adds the lost babies to the profile zeroes the counter right after, so none
    // is added twice.
    m_zoneDeadBabies = 0;
    m_zoneEggsBroken = 0;
    m_eggBBroken = false;
    m_eggCBroken = false;
    m_wasHitInZone = false;
    m_bonusMaxCombo = 0;
    m_bonusEggsDestroyed = 0;

    if (ZoruGlobal::m_bonusPlanetMode) {
        flurry_addCheckPoint("flurry_bonus");
    } else {
        // Reads the zone number before it moves on. A bonus planet leaves the number alone, so the
        // multiplier does not grow through it.
        testFlight_addCheckPointFinishZone(static_cast<uint32_t>(m_zone - 1));
        m_zone += 1;
    }

    ScoreUI* ui = hud();
    ui->resetBabiesBar();
    ui->resetBabiesScoreCount();
    m_bonusState = -1;
    m_bonusSpeed = 0;
    m_bonusKeyTaken = true;
    ui->initBonusPlanetScore(ZoruGlobal::m_bonusPlanetMode);
    if (ZoruGlobal::m_bonusPlanetMode) m_bonusLife = 1;
}

// Ends the run and stores the babies lost since the last release. A second call would add 0, as
// the counter is emptied here.
void ScoreKeeper::triggerGameOver() {
    m_isGameOver = true;
    flurry_addCheckPoint("flurry_gameover");
    ScoreKeeperLinks::showGameOver();
    UserPref::Instance()->checkAndAdditionGeneric(UP_DEAD_BABIES_CNT, static_cast<uint32_t>(m_zoneDeadBabies),
                                                  true);
    m_zoneDeadBabies = 0;
}

// --- scoring ---------------------------------------------------------------------------------

void ScoreKeeper::addReleaseBabiesEggScore(uint32_t babies, uint32_t eggType, bool swarmFull) {
    // Counted in every mode and compared with the level's egg total when the zone is released.
    m_zoneEggsBroken += 1;
    if (ZoruGlobal::m_isTutorialZoneMode && m_tutorialStage == 1) {
        m_tutorialEggs += 1;
        interactiveTutorial_stageDataChanged();
    }
    m_zoneBabiesFreed += static_cast<int32_t>(babies);
    // The egg type counts from 0, so types 0, 1 and 2 weigh 1, 2 and 3. Ten babies from a type 1
    // egg in zone 11 outside the advanced mode give 2 * 2 * 10 * 1.5 = 60, or 6000 with a full
    // swarm. The fraction is dropped.
    const double raw = 2.0 * (eggType + 1) * (swarmFull ? 100.0 : 1.0) * babies * getZoneMultiplier();
    const uint32_t points = static_cast<uint32_t>(raw);
    if (eggType == 1) m_eggBBroken = true;
    if (eggType == 2) m_eggCBroken = true;
    hud()->addScore(points);
}

void ScoreKeeper::addReleaseBabiesGalaxyScore(int32_t planetType, int32_t life) {
    (void)life;
    ScoreUI* ui = hud();
    // A bonus planet hands over 0 points and returns before the zone's accounting, so it touches
    // neither the no-hit streak nor the skill entries, planet counts or profile totals.
    if (ZoruGlobal::m_bonusPlanetMode) {
        releaseBonusPlanetTimer();
        ui->initBabiesCounting(0, m_starCount, planetType);
        ui->initBonusPlanetScore(false);
        flurry_addCheckPoint("flurry_bonusfin");
        return;
    }
    const int32_t a = m_babiesSaved[0];
    const int32_t b = m_babiesSaved[1];
    const int32_t c = m_babiesSaved[2];
    platform::logLine("babies saved %d %d %d\n", a, b, c);
    const int32_t n = a + b + c;
    m_totalBabiesSaved += n;

    // The share of the zone's freed babies brought out, in floating point: an integer share
    // would be 0 for every zone that lost a single baby.
    uint64_t skill = 0;
    // A zone that freed no babies gets skill 0, which also avoids a division by zero.
    if (m_zoneBabiesFreed > 0) {
        // Percentage brought out times the zone number less one: 45 of 60 babies with m_zone at 5
        // give 0.75 * 100 * 4 = 300. With m_zone at 1 the entry is 0.
        skill = static_cast<uint64_t>(static_cast<double>(n) / static_cast<double>(m_zoneBabiesFreed) *
                                      100.0 * static_cast<double>(m_zone - 1));
    }
    m_skillPoints.push_back(skill);

    // The weighted sum is multiplied by the head count, so twice the babies of the same mix earn
    // four times the points. With 10, 5 and 0 saved in zone 1 it is 2 * 20 * 15 = 600.
    const uint32_t points = static_cast<uint32_t>(2.0 * (a + 2 * b + 3 * c) * n * getZoneMultiplier());
    platform::logLine(": babies %d\n", static_cast<int>(points));
    ui->initBabiesCounting(points, m_starCount, planetType);

    UserPref* pref = UserPref::Instance();
    // Stars go to the profile neither in zone 1 nor in the zone a run was resumed in.
    if (m_zone != 1 && !m_resumedFromCheckpoint) {
        pref->addStarCount(planetType, static_cast<uint32_t>(m_starCount));
    }
    if (m_eggBBroken) pref->checkAndUpdateGeneric(UP_BABIES_B_FOUND, 1, false);
    if (m_eggCBroken) pref->checkAndUpdateGeneric(UP_BABIES_C_FOUND, 1, false);

    // The streak has to rise before the check, which looks for exact lengths. One hit in the zone
    // sets it back to 0.
    if (!m_wasHitInZone) {
        m_noHitStreak += 1;
        checkAndApplyArchievement(ARCHIVEMENT_FULL_LIFE);
        platform::logLine("%d number of full life\n", m_noHitStreak);
    } else {
        m_noHitStreak = 0;
    }
    m_wasHitInZone = false;

    // Just these four ids count towards the planet awards; any other id changes no counter.
    switch (planetType) {
        case 10000:
            m_planetZoneCount[0] += 1;
            checkAndApplyArchievement(ARCHIVEMENT_BLUE_PLANET);
            break;
        case 10002:
            m_planetZoneCount[1] += 1;
            checkAndApplyArchievement(ARCHIVEMENT_GREEN_PLANET);
            break;
        case 10003:
            m_planetZoneCount[2] += 1;
            checkAndApplyArchievement(ARCHIVEMENT_ORANGE_PLANET);
            break;
        case 10004:
            m_planetZoneCount[3] += 1;
            checkAndApplyArchievement(ARCHIVEMENT_PURPLE_PLANET);
            break;
        default:
            break;
    }
    // Both checks need the zone number and the broken eggs as they stand now, since
    // initializeNewStage changes them.
    checkAndApplyArchievement(ARCHIVEMENT_ZONE);
    checkAndApplyArchievement(ARCHIVEMENT_EGGS_BROKEN);

    pref->checkAndAdditionGeneric(UP_RELEASED_BABIES_CNT, static_cast<uint32_t>(n), true);
    // Counted once: babies still lost after the release (on the way out) are added at the next
    // stage or at game over.
    pref->checkAndAdditionGeneric(UP_DEAD_BABIES_CNT, static_cast<uint32_t>(m_zoneDeadBabies), true);
    m_zoneDeadBabies = 0;
    // Emptied here because initializeNewStage does not do it. Otherwise these babies would be paid
    // again at the next release.
    m_babiesSaved[0] = m_babiesSaved[1] = m_babiesSaved[2] = 0;
}

// Codes 1 to 6 scale with the zone, 100 to 105 have a fixed value per mode, and 200 to 208 are
// flat and stay out of the combo. An unknown code is worth 0 but leaves combo true, so it still
// takes a place in the combo and raises the weight of later kills.
uint32_t ScoreKeeper::killCodePoints(uint32_t code, bool advanced, double multiplier, bool& combo) {
    combo = true;
    switch (code) {
        case 1:
        case 2:
        case 3:
        case 4:
            return static_cast<uint32_t>(1000 * multiplier);
        case 5:
            return static_cast<uint32_t>(50 * multiplier);
        case 6:
            return static_cast<uint32_t>(200 * multiplier);
        case 100:
            return advanced ? 4 : 3;
        case 101:
            return advanced ? 8 : 5;
        case 102:
            return advanced ? 16 : 12;
        case 103:
            return advanced ? 35 : 30;
        case 104:
            return advanced ? 30 : 25;
        case 105:
            return advanced ? 60 : 55;
        default:
            break;
    }
    static constexpr uint32_t kItemPoints[9] = {100, 500, 800, 300, 700, 1000, 600, 900, 400};
    if (code >= 200 && code <= 208) {
        combo = false;
        // Code 208 is the one item whose value depends on the mode: 650 here, 400 from the table
        // in the advanced mode.
        if (code == 208 && !advanced) return 650;
        return kItemPoints[code - 200];
    }
    return 0;
}

// Records one scoring event. The counters and flags are updated before each achievement check,
// because the checks read them.
void ScoreKeeper::addMonsterKillScore(uint32_t code) {
    // Restarted by every code, items included. An item does not join a combo but keeps a running
    // one alive for another second.
    m_comboTimer = 1.0f;
    m_comboIdle = false;
    bool combo = true;
    const uint32_t points = killCodePoints(code, isAdvanced(), getZoneMultiplier(), combo);
    const int32_t kind = planetKindIndex(ZoruGlobal::m_currentPlanetID);
    if (code >= 1 && code <= 4) {
        m_bossKills += 1;
        checkAndApplyArchievement(ARCHIVEMENT_BOSS_KILLS);
        // The twelve flags are three groups of four planet kinds: 0 to 3 for code 5, 4 to 7 for
        // code 6, 8 to 11 for codes 1 to 4. Code 6 on planet 10003 sets flag 4 + 2 = 6.
        m_killFlags[8 + kind] = true;
        checkAndApplyArchievement(ARCHIVEMENT_ALL_MONSTER_KINDS);
    } else if (code == 5) {
        m_killFlags[kind] = true;
        checkAndApplyArchievement(ARCHIVEMENT_ALL_MONSTER_KINDS);
        if (ZoruGlobal::m_isTutorialZoneMode) {
            if (m_tutorialStage == 3) {
                m_tutorialKills += 1;
                interactiveTutorial_stageDataChanged();
            } else if (m_tutorialStage == 4 && ScoreKeeperLinks::avatarHasPower()) {
                m_tutorialPowerKills += 1;
                interactiveTutorial_stageDataChanged();
            }
        }
    } else if (code == 6) {
        m_killFlags[4 + kind] = true;
        checkAndApplyArchievement(ARCHIVEMENT_ALL_MONSTER_KINDS);
    }
    if (ZoruGlobal::m_bonusPlanetMode && code >= 100 && code <= 199) m_bonusEggsDestroyed += 1;

    // Items are paid at once, without a multiplier, and return before the kill counters.
    if (!combo) {
        hud()->addScore(points);
        return;
    }
    m_comboScores.push_back(points);
    m_comboKillCount += 1;
    if (ZoruGlobal::m_bonusPlanetMode) {
        // On the bonus planet the count is shown at each kill; elsewhere the text waits for the
        // end of the combo.
        hud()->setComboText(m_comboKillCount);
        m_bonusSpeed = std::min(100.0f, m_bonusSpeed + 6.6666665f);
        ScoreKeeperLinks::avatarSpeedChanged();
        return;
    }
    // Counts every code that joins the combo outside the bonus planet, so codes 100 to 105 raise
    // it as well as 1 to 6.
    m_monsterKills += 1;
    checkAndApplyArchievement(ARCHIVEMENT_MONSTER_KILLS);
    platform::logLine("killed : %d\n", m_monsterKills);
}

void ScoreKeeper::addAStar() {
    // Stops at 3, so further stars change nothing.
    m_starCount = std::min(3, m_starCount + 1);
    hud()->updateSmallStarUI(m_starCount);
}

// Drops the stored points without paying them; comboUpdate therefore adds them to the score before
// it calls this.
void ScoreKeeper::resetComboCounter() {
    m_comboKillCount = 0;
    m_comboTimer = 0;
    m_comboScores.clear();
}

// --- bonus planet ----------------------------------------------------------------------------

void ScoreKeeper::initializeBonusPlanetTimer() {
    m_bonusState = 0;
    m_bonusTimer = 60;
    m_bonusKeyTaken = false;
    m_lowTimeWarned = false;
    m_bonusSpeed = 0;
}

void ScoreKeeper::releaseBonusPlanetTimer() {
    m_bonusState = -1;
    m_bonusSpeed = 0;
    m_bonusKeyTaken = true;
}

void ScoreKeeper::cancelPlanetDestruction() {
    // Works during the second countdown alone. Moving to state 2 stops that countdown, so it does
    // not reach the point where it starts the breakaway.
    if (m_bonusState != 1) return;
    m_bonusState = 2;
    ScoreKeeperLinks::startShake();
}

void ScoreKeeper::reduceBonusPlanetLife() {
    m_bonusLife -= 1;
    if (m_bonusLife >= 1) {
        hud()->setBonusLife(m_bonusLife);
        return;
    }
    // The last life is not lost but costs part of the bonus score. Zeroing the timer ends the
    // running combo at the next unpaused update, so its points are added after the cut.
    m_bonusLife = 1;
    hud()->reduceBonusScoreTenPercent();
    m_comboTimer = 0;
}

// Takes in the combo still running, which comboUpdate has not recorded yet. Asking can thus raise
// the stored maximum.
std::pair<int32_t, int32_t> ScoreKeeper::getBonusPlanetStat() {
    if (ZoruGlobal::m_bonusPlanetMode) {
        m_bonusMaxCombo = std::max(m_bonusMaxCombo, static_cast<int32_t>(m_comboScores.size()));
    }
    return {m_bonusEggsDestroyed, m_bonusMaxCombo};
}

// --- achievements ----------------------------------------------------------------------------

void ScoreKeeper::checkAndApplyArchievement(ARCHIVEMENT_UPDATE_TYPE type) {
    // Awards are given in the advanced mode alone, and not in the tutorial.
    if (!isAdvanced() || ZoruGlobal::m_isTutorialZoneMode) return;
    auto award = [type](int which) {
        if (const char* id = getAchievementId(type, which)) awardAchievement(id, 100);
    };
    switch (type) {
        case ARCHIVEMENT_MONSTER_KILLS:
            if (m_monsterKills == 50) award(0);
            if (m_monsterKills == 100) award(1);
            if (m_monsterKills == 200) award(2);
            break;
        case ARCHIVEMENT_BOSS_KILLS: {
            static constexpr int kAt[4] = {1, 3, 5, 10};
            for (int i = 0; i < 4; ++i)
                if (m_bossKills == kAt[i]) award(i);
            break;
        }
        case ARCHIVEMENT_ALL_MONSTER_KINDS:
            if (std::all_of(std::begin(m_killFlags), std::end(m_killFlags), [](bool f) { return f; }))
                award(0);
            break;
        case ARCHIVEMENT_COMBO:
            // Tested with >= because the record can jump: going from 2 straight to 7 has to give
            // both the award for 3 and the one for 6.
            if (m_bestCombo >= 3) {
                award(0);
                if (m_bestCombo >= 6) {
                    award(1);
                    if (m_bestCombo >= 9) award(2);
                }
            }
            break;
        case ARCHIVEMENT_FULL_LIFE: {
            static constexpr int kAt[4] = {3, 6, 9, 12};
            for (int i = 0; i < 4; ++i)
                if (m_noHitStreak == kAt[i]) award(i);
            break;
        }
        case ARCHIVEMENT_BLUE_PLANET:
        case ARCHIVEMENT_GREEN_PLANET:
        case ARCHIVEMENT_ORANGE_PLANET:
        case ARCHIVEMENT_PURPLE_PLANET: {
            // The four planet types must stay together in the enum, in the order of
            // m_planetZoneCount, for this difference to be a valid index.
            const int i = static_cast<int>(type) - static_cast<int>(ARCHIVEMENT_BLUE_PLANET);
            if (m_planetZoneCount[i] == 3) award(0);
            if (std::all_of(std::begin(m_planetZoneCount), std::end(m_planetZoneCount),
                            [](int32_t c) { return c != 0; }))
                award(1);
            break;
        }
        case ARCHIVEMENT_ZONE:
            if (m_zone == 5) award(0);
            if (m_zone == 10) award(1);
            if (m_zone == 15) award(2);
            break;
        case ARCHIVEMENT_EGGS_BROKEN: {
            const t_levelData* row = LevelDataMgr::Instance()->getLevelData(-1);
            if (row == nullptr) break;
            int32_t total = 0;
            for (int32_t e : row->eggCnt) total += e;
            // Keeps a level without eggs from dividing by zero.
            if (total <= 0) break;
            const double r = static_cast<double>(m_zoneEggsBroken) / total;
            // The tests are independent, so a high share earns the lower awards too: 30 of 40 eggs
            // give 0.75 and with it awards 1 and 2.
            if (r >= 1) award(0);
            if (r >= 0.75) award(1);
            if (r >= 0.5) award(2);
            break;
        }
    }
}

const char* ScoreKeeper::getAchievementId(ARCHIVEMENT_UPDATE_TYPE type, int award) {
    // Takes the table by reference to keep its array type, from which std::size gets the length.
    // An award number outside the table gives null, which the caller skips.
    auto pick = [award](const auto& ids) -> const char* {
        const int n = static_cast<int>(std::size(ids));
        return award >= 0 && award < n ? ids[award] : nullptr;
    };
    switch (type) {
        case ARCHIVEMENT_MONSTER_KILLS:
            return pick(kMonsterKillIds);
        case ARCHIVEMENT_BOSS_KILLS:
            return pick(kBossKillIds);
        case ARCHIVEMENT_ALL_MONSTER_KINDS:
            return pick(kAllKindsIds);
        case ARCHIVEMENT_COMBO:
            return pick(kComboIds);
        case ARCHIVEMENT_FULL_LIFE:
            return pick(kFullLifeIds);
        case ARCHIVEMENT_BLUE_PLANET:
            return pick(kBlueIds);
        case ARCHIVEMENT_GREEN_PLANET:
            return pick(kGreenIds);
        case ARCHIVEMENT_ORANGE_PLANET:
            return pick(kOrangeIds);
        case ARCHIVEMENT_PURPLE_PLANET:
            return pick(kPurpleIds);
        case ARCHIVEMENT_ZONE:
            return pick(kZoneIds);
        case ARCHIVEMENT_EGGS_BROKEN:
            return pick(kEggIds);
    }
    return nullptr;
}

// --- interactive tutorial --------------------------------------------------------------------

void ScoreKeeper::initializeInteractiveTutorial() {
    m_tutorialStage = 0;
    m_tutorialEggs = 0;
    m_tutorialTime = 0;
    m_tutorialTailHits = 0;
    m_tutorialKills = 0;
    m_tutorialPowerKills = 0;
    hud()->initializeInteractiveTutorial();
    // Holds back progress reports until the HUD announces the first stage through
    // changedDoneOnInteractiveTutorialUI.
    m_tutorialBusy = true;
}

void ScoreKeeper::finalizeInteractiveTutorial() {
    hud()->finalizeInteractiveTutorial();
}

// Called when the HUD has finished changing stage. Only here does the stage number move on and
// reporting open again.
void ScoreKeeper::changedDoneOnInteractiveTutorialUI(int32_t stage) {
    m_tutorialBusy = false;
    m_tutorialStage = stage;
    if (stage == 4) ScoreKeeperLinks::spawnExplosivePowerUp();
    if (stage == 2) ScoreKeeperLinks::spawnTutorialMonsters(2);
    platform::logLine("interactiveTutorial_stageDataChanged: stage %d change complete\n", stage);
}

void ScoreKeeper::interactiveTutorial_stageDataChanged() {
    // Events during a stage change may still raise their counters, but they can't complete the
    // stage a second time.
    if (m_tutorialBusy) return;
    ScoreUI* ui = hud();
    bool achieved = false;
    switch (m_tutorialStage) {
        case 0:
            platform::logLine("error!! interactiveTutorial_stageDataChanged\n");
            return;
        case 1:
            if (m_tutorialEggs > 0) ui->updateInteractiveCounter(0, m_tutorialEggs);
            if (m_tutorialEggs >= 10) ui->applyInteractiveTutorialComplete(0);
            achieved = m_tutorialEggs >= 10;
            break;
        case 2: {
            // Capped so the counter shown does not pass the goal of 20.
            const int32_t seconds = std::min(static_cast<int32_t>(m_tutorialTime), 20);
            if (m_tutorialTime > 0) ui->updateInteractiveCounter(0, seconds);
            if (m_tutorialTime >= 20) ui->applyInteractiveTutorialComplete(1);
            achieved = m_tutorialTime >= 20;
            break;
        }
        case 3:
            if (m_tutorialTailHits > 0) ui->updateInteractiveCounter(1, m_tutorialTailHits);
            if (m_tutorialKills > 0) ui->updateInteractiveCounter(0, m_tutorialKills);
            if (m_tutorialTailHits > 4) ui->applyInteractiveTutorialComplete(2);
            if (m_tutorialKills > 4) ui->applyInteractiveTutorialComplete(3);
            // Both goals are needed, in either order, and each is marked on the HUD as soon as it
            // reaches 5.
            achieved = m_tutorialTailHits >= 5 && m_tutorialKills >= 5;
            break;
        case 4:
            if (m_tutorialPowerKills > 0) ui->updateInteractiveCounter(0, m_tutorialPowerKills);
            if (m_tutorialPowerKills > 9) ui->applyInteractiveTutorialComplete(4);
            achieved = m_tutorialPowerKills >= 10;
            break;
        case 5:
            return;
        default:
            platform::logLine("error!!!! interactiveTutorial_stageDataChanged\n");
            return;
    }
    if (!achieved) return;
    platform::logLine("interactiveTutorial_stageDataChanged: stage %d achieved\n", m_tutorialStage);
    // Just asks for the next stage; m_tutorialStage keeps its old value until the HUD reports
    // back.
    ui->loadNewInteractiveStage(m_tutorialStage + 1);
    m_tutorialBusy = true;
}

void ScoreKeeper::interactiveTutorial_hitWithTail() {
    // Tail strikes in other stages are not counted, so stage 3 begins from 0.
    if (m_tutorialStage != 3) return;
    m_tutorialTailHits += 1;
    interactiveTutorial_stageDataChanged();
}

void ScoreKeeper::interactiveTutorial_gotHit() {
    if (m_tutorialStage == 2) m_tutorialTime = 0;
}

// Enemies are allowed from stage 2, when the first monsters are spawned, and power-ups one stage
// later. Outside the tutorial zone both answers are false.
bool ScoreKeeper::interactiveTutorial_ableToSpawnEnemy() const {
    return ZoruGlobal::m_isTutorialZoneMode && m_tutorialStage >= 2;
}

bool ScoreKeeper::interactiveTutorial_ableToSpawnPowerUp() const {
    return ZoruGlobal::m_isTutorialZoneMode && m_tutorialStage >= 3;
}
