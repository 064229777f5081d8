// The referee of a run: the zone number, every scoring event turned into points with the zone
// multiplier of the game mode, the kill combo, the bonus-planet countdown, the play clock, the
// run's counters for statistics and achievements, the interactive tutorial's stages and the
// game over. Draws nothing: points go to the HUD, lasting values to the profile.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "src/app/Singleton.h"

class ScoreKeeper : public Singleton<ScoreKeeper> {
public:
    enum ARCHIVEMENT_UPDATE_TYPE : int32_t {
        ARCHIVEMENT_MONSTER_KILLS = 0,
        ARCHIVEMENT_BOSS_KILLS,
        ARCHIVEMENT_ALL_MONSTER_KINDS,
        ARCHIVEMENT_COMBO,
        ARCHIVEMENT_FULL_LIFE,
        ARCHIVEMENT_BLUE_PLANET,
        ARCHIVEMENT_GREEN_PLANET,
        ARCHIVEMENT_ORANGE_PLANET,
        ARCHIVEMENT_PURPLE_PLANET,
        ARCHIVEMENT_ZONE,
        ARCHIVEMENT_EGGS_BROKEN,
    };

    ScoreKeeper();
    ~ScoreKeeper() override;

    // --- every frame ---------------------------------------------------------------------------
    void ScoreKeeperMainUpdate(float dt);
    void comboUpdate(float dt);
    void updateBonusPlanetTimer(float dt);
    void playTimeUpdate(float dt);

    // --- run and zone --------------------------------------------------------------------------
    void resetAllToIntialState(bool resume);
    void initializeNewStage();
    void triggerGameOver();

    // --- scoring -------------------------------------------------------------------------------
    void addReleaseBabiesEggScore(uint32_t babies, uint32_t eggType, bool swarmFull);
    void addReleaseBabiesGalaxyScore(int32_t planetType, int32_t life);
    void addMonsterKillScore(uint32_t code);
    void addAStar();
    // The zone multiplier of the current zone and game mode.
    double getZoneMultiplier() const;

    // --- bonus planet --------------------------------------------------------------------------
    void initializeBonusPlanetTimer();
    void releaseBonusPlanetTimer();
    void cancelPlanetDestruction();
    bool isBonusKeyAccessible() const { return m_bonusState == 1; }
    void reduceBonusPlanetLife();
    float getComboBonusPlanetSpeed() const { return m_bonusSpeed; }
    // (bonus eggs destroyed, longest bonus combo)
    std::pair<int32_t, int32_t> getBonusPlanetStat();

    // --- interactive tutorial ------------------------------------------------------------------
    void initializeInteractiveTutorial();
    void finalizeInteractiveTutorial();
    void changedDoneOnInteractiveTutorialUI(int32_t stage);
    void interactiveTutorial_stageDataChanged();
    void interactiveTutorial_hitWithTail();
    void interactiveTutorial_gotHit();
    bool interactiveTutorial_ableToSpawnEnemy() const;
    bool interactiveTutorial_ableToSpawnPowerUp() const;

    // --- queries -------------------------------------------------------------------------------
    uint64_t getSkillLevel() const;
    void checkAndApplyArchievement(ARCHIVEMENT_UPDATE_TYPE type);
    // The host's identifier of one award of a kind, in the order the kind's awards are checked
    // (for the four planet kinds: 0 is that planet's own award, 1 the one for all four);
    // null for an award the kind does not have. 26 awards in all.
    static const char* getAchievementId(ARCHIVEMENT_UPDATE_TYPE type, int award);
    void resetComboCounter();
    void processArchievement(int32_t id, int32_t progress) {
        (void)id;
        (void)progress;
    }

    // Points of a kill code, by game mode; `combo` tells whether the code joins the combo.
    static uint32_t killCodePoints(uint32_t code, bool advanced, double multiplier, bool& combo);
    // Planet kind index of the kill flags: 10000/10001 -> 0, 10002 -> 1, 10003 -> 2, 10004 -> 3.
    static int32_t planetKindIndex(int32_t planetId);

    bool m_isGameOver = false;
    int32_t m_zone = 1;
    int32_t m_comboKillCount = 0;
    std::vector<uint32_t> m_comboScores;
    float m_comboTimer = 0;
    int32_t m_starCount = 0;
    int32_t m_totalBabiesSaved = 0;
    int32_t m_zoneBabiesFreed = 0;
    int32_t m_babiesSaved[3] = {0, 0, 0};
    float m_bonusTimer = 0;
    float m_eggExplodeTimer = 0;
    int16_t m_bonusState = -1;
    bool m_bonusKeyTaken = true;
    float m_bonusSpeed = 0;
    bool m_comboIdle = true;
    bool m_allEggsExploded = false;
    bool m_lowTimeWarned = false;
    std::vector<uint64_t> m_skillPoints;
    uint64_t m_playTime = 0;
    float m_playTimeAccum = 0;
    bool m_eggBBroken = false;
    bool m_eggCBroken = false;
    int32_t m_bonusLife = 0;
    int32_t m_planetZoneCount[4] = {0, 0, 0, 0};
    int32_t m_monsterKills = 0;
    int32_t m_bossKills = 0;
    bool m_killFlags[12] = {};
    uint32_t m_bestCombo = 0;
    int32_t m_noHitStreak = 0;
    int32_t m_zoneDeadBabies = 0;
    int32_t m_zoneEggsBroken = 0;
    int32_t m_bonusMaxCombo = 0;
    int32_t m_bonusEggsDestroyed = 0;
    bool m_wasHitInZone = false;
    bool m_resumedFromCheckpoint = false;
    int32_t m_tutorialStage = 0;
    int32_t m_tutorialEggs = 0;
    float m_tutorialTime = 0;
    int32_t m_tutorialTailHits = 0;
    int32_t m_tutorialKills = 0;
    int32_t m_tutorialPowerKills = 0;
    bool m_tutorialBusy = false;

private:
    bool isPaused() const;
    bool isAdvanced() const;
};
