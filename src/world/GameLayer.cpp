#include "src/world/GameLayer.h"

#include <box2d/b2_world.h>

#include <cmath>
#include <cstdlib>

#include "platform/core/ActionComposite.h"
#include "platform/core/ActionFade.h"
#include "platform/core/ActionInstant.h"
#include "platform/core/ActionInterval.h"
#include "platform/core/Camera.h"
#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/UtilSeed.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/data/LevelDataMgr.h"
#include "src/fx/FlashEffect.h"
#include "src/fx/ParticleMgr.h"
#include "src/fx/SwarmRibbons.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/swarm/BonusPlanetDebrisMgr.h"
#include "src/ui/BonusUI.h"
#include "src/ui/ScoreUI.h"
#include "src/world/BlockElements.h"
#include "src/world/EnvironmentalEffect.h"
#include "src/world/GameRunLinks.h"
#include "src/world/InnerSphere.h"
#include "src/world/InnerSphereContainer.h"
#include "src/world/PlanetDataContainer.h"
#include "src/world/PlanetMgr.h"
#include "src/world/Player.h"

namespace {

constexpr int32_t kFirstPlanetId = 10000;
constexpr int32_t kBonusPlanetId = 10001;
constexpr int32_t kFirstStageId = 50000;
constexpr float kMinLength = 1.1920929e-7f;
// The shared particle effects the pool builds up front: baby death, baby hit, enemy hit,
// sentinel death, warrior death, boss death.
constexpr PARTICLE_UNIQ_ID kUpFrontParticles[] = {0, 1, 2, 3, 7, 11};
// The front-end sheets a run no longer needs.
constexpr const char* kFrontEndSheets[] = {"UIPack001", "UIPack002", "UIPack003", "UIPack004_option",
                                           "UIPack005_tutorialfin"};
constexpr SFX_TYPE kShakeSound = static_cast<SFX_TYPE>(38);

float tabletFactor() {
    return isiPad() ? 2.0f : 1.0f;
}
std::string hd(const std::string& base, const char* extension) {
    return base + (isiPad() ? "-hd" : "") + extension;
}

const platform::TexParams kRepeatLinear{platform::TexParams::kLinear, platform::TexParams::kLinear,
                                        platform::TexParams::kRepeat, platform::TexParams::kRepeat};

const platform::BlendFunc kAdditive{770, 1};

ScoreUI* hud() {
    return ScoreUI::m_instance;
}
bool pauseMenuOpen() {
    return hud() != nullptr && hud()->isPaused();
}

MUSIC_TYPE stageMusic(int32_t planetId) {
    if (planetId >= 10000 && planetId <= 10004) return static_cast<MUSIC_TYPE>(planetId - 10000 + 1);
    return static_cast<MUSIC_TYPE>(-1);
}

void dropTexture(platform::Texture*& texture) {
    if (texture != nullptr) texture->release();
    texture = nullptr;
}

}  // namespace

GameLayer::GameLayer() = default;

GameLayer::~GameLayer() {
    // A layer that was built but never torn down (a failed scene) still lets its textures go.
    dropTexture(m_ribbonTexture);
    dropTexture(m_lightingTexture);
    dropTexture(m_powerLightTexture);
    dropTexture(m_trailTexture);
    if (m_player != nullptr) {
        m_player->release();
        m_player = nullptr;
    }
    delete m_planetMgr;
    m_planetMgr = nullptr;
}

