/*
 * Runs the player through a state machine stepped by updateMove: fly-in, play inside a round
 * stage, the jump over its edge, the zoom out, the flight between planets and the build of the
 * next stage. Inside a stage the JellyFish moves and this class reads its position; outside,
 * m_position and m_outerVelocity are integrated here and drawn with the ship sprite and m_flame.
 * The zoom links the two spaces by dividing the exit position by m_zoom. init, reset and newStage
 * must set m_position, m_direction and m_carriedLife before they call buildAvatar, which reads
 * them.
 */
#include "src/world/Player.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/Actions.h"
#include "platform/core/Camera.h"
#include "platform/core/Director.h"
#include "platform/core/Layer.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Animate.h"
#include "platform/render/Animation.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/Util.h"
#include "src/app/ZoruGlobal.h"
#include "src/audio/SoundMgr.h"
#include "src/enemies/EnemyIndicator.h"
#include "src/enemies/EnemyManager.h"
#include "src/fx/AnimatedQuadManager.h"
#include "src/fx/ParticleOutwardBurst.h"
#include "src/fx/ParticleTrail.h"
#include "src/fx/PlayOnceSpriteManager.h"
#include "src/fx/SwarmRibbons.h"
#include "src/progress/ScoreKeeper.h"
#include "src/progress/UserPref.h"
#include "src/swarm/ConsumableManager.h"
#include "src/swarm/SwarmPool.h"
#include "src/ui/ScoreUI.h"
#include "src/world/BlockElements.h"
#include "src/world/JellyFish.h"
#include "src/world/PlanetMgr.h"
#include "src/world/PlayerLinks.h"

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kFrameStep = 1.0f / 60.0f;

platform::Size winSize() {
    return platform::Director::instance().getWinSize();
}

// Normalised, or unchanged when too short to normalise.
b2Vec2 normalisedOr(const b2Vec2& v) {
    const float len = v.Length();
    // A zero vector comes back as zero, so callers get no division by zero but cannot count on
    // unit length; startJumpSlomo tests the length for this reason.
    if (len < kEpsilon) return v;
    return b2Vec2(v.x / len, v.y / len);
}

// The sprite is returned with a reference of its own, to be given back by dropSprite or by the
// destructor. With a null sheet it is still created, but has no parent until someone adds it.
platform::Sprite* frameSprite(platform::SpriteSheet* sheet, const char* frame, int z) {
    platform::Sprite* sprite = platform::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
        platform::logLine("Player: no frame %s\n", frame);
        return nullptr;
    }
    if (sheet != nullptr) {
        // A sheet draws its children from one shared texture, so a frame from another texture is
        // refused and logged here instead of being added.
        if (sprite->getTexture() != sheet->getTexture()) {
            platform::logLine("Player: frame %s is not on its sheet\n", frame);
            return nullptr;
        }
        sheet->addChild(sprite, z);
    }
    sprite->retain();
    return sprite;
}

// Takes the pointer by reference so that the member itself becomes null and a second call does
// nothing. The sprite leaves its parent first, while the reference held here still keeps it alive.
void dropSprite(platform::Sprite*& sprite) {
    if (sprite == nullptr) return;
    sprite->removeFromParentAndCleanup(true);
    sprite->release();
    sprite = nullptr;
}

// The emission rate of 0 means the emitter produces nothing by itself over time; it is there for
// other code to use through the ZoruGlobal pointers. On tablets the start size, its variance and
// the position variance are doubled to match the doubled drawing scale.
platform::ParticleSystem* sharedEmitter(const char* file, bool tabletDoubles) {
    platform::ParticleSystem* system = platform::ParticleSystem::create(file);
    if (system == nullptr) {
        platform::logLine("Player: no particle file %s\n", file);
        return nullptr;
    }
    system->setPosition(platform::Vec2(0, 0));
    system->setEmissionRate(0);
    if (tabletDoubles && isiPad()) {
        system->setStartSize(system->getStartSize() * 2);
        system->setStartSizeVar(system->getStartSizeVar() * 2);
        const platform::Vec2 var = system->getPosVar();
        system->setPosVar(platform::Vec2(var.x * 2, var.y * 2));
    }
    if (ZoruGlobal::m_particleNode1 != nullptr) ZoruGlobal::m_particleNode1->addChild(system);
    return system;
}

}  // namespace

Player::Player() = default;

// Gives back the references taken with retain, or by new for the indicator, without detaching
// anything from its parent. After clearAll the pointers are null and the emitter list is empty, so
// nothing is released twice.
Player::~Player() {
    for (platform::ParticleSystem* emitter : m_gateEmitters) emitter->release();
    m_gateEmitters.clear();
    if (m_trail != nullptr) m_trail->release();
    if (m_burst != nullptr) m_burst->release();
    if (m_flame != nullptr) m_flame->release();
    if (m_flySprite != nullptr) m_flySprite->release();
    if (m_riftGate != nullptr) m_riftGate->release();
    if (m_flickArrow != nullptr) m_flickArrow->release();
    if (m_jumpLight != nullptr) m_jumpLight->release();
    if (m_avatarRoot != nullptr) m_avatarRoot->release();
    if (m_enemyIndicator != nullptr) m_enemyIndicator->release();
    delete m_jelly;
}

// Factor from game units to layer points. With 2 on a tablet, a position of (100, 50) is drawn at
// (200, 100); the distances compared with the radii stay unscaled.
float Player::drawScale() {
    return isiPad() ? 2.0f : 1.0f;
}

platform::Camera* Player::getCamera() {
    return m_camera;
}

bool Player::isUncontrolable() const {
    // The comparison depends on the order of the state enum: PS_JUMP_OUT and whatever is declared
    // after it block control. A new state has to be placed on the right side of it. The visible
    // arrow blocks control as well, whatever the state.
    return (m_flickArrow != nullptr && m_flickArrow->isVisible()) || m_state >= PS_JUMP_OUT;
}

void Player::setCameraCentre(float x, float y) {
    if (m_camera == nullptr) return;
    // Centre and eye get the same x and y while each keeps its own z, so the view slides over the
    // plane without tilting or changing its distance.
    float cx = 0, cy = 0, cz = 0;
    m_camera->getCenterXYZ(&cx, &cy, &cz);
    float ex = 0, ey = 0, ez = 0;
    m_camera->getEyeXYZ(&ex, &ey, &ez);
    m_camera->setCenterXYZ(x, y, cz);
    m_camera->setEyeXYZ(x, y, ez);
}

