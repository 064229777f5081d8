// Process-wide variables of the game world, written and read on the game thread only: the
// running game scene's physics worlds, sheets, strips and shared emitters, and a few run flags.
// Owns nothing: the scene and layer that create these objects also release them.
#pragma once

#include <cstdint>

class b2World;
class FlashEffect;
class MainMenuScene;
class SwarmRibbons;

namespace platform {
class Node;
class ParticleSystem;
class SpriteSheet;
}  // namespace platform

namespace ZoruGlobal {

// Precise world (avatar chain only) and coarse world (monster chains only). The next game
// scene overwrites them; nothing here deletes them.
extern b2World* m_physicsWorld;
extern b2World* m_physicsWorldLowPrec;

// Game layer sheets: normal blend ("normalBlend01"), additive ("additiveBlend01"), and a
// second sheet on the first one's texture drawn below it.
extern platform::SpriteSheet* m_batchNode01;
extern platform::SpriteSheet* m_batchNode02;
extern platform::SpriteSheet* m_batchNode03;
// The game scene's additive UI sheet ("UIPackAdd000").
extern platform::SpriteSheet* m_uiAdd001;
// Holds the game layer's particle systems.
extern platform::Node* m_particleNode1;

// The textured strip renderers and the damage flash.
extern SwarmRibbons* m_ribbons;
extern SwarmRibbons* m_lighting;
extern SwarmRibbons* m_lighting2;
extern SwarmRibbons* m_torpedoTrail;
extern FlashEffect* m_flashEffect;

// Shared emitters that other parts add single particles to.
extern platform::ParticleSystem* m_bubbleParticle;
extern platform::ParticleSystem* m_bubbleParticleSmall;
extern platform::ParticleSystem* m_bubbleParticleBig;
extern platform::ParticleSystem* m_bubbleParticleSinking;
extern platform::ParticleSystem* m_monsterBlood;
extern platform::ParticleSystem* m_fireParticle1;

// Stored once at launch.
extern float m_contentScaleFactor;
// The current zone is the bonus planet (planet id 10001).
extern bool m_bonusPlanetMode;
// Planet id of the current zone, 10000 to 10004.
extern int32_t m_currentPlanetID;
// The current run is the interactive tutorial zone.
extern bool m_isTutorialZoneMode;
// One-shot request of the how-to scene: the next new run replays the tutorial zone.
extern bool m_isReplayTutorialZone;
// Cloud-save flag of the profile; there is no cloud here, so it stays false.
extern bool m_isiCloudActive;
// The main menu layer while it exists.
extern MainMenuScene* m_mainMenuScene;

// Back to the values at program start (tests, process end). Does not release anything.
void reset();

}  // namespace ZoruGlobal
