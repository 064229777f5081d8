// The heads-up display of a run: score, bonus score, swarm size, the swarm gauge with the
// required-babies marker (or the bonus timer), five lives, the zone's stars, the combo pop-up,
// the "-10%" penalty, the virtual pad, the stage banner and the end-of-zone babies count; and
// the three teaching overlays. Its own rules are three: the star bonus of the end-of-zone
// count, whether a jump is allowed, and the bonus gauge's warning.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "src/app/Singleton.h"

class BarItem_Base;
class EnemyIndicator;
class NumberCounter;
class ProgressBarControl;
class RotatingLabel;
class PauseMenuUI;
class SimpleLabel;
class GameLayer;

namespace platform {
class Menu;
class ParticleSystem;
class Sprite;
class SpriteSheet;
}  // namespace platform

class ScoreUI : public platform::Node, public Singleton<ScoreUI> {
public:
    // A "-10%" penalty on its way: the label, its age and its angle. The labels are made once
    // and reused, so a hit costs no allocation.
    struct t_minusTenData {
        SimpleLabel* label = nullptr;
        float age = 0;
        float angle = 0;
        bool active = false;
        uint32_t order = 0;
    };
    static constexpr int kMinusTenSlots = 8;

    ScoreUI();
    ~ScoreUI() override;

    // --- set-up --------------------------------------------------------------------------------
    void init(platform::Node* parent, platform::SpriteSheet* mainSheet, platform::SpriteSheet* additiveSheet,
              platform::SpriteSheet* topSheet);
    using platform::Node::init;
    void reset();
    bool isInitialized() const { return m_initialized; }

    // --- score ---------------------------------------------------------------------------------
    void addScore(uint32_t n);
    void setScore(uint32_t n);
    void initScore(uint32_t n);
    // The score the HUD is counting to (what the run has earned so far).
    uint32_t getScore() const;
    void addBonusScore(uint32_t n);
    void initBonusPlanetScore(bool show);
    uint32_t getBonusScore() const { return m_bonusScore; }
    void reduceBonusScoreTenPercent();
    void setComboText(int32_t n);
    void resetComboLabel();
    // The combo pop-up's number; null before init.
    SimpleLabel* getComboLabel() const { return m_comboLabel; }

    // --- swarm gauge ---------------------------------------------------------------------------
    void initBabiesBar(int32_t max, int32_t required);
    void initBabiesBarForBonus(int32_t ignored);
    void resetBabiesBar();
    void addBabiesToBar(int32_t delta);
    void updateBabiesBarForBonus(int32_t value);
    void setBabiesScoreCount(int32_t n);
    void resetBabiesScoreCount();
    bool isOKToJump() const;

    // --- lives ---------------------------------------------------------------------------------
    void setLife(int32_t lives, bool immediate);
    void triggerLifeEffect();
    void blinkSideBar(bool on);
    void setBonusLife(int32_t n) { (void)n; }
    // Icon 0 to 4 ("life1" to "life5"); null before init or without a gauge.
    platform::Sprite* getLifeIcon(int i) const;
    // The swarm gauge read from its layout table; null before init or when it could not be
    // built (the HUD then goes on without it).
    ProgressBarControl* getGauge() const { return m_gauge; }

    // --- stars ---------------------------------------------------------------------------------
    void initSmallStarUI(int32_t planetId);
    void updateSmallStarUI(int32_t count);

    // --- zone flow -----------------------------------------------------------------------------
    void startInStage(int32_t planetId, bool checkpointSaved);
    void initBabiesCounting(uint32_t points, int32_t stars, int32_t planetId);
    void releaseBabiesCounting();
    // The end-of-zone count is running (started and not yet released).
    bool isBabiesCounting() const { return m_counting; }
    // The count has shown its whole target and handed it to the score.
    bool isBabiesCountingFinished() const;
    void deckIn(bool hideScore, bool force);
    void deckOut(bool force);
    void pauseMenuCalled(platform::Ref* sender);