void Player::showWorldSheets(bool show) {
    if (ZoruGlobal::m_batchNode01 != nullptr) ZoruGlobal::m_batchNode01->setVisible(show);
    if (ZoruGlobal::m_batchNode02 != nullptr) ZoruGlobal::m_batchNode02->setVisible(show);
    if (ZoruGlobal::m_batchNode03 != nullptr) ZoruGlobal::m_batchNode03->setVisible(show);
}

// --- start of a run ----------------------------------------------------------------------------

float Player::chooseRunEntry() {
    // The start point lies on a circle of kRunEntryRadius, on a diagonal that is turned back by
    // the device orientation. Rotating the vector does not change its length, so r stays about
    // 0.71 long.
    const b2Vec2 r = Util::rotate(b2Vec2(0.5f, 0.5f), -Util::getOrientationAngle());
    m_position = kRunEntryRadius * normalisedOr(r);
    // The remainder runs from 0 to 49, so the heading is off the line to the centre by -25 to 24
    // whole degrees. That is within the 60 degrees arrival tolerates before it snaps the heading
    // to the centre.
    const float turn = static_cast<float>(lrand48() % 50) - 25.0f;
    m_direction = Util::rotate(-r, turn);
    return Util::radians(Util::orientedAngle(b2Vec2(-m_direction.x, m_direction.y), b2Vec2(1, 0)));
}

// Overwrites m_jelly without deleting it, so a caller that already has an avatar must delete it
// and empty m_avatarRoot first, as reset and newStage do. The starting push is force times
// m_direction and therefore also depends on the length of that vector: 480 with the 0.71 of
// chooseRunEntry gives about 339.
void Player::buildAvatar(float angle, float force, bool shield, bool poweredTail) {
    ScoreUI::Instance()->setLife(m_carriedLife, true);
    m_jelly = new JellyFish();
    m_jelly->localInit(m_avatarRoot, m_position, angle, m_carriedLife);
    m_jelly->setMaxSpeed2(6000, 0.5f);
    m_jelly->setForce(force * m_direction);
    if (shield) m_jelly->triggerShiled();
    if (poweredTail) m_jelly->triggerPoweredTail(true);
}

void Player::createSharedEmitters() {
    ZoruGlobal::m_bubbleParticle = sharedEmitter("bubble01.plist", true);
    ZoruGlobal::m_bubbleParticleSmall = sharedEmitter("bubble02.plist", true);
    ZoruGlobal::m_bubbleParticleBig = sharedEmitter("bubble03.plist", true);
    ZoruGlobal::m_bubbleParticleSinking = sharedEmitter("ptc_bossdeath_sink.plist", true);
    ZoruGlobal::m_fireParticle1 = sharedEmitter("ptc_fire_move.plist", true);
    ZoruGlobal::m_monsterBlood = sharedEmitter("monster_blood.plist", false);
}

// Builds what lasts for the whole run, then the first stage. The order matters: the planet manager
// must have its root before the ship sprite is made, m_avatarRoot must exist before buildAvatar,
// and the entry point must be chosen before the avatar is placed. A null layer leaves everything
// untouched.
void Player::init(platform::Layer* layer) {
    if (layer == nullptr) return;
    m_layer = layer;
    const platform::Size win = winSize();
    const float W = win.width;
    const float H = win.height;
    const float k = drawScale();

    m_carriedLife = 5;
    m_tutorialDone = false;
    m_wantShield = false;
    m_wantPoweredTail = false;
    // A resumed run takes life, shield and tail from the checkpoint in place of the defaults
    // above. They are only stored here; buildAvatar applies them once the new avatar exists.
    if (ScoreKeeper::Instance()->m_resumedFromCheckpoint) {
        const t_checkpoint& cp = UserPref::Instance()->getCheckpoint();
        m_carriedLife = cp.life;
        m_wantShield = cp.shield == 1;
        m_wantPoweredTail = cp.powerTail == 1;
    }
    m_camera = layer->getCamera();

    m_flame = platform::Sprite::create("fire.png");
    if (m_flame != nullptr) {
        m_flame->retain();
        m_flame->setPosition(platform::Vec2(W / 2, H / 2));
        m_flame->setVisible(false);
        layer->addChild(m_flame, 5);
    }
    // The ship is a child of the planet manager's root, not of the layer, so its positions are
    // relative to that root. m_flame sits on the layer and needs half the window size added to
    // reach the same spot.
    m_flySprite =
        frameSprite(m_planetMgr != nullptr ? m_planetMgr->getRoot() : nullptr, "main_out_fly.png", 100);
    if (m_flySprite != nullptr) {
        m_flySprite->setPosition(platform::Vec2(0, 0));
        m_flySprite->setVisible(false);
    }

    m_blocks = BlockElements::Instance();
    m_blocks->init(layer);
    m_blocks->setupNewWorld(false);

    const float angle = chooseRunEntry();

    m_avatarRoot = platform::Node::create();
    m_avatarRoot->retain();
    m_avatarRoot->setPosition(platform::Vec2(W / 2, H / 2));
    layer->addChild(m_avatarRoot, 9);
    buildAvatar(angle, 480, m_wantShield, m_wantPoweredTail);

    SwarmPool::init();
    EnemyManager::init();
    PlayOnceSpriteManager::init();
    EnemyManager::spawnInitialEnemy(ZoruGlobal::m_currentPlanetID);
    ConsumableManager::placeAllConsumables(false);

    createSharedEmitters();

    m_burst = ParticleOutwardBurst::create(1500, b2Vec2(1, 0), OB_JUMP_OUT);
    if (m_burst != nullptr) {
        m_burst->retain();
        // Created stopped and hidden. From here on its visibility doubles as the sign that a burst
        // is running: placeBurst shows it, updateMove hides it when its particles are gone.
        m_burst->stopSystem();
        m_burst->setScale(k);
        m_burst->setVisible(false);
        m_burst->setTexture(platform::TextureCache::instance().addImage("burst_dot.png"));
        m_burst->setPosition(platform::Vec2(0, 0));
        layer->addChild(m_burst, 12);
    }

    m_jumpLight = frameSprite(ZoruGlobal::m_batchNode02, "jump_light.png", 100);
    if (m_jumpLight != nullptr) {
        m_jumpLight->setPosition(platform::Vec2(0, 0));
        m_jumpLight->setOpacity(0);
        m_jumpLight->setScale(k);
        m_jumpLight->setVisible(false);
    }
    m_jumpLightTime = 0;
    m_jumpLightOn = false;

    platform::AnimationCache& animations = platform::AnimationCache::instance();
    // The animations stay in the shared cache under their names, so a later init finds them and
    // does not build the frames again.
    if (animations.animationByName("rift_gate") == nullptr) {
        platform::Animation* forward = platform::Animation::create();
        platform::Animation* backward = platform::Animation::create();
        for (int i = 1; i <= 7; ++i) forward->addFrameWithName("gate_0" + std::to_string(i) + ".png");
        for (int i = 7; i >= 1; --i) backward->addFrameWithName("gate_0" + std::to_string(i) + ".png");
        forward->setDelay(0.08f);
        backward->setDelay(0.08f);
        animations.addAnimation(forward, "rift_gate");
        animations.addAnimation(backward, "rift_gate_rev");
    }
    m_riftGate = frameSprite(ZoruGlobal::m_batchNode02, "gate_01.png", 200);
    if (m_riftGate != nullptr) {
        platform::Animation* forward = animations.animationByName("rift_gate");
        platform::Animation* backward = animations.animationByName("rift_gate_rev");
        if (forward != nullptr && backward != nullptr && !forward->getFrames().empty()) {
            // Played one after the other, the two lists open and close the gate: frames 1 to 7,
            // then 7 to 1, without end. The action keeps running while the gate is hidden, so
            // showing it needs no restart.
            m_riftGate->runAction(platform::RepeatForever::create(platform::Sequence::create(
                platform::Animate::create(forward), platform::Animate::create(backward))));
        }
        m_riftGate->setVisible(false);
        m_riftGate->setPosition(platform::Vec2(0, 0));
    }

    m_enemyIndicator = new EnemyIndicator();
    m_enemyIndicator->init(m_camera, this);
    layer->addChild(m_enemyIndicator);

    m_flickArrow = frameSprite(ZoruGlobal::m_batchNode02, "jumping_indicator.png", 100);
    if (m_flickArrow != nullptr) m_flickArrow->setVisible(false);

    ConsumableManager::resetStage();
    // From here updateMove calls arrival until the avatar has crossed the edge.
    m_state = PS_ENTER;
    ScoreUI::Instance()->initializeNormalTutorial();
    if (ZoruGlobal::m_isTutorialZoneMode) ScoreKeeper::Instance()->initializeInteractiveTutorial();
}