GameLayer* GameLayer::node(bool fromCheckpoint) {
    auto* layer = new GameLayer();
    if (!layer->init(fromCheckpoint)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// --- building -------------------------------------------------------------------------------------

bool GameLayer::init(bool fromCheckpoint) {
    Util::reseed();
    GameRunLinks::install();

    ParticleMgr::Instance();
    PlanetDataContainer::Instance();
    InnerSphereContainer::Instance();
    LevelDataMgr::Instance();
    ScoreKeeper::Instance();
    Player::Instance();
    BonusPlanetDebrisMgr::Instance();
    ZoruGlobal::m_flashEffect = FlashEffect::create();
    ZoruGlobal::m_bonusPlanetMode = false;
    SoundMgr::Instance()->preLoadInGameEffect();

    if (!initWithColor(platform::Color4B{0, 0, 0, 0})) return false;
    const platform::Size win = platform::Director::instance().getWinSize();

    int32_t stageId = kFirstStageId;
    ZoruGlobal::m_currentPlanetID = kFirstPlanetId;
    if (fromCheckpoint) {
        const t_checkpoint& saved = UserPref::Instance()->getCheckpoint();
        ZoruGlobal::m_currentPlanetID = saved.planetId;
        stageId = saved.planetUid;
    }
    ScoreKeeper::Instance()->resetAllToIntialState(fromCheckpoint);

    buildDrawingTree();
    loadStripTextures();

    newPlanetMgr(stageId);
    m_player = Player::Instance();
    m_player->retain();
    m_player->m_planetMgr = m_planetMgr;
    m_player->init(this);

    buildBackdrop();
    m_cameraFollower = platform::Node::create();
    m_cameraFollower->setPosition(0, 0);
    addChild(m_cameraFollower, 0);
    m_outerParticles = nullptr;

    newEnvironmentalEffect(3);
    newInnerSphere(stageId, false, 2);

    m_blackOverlay = makeOverlay("blackTex.png");
    m_whiteOverlay = makeOverlay("whiteTex.png");

    ParticleMgr::Instance()->initWithLayer(this);
    for (PARTICLE_UNIQ_ID id : kUpFrontParticles) ParticleMgr::Instance()->initEmitter(id);

    if (hud() != nullptr) hud()->setGameLayer(this);
    m_controlType = UserPref::Instance()->getControlType();

    SoundMgr::Instance()->preloadByStage(ZoruGlobal::m_currentPlanetID);
    playStageMusic(ZoruGlobal::m_currentPlanetID);

    if ((fromCheckpoint || ZoruGlobal::m_isTutorialZoneMode) && hud() != nullptr)
        hud()->startInStage(ZoruGlobal::m_currentPlanetID, false);
    (void)win;
    return true;
}

void GameLayer::buildDrawingTree() {
    const platform::Size win = platform::Director::instance().getWinSize();
    const platform::Vec2 centre(win.width / 2, win.height / 2);

    // The tablet's frame lists name the "-hd" pictures: a sheet made from the phone picture
    // would refuse every sprite built from them.
    ZoruGlobal::m_batchNode01 = platform::SpriteSheet::create(hd("normalBlend01", ".png"), 300);
    ZoruGlobal::m_batchNode02 = platform::SpriteSheet::create(hd("additiveBlend01", ".pvr"), 100);
    platform::Texture* normalTexture =
        ZoruGlobal::m_batchNode01 != nullptr ? ZoruGlobal::m_batchNode01->getTexture() : nullptr;
    ZoruGlobal::m_batchNode03 = platform::SpriteSheet::createWithTexture(normalTexture, 300);
    ZoruGlobal::m_particleNode1 = platform::Node::create();

    if (platform::SpriteSheet* sheet = ZoruGlobal::m_batchNode03) {
        sheet->setPosition(centre);
        addChild(sheet, 6);
    }
    if (platform::SpriteSheet* sheet = ZoruGlobal::m_batchNode01) {
        sheet->setPosition(centre);
        addChild(sheet, 8);
    }
    if (platform::SpriteSheet* sheet = ZoruGlobal::m_batchNode02) {
        sheet->setBlendFunc(kAdditive);
        sheet->setPosition(centre);
        addChild(sheet, 11);
    }
    ZoruGlobal::m_particleNode1->setPosition(centre);
    addChild(ZoruGlobal::m_particleNode1, 12);
    if (ZoruGlobal::m_flashEffect != nullptr) {
        ZoruGlobal::m_flashEffect->setPosition(centre);
        addChild(ZoruGlobal::m_flashEffect, 12);
    }
}

void GameLayer::loadStripTextures() {
    const platform::Size win = platform::Director::instance().getWinSize();
    const platform::Vec2 centre(win.width / 2, win.height / 2);
    auto load = [](const char* base) {
        platform::Texture* texture = platform::TextureCache::instance().addImage(hd(base, ".png"));
        if (texture == nullptr) return texture;
        texture->retain();
        texture->setTexParameters(kRepeatLinear);
        return texture;
    };
    m_ribbonTexture = load("ribbon01");
    m_lightingTexture = load("lighting1");
    m_powerLightTexture = load("power_light");
    m_trailTexture = load("trail1");

    auto strip = [&](platform::Texture* texture, bool additive, int z) {
        SwarmRibbons* ribbons = SwarmRibbons::create(texture);
        if (ribbons == nullptr) return ribbons;
        ribbons->setAddictive(additive);
        ribbons->setPosition(centre);
        addChild(ribbons, z);
        return ribbons;
    };
    ZoruGlobal::m_ribbons = strip(m_ribbonTexture, false, 7);
    ZoruGlobal::m_lighting = strip(m_lightingTexture, true, 11);
    ZoruGlobal::m_lighting2 = strip(m_powerLightTexture, true, 11);
    ZoruGlobal::m_torpedoTrail = strip(m_trailTexture, true, 11);
}

void GameLayer::newPlanetMgr(int32_t stageId) {
    const platform::Size win = platform::Director::instance().getWinSize();
    m_planetMgr = new PlanetMgr();
    platform::Node* root = m_planetMgr->init(stageId);
    if (root == nullptr && stageId != kFirstStageId) {
        // A stage id the planet data does not know (a damaged checkpoint): the field starts
        // from the first stage instead, so outer space still has planets to reach.
        platform::logLine("GameLayer: stage %d has no planet field; starting from %d\n", stageId,
                          kFirstStageId);
        m_planetMgr->releaseAll();
        delete m_planetMgr;
        m_planetMgr = new PlanetMgr();
        root = m_planetMgr->init(kFirstStageId);
    }
    if (root == nullptr) {
        platform::logLine("GameLayer: no planet field\n");
        return;
    }
    root->setPosition(win.width / 2, win.height / 2);
    root->setVisible(false);
    addChild(root, 1);
}

void GameLayer::buildBackdrop() {
    const platform::Size win = platform::Director::instance().getWinSize();
    m_background = platform::Sprite::create(hd("deepsea_bg", ".pvr"));
    if (m_background == nullptr) return;
    m_background->setPosition(win.width / 2, win.height / 2);
    m_background->setVisible(false);
    if (platform::Texture* texture = m_background->getTexture()) texture->setTexParameters(kRepeatLinear);
    float scale = 1.0f;
    if (isiPad())
        scale = 1.5f;
    else if (win.width > 480)
        scale = 1.3f;
    m_background->setScale(scale);
    addChild(m_background, 0);
}

void GameLayer::newEnvironmentalEffect(int zOrder) {
    m_environmentalEffect = EnvironmentalEffect::create();
    if (m_environmentalEffect == nullptr) return;
    m_environmentalEffect->init(getCamera(), m_player, ZoruGlobal::m_currentPlanetID);
    addChild(m_environmentalEffect, zOrder);
}

void GameLayer::newInnerSphere(int32_t stageId, bool bonus, int zOrder) {
    const platform::Size win = platform::Director::instance().getWinSize();
    m_innerSphere = InnerSphere::create();
    if (m_innerSphere == nullptr) return;
    m_innerSphere->setPosition(win.width / 2, win.height / 2);
    m_innerSphere->init(stageId, bonus);
    addChild(m_innerSphere, zOrder);
}

platform::Sprite* GameLayer::makeOverlay(const char* file) {
    const platform::Size win = platform::Director::instance().getWinSize();
    platform::Sprite* overlay = platform::Sprite::create(file, platform::Rect(0, 0, win.width, win.height));
    if (overlay == nullptr) return nullptr;
    overlay->setPosition(win.width / 2, win.height / 2);
    overlay->setVisible(false);
    addChild(overlay, 20);
    return overlay;
}

void GameLayer::removeInnerSphere() {
    if (m_innerSphere == nullptr) return;
    m_innerSphere->removeFromParentAndCleanup(true);
    m_innerSphere = nullptr;
}

void GameLayer::removeEnvironmentalEffect() {
    if (m_environmentalEffect == nullptr) return;
    m_environmentalEffect->removeFromParentAndCleanup(true);
    m_environmentalEffect = nullptr;
}

void GameLayer::removeOuterParticles() {
    if (m_outerParticles == nullptr) return;
    m_outerParticles->removeFromParentAndCleanup(true);
    m_outerParticles = nullptr;
}

void GameLayer::playStageMusic(int32_t planetId) {
    SoundMgr::Instance()->playMusic(stageMusic(planetId));
}

// --- stage lifecycle -----------------------------------------------------------------------------

void GameLayer::onEnter() {
    schedule(&GameLayer::updates);
    setTouchEnabled(true);
    platform::ColorLayer::onEnter();
}

void GameLayer::registerWithTouchDispatcher() {
    platform::TouchDispatcher::instance().addTargetedDelegate(this, 0, false);
}

void GameLayer::onEnterTransitionDidFinish() {
    platform::ColorLayer::onEnterTransitionDidFinish();
    platform::TextureCache& cache = platform::TextureCache::instance();
    for (const char* sheet : kFrontEndSheets) cache.removeTextureForKey(hd(sheet, ".png"));
}

void GameLayer::onExit() {
    unscheduleAllSelectors();
    platform::TouchDispatcher::instance().removeTargetedDelegate(this);
    platform::ColorLayer::onExit();
}

void GameLayer::unscheduleStuff() {
    unschedule(&GameLayer::updates);
}

// --- the frame ---------------------------------------------------------------------------------------

void GameLayer::updates(float dt) {
    if (m_player == nullptr) return;
    const int16_t state = m_player->m_state;
    const float step = state == PS_OUTER_FLIGHT ? dt : kStep;

    padSteering();
    if (ScoreKeeper* keeper = ScoreKeeper::m_instance) keeper->ScoreKeeperMainUpdate(step);
    if (!pauseMenuOpen())
        if (BonusPlanetDebrisMgr* debris = BonusPlanetDebrisMgr::m_instance) debris->update(step);

    const bool paused = pauseMenuOpen() && state <= PS_JUMP_OUT;
    m_player->updateMove(step, paused);

    bool innerPlay = false;
    switch (state) {
        case PS_INNER:
        case PS_INNER_RIM:
        case PS_JUMP_OUT:
        case PS_ENTER:
            innerPlayStep(paused, step);
            innerPlay = true;
            break;
        case PS_ZOOM_OUT:
            zoomOutStep();
            break;
        case PS_OUTER_FLIGHT:
            outerFlightStep();
            break;
        case PS_DIVE:
            m_player->m_state = PS_ZONE_CHANGE;
            if (m_blackOverlay != nullptr) m_blackOverlay->setVisible(true);
            break;
        case PS_ZONE_CHANGE:
            zoneChange();
            break;
        case PS_NEW_STAGE:
            newStage();
            break;
        case PS_FADE_IN:
            m_player->m_state = PS_ENTER;
            if (m_blackOverlay != nullptr) m_blackOverlay->setVisible(false);
            break;
        default:
            break;
    }

    cameraTail(state);
    if (m_environmentalEffect != nullptr) m_environmentalEffect->setActive(innerPlay);
    screenShake();
}

void GameLayer::padSteering() {
    if (!isOkToTouch()) {
        m_padActive = false;
        return;
    }
    if (!m_padActive || m_controlType != 1) return;
    const b2Vec2 delta(m_padCurrent.x - m_padCentre.x, m_padCurrent.y - m_padCentre.y);
    m_padLength = delta.Length();
    m_padDirection = m_padLength >= kMinLength ? b2Vec2(delta.x / m_padLength, delta.y / m_padLength) : delta;
    const BlockElements* blocks = m_player->m_blocks;
    const bool held = blocks != nullptr && blocks->getHoldState() == 1;
    if (m_padLength < kPadDeadZone * tabletFactor() || held) return;
    // The view's centre: view coordinates are those of the portrait surface, so its width is
    // the window's height.
    const platform::Size win = platform::Director::instance().getWinSize();
    m_player->moveTo(
        b2Vec2(win.height / 2 + 1000 * m_padDirection.x, win.width / 2 + 1000 * m_padDirection.y));
}

void GameLayer::innerPlayStep(bool paused, float step) {
    if (!paused) {
        const float physicsStep = m_player->m_timeScale * kStep;
        if (b2World* world = ZoruGlobal::m_physicsWorld)
            world->Step(physicsStep, kPreciseIterations, kPreciseIterations);
        if (b2World* world = ZoruGlobal::m_physicsWorldLowPrec)
            world->Step(physicsStep, kCoarseIterations, kCoarseIterations);
    }
    if (m_environmentalEffect != nullptr && !m_environmentalEffect->isVisible())
        m_environmentalEffect->setVisible(true);
    if (m_innerSphere != nullptr) {
        m_innerSphere->updateAnimation(step);
        if (ZoruGlobal::m_bonusPlanetMode && hud() != nullptr && hud()->isOKToJump())
            m_innerSphere->setRingShown(true);
    }
}

void GameLayer::zoomOutStep() {
    m_padActive = false;
    platform::Node* root = m_planetMgr != nullptr ? m_planetMgr->getRoot() : nullptr;
    if (root != nullptr && !root->isVisible()) {
        root->setVisible(true);
        const platform::Size win = platform::Director::instance().getWinSize();
        removeOuterParticles();
        m_outerParticles = platform::ParticleSystem::create("outer_bg_particle_test.plist");
        if (m_outerParticles != nullptr) {
            m_outerParticles->setAutoRemoveOnFinish(false);
            m_outerParticles->setScale(tabletFactor());
            m_outerParticles->setPosition(win.width / 2, win.height / 2);
            m_cameraFollower->addChild(m_outerParticles);
        }
        m_planetMgr->updateBonusPlanetStatus();
        SoundMgr::Instance()->stopAllEffect();
    }
    if (root != nullptr) root->setScale(Player::kOuterScale / m_player->m_zoom);
    if (m_planetMgr != nullptr)
        m_planetMgr->applyOpacity(static_cast<uint8_t>(std::clamp(m_player->m_planetFade, 0.0f, 1.0f) * 255));
    if (m_innerSphere != nullptr) m_innerSphere->setVisible(false);
    if (m_environmentalEffect != nullptr && m_environmentalEffect->isVisible())
        m_environmentalEffect->setVisible(false);
    if (m_innerSphere != nullptr) m_innerSphere->updateAnimation(kStep);
    if (hud() != nullptr) {
        if (ZoruGlobal::m_bonusPlanetMode)
            hud()->finalizeTutorial();
        else
            hud()->finalizeNormalTutorial();
    }
}

void GameLayer::outerFlightStep() {
    setShake(false);
    if (BonusUI::m_instance == nullptr) BonusUI::Instance()->init(getParent());
    if (m_whiteOverlay != nullptr && m_whiteOverlay->isVisible() && m_whiteOverlay->getOpacity() == 0)
        m_whiteOverlay->setVisible(false);
}

void GameLayer::zoneChange() {
    removeInnerSphere();

    int32_t planetId = ZoruGlobal::m_currentPlanetID;
    m_nextStageId = 0;
    if (m_planetMgr != nullptr && m_planetMgr->hasTarget()) {
        m_nextStageId = m_planetMgr->getTargetStageId();
        planetId = m_planetMgr->getTargetPlanetType();
    }
    ZoruGlobal::m_currentPlanetID = planetId;
    ZoruGlobal::m_bonusPlanetMode = planetId == kBonusPlanetId;

    UserPref* profile = UserPref::Instance();
    profile->addPlanetCounter(planetId);
    if (ZoruGlobal::m_bonusPlanetMode) profile->useAllBonusStar();

    if (m_planetMgr != nullptr) m_planetMgr->reorderAndCleanUpPlanetarySystem();
    m_player->m_state = PS_NEW_STAGE;
    if (m_planetMgr != nullptr && m_planetMgr->getRoot() != nullptr && m_planetMgr->getRoot()->isVisible())
        m_planetMgr->getRoot()->setVisible(false);

    removeOuterParticles();
    removeEnvironmentalEffect();
    if (!ZoruGlobal::m_bonusPlanetMode) newEnvironmentalEffect(3);

    if (ScoreKeeper* keeper = ScoreKeeper::m_instance)
        if (keeper->m_bonusState != -1) keeper->releaseBonusPlanetTimer();
    delete BonusUI::m_instance;
    platform::TextureCache::instance().removeUnusedTextures();
    if (BonusPlanetDebrisMgr* debris = BonusPlanetDebrisMgr::m_instance) debris->clearAll();
}

void GameLayer::newStage() {
    if (m_planetMgr != nullptr) m_planetMgr->clearTarget();
    newInnerSphere(m_nextStageId, ZoruGlobal::m_bonusPlanetMode, 1);

    bool saved = false;
    if (!ZoruGlobal::m_bonusPlanetMode)
        saved = UserPref::Instance()->saveCheckpoint(ZoruGlobal::m_currentPlanetID, m_nextStageId);

    m_player->m_state = PS_FADE_IN;
    if (hud() != nullptr) hud()->startInStage(ZoruGlobal::m_currentPlanetID, saved);

    const int32_t planetId = ZoruGlobal::m_currentPlanetID;
    if (planetId == kBonusPlanetId) {
        if (ScoreKeeper* keeper = ScoreKeeper::m_instance) keeper->initializeBonusPlanetTimer();
    } else {
        SoundMgr::Instance()->preloadByStage(planetId);
    }
    playStageMusic(planetId);
    // The profile's entered-a-stage flag (it keeps no count of visits).
    UserPref::Instance()->checkAndUpdateGeneric(UP_JUMPOUT_FLAG, 1, false);
    SoundMgr::Instance()->stopAllEffect();
}

void GameLayer::cameraTail(int16_t state) {
    float cx = 0, cy = 0, cz = 0;
    getCamera()->getCenterXYZ(&cx, &cy, &cz);
    const bool outer = state >= PS_ZOOM_OUT && state <= PS_NEW_STAGE;
    const platform::Size win = platform::Director::instance().getWinSize();
    const platform::Vec2 onScreen(cx + win.width / 2, cy + win.height / 2);
    if (m_background != nullptr) m_background->setVisible(outer);
    m_cameraFollower->setPosition(cx, cy);
    if (outer && m_background != nullptr) {
        const float tile = isiPad() ? 1024.0f : 512.0f;
        m_background->setTextureRect(
            platform::Rect(std::fmod(0.3f * cx, tile), -std::fmod(0.3f * cy, tile), tile, tile));
        m_background->setOpacity(255);
        m_background->setPosition(onScreen);
    }
    if (m_blackOverlay != nullptr && m_blackOverlay->isVisible()) m_blackOverlay->setPosition(onScreen);
    if (m_whiteOverlay != nullptr && m_whiteOverlay->isVisible()) m_whiteOverlay->setPosition(onScreen);
}

void GameLayer::screenShake() {
    if (!m_shake) return;
    float cx = 0, cy = 0, cz = 0;
    platform::Camera* camera = getCamera();
    camera->getCenterXYZ(&cx, &cy, &cz);
    auto offset = [] { return 2.0f * float((lrand48() % 1000) - 500) / 500.0f; };
    const float ox = offset();
    const float oy = offset();
    float ex = 0, ey = 0, ez = 0;
    camera->getEyeXYZ(&ex, &ey, &ez);
    camera->setCenterXYZ(cx + ox, cy + oy, cz);
    camera->setEyeXYZ(cx + ox, cy + oy, ez);
    if (!m_shakeSounded) {
        m_shakeSounded = true;
        SoundMgr::Instance()->playEffect(kShakeSound);
    }
}

void GameLayer::setShake(bool shake) {
    m_shake = shake;
    if (!shake) m_shakeSounded = false;
}

// --- restart and teardown ----------------------------------------------------------------------

void GameLayer::reset(bool fromCheckpoint) {
    SoundMgr::Instance()->stopAllEffect();
    setShake(false);

    ZoruGlobal::m_currentPlanetID = kFirstPlanetId;
    int32_t stageId = kFirstStageId;
    if (fromCheckpoint) {
        const t_checkpoint& saved = UserPref::Instance()->getCheckpoint();
        // The run restarts in the checkpoint's zone, so the zone's planet id is the saved one
        // too (the stage, its music and its ambient effect follow from it).
        ZoruGlobal::m_currentPlanetID = saved.planetId;
        stageId = saved.planetUid;
    } else {
        UserPref::Instance()->resetCheckpoint();
    }

    if (ScoreKeeper* keeper = ScoreKeeper::m_instance) keeper->resetAllToIntialState(fromCheckpoint);
    ZoruGlobal::m_bonusPlanetMode = false;
    if (m_whiteOverlay != nullptr) {
        m_whiteOverlay->stopAllActions();
        m_whiteOverlay->setVisible(false);
    }
    removeInnerSphere();
    platform::TextureCache::instance().removeUnusedTextures();

    if (m_planetMgr != nullptr) {
        if (platform::Node* root = m_planetMgr->getRoot()) root->removeFromParentAndCleanup(true);
        m_planetMgr->releaseAll();
        delete m_planetMgr;
        m_planetMgr = nullptr;
    }
    newPlanetMgr(stageId);
    m_player->m_planetMgr = m_planetMgr;
    m_player->reset();

    removeEnvironmentalEffect();
    removeOuterParticles();
    newEnvironmentalEffect(3);
    newInnerSphere(stageId, false, 2);

    if (fromCheckpoint && hud() != nullptr) hud()->startInStage(ZoruGlobal::m_currentPlanetID, false);
    SoundMgr::Instance()->preloadByStage(ZoruGlobal::m_currentPlanetID);
    playStageMusic(ZoruGlobal::m_currentPlanetID);
}

void GameLayer::destroyAll() {
    if (m_destroyed) return;
    m_destroyed = true;
    unscheduleAllSelectors();
    m_primaryTouch = nullptr;
    m_secondTouch = nullptr;
    m_padActive = false;

    if (m_player != nullptr) {
        m_player->clearAll();
        m_player->release();
        m_player = nullptr;
    }
    if (hud() != nullptr) hud()->setGameLayer(nullptr);
    if (m_planetMgr != nullptr) {
        m_planetMgr->releaseAll();
        delete m_planetMgr;
        m_planetMgr = nullptr;
    }
    removeInnerSphere();
    removeEnvironmentalEffect();
    removeOuterParticles();

    delete ParticleMgr::m_instance;
    delete PlanetDataContainer::m_instance;
    delete InnerSphereContainer::m_instance;
    delete ScoreKeeper::m_instance;
    delete Player::m_instance;
    delete LevelDataMgr::m_instance;
    delete BonusPlanetDebrisMgr::m_instance;

    if (SoundMgr* sound = SoundMgr::m_instance) {
        sound->stopAllEffect();
        sound->unloadAllInGameEffect();
    }
    removeAllChildrenWithCleanup(true);

    // Nothing of this run stays reachable through the globals.
    ZoruGlobal::m_batchNode01 = nullptr;
    ZoruGlobal::m_batchNode02 = nullptr;
    ZoruGlobal::m_batchNode03 = nullptr;
    ZoruGlobal::m_particleNode1 = nullptr;
    ZoruGlobal::m_ribbons = nullptr;
    ZoruGlobal::m_lighting = nullptr;
    ZoruGlobal::m_lighting2 = nullptr;
    ZoruGlobal::m_torpedoTrail = nullptr;
    ZoruGlobal::m_flashEffect = nullptr;
    ZoruGlobal::m_bubbleParticle = nullptr;
    ZoruGlobal::m_bubbleParticleSmall = nullptr;
    ZoruGlobal::m_bubbleParticleBig = nullptr;
    ZoruGlobal::m_bubbleParticleSinking = nullptr;
    ZoruGlobal::m_monsterBlood = nullptr;
    ZoruGlobal::m_fireParticle1 = nullptr;
    m_background = nullptr;
    m_blackOverlay = nullptr;
    m_whiteOverlay = nullptr;
    m_cameraFollower = nullptr;

    dropTexture(m_ribbonTexture);
    dropTexture(m_lightingTexture);
    dropTexture(m_powerLightTexture);
    dropTexture(m_trailTexture);
}

void GameLayer::returnFromBackground() {
    auto again = [](platform::Texture* texture) {
        if (texture != nullptr) texture->setTexParameters(kRepeatLinear);
    };
    if (m_background != nullptr) again(m_background->getTexture());
    again(m_ribbonTexture);
    again(m_lightingTexture);
    again(m_powerLightTexture);
    again(m_trailTexture);
    if (ZoruGlobal::m_ribbons != nullptr) ZoruGlobal::m_ribbons->setTexture(m_ribbonTexture);
    if (ZoruGlobal::m_lighting != nullptr) ZoruGlobal::m_lighting->setTexture(m_lightingTexture);
    if (ZoruGlobal::m_lighting2 != nullptr) ZoruGlobal::m_lighting2->setTexture(m_powerLightTexture);
    // The torpedo trail draws with a texture like the other three and loses it the same way.
    if (ZoruGlobal::m_torpedoTrail != nullptr) ZoruGlobal::m_torpedoTrail->setTexture(m_trailTexture);
}

// --- bonus planet end --------------------------------------------------------------------------

void GameLayer::initBreakaway() {
    if (m_whiteOverlay != nullptr) {
        m_whiteOverlay->stopAllActions();
        m_whiteOverlay->setOpacity(0);
        m_whiteOverlay->setVisible(true);
        m_whiteOverlay->runAction(platform::Sequence::createWithList(
            {platform::DelayTime::create(2.0f), platform::FadeIn::create(0.3f),
             platform::DelayTime::create(0.3f),
             platform::CallFunc::create(this, &GameLayer::finishPlanetDestroyedEffect),
             platform::FadeOut::create(0.5f)}));
    }
    if (m_innerSphere != nullptr) m_innerSphere->initBreakaway();
}

void GameLayer::finishPlanetDestroyedEffect() {
    if (m_player != nullptr) m_player->forceJumpOut();
}

// --- touches -------------------------------------------------------------------------------------------

bool GameLayer::isOkToTouch() const {
    if (m_player == nullptr) return false;
    const int16_t state = m_player->m_state;
    return (state == PS_INNER || state == PS_INNER_RIM) && !pauseMenuOpen();
}

void GameLayer::updateControlType() {
    m_controlType = UserPref::Instance()->getControlType();
    m_padActive = false;
}

b2Vec2 GameLayer::getSwipeDir(b2Vec2 start, b2Vec2 end) const {
    return getSwipeDirFor(start, end, tabletFactor());
}

b2Vec2 GameLayer::getSwipeDirFor(b2Vec2 start, b2Vec2 end, float tabletFactor) {
    b2Vec2 d = end - start;
    const float length = d.Length();
    if (length <= kSwipeMinDistance * tabletFactor) return b2Vec2(0, 0);
    if (length >= kMinLength) d *= 1.0f / length;
    return d;
}

float GameLayer::getTimeDifference(timeval start, timeval end) {
    const double ms =
        double(end.tv_sec - start.tv_sec) * 1000.0 + double(end.tv_usec - start.tv_usec) / 1000.0;
    return static_cast<float>(ms) + 0.5f;
}

timeval GameLayer::touchTime(const platform::Touch* touch, bool start) {
    const double seconds = start ? touch->getStartTime() : touch->getTime();
    timeval t{};
    t.tv_sec = static_cast<time_t>(std::floor(seconds));
    t.tv_usec = static_cast<suseconds_t>(std::llround((seconds - std::floor(seconds)) * 1e6));
    if (t.tv_usec >= 1000000) {
        t.tv_sec += 1;
        t.tv_usec -= 1000000;
    }
    return t;
}

bool GameLayer::ccTouchBegan(platform::Touch* touch) {
    beginTouch(touch);
    return true;
}

void GameLayer::beginTouch(platform::Touch* touch) {
    const platform::Vec2 gl = touch->getLocation();
    if (m_primaryTouch != nullptr) {
        if (m_secondTouch != nullptr || touch == m_primaryTouch) return;
        // A second finger only flicks: it neither steers nor moves the pad, and the first
        // finger's flick start stays where that finger began.
        m_secondTouch = touch;
        m_secondStartTime = touchTime(touch, true);
        m_secondStartPoint = gl;
        return;
    }
    m_primaryTouch = touch;
    m_secondTouch = nullptr;
    m_primaryPosition = gl;
    m_primaryStartTime = touchTime(touch, true);
    if (isOkToTouch()) {
        const platform::Vec2 view = touch->getLocationInView();
        if (m_controlType != 1) {
            m_player->moveTo(b2Vec2(view.x, view.y));
        } else {
            m_padCentre = view;
            m_padCurrent = view;
            m_padActive = true;
        }
    }
    m_primaryStartPoint = m_primaryPosition;
}

void GameLayer::ccTouchMoved(platform::Touch* touch) {
    if (m_primaryTouch == nullptr) {
        beginTouch(touch);
        return;
    }
    if (touch != m_primaryTouch) return;
    m_primaryPosition = touch->getLocation();
    if (!isOkToTouch()) return;
    const platform::Vec2 view = touch->getLocationInView();
    if (m_controlType == 1) {
        m_padCurrent = view;
        return;
    }
    const BlockElements* blocks = m_player->m_blocks;
    if (blocks != nullptr && blocks->getHoldState() == 1) return;
    m_player->moveTo(b2Vec2(view.x, view.y));
}

void GameLayer::ccTouchEnded(platform::Touch* touch) {
    endTouch(touch, false);
}

void GameLayer::ccTouchCancelled(platform::Touch* touch) {
    endTouch(touch, true);
}

void GameLayer::endTouch(platform::Touch* touch, bool cancelled) {
    const bool primary = touch == m_primaryTouch;
    const bool second = touch == m_secondTouch;
    if (primary) {
        m_primaryTouch = nullptr;
        m_padActive = false;
    }
    if (second) m_secondTouch = nullptr;
    if (cancelled || (!primary && !second)) return;
    if (m_player == nullptr || m_player->m_state != PS_INNER_RIM || !isOkToTouch()) return;

    const platform::Vec2 start = primary ? m_primaryStartPoint : m_secondStartPoint;
    const timeval startTime = primary ? m_primaryStartTime : m_secondStartTime;
    const platform::Vec2 end = touch->getLocation();
    const float duration = getTimeDifference(startTime, touchTime(touch, false));
    const b2Vec2 direction = getSwipeDir(b2Vec2(start.x, start.y), b2Vec2(end.x, end.y));
    // A flick straight along an axis has one zero component; only a flick too short to have a
    // direction (both zero) is refused.
    if (duration < kSwipeMaxMs && (direction.x != 0 || direction.y != 0)) {
        platform::logLine(primary ? ":: swipe \n" : ":: swipe 2nd hand \n");
        m_player->startJumpSlomo(direction);
    }
}