    // --- pause ---------------------------------------------------------------------------------
    bool isPaused() const { return m_isPause; }
    void setPaused(bool paused) { m_isPause = paused; }
    PauseMenuUI* getPauseMenu() const { return m_pauseMenu; }
    // The invisible pause area over the gauge; its handler is pauseMenuCalled.
    platform::Menu* getPauseButton() const { return m_pauseButton; }

    // --- teaching overlays ---------------------------------------------------------------------
    void initializeTutorial(EnemyIndicator* indicator);
    void finalizeTutorial();
    void tutorialUpdate(float dt);
    void initializeNormalTutorial();
    void finalizeNormalTutorial();
    void normalTutorialUpdate(float dt);
    void initializeInteractiveTutorial();
    void finalizeInteractiveTutorial();
    void loadNewInteractiveStage(int32_t stage);
    void applyInteractiveTutorialComplete(int32_t objective);
    void updateInteractiveCounter(int32_t row, int32_t value, bool reset = false, int32_t stage = 0);
    void interactiveTutorialUpdate(float dt);

    // The game layer whose touch state drives the virtual pad.
    void setGameLayer(GameLayer* layer) { m_gameLayer = layer; }
    GameLayer* getGameLayer() const { return m_gameLayer; }

    // Per-frame steps.
    void update(float dt) override;
    void updateBabiesCounting(float dt);

    // --- state read by the game and by tests ---------------------------------------------------
    int32_t m_gaugeMax = 0;
    int32_t m_gaugeRequired = 0;
    int32_t m_gaugeCount = 0;
    bool m_deckOut = true;
    bool m_deckMoving = false;
    float m_deckProgress = 0;
    float m_stageTimer = 2.25f;
    bool m_checkpointShown = false;
    uint32_t m_countTarget = 0;
    double m_countShown = 0;
    double m_countRate = 0;
    float m_countPostTime = 0;
    bool m_countAdded = false;
    bool m_counting = false;
    int32_t m_lifeState[5] = {0, 0, 0, 0, 0};
    bool m_isPause = false;
    int32_t m_interactiveStage = -1;
    int32_t m_pendingStage = -1;
    bool m_interactiveOn = false;
    float m_interactiveAngle = -90;
    int32_t m_interactiveOrientation = 1;
    bool m_wellDoneRunning = false;
    float m_wellDoneTime = 0;
    bool m_objectiveDone[6] = {};
    float m_objectiveFade[6] = {};
    int32_t m_counterValues[2] = {0, 0};
    int32_t m_counterObjective[2] = {-1, -1};
    float m_comboTime = 0;
    int32_t m_lastCombo = 0;
    t_minusTenData m_minusTen[kMinusTenSlots];
    // The penalties showing now.
    int minusTenShowing() const;

private:
    void buildGauge();
    void placeDeck(float x);
    void updateCombo(float dt);
    void updateDeck(float dt);
    void updateStageBanner(float dt);
    void updateMinusTen(float dt);
    void clearMinusTen();
    void updateLives(float dt);
    void updateLifeEffect(float dt);
    void updateVirtualPad(float dt);
    // Sets an item's maximum, then its value (held to that maximum).
    void setGaugeItem(BarItem_Base* item, double value, double max, bool immediate);
    void addCountedTarget();
    platform::Sprite* makeFrame(platform::SpriteSheet* sheet, const std::string& frame, int z = 0);

    bool m_initialized = false;
    platform::Node* m_parent = nullptr;
    platform::SpriteSheet* m_mainSheet = nullptr;
    platform::SpriteSheet* m_additiveSheet = nullptr;
    platform::SpriteSheet* m_topSheet = nullptr;
    GameLayer* m_gameLayer = nullptr;
    PauseMenuUI* m_pauseMenu = nullptr;
    platform::Menu* m_pauseButton = nullptr;

    NumberCounter* m_scoreCounter = nullptr;
    NumberCounter* m_bonusCounter = nullptr;
    NumberCounter* m_babiesCounter = nullptr;
    uint32_t m_score = 0;
    uint32_t m_bonusScore = 0;