// Starts the run again on the existing layer, camera and shared emitters. Babies, enemies and
// emitters of the old run are cleared before its avatar is deleted, and the new entry point is
// chosen before buildAvatar uses it.
void Player::reset() {
    const float k = drawScale();
    m_tutorialDone = false;
    m_carriedLife = 5;
    m_wantShield = false;
    m_wantPoweredTail = false;
    if (ScoreKeeper::Instance()->m_resumedFromCheckpoint) {
        const t_checkpoint& cp = UserPref::Instance()->getCheckpoint();
        m_carriedLife = cp.life;
        m_wantShield = cp.shield == 1;
        m_wantPoweredTail = cp.powerTail == 1;
    }
    clearDeadEmitter(true);
    deleteEggsAndBabies();
    EnemyManager::removeAllEnemies();
    SwarmPool::clearPowerScrap();
    if (m_enemyIndicator != nullptr) m_enemyIndicator->setVisible(true);

    const float angle = chooseRunEntry();

    m_zoom = 1;
    m_timeScale = 1;
    m_bounceLock = false;
    if (m_flame != nullptr) {
        m_flame->setScale(1);
        m_flame->setVisible(false);
    }
    if (m_avatarRoot != nullptr) m_avatarRoot->setVisible(true);
    showWorldSheets(true);
    // Dropped and made again so that it becomes a child of the root the planet manager has now,
    // whichever one it had in the run before.
    dropSprite(m_flySprite);
    m_flySprite =
        frameSprite(m_planetMgr != nullptr ? m_planetMgr->getRoot() : nullptr, "main_out_fly.png", 100);
    if (m_flySprite != nullptr) {
        m_flySprite->setPosition(platform::Vec2(0, 0));
        m_flySprite->setVisible(false);
    }
    if (m_trail != nullptr) {
        m_trail->resetSystem();
        m_trail->stopSystem();
    }
    if (m_burst != nullptr) {
        m_burst->resetSystem();
        m_burst->stopSystem();
        m_burst->setVisible(false);
    }
    if (m_riftGate != nullptr) m_riftGate->setVisible(false);
    m_gateOpen = false;
    if (m_flickArrow != nullptr) m_flickArrow->setVisible(false);
    if (ZoruGlobal::m_ribbons != nullptr) ZoruGlobal::m_ribbons->setVisible(true);

    // The avatar root itself is kept; its children are removed before the old avatar is deleted,
    // so the new one starts on an empty node.
    if (m_avatarRoot != nullptr) m_avatarRoot->removeAllChildrenWithCleanup(true);
    delete m_jelly;
    m_jelly = nullptr;
    if (m_blocks != nullptr) {
        m_blocks->releaseAll();
        m_blocks->setupNewWorld(false);
        m_blocks->setVisible(true);
    }
    buildAvatar(angle, 360, m_wantShield, m_wantPoweredTail);

    ConsumableManager::placeAllConsumables(false);
    EnemyManager::spawnInitialEnemy(ZoruGlobal::m_currentPlanetID);

    // Puts the camera on the entry point at once; the slow following used during play would
    // otherwise have to travel there from where the last run ended.
    setCameraCentre(k * m_position.x, k * m_position.y);
    ConsumableManager::resetStage();
    m_state = PS_ENTER;
    ScoreUI::Instance()->initializeNormalTutorial();
}

// --- per frame ---------------------------------------------------------------------------------

void Player::updateMove(float dt, bool paused) {
    // paused reaches just the states with an avatar in play: arrival, jumpOut and innerPlay. The
    // zoom and the flight advance with the dt they are given.
    if (m_state == PS_ENTER) {
        arrival(dt, paused);
        tail(dt);
        return;
    }
    if (m_state == PS_JUMP_OUT) {
        // jumpOut answers false when the tutorial has ended, and the closing steps of the frame
        // are then left out.
        if (jumpOut(dt, paused)) tail(dt);
        return;
    }
    // Placed after the fly-in and jump branches on purpose: a burst shown there may not have any
    // particles yet and would be hidden again at once.
    if (m_burst != nullptr && m_burst->isVisible() && m_burst->particleCount() == 0) {
        m_burst->stopSystem();
        m_burst->setVisible(false);
    }
    switch (m_state) {
        case PS_INNER:
        case PS_INNER_RIM:
            innerPlay(dt, paused);
            break;
        case PS_ZOOM_OUT:
            zoomOut(dt);
            break;
        case PS_OUTER_FLIGHT:
            outerFlight(dt);
            break;
        case PS_NEW_STAGE:
            newStage();
            break;
        case PS_ENTER_DONE:
            // This state lasts one call. The frame after the arrival does no play step, and normal
            // play begins with the next one.
            m_state = PS_INNER;
            break;
        default:
            break;
    }
    tail(dt);
}

