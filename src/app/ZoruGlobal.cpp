/*
 * Holds the pointers, mode flags and numbers that the game shares as plain globals, and puts them
 * back to their starting values in one call. The pointers start null, so code that reads one
 * before it has been set must test it.
 */
#include "src/app/ZoruGlobal.h"

namespace ZoruGlobal {

b2World* m_physicsWorld = nullptr;
b2World* m_physicsWorldLowPrec = nullptr;
platform::SpriteSheet* m_batchNode01 = nullptr;
platform::SpriteSheet* m_batchNode02 = nullptr;
platform::SpriteSheet* m_batchNode03 = nullptr;
platform::SpriteSheet* m_uiAdd001 = nullptr;
platform::Node* m_particleNode1 = nullptr;
SwarmRibbons* m_ribbons = nullptr;
SwarmRibbons* m_lighting = nullptr;
SwarmRibbons* m_lighting2 = nullptr;
SwarmRibbons* m_torpedoTrail = nullptr;
FlashEffect* m_flashEffect = nullptr;
platform::ParticleSystem* m_bubbleParticle = nullptr;
platform::ParticleSystem* m_bubbleParticleSmall = nullptr;
platform::ParticleSystem* m_bubbleParticleBig = nullptr;
platform::ParticleSystem* m_bubbleParticleSinking = nullptr;
platform::ParticleSystem* m_monsterBlood = nullptr;
platform::ParticleSystem* m_fireParticle1 = nullptr;
float m_contentScaleFactor = 1.0f;
bool m_bonusPlanetMode = false;
int32_t m_currentPlanetID = 0;
bool m_isTutorialZoneMode = false;
bool m_isReplayTutorialZone = false;
bool m_isiCloudActive = false;
MainMenuScene* m_mainMenuScene = nullptr;

// Only forgets the pointers and deletes nothing, so whatever owns the objects has to free them
// through its own pointer. The values repeat the initialisers above, and the two lists must stay
// in step: a global added there but not here would carry its old value past a reset.
void reset() {
    m_physicsWorld = nullptr;
    m_physicsWorldLowPrec = nullptr;
    m_batchNode01 = nullptr;
    m_batchNode02 = nullptr;
    m_batchNode03 = nullptr;
    m_uiAdd001 = nullptr;
    m_particleNode1 = nullptr;
    m_ribbons = nullptr;
    m_lighting = nullptr;
    m_lighting2 = nullptr;
    m_torpedoTrail = nullptr;
    m_flashEffect = nullptr;
    m_bubbleParticle = nullptr;
    m_bubbleParticleSmall = nullptr;
    m_bubbleParticleBig = nullptr;
    m_bubbleParticleSinking = nullptr;
    m_monsterBlood = nullptr;
    m_fireParticle1 = nullptr;
    m_contentScaleFactor = 1.0f;
    m_bonusPlanetMode = false;
    m_currentPlanetID = 0;
    m_isTutorialZoneMode = false;
    m_isReplayTutorialZone = false;
    m_isiCloudActive = false;
    m_mainMenuScene = nullptr;
}

}  // namespace ZoruGlobal