    // The gauge, turned -90 along the screen's edge, and the items the HUD drives by name
    // (each null when the table has no such item).
    ProgressBarControl* m_gauge = nullptr;
    BarItem_Base* m_gaugeSpeed = nullptr;
    BarItem_Base* m_gaugeLimit = nullptr;
    BarItem_Base* m_gaugeBonus = nullptr;
    BarItem_Base* m_gaugeBlink = nullptr;
    BarItem_Base* m_sideBar[2] = {nullptr, nullptr};
    BarItem_Base* m_lifeIcons[5] = {};
    float m_gaugeW = 0;
    float m_gaugeH = 0;
    float m_deckFrom = 0;
    float m_deckTo = 0;
    bool m_deckTarget = true;
    int32_t m_deckFrames = 0;
    float m_deckX = 0;

    // Combo pop-up.
    platform::Sprite* m_comboSkull = nullptr;
    platform::Sprite* m_comboEgg = nullptr;
    SimpleLabel* m_comboLabel = nullptr;
    platform::Sprite* m_comboIcon = nullptr;
    // Keeps the pop-up's icons and number upright for the way the device is held.
    RotatingLabel* m_comboRotator = nullptr;

    // Stage banner.
    platform::Sprite* m_bannerBg = nullptr;
    platform::Sprite* m_bannerCheckpoint = nullptr;
    platform::Sprite* m_bannerLights[3] = {};
    platform::Sprite* m_bannerCaption = nullptr;
    platform::Node* m_zoneNode = nullptr;
    SimpleLabel* m_zoneLabel = nullptr;
    platform::Sprite* m_zoneCaption = nullptr;
    platform::Sprite* m_bonusCaption = nullptr;
    platform::Sprite* m_tutorialCaption = nullptr;
    int32_t m_bannerPlanet = 10000;
    b2Vec2 m_bannerFrom{0, 0};
    b2Vec2 m_bannerTo{0, 0};

    // End-of-zone count.
    platform::Node* m_countOverlay = nullptr;
    platform::SpriteSheet* m_countSheet = nullptr;
    SimpleLabel* m_countLabel = nullptr;
    std::vector<platform::Sprite*> m_countPictures;
    platform::Sprite* m_countStars[3] = {};
    platform::Sprite* m_countBigStar = nullptr;
    int32_t m_countStarCount = 0;
    float m_starRevealTime = 0;
    int32_t m_starRevealIndex = 0;
    bool m_countBonus = false;
    float m_countLabelFrom[2] = {0, 0};

    // Small stars.
    int32_t m_smallStarPlanet = -1;
    uint32_t m_minusTenOrder = 0;
    platform::Sprite* m_starBorders[3] = {};
    platform::Sprite* m_smallStars[3] = {};

    // Life effect.
    platform::ParticleSystem* m_lifeParticle = nullptr;
    float m_lifeTimer = 0;
    platform::Sprite* m_lifeLight = nullptr;

    // Virtual pad.
    platform::Sprite* m_padBase = nullptr;
    platform::Sprite* m_padStick = nullptr;

    // Start hint.
    platform::Sprite* m_startPictures[2] = {};
    platform::Sprite* m_startArrow = nullptr;
    platform::Sprite* m_startArrow2 = nullptr;
    float m_arrowTime = 0;
    bool m_arrow2Shown = false;
    // How-to.
    platform::Sprite* m_howToPictures[5] = {};
    EnemyIndicator* m_howToIndicator = nullptr;
    float m_tutorialAngle = 0;
    int32_t m_tutorialOrientation = 1;
    int32_t m_tutorialShown = 0;
    float m_tutorialTimer = 0;
    // Interactive tutorial.
    platform::Sprite* m_objectiveIcons[6] = {};
    platform::Sprite* m_objectiveRings[6] = {};
    platform::Sprite* m_wellDone = nullptr;
    SimpleLabel* m_counterLabels[2] = {};
    float m_counterPulse[2] = {0, 0};
    platform::Sprite* m_moveLights[2] = {};
    platform::Sprite* m_panelFrames[3] = {};
    platform::Sprite* m_panelIcons[3] = {};
    platform::Sprite* m_panelCaptions[3] = {};

public:
    int32_t m_panelSlots[3] = {-1, -1, -1};
};