// The shared end of a frame, run after the state's own step, so these updates see the new position
// and a state that may just have changed.
void Player::tail(float dt) {
    updatePlanetMgr(dt);
    updateBurstEffect(dt);
    clearDeadEmitter(false);
    updateFlickStuff(dt);
}

// While paused the enemies are still drawn, but nothing in the swarm advances.
void Player::swarmUpdate(bool paused) {
    if (paused) {
        EnemyManager::drawOnly();
        return;
    }
    PlayOnceSpriteManager::update();
    EnemyManager::update();
    ConsumableManager::update();
    SwarmPool::update();
    AnimatedQuadManager::update();
    // The shared emitters are put back to the origin after the updates above, which may have moved
    // them.
    for (platform::ParticleSystem* emitter :
         {ZoruGlobal::m_bubbleParticle, ZoruGlobal::m_bubbleParticleSmall, ZoruGlobal::m_bubbleParticleBig,
          ZoruGlobal::m_bubbleParticleSinking, ZoruGlobal::m_fireParticle1, ZoruGlobal::m_monsterBlood})
        if (emitter != nullptr) emitter->setPosition(platform::Vec2(0, 0));
}

void Player::BlockAndPowerUpUpdate(float dt) {
    if (m_blocks != nullptr && m_jelly != nullptr) m_blocks->updateWithPlayer(m_jelly, dt);
}

void Player::innerPlay(float dt, bool paused) {
    if (m_jelly == nullptr) return;
    m_jelly->update(paused);
    swarmUpdate(paused);
    if (paused) return;
    BlockAndPowerUpUpdate(dt);
    const b2Vec2 P = m_jelly->getPosition();
    const b2Vec2 V = m_jelly->getVelocity();
    const float d = P.Length();

    // A bounce happens once per crossing. The lock stays on until the avatar is back inside
    // kEdgeRadius; without it the next frame would compute another bounce from the velocity that
    // has just been turned inward. While it is on, moveTo and startJumpSlomo ignore input.
    if (d >= kEdgeRadius && !m_bounceLock) {
        const b2Vec2 Y = normalisedOr(-V);
        const b2Vec2 R = normalisedOr(-P);
        // Signed angle in degrees from the reversed velocity to the inward line. A grazing hit is
        // shrunk by fifths until it is below 60, so that the avatar does not skim along the edge:
        // 80 becomes 64, then 51.2.
        float a = Util::orientedAngle(Y, R);
        while (std::fabs(a) >= 60) a *= 0.8f;
        if (m_blocks != nullptr) m_blocks->releaseHold();
        // Turning the reversed velocity by twice the angle mirrors it about the inward line. A
        // head-on hit with 0 goes straight back, 30 leaves 30 degrees on the other side, and a
        // grazing 80, shrunk to 51.2, leaves about 22 degrees past the inward line.
        const b2Vec2 direction = normalisedOr(Util::rotate(Y, 2 * a));
        m_jelly->setForce(80 * direction);
        m_bounceLock = true;
    } else if (d < kEdgeRadius && m_bounceLock) {
        m_bounceLock = false;
    }
    m_state = d > kRimRadius ? PS_INNER_RIM : PS_INNER;

    const float k = drawScale();
    float cx = 0, cy = 0, cz = 0;
    if (m_camera != nullptr) m_camera->getCenterXYZ(&cx, &cy, &cz);
    // Each frame the camera covers 2 percent of the way to a point ahead of the avatar, its
    // position plus its velocity, so the view leads the movement and smooths sudden turns. The
    // blend is per frame and does not depend on dt.
    cx = 0.98f * cx + 0.02f * k * (P.x + V.x);
    cy = 0.98f * cy + 0.02f * k * (P.y + V.y);
    setCameraCentre(cx, cy);
    // During play m_position holds the smoothed camera centre, already scaled by k, and not the
    // avatar's position. startJumpSlomo takes the outward line from it, for which its direction is
    // enough; code that needs the avatar must ask m_jelly.
    m_position = b2Vec2(cx, cy);
    m_direction = normalisedOr(V);
}

void Player::placeBurst(const b2Vec2& position, int type) {
    if (m_burst == nullptr) return;
    const platform::Size win = winSize();
    const float k = drawScale();
    // The burst is a child of the layer, whose origin is a corner, so half the window is added.
    // The jump light and the gate hang on a sheet and are placed without that offset.
    m_burst->setPosition(platform::Vec2(k * position.x + win.width / 2, k * position.y + win.height / 2));
    m_burst->reSetting(normalisedOr(position), static_cast<OUTWARDBURST_TYPE>(type));
    m_burst->setVisible(true);
}

void Player::startJumpLight(const b2Vec2& position) {
    if (m_jumpLight != nullptr) {
        const float k = drawScale();
        m_jumpLight->setPosition(platform::Vec2(k * position.x, k * position.y));
        m_jumpLight->setVisible(true);
        m_jumpLight->setOpacity(0);
    }
    m_jumpLightTime = 0;
    // Set even when there is no light sprite, because the callers use it to play their sounds once
    // and not in every frame.
    m_jumpLightOn = true;
}

