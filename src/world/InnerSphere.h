// The backdrop of one inner stage: the floor picture in the middle and rings of twelve sprites
// around it that may turn; on the bonus planet also its centre decorations, the open shells of
// broken bonus eggs and the burst of its breaking apart. Sets up the HUD's babies gauge for the
// stage when built. Does not place eggs or decide when the bonus planet ends.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "src/world/InnerSphereContainer.h"

namespace platform {
class ParticleSystem;
class Sprite;
class SpriteSheet;
class Texture;
}  // namespace platform

// One drawn sprite of the backdrop.
struct t_spriteListing {
    platform::Sprite* sprite = nullptr;  // retained
    const InnerDataDef* layer = nullptr;
    int16_t index = -1;  // -1 the floor, 0..11 the place on a ring
};

class InnerSphere : public platform::Node {
public:
    static constexpr float kRingRadius = 400;  // times the base scale
    static constexpr int kRingCount = 12;

    // One bonus-planet decoration: an open egg shell (temporary) or the centre (permanent).
    struct t_backgroundObject {
        platform::Sprite* sprite = nullptr;  // retained
        float time = -1;                     // seconds left; -1 for a permanent decoration
        int32_t temporary = 0;
    };

    static InnerSphere* create();
    ~InnerSphere() override;

    using platform::Node::init;
    void init(int32_t stageId, bool bonusPlanet);
    void updateAnimation(float dt);
    // type 0, 1 or 2 picks the open shell; position in display units.
    void breakEgg(int32_t type, const b2Vec2& position);
    void breakBonusEgg();
    void initBreakaway();
    void reDraw();

    void setRingShown(bool shown) { m_ringShown = shown; }
    bool isRingShown() const { return m_ringShown; }
    int32_t getStageId() const { return m_stageId; }
    float getBaseScale() const { return m_baseScale; }
    const std::vector<t_spriteListing>& getSpriteList() const { return m_spriteList; }
    const std::vector<t_backgroundObject>& getBonusObjects() const { return m_bonusObjects; }
    platform::ParticleSystem* getBonusEndEmitter() const { return m_bonusEndEmitter; }
    platform::SpriteSheet* getBonusSheet() const { return m_bonusSheet; }

    // The ring tint of a stage id; white for ids without one.
    static platform::Color3B ringTint(int32_t stageId);

protected:
    InnerSphere() = default;

private:
    void setupBabiesGauge(bool bonusPlanet);
    b2Vec2 ringPosition(int index, float angle) const;

    // The stage's layers, copied so the listings stay valid whatever happens to the container.
    std::vector<InnerDataDef> m_layers;
    float m_opacityFactor = 1;
    platform::SpriteSheet* m_ringSheet = nullptr;
    std::vector<t_spriteListing> m_spriteList;
    float m_clock = 0;
    float m_baseScale = 1;
    std::vector<platform::Texture*> m_textures;  // retained, in load order
    int32_t m_stageId = 0;
    platform::ParticleSystem* m_bonusEndEmitter = nullptr;
    platform::SpriteSheet* m_bonusSheet = nullptr;
    std::vector<t_backgroundObject> m_bonusObjects;
    bool m_ringShown = true;
};