// Works by distance from the centre: normal speed up to kEdgeRadius, the exit show up to
// kExitRadius, and beyond that the departure. The answer tells updateMove whether to run the
// closing steps of the frame.
bool Player::jumpOut(float dt, bool paused) {
    if (m_jelly == nullptr) return true;
    m_jelly->update(paused);
    swarmUpdate(paused);
    if (paused) return true;
    BlockAndPowerUpUpdate(dt);
    const b2Vec2 P = m_jelly->getPosition();
    const b2Vec2 V = m_jelly->getVelocity();
    const float d = P.Length();
    const float k = drawScale();
    bool left = false;

    if (d <= kEdgeRadius) {
        m_timeScale = 1;
    } else if (d <= kExitRadius) {
        // The time factor drops to a fifth once the avatar is past kSlowRadius, which slows the
        // burst down; it is 1 again if the avatar falls back inside the edge.
        m_timeScale = d <= kSlowRadius ? 1.0f : 0.2f;
        if (m_burst != nullptr) m_burst->setTimeFactor(m_timeScale);
        if (m_burst != nullptr && !m_burst->isVisible()) placeBurst(P, OB_JUMP_OUT);
        if (!m_jumpLightOn) {
            startJumpLight(P);
            SoundMgr::Instance()->playEffect(SFX_JUMPING_OUT);
            SoundMgr::Instance()->playEffect(SFX_LEAVING_SEAL_ZONE);
        }
        // Once per jump, whether or not the gate's picture could be made: the release and its
        // points must not depend on a sprite.
        if (!m_gateOpen) {
            m_gateOpen = true;
            const b2Vec2 p = normalisedOr(P);
            // Signed angle in degrees from the exit direction to straight up, used as a clockwise
            // sprite rotation: an exit to the right, (1, 0), gives 90.
            const float g = Util::orientedAngle(p, b2Vec2(0, 1));
            if (m_riftGate != nullptr) {
                m_riftGate->setVisible(true);
                m_riftGate->setPosition(platform::Vec2(k * kGateRadius * p.x, k * kGateRadius * p.y));
                m_riftGate->setRotation(g - 1);
            }
            platform::ParticleSystem* emitter = platform::ParticleSystem::create("riftgate.plist");
            if (emitter != nullptr && m_avatarRoot != nullptr) {
                // The emitter must not remove itself, because m_gateEmitters holds a reference to
                // it; clearDeadEmitter detaches and releases it when it has finished.
                emitter->setAutoRemoveOnFinish(false);
                emitter->setRotation(g);
                emitter->setScale(k);
                emitter->setPosition(platform::Vec2(k * kEdgeRadius * p.x, k * kEdgeRadius * p.y));
                m_avatarRoot->addChild(emitter);
                emitter->retain();
                m_gateEmitters.push_back(emitter);
            }
            SwarmPool::freeAllBabies();
            ScoreKeeper::Instance()->addReleaseBabiesGalaxyScore(ZoruGlobal::m_currentPlanetID,
                                                                 m_jelly->getCurrentLife());
        }
    } else {
        if (ZoruGlobal::m_isTutorialZoneMode) {
            // The avatar stays beyond the exit radius and this branch is reached again in later
            // frames, so the flag limits the message to one showing. reset clears it.
            if (!m_tutorialDone) {
                platform::logLine("change Scene\n");
                PlayerLinks::showTutorialFinished();
                m_tutorialDone = true;
            }
            return false;
        }
        if (ScoreKeeper::Instance()->m_zone <= 1) UserPref::Instance()->setJumpFirstTime();
        // Until the counting of the babies has finished, the jump state goes on beyond the exit
        // radius and the test is repeated in the next frame.
        if (ScoreUI::Instance()->isBabiesCountingFinished()) {
            leaveStage(P, V);
            left = true;
        }
    }

    // The state is tested again because it may have changed during the updates above;
    // forceJumpOut, for one, moves to PS_ZOOM_OUT and sets m_position itself, which the camera
    // centre must not overwrite.
    if (!left && m_state == PS_JUMP_OUT) {
        float cx = 0, cy = 0, cz = 0;
        if (m_camera != nullptr) m_camera->getCenterXYZ(&cx, &cy, &cz);
        cx = 0.97f * cx + 0.03f * k * (P.x + 0.4f * V.x);
        cy = 0.97f * cy + 0.03f * k * (P.y + 0.4f * V.y);
        setCameraCentre(cx, cy);
        m_position = b2Vec2(cx, cy);
    } else if (left) {
        setCameraCentre(m_position.x, m_position.y);
    }
    return true;
}

// Hands over from the avatar to the ship. The avatar is hidden but kept alive, since zoomOut asks
// it for the shield and newStage for life, shield and tail. m_position becomes the true exit
// position again, which zoomOut scales down, and the gate flag is cleared so that the next jump
// opens a gate.
void Player::leaveStage(const b2Vec2& position, const b2Vec2& velocity) {
    const float k = drawScale();
    m_timeScale = 0;
    m_zoom = 1;
    m_state = PS_ZOOM_OUT;
    m_position = position;
    m_direction = normalisedOr(velocity);
    if (m_flySprite != nullptr) {
        m_flySprite->setRotation(Util::orientedAngle(m_direction, b2Vec2(0, 1)));
        m_flySprite->setPosition(platform::Vec2(k * position.x, k * position.y));
        m_flySprite->setVisible(true);
    }
    if (m_flame != nullptr) m_flame->setVisible(true);
    if (m_avatarRoot != nullptr) m_avatarRoot->setVisible(false);
    if (ZoruGlobal::m_ribbons != nullptr) ZoruGlobal::m_ribbons->setVisible(false);
    showWorldSheets(false);
    if (m_planetMgr != nullptr) m_planetMgr->onChangeCanvas(true);
    if (m_blocks != nullptr) m_blocks->setVisible(false);
    if (m_burst != nullptr) {
        m_burst->resetSystem();
        m_burst->stopSystem();
        m_burst->setVisible(false);
    }
    if (m_riftGate != nullptr) m_riftGate->setVisible(false);
    m_gateOpen = false;
    ScoreUI* hud = ScoreUI::Instance();
    if (hud->isBabiesCounting()) hud->releaseBabiesCounting();
    SoundMgr::Instance()->playMusic(MUSIC_TRAVEL);
}

void Player::moveTo(const b2Vec2& viewPoint) {
    if (m_bounceLock) return;
    if (m_blocks != nullptr && m_blocks->getSteeringLock() != 0) return;
    if (m_jelly == nullptr) return;
    const platform::Size win = winSize();
    float cx = 0, cy = 0, cz = 0;
    if (m_camera != nullptr) m_camera->getCenterXYZ(&cx, &cy, &cz);
    // The axes of the view point are swapped: its y gives the game x and its x the game y. With a
    // 480 x 320 window and the camera at the origin, (160, 240) becomes (0, 0), the middle of the
    // view.
    m_jelly->goHere(b2Vec2(viewPoint.y - win.width / 2 + cx, viewPoint.x - win.height / 2 + cy));
}

void Player::startJumpSlomo(const b2Vec2& direction) {
    if (m_bounceLock) return;
    if (m_blocks != nullptr && m_blocks->getSteeringLock() != 0) return;
    if (m_jelly == nullptr || m_jelly->getCurrentLife() < 1) return;
    if (!ScoreUI::Instance()->isOKToJump()) return;
    // Any swipe direction counts, a purely horizontal or vertical one too; only its angle to the
    // outward line decides.
    const b2Vec2 dir = normalisedOr(direction);
    if (dir.Length() < 0.5f) return;
    // The swipe has to point within 50 degrees of the line from the centre through the camera
    // centre. Along or against that edge direction it is not a jump.
    if (std::fabs(Util::orientedAngle(dir, normalisedOr(m_position))) > 50) return;

    m_direction = dir;
    m_jelly->setForce(120 * dir);
    m_state = PS_JUMP_OUT;
    // A burst left from the arrival is ended here, because jumpOut places its own burst just when
    // none is visible.
    if (m_burst != nullptr && m_burst->isVisible()) {
        m_burst->stopSystem();
        m_burst->setVisible(false);
    }
    setupFlickDir(dir);
    if (ZoruGlobal::m_bonusPlanetMode) ScoreKeeper::Instance()->cancelPlanetDestruction();
    // The babies are counted at the start of the jump, since jumpOut frees them at the edge and
    // they could not be counted afterwards.
    int counts[3] = {0, 0, 0};
    SwarmPool::getAllBabiesCount(counts);
    ScoreKeeper* keeper = ScoreKeeper::Instance();
    for (int i = 0; i < 3; ++i) keeper->m_babiesSaved[i] = counts[i];
}

void Player::setupFlickDir(const b2Vec2& direction) {
    m_flickFade = 0;
    if (m_flickArrow == nullptr) return;
    m_flickArrow->setOpacity(0);
    m_flickArrow->setVisible(true);
    m_flickArrow->setRotation(Util::orientedAngle(normalisedOr(direction), b2Vec2(0, 1)));
}

void Player::zoomOut(float dt) {
    const float k = drawScale();
    const platform::Size win = winSize();
    // The state changes one frame after the zoom has reached kOuterScale, so the full zoom is
    // shown for a frame. At 150 per second, a frame of 1/60 s adds 2.5, taking the first step from
    // 1 to 3.5.
    if (m_zoom >= kOuterScale) {
        m_state = PS_OUTER_FLIGHT;
    } else {
        m_zoom = std::min(kOuterScale, m_zoom + 150 * dt);
    }
    m_planetFade = (m_zoom - 1) / 19.625f;
    if (m_flySprite != nullptr) {
        const bool shield = m_jelly != nullptr && m_jelly->hasShield();
        PlayerLinks::showFrame(m_flySprite, shield ? "main_out_fly_sh.png" : "main_out_fly.png");
        // The ship shrinks with the world until the zoom is 2 and then stays at half size, so it
        // remains visible however far the zoom goes.
        m_flySprite->setScale(std::max(1 / m_zoom, 0.5f));
    }
    // The stage shrinks towards its centre, and the exit position with it. At zoom 3.5 an exit at
    // 700 becomes 200 for the planet manager and is drawn at 190. m_position itself is left alone
    // during the zoom.
    const b2Vec2 q = (0.95f / m_zoom) * m_position;
    if (m_flySprite != nullptr) m_flySprite->setPosition(platform::Vec2(k * q.x, k * q.y));
    if (m_flame != nullptr)
        m_flame->setPosition(platform::Vec2(k * q.x + win.width / 2, k * q.y + win.height / 2));
    setCameraCentre(k * q.x, k * q.y);
    if (m_planetMgr != nullptr) m_planetMgr->setPlayerPos((1 / m_zoom) * m_position, false);

    if (m_state != PS_OUTER_FLIGHT) return;
    // Converts the exit position to outer-space units. This must happen once, on the frame the
    // zoom ends; the lines above still need the unscaled value.
    m_position = (1 / m_zoom) * m_position;
    m_outerVelocity = 225 * m_direction;
    // Made on the first flight and kept for later ones, so the tablet doubling is applied once and
    // does not add up. As a child of m_flame it follows the ship without being moved.
    if (m_trail == nullptr) {
        m_trail = ParticleTrail::node();
        if (m_trail != nullptr) {
            m_trail->retain();
            m_trail->setTexture(platform::TextureCache::instance().addImage("ptc_planetgone.png"));
            m_trail->setPosition(platform::Vec2(0, 0));
            if (isiPad()) {
                m_trail->setStartSize(m_trail->getStartSize() * 2);
                m_trail->setStartSizeVar(m_trail->getStartSizeVar() * 2);
                m_trail->setEndSize(m_trail->getEndSize() * 2);
                m_trail->setEndSizeVar(m_trail->getEndSizeVar() * 2);
            }
            if (m_flame != nullptr) m_flame->addChild(m_trail);
        }
    } else {
        m_trail->resetSystem();
    }
    if (m_enemyIndicator != nullptr) m_enemyIndicator->setVisible(false);
    if (m_planetMgr != nullptr) {
        m_planetMgr->initDeathParticle();
        m_planetMgr->setFlightTime(0);
    }
}

void Player::outerFlight(float dt) {
    if (m_planetMgr != nullptr && m_planetMgr->hasTarget()) {
        // The ship is not moved in this frame, and updateMove has no step for PS_DIVE, so this
        // class leaves m_position and m_outerVelocity as they were at the touch. newStage derives
        // the entry point and heading from them.
        m_state = PS_DIVE;
        return;
    }
    b2Vec2 v = m_outerVelocity;
    if (m_planetMgr != nullptr) v += dt * m_planetMgr->getGravity();
    const float speed = v.Length();
    // Holds the speed near 150. Without gravity the starting 225 is halved to 112.5 in the first
    // frame, then grows by 2.5 per frame of 1/60 s up to 150, where the drag of 20 percent per
    // second takes over. Strong gravity that lifts it to 200 or more is cut by the same halving.
    if (speed < 150) {
        v += 150 * dt * normalisedOr(v);
    } else if (speed >= 200) {
        v = 0.5f * v;
    } else {
        v = (1 - 0.2f * dt) * v;
    }
    m_outerVelocity = v;
    const float k = drawScale();
    const platform::Size win = winSize();
    if (m_flySprite != nullptr) m_flySprite->setRotation(Util::orientedAngle(normalisedOr(v), b2Vec2(0, 1)));
    m_position += dt * v;
    if (m_flySprite != nullptr) m_flySprite->setPosition(platform::Vec2(k * m_position.x, k * m_position.y));
    if (m_flame != nullptr)
        m_flame->setPosition(
            platform::Vec2(k * m_position.x + win.width / 2, k * m_position.y + win.height / 2));
    setCameraCentre(k * m_position.x, k * m_position.y);
}

void Player::updatePlanetMgr(float dt) {
    // Runs after outerFlight has moved the ship, so what the planet manager works out from this
    // position is read by outerFlight in the next frame. The heading is set before the position so
    // that both belong to the same frame.
    if (m_state != PS_OUTER_FLIGHT || m_planetMgr == nullptr) return;
    m_planetMgr->updateSmallPlanetMovement(dt);
    m_planetMgr->setHeading(normalisedOr(m_outerVelocity));
    m_planetMgr->setPlayerPos(m_position, true);
}

void Player::newStage() {
    const float k = drawScale();
    // Life is read while the old avatar still exists; buildAvatar passes it to the new one.
    if (m_jelly != nullptr) m_carriedLife = m_jelly->getCurrentLife();
    clearDeadEmitter(true);
    deleteEggsAndBabies();
    EnemyManager::removeAllEnemies();
    if (m_enemyIndicator != nullptr) m_enemyIndicator->setVisible(true);
    if (m_blocks != nullptr) {
        m_blocks->setVisible(true);
        m_blocks->releaseAll();
    }
    ScoreKeeper::Instance()->initializeNewStage();

    const b2Vec2 target = m_planetMgr != nullptr ? m_planetMgr->getTargetPosition() : b2Vec2(0, 0);
    // The entry lies on the side of the planet from which the ship came: a ship at (30, 40)
    // relative to the target enters at kStageEntryRadius times (0.6, 0.8). The target has to be
    // valid until here, so the planet manager must not clear it earlier.
    m_position = kStageEntryRadius * normalisedOr(m_position - target);
    m_direction = normalisedOr(m_outerVelocity);

    m_zoom = 1;
    m_timeScale = 1;
    m_bounceLock = false;
    if (m_flySprite != nullptr) {
        m_flySprite->setScale(1);
        m_flySprite->setVisible(false);
    }
    if (m_flame != nullptr) {
        m_flame->setScale(1);
        m_flame->setVisible(false);
    }
    if (m_avatarRoot != nullptr) m_avatarRoot->setVisible(true);
    showWorldSheets(true);
    if (m_trail != nullptr) {
        m_trail->resetSystem();
        m_trail->stopSystem();
    }
    if (ZoruGlobal::m_ribbons != nullptr) ZoruGlobal::m_ribbons->setVisible(true);
    // A bonus planet left by its breakaway during a jump leaves its gate behind; the next
    // stage's jump opens its own.
    if (m_riftGate != nullptr) m_riftGate->setVisible(false);
    m_gateOpen = false;

    // Both must be read before the delete below; they are the abilities carried over to the next
    // stage.
    const bool shield = m_jelly != nullptr && m_jelly->hasShield();
    const bool poweredTail = m_jelly != nullptr && m_jelly->hasPoweredTail();
    if (m_avatarRoot != nullptr) m_avatarRoot->removeAllChildrenWithCleanup(true);
    delete m_jelly;
    m_jelly = nullptr;
    const float angle =
        Util::radians(Util::orientedAngle(b2Vec2(-m_direction.x, m_direction.y), b2Vec2(1, 0)));
    buildAvatar(angle, 360, shield, poweredTail);

    const bool bonus = ZoruGlobal::m_bonusPlanetMode;
    if (m_blocks != nullptr) m_blocks->setupNewWorld(bonus);
    ConsumableManager::placeAllConsumables(bonus);
    EnemyManager::spawnInitialEnemy(ZoruGlobal::m_currentPlanetID);
    SwarmPool::reset();
    if (bonus) ScoreUI::Instance()->initializeTutorial(m_enemyIndicator);
    setCameraCentre(k * m_position.x, k * m_position.y);
}

void Player::arrival(float dt, bool paused) {
    if (m_jelly == nullptr) return;
    const float k = drawScale();
    m_jelly->update(paused);
    const b2Vec2 P = m_jelly->getPosition();
    const b2Vec2 V = m_jelly->getVelocity();
    m_position = P;
    // A standing avatar has no heading, so the last direction is kept and the push below still has
    // somewhere to go.
    if (V.Length() >= kEpsilon) m_direction = normalisedOr(V);
    float s = 240;
    if (P.Length() <= kEdgeRadius) {
        m_state = PS_ENTER_DONE;
        if (m_burst != nullptr && !m_burst->isVisible()) {
            placeBurst(P, OB_ARRIVE);
            m_burst->setTimeFactor(m_timeScale);
            // Advances the burst by one step at once. The next frame is no longer PS_ENTER, and
            // updateMove would hide a visible burst that has no particles.
            m_burst->update(kFrameStep);
        }
        if (!m_jumpLightOn) {
            startJumpLight(P);
            SoundMgr::Instance()->playEffect(SFX_JUMPING_INTO_SEAL_ZONE);
        }
        // Inside the edge the push is halved from 240 to 120.
        s = 120;
    } else {
        // Steer for the centre. The turn is limited to 90 degrees a second only while the
        // avatar heads inward within 60 degrees: at fly-in speed a wider entry would turn on a
        // circle thousands of units across and fly away, so it is pointed at the centre at once.
        const b2Vec2 inward = normalisedOr(-P);
        const float a = Util::orientedAngle(inward, m_direction);
        const float off = Util::orientedAngle(inward, normalisedOr(m_direction));
        if (std::fabs(off) > 60 || b2Dot(P, V) > 0) {
            m_direction = normalisedOr(-P);
        } else if (a > 20) {
            m_direction = normalisedOr(Util::rotate(m_direction, -90 * dt));
        } else if (a < -20) {
            m_direction = normalisedOr(Util::rotate(m_direction, 90 * dt));
        }
    }
    m_jelly->setMaxSpeed(12000);
    m_jelly->setForce(s * m_direction);
    setCameraCentre(k * m_position.x, k * m_position.y);
}

// Leaves a bonus planet from wherever the avatar is, without the jump, its distance checks or the
// wait for the count of babies. Outside bonus mode it does nothing. From PS_ZOOM_OUT on, the path
// is the same as after leaveStage.
void Player::forceJumpOut() {
    if (!ZoruGlobal::m_bonusPlanetMode || m_jelly == nullptr) return;
    const float k = drawScale();
    const b2Vec2 P = m_jelly->getPosition();
    m_position = P;
    m_zoom = 1;
    m_timeScale = 0;
    m_direction = normalisedOr(m_jelly->getVelocity());
    if (m_flySprite != nullptr) {
        m_flySprite->setRotation(Util::orientedAngle(m_direction, b2Vec2(0, 1)));
        m_flySprite->setPosition(platform::Vec2(k * P.x, k * P.y));
        m_flySprite->setVisible(true);
    }
    if (m_flame != nullptr) m_flame->setVisible(true);
    if (m_avatarRoot != nullptr) m_avatarRoot->setVisible(false);
    showWorldSheets(false);
    if (m_planetMgr != nullptr) m_planetMgr->onChangeCanvas(true);
    if (m_blocks != nullptr) m_blocks->setVisible(false);
    m_state = PS_ZOOM_OUT;
    SoundMgr::Instance()->playMusic(MUSIC_TRAVEL);
}

void Player::updateBurstEffect(float dt) {
    // Cleared as soon as the jump or the fly-in is over, so the next one can start a light and its
    // sounds; a light already showing plays to its end, since that depends on its visibility.
    if (m_jumpLightOn && m_state != PS_JUMP_OUT && m_state != PS_ENTER) m_jumpLightOn = false;
    if (m_jumpLight == nullptr || !m_jumpLight->isVisible()) return;
    // The clock runs fast, then slow: 0 to 0.25 at four times speed takes 1/16 s, and 0.25 to 0.5
    // at half speed takes half a second. The sine below rises to 1 in the first part and falls to
    // 0 in the second, giving a quick flash that fades out.
    float t = m_jumpLightTime + (m_jumpLightTime < 0.25f ? 4.0f : 0.5f) * dt;
    t = std::min(t, 0.5f);
    m_jumpLightTime = t;
    const float s = std::sin(2 * t * 3.14159265f);
    if (t <= 0.25f) {
        m_jumpLight->setOpacity(255);
        m_jumpLight->setScale(7 * s);
    } else {
        // The lower bound keeps a sine rounded just below zero at the end of the fade out of the
        // unsigned opacity.
        m_jumpLight->setOpacity(static_cast<uint8_t>(std::max(0.0f, s) * 255));
        m_jumpLight->setScale(7);
    }
    if (t >= 0.5f) m_jumpLight->setVisible(false);
}

// With all set, the gate emitters go at once, finished or not, as needed before their parent is
// emptied. Otherwise the list is swept on every tenth call.
void Player::clearDeadEmitter(bool all) {
    if (all) {
        m_sweepCounter = 0;
        for (platform::ParticleSystem* emitter : m_gateEmitters) {
            emitter->removeFromParentAndCleanup(true);
            emitter->release();
        }
        m_gateEmitters.clear();
        return;
    }
    m_sweepCounter += 1;
    if (m_sweepCounter <= 9) return;
    m_sweepCounter = 0;
    for (size_t i = 0; i < m_gateEmitters.size();) {
        platform::ParticleSystem* emitter = m_gateEmitters[i];
        // Both tests are needed: an emitter that has just started can be active without particles,
        // and a stopped one can still have particles fading out.
        if (emitter->particleCount() == 0 && !emitter->isActive()) {
            emitter->removeFromParentAndCleanup(true);
            emitter->release();
            // The index stays where it is after an erase, because the next emitter has moved into
            // this slot.
            m_gateEmitters.erase(m_gateEmitters.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void Player::updateFlickStuff(float dt) {
    const bool flickState = m_state == PS_INNER || m_state == PS_INNER_RIM || m_state == PS_JUMP_OUT;
    if (!flickState) {
        if (m_flickArrow != nullptr && m_flickArrow->isVisible()) m_flickArrow->setVisible(false);
        return;
    }
    ScoreUI* hud = ScoreUI::Instance();
    hud->blinkSideBar(hud->isOKToJump());
    if (m_flickArrow == nullptr || !m_flickArrow->isVisible() || m_jelly == nullptr) return;
    const b2Vec2 P = m_jelly->getPosition();
    // Past the edge the arrow has done its work. Hiding it here does not give control back, since
    // isUncontrolable also looks at the state.
    if (P.Length() >= kEdgeRadius) {
        m_flickArrow->setVisible(false);
        return;
    }
    const float k = drawScale();
    m_flickArrow->setPosition(platform::Vec2(k * P.x, k * P.y));
    // Fades the arrow in over 0.2 s. The value is capped at 1 because a larger product would not
    // fit the 8-bit opacity.
    m_flickFade += 5 * dt;
    if (m_flickFade > 1) {
        m_flickFade = 1;
        m_flickArrow->setOpacity(255);
    } else {
        m_flickArrow->setOpacity(static_cast<uint8_t>(m_flickFade * 255));
    }
}

void Player::deleteEggsAndBabies() {
    SwarmPool::removeAllBabies();
    ConsumableManager::removeAll();
}

// Takes the run apart and sets the owned pointers to null, so the destructor finds nothing left to
// release. Babies, consumables and enemies are removed before their managers are shut down, and
// the avatar root goes last, after the emitters and the avatar that used it.
void Player::clearAll() {
    clearDeadEmitter(true);
    deleteEggsAndBabies();
    EnemyManager::removeAllEnemies();
    EnemyManager::denit();
    AnimatedQuadManager::denit();
    SwarmPool::denit();
    PlayOnceSpriteManager::denit();
    if (m_avatarRoot != nullptr) m_avatarRoot->removeAllChildrenWithCleanup(true);
    delete m_jelly;
    m_jelly = nullptr;
    if (m_blocks != nullptr) {
        m_blocks->releaseAll();
        m_blocks->removeFromParentAndCleanup(true);
        delete BlockElements::m_instance;
        m_blocks = nullptr;
    }
    if (m_burst != nullptr) {
        m_burst->removeFromParentAndCleanup(true);
        m_burst->release();
        m_burst = nullptr;
    }
    dropSprite(m_jumpLight);
    dropSprite(m_flickArrow);
    dropSprite(m_flySprite);
    dropSprite(m_riftGate);
    dropSprite(m_flame);
    // The trail is a child of the flame dropped just above; the reference taken in zoomOut keeps
    // it alive until this point.
    if (m_trail != nullptr) {
        m_trail->removeFromParentAndCleanup(true);
        m_trail->release();
        m_trail = nullptr;
    }
    if (m_enemyIndicator != nullptr) {
        m_enemyIndicator->removeFromParentAndCleanup(true);
        m_enemyIndicator->release();
        m_enemyIndicator = nullptr;
    }
    if (m_avatarRoot != nullptr) {
        m_avatarRoot->removeFromParentAndCleanup(true);
        m_avatarRoot->release();
        m_avatarRoot = nullptr;
    }
}
